// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientpasthistory.h"

#include "ui_frmpatientpasthistory.h"

#include "controls/clsdatesdescriptions.h"
#include "controls/phrasetarget.h"
#include "controls/sgvadditemcombo.h"
#include "controls/sgvcheckboxgrid.h"
#include "patient/sharedlists.h"
#include "platform/widgets/unboundgrid.h"

using namespace Qt::StringLiterals;

namespace {

// The sections, by index: previous accidents (list 1, tag 2), past illnesses
// (list 2 and the childhood diseases, tags 5 and 6), past surgeries (list 3, tag 7).
enum SectionIndex { Accidents = 0, Illnesses = 1, Surgeries = 2 };

// Gives the current row's text only while that row is also selected. A Qt list can have a current
// row, for instance through focus alone, with nothing highlighted, and that must read as no
// choice.
QString chosenText(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Selects the first exact match and otherwise leaves the list as it was. It never clears an old
// choice, so clearFields has to run first, as showData does.
void choose(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (!text.isEmpty() && !found.isEmpty())
        list->setCurrentItem(found.first());
}

// The combo box counterpart follows the same rule. An empty text is not searched for, so a blank
// entry is never picked by accident, and an unknown text leaves the current index alone.
void choose(QComboBox *list, const QString &text)
{
    const int found = text.isEmpty() ? -1 : list->findText(text, Qt::MatchExactly);
    if (found >= 0)
        list->setCurrentIndex(found);
}

} // namespace

frmPatientPastHistory::frmPatientPastHistory(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, u"PAST"_s)
    , ui(std::make_unique<Ui::frmPatientPastHistory>())
{
    ui->setupUi(content());
    // The order must follow SectionIndex, because showData, collectData and switchOn's callers
    // pick a section by that number.
    m_sections = { Section { ui->cPrevAcc, ui->cPrevAccFrame },
        Section { ui->cPastIll, ui->cPastIllFrame },
        Section { ui->cPastSurgery, ui->cPastSurgeryFrame } };
    // The same index in grids and texts belongs to one list. The lists 0, 1, 2 and 3 hold tags 1,
    // 2, 5 and 7, so reordering them here would move data between tags.
    const std::array<UnboundGrid *, 4> grids
        = { ui->cDateDescGrid_0, ui->cDateDescGrid_1, ui->cDateDescGrid_2, ui->cDateDescGrid_3 };
    const std::array<QPlainTextEdit *, 4> texts
        = { ui->cDateDescText_0, ui->cDateDescText_1, ui->cDateDescText_2, ui->cDateDescText_3 };
    for (size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i] = std::make_unique<clsDatesDescriptions>();
        m_lists[i]->setGrid(grids[i]);
        m_lists[i]->setTextBox(texts[i]);
        connect(grids[i], &UnboundGrid::Change, this, &PatientWindow::markModified);
        connect(texts[i], &QPlainTextEdit::textChanged, this, &PatientWindow::markModified);
        new PhraseTarget(texts[i]);
    }
    for (const Section &section : m_sections) {
        // clicked comes only from the user, not from setChecked. Filling the window therefore does
        // not count as an edit here, and code that sets a box must call sectionRule itself. The
        // lambda holds its own copy of the section, not the loop's reference.
        connect(section.box, &QCheckBox::clicked, this, [this, section] {
            sectionRule(section);
            markModified();
        });
    }
    ui->cChildDisease->setShowSelectedOnlyCheckBox(false);
    ui->cMedication->setShowSelectedOnlyCheckBox(false);
    // activated and itemClicked also answer the user alone, so choose() can set these two while a
    // record is shown without marking it modified.
    connect(ui->cSameFreq, &QComboBox::activated, this, &PatientWindow::markModified);
    connect(ui->cSameDegree, &QListWidget::itemClicked, this, &PatientWindow::markModified);
    for (QLineEdit *box : { ui->cPhysician, ui->cChiropractor })
        connect(box, &QLineEdit::textChanged, this, &PatientWindow::markModified);
    resize(1000, 620);
}

// This body runs before m_lists is destroyed and before the base class deletes the child widgets,
// so lists and grids both still exist. Detaching each grid now keeps it from reaching a list that
// is gone.
frmPatientPastHistory::~frmPatientPastHistory()
{
    // The grids outlive the lists that feed them only as children being torn down.
    for (auto &list : m_lists) {
        if (UnboundGrid *grid = list->Grid())
            grid->releaseSource(list.get(), list.get());
    }
}

void frmPatientPastHistory::readData()
{
    // The choices are loaded on the first read only and kept for later ones. They are set up ahead
    // of the base class's read, since choices must be in place before stored values are put into
    // these controls.
    if (!m_listsReady) {
        SharedLists::setUpCheckList(ui->cChildDisease, u"CHILD_DISEASE"_s, QString(), this);
        SharedLists::setUpCheckList(ui->cMedication, u"MEDICATION"_s, QString(), this);
        SharedLists::setUpAddItemCombo(ui->cExercise, u"EXERCISE"_s, u"Exercise"_s, this);
        SharedLists::setUpAddItemCombo(ui->cSmoking, u"SMOKING"_s, u"Smoking"_s, this);
        SharedLists::setUpAddItemCombo(ui->cAlcohol, u"ALCOHOL"_s, u"Alcohol"_s, this);
        // Set last, so that a setup call that throws leaves the flag false and the next read tries
        // again.
        m_listsReady = true;
    }
    ui->cTab->setCurrentIndex(0);
    VisitRecordWindow::readData();
}

