// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientworkcomp.h"

#include "ui_frmpatientworkcomp.h"

#include "clinical/questionnaire/workcomprecord.h"
#include "controls/kveditnumeric.h"
#include "controls/phrasetarget.h"
#include "controls/sgvcheckboxgrid.h"
#include "controls/timefieldcheck.h"
#include "core/msgbox.h"
#include "core/storednumber.h"
#include "patient/sharedlists.h"
#include "patient/taggeddata.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/singletext.h"

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

using namespace WorkCompRecord;

namespace {

// The lists of the additional-symptoms panel.
constexpr int TimeAfterList = 6;
// Both numbers are positions in m_checkLists and are compared with tag.index, so they have to move
// with any change to the order of ListTypes.
constexpr int SymptomsList = 12;

// Picks the tags for which showData() ticks "Additional Symptoms" and which collectData() blanks
// while it is unticked. panelHasAnswers() names the same three fields by hand, so a field added
// here has to be added there too.
bool inPanel(const TagField &tag)
{
    return tag.field == Field::OtherComments
        || (tag.field == Field::List && (tag.index == TimeAfterList || tag.index == SymptomsList));
}

// The format, the typed length and the maximum all say three digits; widening one means widening
// all three.
void setUpWeight(kvEditNumeric *box)
{
    box->setFormatString(u"###"_s);
    box->setMax(999);
    box->setMaxLength(3);
    box->setBigIncrement(10);
    box->setMaxTest(true);
    box->setMinTest(true);
}

// The value is narrowed to a float before it becomes text, so a fraction is written from single
// and not double precision.
QString weightText(const kvEditNumeric *box)
{
    return Vb::singleText(float(box->Value()));
}

// A text that is refused, such as "40000", leaves the box alone. It then shows 0, because
// showData() has cleared the fields beforehand.
void showWeight(kvEditNumeric *box, const QString &stored)
{
    // A weight an Integer cannot hold reads as none.
    if (const std::optional<int> weight
        = StoredNumber::readWhole(stored, std::numeric_limits<qint16>::min(),
            std::numeric_limits<qint16>::max(), u"frmPatientWorkComp"_s))
        box->setValue(*weight);
}

} // namespace

frmPatientWorkComp::frmPatientWorkComp(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, WorkCompRecord::Type)
    , ui(std::make_unique<Ui::frmPatientWorkComp>())
{
    ui->setupUi(content());
    // The position in this array is the list's number, shared with ListTypes and the tags' index.
    // Swapping two entries would file answers under each other's tags.
    m_checkLists = { ui->cCheckBoxGrid_0, ui->cCheckBoxGrid_1, ui->cCheckBoxGrid_2,
        ui->cCheckBoxGrid_3, ui->cCheckBoxGrid_4, ui->cCheckBoxGrid_5, ui->cCheckBoxGrid_6,
        ui->cCheckBoxGrid_7, ui->cCheckBoxGrid_8, ui->cCheckBoxGrid_9, ui->cCheckBoxGrid_10,
        ui->cCheckBoxGrid_11, ui->cCheckBoxGrid_12 };
    setUpWeight(ui->cObjectWeight);
    setUpWeight(ui->cNormalWeight);
    m_accidentDate.setTextBox(ui->cAccidentDate);
    m_accidentDate.refuseFutureDates(u"The date of the accident cannot be in the future."_s);
    m_timeCheck = new TimeFieldCheck(ui->cAccidentTime);
    new PhraseTarget(ui->cDetail);

    for (QLineEdit *box : { ui->cAccidentDate, ui->cAccidentTime })
        connect(box, &QLineEdit::textChanged, this, &PatientWindow::markModified);
    for (QPlainTextEdit *box : { ui->cDetail, ui->cOtherComments })
        connect(box, &QPlainTextEdit::textChanged, this, &PatientWindow::markModified);
    for (kvEditNumeric *box : { ui->cObjectWeight, ui->cNormalWeight })
        connect(box, &kvEditNumeric::Change, this, &PatientWindow::markModified);
    // clicked comes from the user's clicks and not from setChecked(), so filling these boxes from
    // a record does not mark the window modified. The textChanged signals above fire in both
    // cases.
    for (QCheckBox *box : { ui->cPatCheck_0, ui->cPatCheck_1 })
        connect(box, &QCheckBox::clicked, this, &PatientWindow::markModified);
    connect(ui->cOtherActivities, &UnboundGrid::Change, this, &PatientWindow::markModified);
    // This box has its own slot instead of markModified(), since unticking it can still be
    // refused.
    connect(ui->cAdditionalSymptoms, &QCheckBox::clicked, this,
        &frmPatientWorkComp::additionalSymptomsClicked);
    setPanelEnabled(false);
    resize(900, 560);
}

