// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class frmLogOn;
}

// The attendant's log-on: a user name and a password, checked by the verifier
// the attendant gives. A refusal always says the same, whether the name or the
// password was wrong; after MaxAttempts refusals the dialog closes unanswered.
class frmLogOn : public QDialog
{
    Q_OBJECT

public:
    // True when the name and password are accepted. May throw SpinologError
    // when the users cannot be read; that attempt is then not counted.
    using Verifier = std::function<bool(const QString &name, const QString &password)>;

    frmLogOn(Verifier verifier, const QString &site, QWidget *parent = nullptr);
    ~frmLogOn() override;

    static constexpr int MaxAttempts = 3;
    static QString refusedText();

    // After exec(): the accepted name, or the empty text.
    QString acceptedName() const { return m_acceptedName; }
    int attempts() const { return m_attempts; }

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmLogOn> ui;
    Verifier m_verifier;
    QString m_acceptedName;
    int m_attempts = 0;
};
