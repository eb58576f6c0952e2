// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clsdirty.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A modal dialog for a free text: a prompt, the text box and Apply / Cancel.
// Apply is enabled only after the text was changed since the dialog was
// shown. Both buttons hide the dialog, so the caller's instance serves the
// next use; the caller reads OK and, when it is True, the text.
class frmDescription : public QDialog
{
    Q_OBJECT

public:
    explicit frmDescription(QWidget *parent = nullptr);

    bool OK() const { return m_ok; }
    void setOK(bool ok) { m_ok = ok; }

    void setPrompt(const QString &prompt);
    void setDescription(const QString &text);
    QString Description() const;

    QLabel *cLabel() const { return m_label; }
    QPlainTextEdit *cDescription() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buttonClicked(int index);

    bool m_ok = false;
    clsDirty m_dirty;
    QLabel *m_label;
    QPlainTextEdit *m_text;
    QPushButton *m_apply; // cCmd_0
    QPushButton *m_cancel; // cCmd_1
};
