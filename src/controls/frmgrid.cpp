// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmgrid.h"

#include "controls/fieldsupport.h"
#include "core/msgbox.h"
#include "platform/widgets/columnlayoutgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Moves column names between an available and a shown list and writes the outcome to a
// ColumnLayoutGrid. setGrid() fills the lists from the grid's present visibility; the move methods
// then change only the lists, mark m_choice modified and refresh the buttons. UpdateColumns()
// carries the lists over to the grid, on OK or on Yes to the leave question. Every way of closing
// passes through done(), which asks that question while changes are pending.
enum Command { OK = 0, Cancel = 1, Add = 2, AddAll = 3, Remove = 4, RemoveAll = 5 };

// The star is part of the column's name, so it is also what the user sees in the list: "*Name" is
// required, "Name" is not.
bool isRequired(const QString &name)
{
    return name.startsWith(QLatin1Char('*'));
}

} // namespace

frmGrid::frmGrid(QWidget *parent)
    : QDialog(parent)
    , m_choice(u"columns"_s, this)
{
    setObjectName(u"frmGrid"_s);
    setModal(true);

    // The order must match Command, whose values index m_commands and reach commandClicked() as
    // the loop index.
    const QStringList captions = { u"OK"_s, u"Cancel"_s, u">"_s, u">>"_s, u"<"_s, u"<<"_s };
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions.at(i), this);
        button->setObjectName(u"cCommand_%1"_s.arg(i));
        // Without this each button in a dialog is an auto-default one, and Enter in a list could
        // press it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { commandClicked(i); });
        m_commands.append(button);
    }
    m_commands.at(Add)->setAccessibleName(u"Show the selected column"_s);
    m_commands.at(AddAll)->setAccessibleName(u"Show all columns"_s);
    m_commands.at(Remove)->setAccessibleName(u"Hide the selected column"_s);
    m_commands.at(RemoveAll)->setAccessibleName(u"Hide all optional columns"_s);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(u"cTab"_s);
    auto *page = new QWidget(m_tab);
    m_available = new QListWidget(page);
    m_available->setObjectName(u"cAvailableColumns"_s);
    auto *availableLabel = new QLabel(u"&Available Columns"_s, page);
    availableLabel->setBuddy(m_available);
    auto *showFrame = new QGroupBox(u"Show these columns"_s, page);
    m_shown = new QListWidget(showFrame);
    m_shown->setObjectName(u"cShowColumns"_s);
    m_shown->setAccessibleName(u"Show these columns"_s);
    auto *frameLayout = new QVBoxLayout(showFrame);
    frameLayout->addWidget(m_shown);
    m_legend = new QLabel(u"* Required columns"_s, page);
    m_legend->setObjectName(u"cLabel"_s);

    auto *availableColumn = new QVBoxLayout;
    availableColumn->addWidget(availableLabel);
    availableColumn->addWidget(m_available);
    auto *moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    for (int i : { Add, AddAll, Remove, RemoveAll })
        moveButtons->addWidget(m_commands.at(i));
    moveButtons->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addLayout(availableColumn);
    lists->addLayout(moveButtons);
    lists->addWidget(showFrame);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(lists);
    pageLayout->addWidget(m_legend);
    m_tab->addTab(page, u"Columns"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_commands.at(OK));
    buttons->addWidget(m_commands.at(Cancel));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    layout->addLayout(buttons);
    setTabOrder(m_available, m_commands.at(Add));
    setTabOrder(m_commands.at(RemoveAll), m_shown);
    setTabOrder(m_shown, m_commands.at(OK));

    connect(m_available, &QListWidget::itemDoubleClicked, this, [this] { AddColumn(); });
    connect(m_shown, &QListWidget::itemDoubleClicked, this, [this] { RemoveColumn(); });

    m_choice.setAppliedBy(m_commands.at(OK), [this] { UpdateColumns(); });
    // There is nothing to apply until a column has been moved.
    m_commands.at(OK)->setEnabled(false);
}

frmGrid::~frmGrid() = default;

void frmGrid::setGrid(ColumnLayoutGrid *grid)
{
    m_grid = grid;
    // Both lists are emptied first, so a second call starts afresh and a null grid leaves them
    // empty.
    m_available->clear();
    m_shown->clear();
    if (m_grid) {
        for (int c = 0; c < m_grid->layoutColumnCount(); ++c) {
            const QString name = m_grid->layoutColumnName(c);
            // A skipped column is in neither list, so UpdateColumns() never changes its
            // visibility. For example, a visible "*Name" goes to the shown list, a hidden "Phone"
            // to the available one, and "~Key" to none.
            if (name.startsWith(QLatin1Char('~')))
                continue;
            (m_grid->isLayoutColumnVisible(c) ? m_shown : m_available)->addItem(name);
        }
    }
    EnableColumnControls();
    // Loaded: the next change enables OK, which stays disabled until then.
    m_choice.dirty().setIgnoreDirty(false);
}

