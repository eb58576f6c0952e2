// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientworkcomp.h"

#include "ui_frmpatientworkcomp.h"

#include "clinical/history/kveditnumeric.h"
#include "clinical/history/sgvcheckboxgrid.h"
#include "core/msgbox.h"
#include "patient/taggeddata.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/singletext.h"
#include "questionnaire/phrasetarget.h"
#include "questionnaire/questionnairedata.h"
#include "questionnaire/timefieldcheck.h"

namespace {

// The catalogue type of each check list, by its index.
constexpr const char *ListTypes[] = { "WC_POS_OBJECT", "WC_POS_LIFTING", "WC_PAIN_AFTER",
    "WC_FELL_FROM", "WC_FELT_AFTER", "WC_OTHER_INJURY", "WC_TIME_AFTER", "GO_AFTER_ACC",
    "WC_REG_ACTIVITY", "WC_HAND_WRIST", "WC_DEVELOP_PAIN", "WC_LACERATIONS", "WC_SYMPTOMS" };

// The record's tags in the order they are written, with what each holds.
enum class Field {
    List, // a check list, by index
    ObjectWeight,
    NormalWeight,
    OtherComments,
    PatCheck, // by index
    Detail,
    Activities,
    AccidentDate,
    AccidentTime,
};

// index picks the control among several of one kind: 0 to 12 for a check list, 0 or 1 for a
// PatCheck box. It stays -1 for a field with a single control, and must never be -1 for a List
// because it is used directly as a subscript.
struct TagField
{
    const char *tag;
    Field field;
    int index = -1;
};

// This one table drives both showData and collectData, which keeps loading and saving in step. The
// list index does not follow the tag number: tag "9" is list 10, whose catalogue type is
// WC_DEVELOP_PAIN. Tags "6" and "7" have no entry, so they are neither read nor written here.
constexpr TagField Tags[] = {
    { "1", Field::List, 0 },
    { "2", Field::ObjectWeight },
    { "3", Field::List, 1 },
    { "4", Field::List, 2 },
    { "5", Field::List, 3 },
    { "8", Field::List, 4 },
    { "9", Field::List, 10 },
    { "10", Field::List, 5 },
    { "11", Field::List, 11 },
    { "12", Field::List, 6 },
    { "13", Field::List, 12 },
    { "14", Field::OtherComments },
    { "15", Field::PatCheck, 0 },
    { "16", Field::PatCheck, 1 },
    { "17", Field::List, 7 },
    { "18", Field::Detail },
    { "19", Field::List, 8 },
    { "20", Field::NormalWeight },
    { "21", Field::List, 9 },
    { "22", Field::Activities },
    { "23", Field::AccidentDate },
    { "24", Field::AccidentTime },
};

// The lists of the additional-symptoms panel.
constexpr int TimeAfterList = 6;
constexpr int SymptomsList = 12;

// True for tags "12", "13" and "14", the answers that are saved only while Additional Symptoms is
// checked. panelHasAnswers tests the same three controls, so a field added to the panel must be
// added in both places.
bool inPanel(const TagField &tag)
{
    return tag.field == Field::OtherComments
        || (tag.field == Field::List && (tag.index == TimeAfterList || tag.index == SymptomsList));
}

// The format, the maximum and the length all express the same three-digit limit, so change them
// together.
void setUpWeight(kvEditNumeric *box)
{
    box->setFormatString(QStringLiteral("###"));
    box->setMax(999);
    box->setMaxLength(3);
    box->setBigIncrement(10);
    box->setMaxTest(true);
    box->setMinTest(true);
}

QString weightText(const kvEditNumeric *box)
{
    return Vb::singleText(float(box->Value()));
}

// Text that is not a number leaves the box at the 0 that clearFields gave it. A number is
// converted to a whole one before it is shown.
void showWeight(kvEditNumeric *box, const QString &stored)
{
    bool numeric = false;
    const double weight = Vb::readStoredDecimal(stored, &numeric);
    if (numeric)
        box->setValue(Vb::cInt(weight));
}

} // namespace

frmPatientWorkComp::frmPatientWorkComp(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, QStringLiteral("WC"))
    , ui(std::make_unique<Ui::frmPatientWorkComp>())
{
    ui->setupUi(content());
    // The position here is the index used by ListTypes and by the List entries of Tags. Swapping
    // two grids would store answers under the wrong tag and offer the wrong choices.
    m_checkLists = { ui->cCheckBoxGrid_0, ui->cCheckBoxGrid_1, ui->cCheckBoxGrid_2,
        ui->cCheckBoxGrid_3, ui->cCheckBoxGrid_4, ui->cCheckBoxGrid_5, ui->cCheckBoxGrid_6,
        ui->cCheckBoxGrid_7, ui->cCheckBoxGrid_8, ui->cCheckBoxGrid_9, ui->cCheckBoxGrid_10,
        ui->cCheckBoxGrid_11, ui->cCheckBoxGrid_12 };
    setUpWeight(ui->cObjectWeight);
    setUpWeight(ui->cNormalWeight);
    m_accidentDate.setTextBox(ui->cAccidentDate);
    m_timeCheck = new TimeFieldCheck(ui->cAccidentTime);
    new PhraseTarget(ui->cDetail);

    for (QLineEdit *box : { ui->cAccidentDate, ui->cAccidentTime })
        connect(box, &QLineEdit::textChanged, this, &PatientWindow::markDirty);
    for (QPlainTextEdit *box : { ui->cDetail, ui->cOtherComments })
        connect(box, &QPlainTextEdit::textChanged, this, &PatientWindow::markDirty);
    for (kvEditNumeric *box : { ui->cObjectWeight, ui->cNormalWeight })
        connect(box, &kvEditNumeric::Change, this, &PatientWindow::markDirty);
    for (QCheckBox *box : { ui->cPatCheck_0, ui->cPatCheck_1 })
        connect(box, &QCheckBox::clicked, this, &PatientWindow::markDirty);
    connect(ui->cOtherActivities, &UnboundGrid::Change, this, &PatientWindow::markDirty);
    connect(ui->cAdditionalSymptoms, &QCheckBox::clicked, this,
        &frmPatientWorkComp::additionalSymptomsClicked);
    // The panel starts greyed; showData or a click on the check box enables it.
    setPanelEnabled(false);
    resize(900, 560);
}

