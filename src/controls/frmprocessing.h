// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;

// The progress window of a long operation that runs on the window thread and
// yields to the event loop between its steps: a process title, a document
// line, a status line and Cancel. The operation reads Cancelled between its
// steps and stops when it turns True.
//
// Setting any of the texts or DisableCancel shows the window (modeless) the
// first time and lets it paint. The user's close box and Esc cancel instead
// of closing; only the owner closes the window, by close() or by deleting
// it. Each use is a new window, so Cancelled starts False.
class frmProcessing : public QDialog
{
    Q_OBJECT

public:
    explicit frmProcessing(QWidget *parent = nullptr);

    bool Cancelled() const { return m_cancelled; }
    void setStatusMessage(const QString &text);
    // "Page " and the number in the status line.
    void setPage(int page);
    void setDocument(const QString &text);
    void setProcess(const QString &text);
    void setDisableCancel(bool disable);

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

public slots:
    void reject() override;

private:
    void CancelProcess();
    void load();

    bool m_cancelled = false;
    bool m_loaded = false;
    QGroupBox *m_frame; // cFrame_0
    QLabel *m_document; // cLabel_0
    QLabel *m_status; // cLabel_1
    QPushButton *m_cancel; // cButton_0
};
