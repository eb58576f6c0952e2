// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmchecklist.h"

#include "controls/checklistgrid.h"
#include "core/errortrap.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundgrid.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows one check list in a grid and returns the ticked entries as text, with a flag telling
// whether they were confirmed. SetData() and setTickedEntries() reach the check list object
// through gridObject(), which creates it on first use and ties it to the grid. Ticks and typing
// mark m_choice changed; Apply, or Yes to the question on closing, runs applyChoice(), which sets
// the flag. The caller then reads OK() and Data().
enum Command { Apply = 0, Cancel = 1 };

} // namespace

frmCheckList::frmCheckList(QWidget *parent)
    : QDialog(parent)
    , m_choice(u"check list"_s, this)
{
    setObjectName(u"frmCheckList"_s);
    setWindowTitle(u"Enter information"_s);
    setModal(true);

    m_panel = new QFrame(this);
    m_panel->setObjectName(u"cPanel"_s);
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_caption = new QLabel(u"(Check all that apply)"_s, m_panel);
    m_caption->setObjectName(u"cCheckBoxGridCaption"_s);
    m_grid = new UnboundGrid(m_panel);
    m_grid->setObjectName(u"cCheckBoxGrid"_s);
    m_caption->setBuddy(m_grid);
    UnboundGridColumn check;
    check.name = u"Check"_s;
    check.style = UnboundGridColumn::Style::CheckBox;
    check.width = 40;
    m_grid->addColumn(check);
    UnboundGridColumn text;
    text.name = u"Text"_s;
    m_grid->addColumn(text);
    m_grid->horizontalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setAllowAddNew(true);

    // The order must match Command: the loop index names the button and is what commandClicked()
    // receives.
    const QStringList captions = { u"Apply"_s, u"Cancel"_s };
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(u"cCmd_%1"_s.arg(i));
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
    connect(m_grid, &UnboundGrid::Change, &m_choice, &EditedRecord::markModified);
    // Yes to the leave question keeps the choice, the row still being typed
    // included.
    m_choice.setAppliedBy(m_commands.at(Apply), [this] { applyChoice(); });
    m_choice.setModified(false);
}

frmCheckList::~frmCheckList()
{
    // The check list object is destroyed with the members, before the grid, which is a child
    // widget and goes later in the base destructor. Dropping the source first leaves the grid
    // nothing to call in between.
    m_grid->setSource(nullptr);
}

CheckListGrid *frmCheckList::gridObject()
{
    if (!m_gridObject) {
        m_gridObject = CheckListGrid::create();
        // A failed creation leaves the pointer null, so the next call tries again.
        if (!m_gridObject)
            throw SpinologError(ErrorNumber::ObjectInvalid, u"The check list is not available."_s,
                u"frmCheckList"_s);
        m_gridObject->setGrid(m_grid);
    }
    return m_gridObject.get();
}

void frmCheckList::SetData(CheckListRows *rsData, const QString &sType)
{
    ErrorTrap trap(u"frmCheckList"_s, u"SetData"_s);
    trap.setSuppressDialog(true);
    trap.run(1, [&] {
        // gridObject() can throw, so it is called inside the trap.
        CheckListGrid *object = gridObject();
        object->setRsData(rsData);
        object->setSType(sType);
    });
}

QString frmCheckList::Data() const
{
    // Until the object exists nothing can be ticked, so the text is empty; reading it does not
    // create the object.
    return m_gridObject ? m_gridObject->Data() : QString();
}

void frmCheckList::setTickedEntries(const QString &text)
{
    // Unlike SetData(), this runs outside a trap: an exception from gridObject() reaches the
    // caller.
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
    // Changes made while the caller filled the dialog before showing it do not count as the
    // user's.
    m_choice.setModified(false);
    QDialog::showEvent(event);
    m_grid->setFocus();
}

void frmCheckList::commandClicked(int index)
{
    ErrorTrap trap(u"frmCheckList"_s, u"cCmd_Click"_s);
    trap.run(1, [&] {
        if (index == Apply) {
            // The choice is taken before accept() hides the dialog. If taking it throws, accept()
            // is skipped and the dialog stays open.
            applyChoice();
            accept();
        } else {
            m_ok = false;
            reject();
        }
    });
}

void frmCheckList::applyChoice()
{
    if (m_gridObject)
        m_gridObject->Update();
    // Set last, so a failing Update() does not confirm the choice.
    m_ok = true;
}

void frmCheckList::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar (Apply and Cancel only hide the dialog):
    // Yes keeps the choice, No drops it, and a question closed unanswered
    // keeps the dialog open with the ticks.
    if (!m_choice.mayLeave()) {
        event->ignore();
        return;
    }
    // The base class rejects the dialog here even after Yes, but m_ok keeps what applyChoice()
    // set. Callers must therefore go by OK() and not by the dialog's result code.
    QDialog::closeEvent(event);
}
