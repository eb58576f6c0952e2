// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmlogon.h"
#include "ui_frmlogon.h"

#include "core/appinfo.h"
#include "core/errortrap.h"
#include "shell/attendantusers.h"

#include <QTimer>

using namespace Qt::StringLiterals;

// Asks for a user name and password and lets the verifier decide. The constructor fills the form
// and connects the buttons. Each press of OK goes through cmdOK_Click, which either accepts the
// dialog and keeps the name, or counts a refusal and shows its text. The refusal that reaches
// MaxAttempts goes on to closeAfterLastAttempt, which disables the fields and rejects the dialog
// after a delay.
frmLogOn::frmLogOn(Verifier verifier, const QString &site, QWidget *parent, LockQuery lockedUntil)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmLogOn>())
    , m_verifier(std::move(verifier))
    , m_lockedUntil(std::move(lockedUntil))
{
    ui->setupUi(this);
    setWindowTitle(AppInfo::title() + QLatin1String(" - Log On"));
    ui->lblSite->setText(u"Site:  "_s + site);
    // Room for the longest message, so that the fields never move.
    ui->lblMessage->setMinimumHeight(ui->lblMessage->fontMetrics().lineSpacing() * 5);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLogOn::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->txtUserName->setFocus();
}

frmLogOn::~frmLogOn() = default;

QString frmLogOn::refusedText()
{
    return u"The user name or password is not correct.  After %1 wrong passwords "
           "in a row a user is locked for %2 minutes."_s.arg(AttendantUsers::MaxFailedAttempts)
               .arg(AttendantUsers::LockMinutes);
}

QString frmLogOn::lockedText(const QString &name, const QDateTime &until)
{
    // Both values go into one arg() call, so a typed name that holds "%2" is not itself replaced
    // by the time.
    return u"The user %1 is locked after too many wrong passwords until %2.  "
           "Please sign in again then, or ask your system administrator."_s.arg(
               name, until.toString(u"MM/dd/yyyy h:mm AP"_s));
}

QString frmLogOn::closingText()
{
    return u"The log-on was refused %1 times, so %2 closes now."_s.arg(MaxAttempts)
        .arg(AppInfo::title());
}

void frmLogOn::closeAfterLastAttempt()
{
    ui->lblMessage->setText(ui->lblMessage->text() + u"\n\n"_s + closingText());
    ui->txtUserName->setEnabled(false);
    ui->txtPassword->setEnabled(false);
    ui->cmdOK->setEnabled(false);
    ui->cmdCancel->setText(u"Close"_s);
    ui->cmdCancel->setFocus();
    // With the dialog as context, the timer is dropped if the dialog is destroyed before the delay
    // ends.
    QTimer::singleShot(ClosingDelayMs, this, &QDialog::reject);
}

void frmLogOn::cmdOK_Click()
{
    const QString name = ui->txtUserName->text().trimmed();
    if (name.isEmpty()) {
        ui->lblMessage->setText(u"Please enter your user name."_s);
        ui->txtUserName->setFocus();
        return;
    }
    bool accepted = false;
    ErrorTrap trap(u"frmLogOn"_s, u"cmdOK_Click"_s);
    trap.setMessage(u"Unable to check the log-on."_s);
    const bool checked
        = trap.run(10, [&] { accepted = m_verifier(name, ui->txtPassword->text()); });
    // Cleared before the result is looked at, so the password leaves the field after an error as
    // well as after a refusal.
    ui->txtPassword->clear();
    if (!checked)
        return;
    if (accepted) {
        m_acceptedName = name;
        accept();
        return;
    }
    // Reached only when the check ran and refused; an empty name or a failed check has already
    // returned uncounted.
    ++m_attempts;
    std::optional<QDateTime> locked;
    if (m_lockedUntil)
        trap.run(20, [&] { locked = m_lockedUntil(name); });
    // If the lock query is absent or fails, locked stays empty and the general refusal is shown.
    ui->lblMessage->setText(locked ? lockedText(name, *locked) : refusedText());
    if (m_attempts >= MaxAttempts) {
        closeAfterLastAttempt();
        return;
    }
    ui->txtPassword->setFocus();
}
