// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The program's own message box: a prompt with an icon, one or two buttons, a
// "Do not show this message" check box remembered per key, and, in error
// mode, a "Details >>" button that opens a pane of technical details and a
// Print button.
//
// Callers create an instance, call setEnableErrorMsgMode first when needed
// (setButtons and setEnableShowAgain look at the mode), then the other
// setters, then Display(1, nullptr), and read `result`.
class frmMsgBox : public QDialog
{
    Q_OBJECT

public:
    explicit frmMsgBox(QWidget *parent = nullptr);
    ~frmMsgBox() override;

    // The code of the pressed button (1 OK, 2 Cancel, 6 Yes, 7 No); preset to
    // the default button's code. A box closed without a button (Esc, its
    // close box) answers as MsgBox does (MsgBoxAnswer::dismissedAnswer):
    // Cancel, OK for an OK box, and for a Yes/No box neither Yes nor No.
    int result = 1;
    // The name under which the show-again choice is stored.
    QString Key;

    void setPrompt(const QString &prompt);
    void setDetail(const QString &detail);
    void setTitle(const QString &title);
    void setEnableErrorMsgMode(bool enable);
    // Button set (0 OK, 1 OK and Cancel, 4 Yes and No), icon (16, 32, 48, 64)
    // and 256 for the second button as default; ignored in error mode.
    void setButtons(int style);
    void setEnableShowAgain(bool enable);
    // Shows the box (Modal 1 waits until it is closed), unless its key says
    // not to show it again.
    void Display(int Modal = 1, QWidget *OwnerForm = nullptr);

    bool errorMode() const { return m_errorMode; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The strip of the check box and the two buttons below the prompt.
    void buildButtonStrip();
    // The error text box and its Print button, shown in the error mode.
    void buildDetail();
    void arrange();
    void buttonPressed(int index);
    void showAgainToggled(bool checked);
    void printWindow();
    void setButton(int index, const QString &caption, int code, bool isDefault);
    void setImage(int image);

    bool m_errorMode = false;
    QString m_prompt; // as given, with its CR LF breaks
    QString m_detail;
    int m_style = 0;
    QList<QIcon> m_cImageList; // 1 critical, 2 question, 3 exclamation, 4 information
    QLabel *m_cImage = nullptr;
    QLabel *m_cPrompt = nullptr;
    QFrame *m_cCmdFrame = nullptr;
    QCheckBox *m_cShowAgain = nullptr;
    QPushButton *m_cCmd[2] = { nullptr, nullptr };
    int m_codes[2] = { 1, 1 };
    QPlainTextEdit *m_cDetail = nullptr;
    QPushButton *m_cPrint = nullptr;
};
