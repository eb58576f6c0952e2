// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmlogon.h"

#include "core/appinfo.h"
#include "core/errortrap.h"
#include "shell/attendantusers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogOn::frmLogOn(Verifier verifier, const QString &site, QWidget *parent)
    : QDialog(parent)
    , m_verifier(std::move(verifier))
{
    setObjectName(QStringLiteral("frmLogOn"));
    setWindowTitle(AppInfo::title() + QLatin1String(" - Log On"));

    m_txtUserName = new QLineEdit(this);
    m_txtUserName->setObjectName(QStringLiteral("txtUserName"));
    m_txtUserName->setMaxLength(50);
    m_txtPassword = new QLineEdit(this);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    auto *lblUserName = new QLabel(QStringLiteral("&User name:"), this);
    lblUserName->setBuddy(m_txtUserName);
    auto *lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setBuddy(m_txtPassword);
    auto *lblSite = new QLabel(QStringLiteral("Site:  ") + site, this);
    lblSite->setObjectName(QStringLiteral("lblSite"));
    m_lblMessage = new QLabel(this);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    // Room for the longest message, so that the fields never move.
    m_lblMessage->setMinimumHeight(m_lblMessage->fontMetrics().lineSpacing() * 3);
    m_lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *form = new QFormLayout;
    form->addRow(lblUserName, m_txtUserName);
    form->addRow(lblPassword, m_txtPassword);

    auto *buttons = new QDialogButtonBox(this);
    m_cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    QPushButton *cmdCancel
        = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cmdOK, &QPushButton::clicked, this, &frmLogOn::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSite);
    layout->addLayout(form);
    layout->addWidget(m_lblMessage);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    m_txtUserName->setFocus();
}

frmLogOn::~frmLogOn() = default;

QString frmLogOn::refusedText()
{
    return QStringLiteral("The user name or password is not correct.  After %1 wrong passwords "
                          "in a row a user is locked for %2 minutes.")
        .arg(AttendantUsers::MaxFailedAttempts)
        .arg(AttendantUsers::LockMinutes);
}

void frmLogOn::cmdOK_Click()
{
    const QString name = m_txtUserName->text().trimmed();
    if (name.isEmpty()) {
        m_lblMessage->setText(QStringLiteral("Please enter your user name."));
        m_txtUserName->setFocus();
        return;
    }
    bool accepted = false;
    ErrorTrap trap(QStringLiteral("frmLogOn"), QStringLiteral("cmdOK_Click"));
    trap.setMessage(QStringLiteral("Unable to check the log-on."));
    const bool checked = trap.run(10, [&] { accepted = m_verifier(name, m_txtPassword->text()); });
    m_txtPassword->clear();
    if (!checked)
        return;
    if (accepted) {
        m_acceptedName = name;
        accept();
        return;
    }
    ++m_attempts;
    m_lblMessage->setText(refusedText());
    if (m_attempts >= MaxAttempts) {
        reject();
        return;
    }
    m_txtPassword->setFocus();
}
