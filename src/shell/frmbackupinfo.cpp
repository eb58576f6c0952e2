// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmbackupinfo.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows fixed backup advice with the public data folder beneath it, both set once when the dialog
// is built. The advice comes from AdviceText, whose last sentence ends in a colon and leads into
// the folder label, so the two must stay next to each other in the layout. OK closes the dialog
// and nothing is stored.
frmBackupInfo::frmBackupInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmBackupInfo"_s);
    setWindowTitle(u"What do I backup?  Who supports my backup device?"_s);
    auto *cLabel = new QLabel(AdviceText(), this);
    cLabel->setObjectName(u"cLabel"_s);
    cLabel->setWordWrap(true);
    const DataSession *session = DataSession::current();
    // With no current session the label is empty and the dialog can still open.
    auto *cDataPath = new QLabel(session ? session->gDBEnvironment->PublicPath() : QString(), this);
    cDataPath->setObjectName(u"cDataPath"_s);
    // Lets the user select and copy the path.
    cDataPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"cCmd_0"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cLabel);
    layout->addWidget(cDataPath);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

frmBackupInfo::~frmBackupInfo() = default;

QString frmBackupInfo::AdviceText()
{
    // Each lineBreak ends a line of the label; the doubled one leaves an empty line before the
    // recommendation on media. Word wrap, set in the constructor, breaks the longer sentences to
    // the window's width.
    const QLatin1String lineBreak("\r\n");
    return QLatin1String("Backups are your most important software protection!  ")
        + QLatin1String("  ")
        + QLatin1String(
            "You should maintain at least five backup sets, i.e., one for each day of the week. ")
        + lineBreak
        + QLatin1String(
            "All users must be logged out of the software before attempting any backup operation.")
        + lineBreak
        + QLatin1String(
            "The numerous types of backup software and backup devices are supported by the "
            "computer hardware manufacturers or resellers and not by Harnwick.  ")
        + lineBreak + lineBreak
        + QLatin1String(
            "We recommend recordable CD-ROM's as universal backup media in the event we need "
            "to review your computer data.  ")
        + QLatin1String(
            "Please backup your data that is stored in the following folder on your network:");
}
