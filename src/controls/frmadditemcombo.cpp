// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmadditemcombo.h"

#include "controls/checklistrows.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs a modal dialog that edits a list of descriptions in a grid of one column. The dialog is the
// grid's source: the grid asks it for rows and hands it additions, changes and deletions, which it
// passes to the rows given by setRsData. A row's key travels through the grid as its bookmark and
// leads each change back to the right entry. Deleting in the grid and the Delete button both end
// in DeleteItem, which asks first. These values are also positions in the button list, so they
// must keep the order of the captions.
enum Command { New = 0, Delete = 1, Close = 2 };

// Each request of the grid is one procedure under the error handler, which
// logs a failure without the generic dialog.
ErrorTrap trapFor(const QString &procedure)
{
    ErrorTrap trap(u"frmAddItemCombo"_s, procedure);
    trap.setSuppressDialog(true);
    return trap;
}

} // namespace

frmAddItemCombo::frmAddItemCombo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmAddItemCombo"_s);
    setWindowTitle(u"Edit Information"_s);
    setModal(true);

    m_panel = new QFrame(this);
    m_panel->setObjectName(u"cPanel"_s);
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_grid = new UnboundGrid(m_panel);
    m_grid->setObjectName(u"cGrid"_s);
    m_grid->setAccessibleName(u"Description"_s);
    UnboundGridColumn description;
    description.name = u"Description"_s;
    description.caption = u"Description"_s;
    m_grid->addColumn(description);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);

    const QStringList captions = { u"&New"_s, u"&Delete"_s, u"&Close"_s };
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), m_panel);
        button->setObjectName(u"cCmd_%1"_s.arg(i));
        // Push buttons in a dialog are auto-default, so Enter pressed in the grid could otherwise
        // click one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { commandClicked(i); });
        m_commands.append(button);
    }
    m_commands.at(Delete)->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : std::as_const(m_commands))
        buttons->addWidget(button);
    buttons->addStretch();
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(m_grid);
    panelLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);

    connect(m_grid, &UnboundGrid::RowColChange, this, [this] { updateDeleteButton(); });
    connect(m_grid, &UnboundGrid::Click, this, [this] { updateDeleteButton(); });
    // The grid's own deletion always gives way to the question.
    connect(m_grid, &UnboundGrid::BeforeDelete, this, [this](bool &cancel) {
        // Set before the question, so the grid removes nothing itself whatever the answer;
        // DeleteItem removes the entry and reloads the grid.
        cancel = true;
        DeleteItem();
    });
    // Comes last, when the column and the connections are in place.
    m_grid->setSource(this);
}

frmAddItemCombo::~frmAddItemCombo()
{
    // The grid is a child widget and is destroyed only after this destructor has run, so it must
    // let go of the dialog as its source first.
    m_grid->setSource(nullptr);
}

void frmAddItemCombo::setRsData(CheckListRows *rows)
{
    m_rsData = rows;
    // A hidden dialog needs no reload here, since showEvent reads the rows anyway.
    if (isVisible())
        m_grid->rebind();
}

void frmAddItemCombo::setHeader(const QString &header)
{
    m_grid->setColumnCaption(0, header);
}

void frmAddItemCombo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_grid->rebind();
    updateDeleteButton();
}

void frmAddItemCombo::commandClicked(int index)
{
    ErrorTrap trap = trapFor(u"cCmd_Click"_s);
    trap.run(1, [&] {
        switch (index) {
        case New:
            m_grid->setFocus();
            m_grid->moveToAddNewRow();
            break;
        case Delete:
            DeleteItem();
            break;
        case Close:
            // A row still being edited is stored first. A duplicate keeps the
            // window open, its message saying why; a blank name is nothing
            // to store, so its edit ends unwritten.
            if (!m_grid->updateRow()) {
                if (!m_grid->cellText(0).trimmed().isEmpty())
                    break;
                m_grid->cancelRow();
            }
            accept();
            break;
        default:
            break;
        }
    });
}

void frmAddItemCombo::updateDeleteButton()
{
    // The row for a new entry has nothing stored yet, so there is nothing to delete.
    m_commands.at(Delete)->setEnabled(m_grid->currentRow() >= 0 && !m_grid->isAddNewRow());
}