frmPatientWorkComp::~frmPatientWorkComp() = default;

QString frmPatientWorkComp::storedDate(const QVariant &date)
{
    // A null value and one that is no valid date both give an empty text, so collectData() writes
    // the date's tag blank.
    if (date.isNull() || !date.toDateTime().isValid())
        return QString();
    return Vb::format(date.toDateTime(), u"Long Date"_s);
}

// "Monday, March 4, 2024" is cut at its first comma and " March 4, 2024" is parsed, so a weekday
// that does not fit the date does no harm. A text that cannot be read gives a null QVariant.
QVariant frmPatientWorkComp::readDate(const QString &stored)
{
    // The weekday stands before the first comma; a date written without one
    // is read whole.
    const qsizetype comma = stored.indexOf(u',');
    std::optional<QDateTime> date = Vb::parseDate(comma < 0 ? stored : stored.mid(comma + 1));
    // In "March 4, 2024" the first comma stands before the year and leaves only " 2024". When such
    // a remainder is not read as a date, the whole text gets a second try.
    if (!date && comma >= 0)
        date = Vb::parseDate(stored);
    if (!date)
        return QVariant();
    return *date;
}

// The lists and the grid are set up before the base class's readData() runs, because showData()
// writes into both.
void frmPatientWorkComp::readData()
{
    // The loop below indexes ListTypes by the lists' positions, so the build stops when its length
    // is no longer that of m_checkLists.
    static_assert(std::size(ListTypes) == 13);
    for (size_t i = 0; i < m_checkLists.size(); ++i)
        SharedLists::setUpCheckList(
            m_checkLists[i], QLatin1StringView(ListTypes[i]), QString(), this);
    m_activities.setGrid(ui->cOtherActivities);
    VisitRecordWindow::readData();
}

// showData() skips the tags a record lacks. Without this reset, the answers shown before would
// stay on screen and be collected with the next save.
void frmPatientWorkComp::clearFields()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->setData(QString());
    ui->cOtherComments->clear();
    ui->cDetail->clear();
    ui->cAccidentTime->clear();
    ui->cObjectWeight->setValue(0);
    ui->cNormalWeight->setValue(0);
    ui->cPatCheck_0->setChecked(false);
    ui->cPatCheck_1->setChecked(false);
    ui->cAdditionalSymptoms->setChecked(false);
    setPanelEnabled(false);
    m_accidentDate.setValue(QString());
    m_activities.setData(QString());
}

