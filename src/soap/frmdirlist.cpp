// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/frmdirlist.h"
#include "platform/widgets/standardicons.h"
#include "ui_frmdirlist.h"

#include <QDir>
#include <QStyle>

using namespace Qt::StringLiterals;

// Lets the user pick one file of a folder and hands back its shortened name. The caller sets Path
// and Filter, calls LoadList, runs the dialog and then reads FileName. OK and a double click both
// end in SeleteFile, which fills FileName; Cancel ends in reject, which empties it.
frmDirList::frmDirList(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmDirList>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // OK waits for an entry clicked; moving through the list does not offer it.
    connect(ui->lvwList, &QListWidget::itemClicked, this, [this] { ui->cCmd_0->setEnabled(true); });
    connect(ui->lvwList, &QListWidget::itemDoubleClicked, this, &frmDirList::SeleteFile);
    connect(ui->cCmd_0, &QPushButton::clicked, this, &frmDirList::SeleteFile);
    connect(ui->cCmd_1, &QPushButton::clicked, this, &frmDirList::reject);
    const std::array buttons { ui->cButton_0, ui->cButton_1, ui->cButton_2 };
    for (int index = 0; index < int(buttons.size()); ++index)
        connect(
            buttons[index], &QToolButton::clicked, this, [this, index] { cButton_Click(index); });
}

frmDirList::~frmDirList() = default;

void frmDirList::LoadList()
{
    ui->lvwList->clear();
    // The entry that was clicked has gone with the old list, so OK waits for a new click.
    ui->cCmd_0->setEnabled(false);
    const QDir folder(Path);
    const QFileInfoList files
        = folder.entryInfoList({ Filter }, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    const QIcon document = StandardIcons::icon(QStyle::SP_FileIcon);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        // "Knee.old.txm" is listed as "Knee". A name without a dot gives index -1, for which
        // left() returns the whole name. The list given as parent owns the item.
        auto *item = new QListWidgetItem(document, name.left(name.indexOf(u'.')), ui->lvwList);
        item->setData(Qt::UserRole, u"FILE"_s);
    }
}

void frmDirList::SeleteFile()
{
    const QListWidgetItem *selected = ui->lvwList->currentItem();
    FileName = selected ? selected->text() : QString();
    done(QDialog::Accepted);
}

void frmDirList::reject()
{
    // A dialog used twice would otherwise return the earlier choice after a cancel.
    FileName.clear();
    QDialog::reject();
}

void frmDirList::cButton_Click(int index)
{
    ui->lvwList->setViewMode(index == 0 ? QListView::IconMode : QListView::ListMode);
    ui->lvwList->setIconSize(index == 0 ? QSize(32, 32) : QSize(16, 16));
    ui->lvwList->setFlow(index == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    // Index 2 gives one column running down; 0 and 1 fill rows that wrap.
    ui->lvwList->setWrapping(index != 2);
}
