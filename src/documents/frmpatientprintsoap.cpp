// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/frmpatientprintsoap.h"
#include "ui_frmpatientprintsoap.h"

#include "core/waitcursor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>

namespace {

// The columns start at the list's tab stops, 110 dialog units apart.
constexpr int ColumnWidth = 170;

} // namespace

// Wires the controls to their handlers and keeps the loader without calling it, so the list stays
// empty until setChart(). The radio and command buttons are passed on by their position in the
// arrays below, and the handlers give that number its meaning: range 0 is "all" and range 2 a
// range, command 2 is Cancel. Reordering an array would change what its buttons do.
frmPatientPrintSOAP::frmPatientPrintSOAP(HistoryLoader loader, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmPatientPrintSOAP>())
    , m_loader(std::move(loader))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->cNotes->setColumnWidth(0, ColumnWidth);
    ui->cNotes->setColumnWidth(1, ColumnWidth);
    ui->cLabel_0->setMinimumWidth(ColumnWidth);
    ui->cLabel_1->setMinimumWidth(ColumnWidth);

    const std::array ranges { ui->cRange_0, ui->cRange_1, ui->cRange_2 };
    for (int index = 0; index < int(ranges.size()); ++index)
        connect(
            ranges[index], &QRadioButton::clicked, this, [this, index] { cRange_Click(index); });
    // A mouse click also goes to the check that limits a range to two picks; a selection changed
    // by other means reaches only updateButtons().
    connect(ui->cNotes, &QTreeWidget::itemClicked, this, &frmPatientPrintSOAP::cNotes_Click);
    connect(
        ui->cNotes, &QTreeWidget::itemSelectionChanged, this, &frmPatientPrintSOAP::updateButtons);
    connect(ui->cInclude_0, &QCheckBox::clicked, this, &frmPatientPrintSOAP::cInclude_Click);
    const std::array commands { ui->cCmd_0, ui->cCmd_1, ui->cCmd_2 };
    for (int index = 0; index < int(commands.size()); ++index)
        connect(commands[index], &QPushButton::clicked, this, [this, index] { cCmd_Click(index); });
}

frmPatientPrintSOAP::~frmPatientPrintSOAP() = default;

void frmPatientPrintSOAP::setChart(const QString &chart)
{
    m_chart = chart;
    // The loader gets iType as it stands now, so the caller sets it before the chart. Without a
    // loader the list is empty.
    m_notes = m_loader ? m_loader(chart, iType) : NoteHistory();
    ui->cNotes->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_notes.size());
    // Rows are added in the order of m_notes, because Bookmark() uses a row's number as its index
    // there. Tabs separate the columns: "a\tb\tc" fills three.
    for (const NoteHistoryLine &line : std::as_const(m_notes))
        items.append(new QTreeWidgetItem(line.text.split(u'\t')));
    ui->cNotes->addTopLevelItems(items);
    updateButtons();
}

// Gives 0 for a line outside the list.
qint64 frmPatientPrintSOAP::Bookmark(int line) const
{
    return line >= 0 && line < m_notes.size() ? m_notes.at(line).key : 0;
}

QList<qint64> frmPatientPrintSOAP::selectedKeys() const
{
    QList<qint64> keys;
    // Goes through the rows by number, since selectedItems() promises no order and the keys have
    // to come from the top.
    for (int line = 0; line < ui->cNotes->topLevelItemCount(); ++line) {
        if (ui->cNotes->topLevelItem(line)->isSelected())
            keys.append(Bookmark(line));
    }
    return keys;
}

bool frmPatientPrintSOAP::dateStamp() const
{
    return ui->cInclude_0->isChecked();
}

bool frmPatientPrintSOAP::usDateFormat() const
{
    return ui->cDateType_0->isChecked();
}

bool frmPatientPrintSOAP::timeStamp() const
{
    return ui->cInclude_1->isChecked();
}

void frmPatientPrintSOAP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the choices made so far must survive those.
    if (event->spontaneous())
        return;
    // Every showing starts unanswered: Esc and the close box print nothing,
    // whatever an earlier use chose.
    m_ok = false;
    m_preview = false;
    // setChecked() does not emit clicked(), so the handler is called by hand to clear the
    // selection.
    ui->cRange_1->setChecked(true);
    cRange_Click(1);
    ui->cCmd_0->setEnabled(false);
    ui->cCmd_1->setEnabled(false);
}

void frmPatientPrintSOAP::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // The close box ends this dialog's life as far as the user is concerned:
    // the next use starts with the choices of a new one.
    if (event->isAccepted())
        restoreStampChoices();
}

// Puts back date on, the US format and time off. The last call is needed because setChecked()
// emits no clicked(), and the format buttons would otherwise keep their former enabled state.
void frmPatientPrintSOAP::restoreStampChoices()
{
    ui->cInclude_0->setChecked(true);
    ui->cDateType_0->setChecked(true);
    ui->cInclude_1->setChecked(false);
    cInclude_Click();
}

// Only "all" selects anything; either of the other ranges starts from an empty selection, so
// earlier picks are lost on switching.
void frmPatientPrintSOAP::cRange_Click(int index)
{
    SelectAllNotes(index == 0);
}

void frmPatientPrintSOAP::SelectAllNotes(bool select)
{
    WaitCursor busy;
    // Unblocked, each row that changes would run updateButtons() through itemSelectionChanged; one
    // call after the loop does for all of them.
    const QSignalBlocker quiet(ui->cNotes);
    for (int line = 0; line < ui->cNotes->topLevelItemCount(); ++line)
        ui->cNotes->topLevelItem(line)->setSelected(select);
    updateButtons();
}

void frmPatientPrintSOAP::cNotes_Click()
{
    if (ui->cRange_2->isChecked() && !bWorking && ui->cNotes->selectedItems().size() >= 3) {
        // A range has two ends: the third pick is taken back.
        if (QTreeWidgetItem *clicked = ui->cNotes->currentItem())
            clicked->setSelected(false);
    }
    updateButtons();
}

void frmPatientPrintSOAP::updateButtons()
{
    const bool any = !ui->cNotes->selectedItems().isEmpty();
    ui->cCmd_0->setEnabled(any);
    ui->cCmd_1->setEnabled(any);
}

void frmPatientPrintSOAP::cInclude_Click()
{
    const bool dated = ui->cInclude_0->isChecked();
    ui->cDateType_0->setEnabled(dated);
    ui->cDateType_1->setEnabled(dated);
}

void frmPatientPrintSOAP::SelectNoteRange()
{
    bWorking = true;
    const int count = ui->cNotes->topLevelItemCount();
    int first = 0;
    while (first < count && !ui->cNotes->topLevelItem(first)->isSelected())
        ++first;
    for (int line = first + 1; line < count; ++line) {
        QTreeWidgetItem *item = ui->cNotes->topLevelItem(line);
        if (item->isSelected())
            break;
        item->setSelected(true);
    }
    bWorking = false;
}

// Completes a range before the dialog ends, so that selectedKeys() gives the caller the notes in
// between as well as the two ends. Cancel leaves the selection alone.
void frmPatientPrintSOAP::cCmd_Click(int index)
{
    if (index != 2 && ui->cRange_2->isChecked())
        SelectNoteRange();
    m_ok = index != 2;
    m_preview = index == 1;
    done(m_ok ? QDialog::Accepted : QDialog::Rejected);
}