void frmPatientWorkComp::showData(const TaggedData &record)
{
    ui->cTab->setCurrentIndex(0);
    clearFields();
    for (const TagField &tag : Tags) {
        const QString key = QLatin1StringView(tag.tag);
        // A missing tag keeps the blank from clearFields(); a tag stored empty is still handed to
        // its control.
        if (!record.contains(key))
            continue;
        const QString value = record.value(key);
        switch (tag.field) {
        case Field::List:
            m_checkLists[size_t(tag.index)]->setData(value);
            break;
        case Field::ObjectWeight:
            showWeight(ui->cObjectWeight, value);
            break;
        case Field::NormalWeight:
            showWeight(ui->cNormalWeight, value);
            break;
        case Field::OtherComments:
            ui->cOtherComments->setPlainText(value);
            break;
        // Exactly "1" ticks a box, matching the "1" and "0" that collectData() writes; any other
        // text leaves it unticked.
        case Field::PatCheck:
            (tag.index == 0 ? ui->cPatCheck_0 : ui->cPatCheck_1)->setChecked(value == u'1');
            break;
        case Field::Detail:
            ui->cDetail->setPlainText(value);
            break;
        case Field::Activities:
            m_activities.setData(value);
            break;
        case Field::AccidentDate:
            m_accidentDate.setValue(readDate(value));
            break;
        case Field::AccidentTime:
            // The parse only decides whether the text is shown. The box gets the stored wording
            // itself, and a text that does not parse leaves it blank.
            if (Vb::parseDate(value))
                ui->cAccidentTime->setText(value);
            break;
        }
        // No case above restores "Additional Symptoms", so its state is worked out from the
        // answers: one panel field with text is enough to tick it.
        if (inPanel(tag) && !value.isEmpty())
            ui->cAdditionalSymptoms->setChecked(true);
    }
    // setChecked() does not emit clicked, so additionalSymptomsClicked() has not run and the panel
    // has to be switched here.
    setPanelEnabled(ui->cAdditionalSymptoms->isChecked());
}

// Values still being edited in a cell have to reach the lists and the grid before collectData()
// asks for their data, or the last entry would be missing.
void frmPatientWorkComp::commitPendingEdits()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->CommitEdit();
    ui->cOtherActivities->updateRow();
}

// Each entry of Tags is written, blank ones included, so an answer the user has removed replaces
// the one the record held.
void frmPatientWorkComp::collectData(TaggedData &record)
{
    const bool panelOn = ui->cAdditionalSymptoms->isChecked();
    for (const TagField &tag : Tags) {
        QString value;
        switch (tag.field) {
        case Field::List:
            value = m_checkLists[size_t(tag.index)]->Data();
            break;
        case Field::ObjectWeight:
            value = weightText(ui->cObjectWeight);
            break;
        case Field::NormalWeight:
            value = weightText(ui->cNormalWeight);
            break;
        case Field::OtherComments:
            value = ui->cOtherComments->toPlainText();
            break;
        case Field::PatCheck:
            value = (tag.index == 0 ? ui->cPatCheck_0 : ui->cPatCheck_1)->isChecked() ? u"1"_s
                                                                                      : u"0"_s;
            break;
        case Field::Detail:
            value = ui->cDetail->toPlainText();
            break;
        case Field::Activities:
            value = m_activities.Data();
            break;
        case Field::AccidentDate:
            value = storedDate(m_accidentDate.Value());
            break;
        case Field::AccidentTime:
            value = ui->cAccidentTime->text();
            break;
        }
        // Only the record loses these answers. The controls keep them, so ticking the box again
        // before the window is refilled brings them back into the next save.
        if (inPanel(tag) && !panelOn)
            value.clear();
        record.setValue(QLatin1StringView(tag.tag), value);
    }
}

// The comments are not trimmed, so even a single space counts as an answer and brings up the
// question.
bool frmPatientWorkComp::panelHasAnswers() const
{
    return !m_checkLists[TimeAfterList]->Data().isEmpty()
        || !m_checkLists[SymptomsList]->Data().isEmpty()
        || !ui->cOtherComments->toPlainText().isEmpty();
}

void frmPatientWorkComp::additionalSymptomsClicked(bool checked)
{
    // An empty panel is unticked without asking. Otherwise only a Yes goes ahead, and the
    // preselected second button is No.
    if (!checked && panelHasAnswers()
        && MsgBox(u"The additional symptoms entered are not saved while "
                  "\"Additional Symptoms\" is unchecked.  Uncheck it?"_s,
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
            != MsgBoxAnswer::Yes) {
        // The box has already changed when clicked arrives, so a refusal means ticking it again.
        // That does not emit clicked, so the question is not repeated, and the early return leaves
        // the window's modified state as it was.
        ui->cAdditionalSymptoms->setChecked(true);
        return;
    }
    setPanelEnabled(checked);
    markModified();
}

void frmPatientWorkComp::setPanelEnabled(bool on)
{
    // Greyed, the panel keeps what it holds.
    ui->cAdditionalSymptomsFrame->setEnabled(on);
}
