// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmusers.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Fills a dialog with the rows of a saved query and turns the picked row back into a user id. The
// snapshot opened at load stays in m_users, because the list holds names alone and confirm() finds
// the id by moving the snapshot to the selected row number. The list must therefore keep the
// snapshot's order: sorting or filtering it would hand back another user's id.
const QString ObjectName = u"frmUsers"_s;
} // namespace

frmUsers::frmUsers(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(ObjectName);

    auto *label = new QLabel(u"&Users:"_s, this);
    m_cUsers = new QListWidget(this);
    m_cUsers->setObjectName(u"cUsers"_s);
    m_cUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(m_cUsers);
    connect(m_cUsers, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[2] = { u"OK"_s, u"Cancel"_s };
    for (int index = 0; index < 2; ++index) {
        auto *button = new QPushButton(captions[index], this);
        button->setObjectName(u"cCommand_%1"_s.arg(index));
        connect(button, &QPushButton::clicked, this, [this, index] { cCommand_Click(index); });
        buttons->addWidget(button);
        m_cCommand[index] = button;
    }
    m_cCommand[0]->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_cUsers);
    layout->addLayout(buttons);
    resize(320, 360);
}

frmUsers::~frmUsers() = default;

void frmUsers::Form_Load()
{
    // Set before the query runs, so exec() does not load a second time even when this load stops
    // early.
    m_loaded = true;
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    trap.setSuppressDialog(true);
    if (!trap.run(10, [&] {
            Db::QueryDef query = dataSession().gPublicDB->queryDef(u"qryUsers"_s);
            m_users = query.openRecordset(Db::RecordsetType::Snapshot);
        }))
        return;
    if (!trap.run(20, [] { FreeLocks(); }))
        return;
    trap.run(30, [&] {
        m_cUsers->clear();
        for (int row = 0; !m_users.eof(); ++row, m_users.moveNext()) {
            const QVariant name = m_users.value(u"Name"_s);
            m_cUsers->addItem(Db::textOf(name));
            const QVariant id = m_users.value(u"id"_s);
            // Null is ruled out first because its text is empty and would match an empty UserID,
            // preselecting a user nobody asked for.
            if (!id.isNull() && id.toString() == UserID)
                m_cUsers->setCurrentRow(row);
        }
    });
}

int frmUsers::exec()
{
    if (!m_loaded)
        Form_Load();
    return QDialog::exec();
}

void frmUsers::cCommand_Click(int index)
{
    if (index == 0) {
        confirm();
        return;
    }
    hide();
    reject();
}

void frmUsers::confirm()
{
    ErrorTrap trap(ObjectName, u"cCommand_Click"_s);
    trap.setSuppressDialog(true);
    if (!trap.run(10, [&] {
            const QList<QListWidgetItem *> selected = m_cUsers->selectedItems();
            if (selected.isEmpty()) {
                // Confirming without a selection is a valid answer: OK still becomes true, with an
                // empty UserID.
                UserID.clear();
                return;
            }
            m_users.setAbsolutePosition(m_cUsers->row(selected.constFirst()));
            const QVariant id = m_users.value(u"id"_s);
            UserID = Db::textOf(id);
        }))
        return;
    // The early return above skips this, leaving the dialog open so the user can try again or
    // cancel.
    OK = true;
    hide();
    accept();
}