void frmAddItemCombo::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    // Kept outside the trapped block, so after a failure the row count still covers the rows
    // filled so far, and is 0 without a row source.
    int filled = 0;
    ErrorTrap trap = trapFor(u"cGrid_UnboundReadData"_s);
    trap.run(1, [&] {
        if (!m_rsData)
            return;
        // A Null location stands for no starting row and is passed on as an empty optional; any
        // other holds the key of the row to read from.
        const std::optional<Db::Bookmark> from = startLocation.isNull()
            ? std::nullopt
            : std::optional(Db::Bookmark(startLocation.toList()));
        m_rsData->read(from, readPriorRows, rowBuf.capacity(), [&](const CheckListRows::Row &row) {
            rowBuf.setValue(filled, 0, row.description);
            rowBuf.setBookmark(filled, row.key.key());
            ++filled;
        });
    });
    rowBuf.setRowCount(filled);
}

void frmAddItemCombo::BeforeUpdate(bool &cancel)
{
    ErrorTrap trap = trapFor(u"cGrid_BeforeUpdate"_s);
    trap.run(1, [&] {
        const QString text = m_grid->cellText(0).trimmed();
        // A blank name is refused without a message.
        if (text.isEmpty()) {
            cancel = true;
            return;
        }
        if (!m_rsData)
            return;
        const std::optional<Db::Bookmark> found = m_rsData->find(text);
        // Finding the entry under the row's own bookmark is no duplicate, so a row saved with its
        // name unchanged passes.
        if (found && QVariant(found->key()) != m_grid->bookmark()) {
            MsgBox(text + u" has already been entered."_s, MsgBoxStyle::Exclamation);
            cancel = true;
            // The message box took the focus; this brings the user back to the cell to correct it.
            m_grid->setFocus();
            m_grid->setCurrentColumn(0);
        }
    });
}

void frmAddItemCombo::UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark)
{
    ErrorTrap trap = trapFor(u"cGrid_UnboundAddData"_s);
    trap.run(1, [&] {
        if (!m_rsData)
            return;
        // Refused: no bookmark, the row stays as typed.
        if (const std::optional<Db::Bookmark> added
            = m_rsData->append(m_sType, rowBuf.value(0, 0).toString()))
            newRowBookmark = added->key();
    });
}

void frmAddItemCombo::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const QVariant text = rowBuf.value(0, 0);
    // Returning without an exception tells the grid nothing went wrong, although nothing is
    // written.
    if (text.isNull() || text.toString().trimmed().isEmpty() || !m_rsData)
        return;
    ErrorTrap trap = trapFor(u"cGrid_UnboundWriteData"_s);
    // Stays false when the rename fails inside the trap as well as when it is refused, so both end
    // in the exception below.
    bool written = false;
    trap.run(1,
        [&] { written = m_rsData->rename(Db::Bookmark(writeLocation.toList()), text.toString()); });
    // Thrown outside the trapped block so that it reaches the grid instead of ending in the log.
    if (!written) // the row stays in editing: what the user typed is kept
        throw SpinologError(
            ErrorNumber::GenericEngine, u"The entry was not saved."_s, u"frmAddItemCombo"_s);
}

void frmAddItemCombo::UnboundDeleteRow(QVariant &bookmark)
{
    ErrorTrap trap = trapFor(u"cGrid_UnboundDeleteRow"_s);
    bool deleted = false;
    // A missing row source counts as a failed deletion too.
    trap.run(1, [&] { deleted = m_rsData && m_rsData->remove(Db::Bookmark(bookmark.toList())); });
    if (!deleted) // the row stays in the list
        throw SpinologError(
            ErrorNumber::PermissionDenied, u"The entry was not deleted."_s, u"frmAddItemCombo"_s);
}

void frmAddItemCombo::DeleteItem()
{
    ErrorTrap trap = trapFor(u"DeleteItem"_s);
    trap.run(1, [&] {
        // Taken before the question and before the edit is dropped, so the removal below concerns
        // the row the user was asked about.
        const QVariant bookmark = m_grid->bookmark();
        if (bookmark.isNull() || !m_rsData)
            return;
        const QString question
            = u"Are you sure you want to delete "_s + m_grid->cellText(0) + u"?"_s;
        if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) != MsgBoxAnswer::Yes)
            return;
        // Ends any edit in progress before its entry goes, so no change is left waiting for a
        // removed row. If the removal is then refused, the edit is lost but the entry stays.
        m_grid->cancelRow();
        if (!m_rsData->remove(Db::Bookmark(bookmark.toList())))
            return;
        m_grid->rebind();
        // Stays off after the reload until a click or a move in the grid checks the current row
        // again.
        m_commands.at(Delete)->setEnabled(false);
    });
}
