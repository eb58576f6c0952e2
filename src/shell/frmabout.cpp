// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmabout.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/system/system.h"
#include "shell/shellsession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the About dialog in code and fills its labels from the program's title and version, the
// operating system's name and the session's data mode. The constructor lays out the widgets first
// and calls Form_Load last, because that writes into the labels. VersionText and
// WorkstationModeText only turn their arguments into wording, so they need no dialog. The System
// Info button runs StartSysInfo, which tries a list of programs until one starts.
const QStringList contactLines = {
    u"For questions or suggestions e-mail:"_s,
    u"Technical Support:"_s,
    u"Suggestions:"_s,
    u"Sales:"_s,
    u"support@spinolog.invalid"_s,
    u"suggestions@spinolog.invalid"_s,
    u"sales@spinolog.invalid"_s,
};

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmAbout"_s);
    m_cImage = new QLabel(this);
    m_cImage->setObjectName(u"cImage"_s);
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(u"lblTitle"_s);
    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(u"lblVersion"_s);
    m_lblWorkStnMode = new QLabel(u"Workstation Mode"_s, this);
    m_lblWorkStnMode->setObjectName(u"lblWorkStnMode"_s);

    auto *text = new QVBoxLayout;
    text->addWidget(m_lblTitle);
    text->addWidget(m_lblVersion);
    text->addWidget(m_lblWorkStnMode);
    auto *contacts = new QGridLayout;
    // Entries 0 to 3 fill column 0 from row 0; entries 4 to 6 go to column 1, rows 1 to 3. Entry 5
    // thus lands in row 2, beside "Suggestions:", and reordering contactLines would break the
    // pairs.
    for (int i = 0; i < contactLines.size(); ++i) {
        auto *line = new QLabel(contactLines.at(i), this);
        line->setObjectName(u"lblLic_%1"_s.arg(i));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The captions on the left, the mailboxes beside the three last.
        if (i < 4)
            contacts->addWidget(line, i, 0);
        else
            contacts->addWidget(line, i - 3, 1);
    }
    text->addLayout(contacts);

    auto *cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setDefault(true);
    auto *cmdSysInfo = new QPushButton(u"&System Info..."_s, this);
    cmdSysInfo->setObjectName(u"cmdSysInfo"_s);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_cImage, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
    Form_Load();
}

frmAbout::~frmAbout() = default;

QString frmAbout::VersionText(int major, int minor, int revision, const QString &comments)
{
    // The values 2, 1, 3 and "beta" give "Version 2.1 Revision 3 (beta)"; with revision 0 and no
    // comments only "Version 2.1" is left.
    QString text = u"Version %1.%2"_s.arg(major).arg(minor);
    if (revision > 0)
        text += u" Revision %1"_s.arg(revision);
    if (!comments.isEmpty())
        text += QLatin1String(" (") + comments + QLatin1Char(')');
    return text;
}

QString frmAbout::WorkstationModeText(bool spool, bool redirected)
{
    // Spool is tested first, so it wins when both flags are set.
    if (spool)
        return u"Workstation Mode: Spool"_s;
    if (redirected)
        return u"Workstation Mode: Redirected"_s;
    return u"Workstation Mode: Standard"_s;
}

void frmAbout::Form_Load()
{
    // The steps run in order, and a false result from one of the first three ends the load; the
    // labels after it keep what the constructor gave them.
    ErrorTrap trap(u"frmAbout"_s, u"Form_Load"_s);
    if (!trap.run(10, [&] { setWindowTitle(QLatin1String("About ") + AppInfo::title()); }))
        return;
    if (!trap.run(20, [&] {
            // The platform the program runs on, not the systems of its first days.
            m_lblTitle->setText(
                AppInfo::title() + QLatin1String("\r\nFor ") + QSysInfo::prettyProductName());
        }))
        return;
    if (!trap.run(30, [&] {
            const QStringList parts = AppInfo::version().split(QLatin1Char('.'));
            // A missing or non-numeric part counts as 0, so "3.2" shows as "Version 3.2" with no
            // revision.
            const auto part = [&](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
            m_lblVersion->setText(VersionText(part(0), part(1), part(2), QString()));
        }))
        return;
    trap.run(40, [&] {
        const DataSession *session = DataSession::current();
        // With no session or no environment both flags are false and the mode reads Standard.
        const clsSGDatabase *environment = session ? session->gDBEnvironment.get() : nullptr;
        m_lblWorkStnMode->setText(WorkstationModeText(
            environment && environment->SpoolMode(), environment && environment->RedirectMode()));
    });
}

QStringList frmAbout::defaultSystemInfoPrograms()
{
    return { u"hardinfo"_s, u"kinfocenter"_s, u"gnome-system-monitor"_s };
}

void frmAbout::StartSysInfo()
{
    const ShellSession *shell = ShellSession::current();
    const QStringList programs = shell ? shell->systemInfoPrograms : defaultSystemInfoPrograms();
    // A program that is not found or does not launch passes the turn to the next; the message
    // appears only when the whole list fails or is empty.
    for (const QString &program : programs) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty() && System::launchDetached(path))
            return;
    }
    MsgBox(u"System Information Is Unavailable At This Time"_s);
}
