// SPDX-License-Identifier: GPL-2.0-or-later
#include "placeholderwindows.h"

#include "patient/patientwindowregistry.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a patient window that holds only a centred, wrapped message with the window's caption and
// key, so whoever opens it sees which window was asked for.
frmPatientPlaceholder::frmPatientPlaceholder(PatientWindowKind kind, QWidget *parent)
    : PatientWindow(std::move(kind), parent)
{
    // The parameter `kind` has been moved into the base class by now, so its texts are read back
    // through this->kind().
    auto *label
        = new QLabel(QStringLiteral("The window \"%1\" (window key \"%2\") is not available yet.")
                         .arg(this->kind().designCaption, this->kind().key),
            content());
    label->setObjectName(QStringLiteral("lblWindowKey"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(content());
    layout->addWidget(label);
    resize(480, 320);
}

frmPatientPlaceholder::~frmPatientPlaceholder() = default;

using namespace Qt::StringLiterals;

void registerPlaceholderWindows(PatientWindowRegistry &registry)
{
    // The windows of the front office that are still to come.
    Q_UNUSED(registry)
}
