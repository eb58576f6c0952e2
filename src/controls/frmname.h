// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clsdirty.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A modal dialog for one name with OK and Cancel. OK is enabled only while
// the name, edited since the dialog was shown, is not blank. The options
// "Product" and "Service" are hidden; while they are shown, OK needs one of
// them chosen. ButtonID says which button closed the dialog: 0 none (closed
// from the title bar), 1 OK, 2 Cancel (or Esc).
class frmName : public QDialog
{
    Q_OBJECT

public:
    explicit frmName(QWidget *parent = nullptr);

    int ButtonID() const { return m_button; }

    QLineEdit *cName() const { return m_name; }
    QRadioButton *cType(int index) const { return index == 0 ? m_product : m_service; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buttonClicked(int index);

    int m_button = 0;
    clsDirty m_dirty;
    QLabel *m_label;
    QLineEdit *m_name;
    QRadioButton *m_product; // cType_0
    QRadioButton *m_service; // cType_1
    QPushButton *m_ok; // cCommand_0
    QPushButton *m_cancel; // cCommand_1
};
