// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmchecklist.h"

#include "controls/checklistgrid.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundgrid.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum Command { Apply = 0, Cancel = 1 };

} // namespace

frmCheckList::frmCheckList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckList"));
    setWindowTitle(QStringLiteral("Enter information"));
    setModal(true);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("cPanel"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_caption = new QLabel(QStringLiteral("(Check all that apply)"), m_panel);
    m_caption->setObjectName(QStringLiteral("cCheckBoxGridCaption"));
    m_grid = new UnboundGrid(m_panel);
    m_grid->setObjectName(QStringLiteral("cCheckBoxGrid"));
    m_caption->setBuddy(m_grid);
    UnboundGridColumn check;
    check.name = QStringLiteral("Check");
    check.style = UnboundGridColumn::Style::CheckBox;
    check.width = 40;
    m_grid->addColumn(check);
    UnboundGridColumn text;
    text.name = QStringLiteral("Text");
    m_grid->addColumn(text);
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setAllowAddNew(true);

    const QStringList captions = { QStringLiteral("Apply"), QStringLiteral("Cancel") };
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(QStringLiteral("cCmd_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { commandClicked(i); });
        m_commands.append(button);
    }
    m_commands.at(Apply)->setDefault(true);

    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(m_caption);
    panelLayout->addWidget(m_grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_commands.at(Apply));
    buttons->addWidget(m_commands.at(Cancel));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);

    // Any tick or text typed marks the dialog changed.
    connect(m_grid, &UnboundGrid::Change, this, [this] { m_dirty.setDirty(true); });
    m_dirty.setApplyButton(m_commands.at(Apply));
    m_dirty.setDirty(false);
}

frmCheckList::~frmCheckList()
{
    m_grid->setSource(nullptr);
}

CheckListGrid *frmCheckList::gridObject()
{
    if (!m_gridObject) {
        m_gridObject = CheckListGrid::create();
        if (!m_gridObject)
            throw SpinologError(ErrorNumber::ObjectInvalid,
                QStringLiteral("The check list is not available."), QStringLiteral("frmCheckList"));
        m_gridObject->setGrid(m_grid);
    }
    return m_gridObject.get();
}

void frmCheckList::SetData(Db::Recordset *rsData, const QString &sType)
{
    ErrorTrap trap(QStringLiteral("frmCheckList"), QStringLiteral("SetData"));
    trap.setSuppressDialog(true);
    trap.run(1, [&] {
        CheckListGrid *object = gridObject();
        object->setRsData(rsData);
        object->setSType(sType);
    });
}

QString frmCheckList::Data() const
{
    return m_gridObject ? m_gridObject->Data() : QString();
}

void frmCheckList::setTickedEntries(const QString &text)
{
    gridObject()->setData(text);
}

QString frmCheckList::gridCaption() const
{
    return m_caption->text();
}

void frmCheckList::setGridCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void frmCheckList::showEvent(QShowEvent *event)
{
    // Every show starts unconfirmed and unchanged.
    m_ok = false;
    m_dirty.setDirty(false);
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void frmCheckList::commandClicked(int index)
{
    ErrorTrap trap(QStringLiteral("frmCheckList"), QStringLiteral("cCmd_Click"));
    trap.run(1, [&] {
        if (index == Apply) {
            if (m_gridObject)
                m_gridObject->Update();
            m_ok = true;
            accept();
        } else {
            m_ok = false;
            reject();
        }
    });
}

void frmCheckList::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar (Apply and Cancel only hide the dialog).
    if (m_dirty.QuerySaveChanges(QString()) == MsgBoxAnswer::Yes) {
        // Yes keeps the choice, the row still being typed included.
        if (m_gridObject)
            m_gridObject->Update();
        m_ok = true;
    }
    QDialog::closeEvent(event);
}
