// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

class QLabel;

// What to back up: the advice and the public data folder as the settings hold it.
class frmBackupInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmBackupInfo(QWidget *parent = nullptr);
    ~frmBackupInfo() override;

    static QString AdviceText();
};