void frmGrid::commandClicked(int index)
{
    switch (index) {
    case OK:
        // Applying comes before accept(), which ends in done(): with the changes still pending,
        // the leave question would be put after OK.
        UpdateColumns();
        accept();
        break;
    case Cancel:
        reject();
        break;
    case Add:
        AddColumn();
        break;
    case AddAll:
        AddAllColumns();
        break;
    case Remove:
        RemoveColumn();
        break;
    case RemoveAll:
        RemoveAllColumns();
        break;
    default:
        break;
    }
}

void frmGrid::done(int result)
{
    // Cancel, Escape and the title bar all end here: unsaved choices are
    // offered first (OK has applied them). A question closed unanswered
    // keeps the window open with the choices.
    if (!m_choice.mayLeave())
        return;
    QDialog::done(result);
}

void frmGrid::moveItem(QListWidget *from, int row, QListWidget *to)
{
    // takeItem() hands the item over to the caller, or gives null for a row that does not exist.
    // The item must go straight into the other list, or it would leak.
    QListWidgetItem *item = from->takeItem(row);
    if (item)
        to->addItem(item); // the list owns it
}

// Called after each load or move to match the controls to the lists. It also selects the first row
// of each list that has entries, so the next press of ">" or "<" has a row to act on and repeated
// presses work down from the top.
void frmGrid::EnableColumnControls()
{
    const bool anyAvailable = m_available->count() > 0;
    const bool anyShown = m_shown->count() > 0;
    m_available->setEnabled(anyAvailable);
    m_shown->setEnabled(anyShown);
    m_commands.at(Add)->setEnabled(anyAvailable);
    m_commands.at(AddAll)->setEnabled(anyAvailable);
    m_commands.at(Remove)->setEnabled(anyShown);
    m_commands.at(RemoveAll)->setEnabled(anyShown);
    if (anyAvailable)
        m_available->setCurrentRow(0);
    if (anyShown)
        m_shown->setCurrentRow(0);
}

void frmGrid::AddColumn()
{
    const int row = m_available->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0)
        return;
    // The entry lands at the end of the other list, so list order says nothing about the order of
    // the grid's columns.
    moveItem(m_available, row, m_shown);
    m_choice.markModified();
    EnableColumnControls();
}

void frmGrid::RemoveColumn()
{
    const int row = m_shown->currentRow();
    if (row < 0)
        return;
    // The text is copied because it is needed for the message after the test.
    const QString name = m_shown->item(row)->text();
    if (isRequired(name)) {
        FieldSupport::errorBeep();
        MsgBox(u"Sorry... "_s + name + u" is a required column."_s, MsgBoxStyle::Information);
    } else {
        moveItem(m_shown, row, m_available);
        m_choice.markModified();
    }
    EnableColumnControls();
}

void frmGrid::AddAllColumns()
{
    // Taking row 0 shifts the rest up, so the loop ends when the list is empty.
    while (m_available->count() > 0)
        moveItem(m_available, 0, m_shown);
    m_choice.markModified();
    EnableColumnControls();
}

void frmGrid::RemoveAllColumns()
{
    // The row advances only past a required column, since a removal brings the next entry to the
    // same row. With "*A", "B", "*C", "D": row 0 stays, "B" leaves row 1, "*C" moves up to row 1
    // and stays, "D" leaves row 2, and the loop ends with two entries.
    int row = 0;
    while (row < m_shown->count()) {
        if (isRequired(m_shown->item(row)->text()))
            ++row;
        else
            moveItem(m_shown, row, m_available);
    }
    m_choice.markModified();
    EnableColumnControls();
}

void frmGrid::UpdateColumns()
{
    if (m_grid) {
        for (int i = 0; i < m_available->count(); ++i) {
            // Columns are found again by name because list rows do not correspond to column
            // numbers. A name the grid no longer knows gives a negative index and is passed over.
            const int column = m_grid->layoutColumnIndex(m_available->item(i)->text());
            if (column >= 0)
                m_grid->setLayoutColumnVisible(column, false);
        }
        for (int i = 0; i < m_shown->count(); ++i) {
            const int column = m_grid->layoutColumnIndex(m_shown->item(i)->text());
            if (column >= 0)
                m_grid->setLayoutColumnVisible(column, true);
        }
    }
    // With the choice marked as unchanged, done() has nothing to ask about. This happens without a
    // grid too.
    m_choice.setModified(false);
}
