// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

// A block of log text in a resizable window, with "Save", "Print" and "Close".
class frmErrorLog : public QDialog
{
    Q_OBJECT

public:
    explicit frmErrorLog(QWidget *parent = nullptr);
    ~frmErrorLog() override;

    // The log text; CR LF and LF both break lines.
    void setLogText(const QString &text);
    QString logText() const; // lines joined by CR LF

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cCmd_Click(int index);
    bool SaveLog();
    bool PrintLog();
    void arrange();

    QPlainTextEdit *m_txtLog = nullptr;
    QPushButton *m_cCmd[3] = { nullptr, nullptr, nullptr };
};

// Shows the log viewer modally with the caption and text, and closes it
// again when the user is done.
void ShowErrorLog(const QString &caption, const QString &text);

// Tests: receive the caption and text instead of a window, for the rest of
// the core session (which must exist). Returns the
// responder it replaces; an empty one shows the window again.
using ErrorLogResponder = std::function<void(const QString &caption, const QString &text)>;
ErrorLogResponder setErrorLogResponder(ErrorLogResponder responder);
