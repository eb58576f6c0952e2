// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

// A plain patient window that names its window key: it stands in for a
// window whose subsystem has not registered it yet.
class frmPatientPlaceholder : public QWidget
{
    Q_OBJECT

public:
    frmPatientPlaceholder(const QString &formName, const QString &caption, const QString &key,
        QWidget *parent = nullptr);
    ~frmPatientPlaceholder() override;

    QString key() const { return m_key; }

private:
    QString m_key;
};
