// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmLogOn;
}

// The attendant's log-on: a user name and a password, checked by the verifier
// the attendant gives. A refusal always says the same, whether the name or the
// password was wrong, unless the user is locked: then it says until when, in
// the same words whether or not the password was right. After MaxAttempts
// refusals the dialog says that the program closes and closes unanswered a
// moment later (or when the user presses Close).
class frmLogOn : public QDialog
{
    Q_OBJECT

public:
    // True when the name and password are accepted. May throw SpinologError
    // when the users cannot be read; that attempt is then not counted.
    using Verifier = std::function<bool(const QString &name, const QString &password)>;

    // When the user of a name is locked, until when; nothing otherwise.
    using LockQuery = std::function<std::optional<QDateTime>(const QString &name)>;
    frmLogOn(Verifier verifier, const QString &site, QWidget *parent = nullptr,
        LockQuery lockedUntil = {});
    ~frmLogOn() override;

    static constexpr int MaxAttempts = 3;
    static QString refusedText();
    static QString lockedText(const QString &name, const QDateTime &until);
    static QString closingText();
    // How long the closing text stays before the dialog closes by itself.
    static constexpr int ClosingDelayMs = 5000;

    // After exec(): the accepted name, or the empty text.
    QString acceptedName() const { return m_acceptedName; }
    int attempts() const { return m_attempts; }

private:
    void cmdOK_Click();

    std::unique_ptr<Ui::frmLogOn> ui;
    void closeAfterLastAttempt();

    Verifier m_verifier;
    LockQuery m_lockedUntil;
    QString m_acceptedName;
    int m_attempts = 0;
};
