// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientplaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a bare window with one centred, wrapping label that shows the caption and the window key.
// Both are put in by a single arg call, so a percent sign in the caption is not taken for a place
// marker, and the label and layout belong to the window, which deletes them.
frmPatientPlaceholder::frmPatientPlaceholder(
    const QString &formName, const QString &caption, const QString &key, QWidget *parent)
    : QWidget(parent)
    , m_key(key)
{
    setObjectName(formName);
    setWindowTitle(caption);
    auto *label
        = new QLabel(QStringLiteral("The window \"%1\" (window key \"%2\") is not available yet.")
                         .arg(caption, key),
            this);
    label->setObjectName(QStringLiteral("lblWindowKey"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(480, 320);
}

frmPatientPlaceholder::~frmPatientPlaceholder() = default;
