// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmusers.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString ObjectName = QStringLiteral("frmUsers");
} // namespace

frmUsers::frmUsers(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(ObjectName);

    auto *label = new QLabel(QStringLiteral("&Users:"), this);
    m_cUsers = new QListWidget(this);
    m_cUsers->setObjectName(QStringLiteral("cUsers"));
    m_cUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(m_cUsers);
    connect(m_cUsers, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[2] = { QStringLiteral("OK"), QStringLiteral("Cancel") };
    for (int index = 0; index < 2; ++index) {
        auto *button = new QPushButton(captions[index], this);
        button->setObjectName(QStringLiteral("cCommand_%1").arg(index));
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
    m_loaded = true;
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Load"));
    trap.setSuppressDialog(true);
    if (!trap.run(10, [&] {
            Db::QueryDef query = dataSession().gPublicDB->queryDef(QStringLiteral("qryUsers"));
            m_users = query.openRecordset(Db::RecordsetType::Snapshot);
        }))
        return;
    if (!trap.run(20, [] { FreeLocks(); }))
        return;
    trap.run(30, [&] {
        m_cUsers->clear();
        for (int row = 0; !m_users.eof(); ++row, m_users.moveNext()) {
            const QVariant name = m_users.value(QStringLiteral("Name"));
            m_cUsers->addItem(name.isNull() ? QString() : name.toString());
            const QVariant id = m_users.value(QStringLiteral("id"));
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
    ErrorTrap trap(ObjectName, QStringLiteral("cCommand_Click"));
    trap.setSuppressDialog(true);
    if (!trap.run(10, [&] {
            const QList<QListWidgetItem *> selected = m_cUsers->selectedItems();
            if (selected.isEmpty()) {
                UserID.clear();
                return;
            }
            m_users.setAbsolutePosition(m_cUsers->row(selected.constFirst()));
            const QVariant id = m_users.value(QStringLiteral("id"));
            UserID = id.isNull() ? QString() : id.toString();
        }))
        return;
    OK = true;
    hide();
    accept();
}