// Only enables or disables the frame. The entries inside stay, so a box cleared by mistake and
// ticked again brings them back; collectData decides what is stored.
void frmPatientPastHistory::sectionRule(const Section &section)
{
    section.frame->setEnabled(section.box->isChecked());
}

// Switches a section on and never off. Illnesses is fed by tags 5 and 6, so an empty tag 6 must
// not undo what a filled tag 5 switched on.
void frmPatientPastHistory::switchOn(const Section &section, const QString &value)
{
    if (value.isEmpty() || section.box->isChecked())
        return;
    section.box->setChecked(true);
    sectionRule(section);
}

// Empties every control, so that a tag absent from the next record cannot leave the previous
// record's value on screen.
void frmPatientPastHistory::clearFields()
{
    for (auto &list : m_lists)
        list->setData(QString());
    for (const Section &section : m_sections) {
        section.box->setChecked(false);
        sectionRule(section);
    }
    ui->cSameFreq->setCurrentIndex(-1);
    // Both the current row and the selection are dropped, because chosenText looks at both.
    ui->cSameDegree->setCurrentRow(-1);
    ui->cSameDegree->clearSelection();
    ui->cChildDisease->setData(QString());
    ui->cMedication->setData(QString());
    for (sgvAddItemCombo *combo : { ui->cExercise, ui->cSmoking, ui->cAlcohol })
        combo->setText(QString());
    ui->cPhysician->clear();
    ui->cChiropractor->clear();
}

void frmPatientPastHistory::showData(const TaggedData &record)
{
    clearFields();
    for (const QString &tag : record.tags()) {
        const QString value = record.value(tag);
        bool known = false;
        const int number = tag.toInt(&known);
        // Only the plain spelling of a number is accepted: "07" converts to 7 but differs from "7"
        // and is skipped, as is a tag that is no number.
        if (!known || tag != QString::number(number))
            continue;
        switch (number) {
        case 1:
            m_lists[0]->setData(value);
            break;
        case 2:
            m_lists[1]->setData(value);
            switchOn(m_sections[Accidents], value);
            break;
        case 3:
            choose(ui->cSameFreq, value);
            break;
        case 4:
            choose(ui->cSameDegree, value);
            break;
        case 5:
            m_lists[2]->setData(value);
            switchOn(m_sections[Illnesses], value);
            break;
        case 6:
            ui->cChildDisease->setData(value);
            switchOn(m_sections[Illnesses], value);
            break;
        case 7:
            m_lists[3]->setData(value);
            switchOn(m_sections[Surgeries], value);
            break;
        case 8:
            ui->cExercise->setText(value);
            break;
        case 9:
            ui->cSmoking->setText(value);
            break;
        case 10:
            ui->cAlcohol->setText(value);
            break;
        case 11:
            ui->cMedication->setData(value);
            break;
        case 12:
            ui->cPhysician->setText(value);
            break;
        case 13:
            ui->cChiropractor->setText(value);
            break;
        default:
            break;
        }
    }
}

void frmPatientPastHistory::collectData(TaggedData &record)
{
    // A section switched off gives an empty value although its controls still hold their entries.
    const auto inSection = [this](SectionIndex section, const QString &value) {
        return m_sections[section].box->isChecked() ? value : QString();
    };
    // Starts from an empty record and sets all thirteen tags in ascending order, which keeps the
    // stored order independent of the record passed in.
    record = TaggedData();
    record.setValue(u"1"_s, m_lists[0]->Data());
    record.setValue(u"2"_s, inSection(Accidents, m_lists[1]->Data()));
    record.setValue(u"3"_s, ui->cSameFreq->currentText());
    record.setValue(u"4"_s, chosenText(ui->cSameDegree));
    record.setValue(u"5"_s, inSection(Illnesses, m_lists[2]->Data()));
    record.setValue(u"6"_s, inSection(Illnesses, ui->cChildDisease->Data()));
    record.setValue(u"7"_s, inSection(Surgeries, m_lists[3]->Data()));
    record.setValue(u"8"_s, ui->cExercise->Text());
    record.setValue(u"9"_s, ui->cSmoking->Text());
    record.setValue(u"10"_s, ui->cAlcohol->Text());
    record.setValue(u"11"_s, ui->cMedication->Data());
    record.setValue(u"12"_s, ui->cPhysician->text());
    record.setValue(u"13"_s, ui->cChiropractor->text());
}

QString frmPatientPastHistory::recordData()
{
    TaggedData record;
    collectData(record);
    return record.toString();
}

// Has to run before collectData reads the controls, or a value still being edited in a list cell
// or description box would be missing from the record.
void frmPatientPastHistory::commitPendingEdits()
{
    ui->cChildDisease->CommitEdit();
    ui->cMedication->CommitEdit();
    // A description still in its box reaches its row.
    for (auto &list : m_lists)
        list->TextBox_LostFocus();
}