frmPatientWorkComp::~frmPatientWorkComp() = default;

// A null or invalid date is stored as empty text. The long form puts the weekday in front, which
// is why readDate looks past the first comma.
QString frmPatientWorkComp::storedDate(const QVariant &date)
{
    if (date.isNull() || !date.toDateTime().isValid())
        return QString();
    return Vb::format(date.toDateTime(), QStringLiteral("Long Date"));
}

// Undoes storedDate. For "Tuesday, March 5, 2024" the text after the first comma, " March 5,
// 2024", is parsed. If that part is no date, the whole text is tried, and if that fails too the
// result is a null QVariant, which leaves the date unset.
QVariant frmPatientWorkComp::readDate(const QString &stored)
{
    // The weekday stands before the first comma; a date written without one
    // is read whole.
    const qsizetype comma = stored.indexOf(u',');
    std::optional<QDateTime> date = Vb::parseDate(comma < 0 ? stored : stored.mid(comma + 1));
    if (!date && comma >= 0)
        date = Vb::parseDate(stored);
    if (!date)
        return QVariant();
    return *date;
}

void frmPatientWorkComp::readData()
{
    // Ties the catalogue names to the thirteen indexes, since the loop below is bounded by
    // m_checkLists and reads ListTypes at the same position.
    static_assert(std::size(ListTypes) == 13);
    for (size_t i = 0; i < m_checkLists.size(); ++i)
        QuestionnaireData::setUpCheckList(
            m_checkLists[i], QLatin1StringView(ListTypes[i]), QString(), this);
    // The lists and the activities grid are set up before the base class reads, so that they are
    // ready to take a record's values.
    m_activities.setGrid(ui->cOtherActivities);
    VisitRecordWindow::readData();
}

// Brings every stored field back to its empty state. showData depends on this because it skips
// tags the record lacks, and a field left out here would keep the previous record's answer.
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
        // A missing tag keeps the cleared value, so a record holding only some of the tags still
        // loads.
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
            // Text that does not parse as a time is dropped and the box stays empty. Text that
            // does parse is shown exactly as stored, not reformatted.
            if (Vb::parseDate(value))
                ui->cAccidentTime->setText(value);
            break;
        }
        // The check box has no tag of its own: it is worked out from whether any panel answer is
        // stored. A record saved with the box checked but the panel empty therefore opens with it
        // unchecked.
        if (inPanel(tag) && !value.isEmpty())
            ui->cAdditionalSymptoms->setChecked(true);
    }
    // setChecked does not emit clicked, so additionalSymptomsClicked has not run and the panel
    // must be set to match here.
    setPanelEnabled(ui->cAdditionalSymptoms->isChecked());
}

// Pushes edits still open in a grid cell into the grids, so that Data() includes what was typed
// last.
void frmPatientWorkComp::commitPendingEdits()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->CommitEdit();
    ui->cOtherActivities->updateRow();
}

void frmPatientWorkComp::collectData(TaggedData &record)
{
    const bool panelOn = ui->cAdditionalSymptoms->isChecked();
    // Each tag in the table is written on every save, empty values included, so an answer that was
    // removed replaces the one stored before.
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
            value = (tag.index == 0 ? ui->cPatCheck_0 : ui->cPatCheck_1)->isChecked()
                ? QStringLiteral("1")
                : QStringLiteral("0");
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
        // Only the saved value is emptied. The controls keep their text, so checking the box again
        // before the window reloads brings the answers back.
        if (inPanel(tag) && !panelOn)
            value.clear();
        record.setValue(QLatin1StringView(tag.tag), value);
    }
}

bool frmPatientWorkComp::panelHasAnswers() const
{
    return !m_checkLists[TimeAfterList]->Data().isEmpty()
        || !m_checkLists[SymptomsList]->Data().isEmpty()
        || !ui->cOtherComments->toPlainText().isEmpty();
}

// Runs on user clicks only. Unchecking asks first if the panel holds answers that the save would
// leave out; checking, or unchecking an empty panel, goes straight through.
void frmPatientWorkComp::additionalSymptomsClicked(bool checked)
{
    // The conditions are tested in this order so that the question appears only when answers would
    // be lost.
    if (!checked && panelHasAnswers()
        && MsgBox(QStringLiteral("The additional symptoms entered are not saved while "
                                 "\"Additional Symptoms\" is unchecked.  Uncheck it?"),
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
            != MsgBoxAnswer::Yes) {
        // The click has already unchecked the box, so declining has to check it again. This emits
        // no clicked signal, so the handler does not call itself, and the panel is still enabled.
        ui->cAdditionalSymptoms->setChecked(true);
        return;
    }
    setPanelEnabled(checked);
    markDirty();
}

void frmPatientWorkComp::setPanelEnabled(bool on)
{
    // Greyed, the panel keeps what it holds.
    ui->cAdditionalSymptomsFrame->setEnabled(on);
}
