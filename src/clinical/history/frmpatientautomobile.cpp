// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientautomobile.h"

#include "ui_frmpatientautomobile.h"

#include "controls/clssmartdate.h"
#include "controls/kveditnumeric.h"
#include "controls/phrasetarget.h"
#include "controls/sgvadditemcombo.h"
#include "controls/sgvcheckboxgrid.h"
#include "controls/timefieldcheck.h"
#include "core/storednumber.h"
#include "patient/sharedlists.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct List
{
    const char *type;
    const char *title;
    const char *tag;
};

// By the index of the combo.
constexpr List Combos[] = {
    { "AUTO_YOU_IN_V", "Where were you in vehicle", "1" },
    { "AUTO_V_TYPE", "Vehicle type", "2" },
    { "AUTO_V_IMPACT", "Vehicle point of impact", "6" },
    { "AUTO_V_DAMAGE", "Vehicle Damage", "7" },
    { "AUTO_ROAD_COND", "Road Condition", "8" },
    { "AUTO_VISIBILITY", "Visibility", "9" },
    { "AUTO_V_HIT_OTHR", "Which vehicle hit the other", "11" },
    { "AUTO_V_DAMAGE", "Vehicle Damage", "30" },
    { "AUTO_HEADREST", "Position of headrest", "16" },
    { "AUTO_HEAD_NECK", "Position of head and neck", "21" },
    { "AUTO_V_TYPE", "Vehicle type", "26" },
    { "AUTO_V_IMPACT", "Vehicle point of impact", "29" },
};

// By the index of the check list.
constexpr List CheckLists[] = {
    { "AUTO_V_BEFORE_I", nullptr, "5" },
    { "AUTO_RESTRAINTS", nullptr, "17" },
    { "GO_AFTER_ACC", nullptr, "24" },
    { "AUTO_V_BEFORE_I", nullptr, "31" },
};

// The tags of the impact boxes, by index.
constexpr const char *ImpactTags[] = { "15", "18", "19", "20", "22", "23" };

// The items that belong to the other vehicle.
bool isOtherVehicleTag(int tag)
{
    return tag == 10 || tag == 11 || (tag >= 26 && tag <= 31);
}

QString flag(const QCheckBox *box)
{
    return box->isChecked() ? u"1"_s : u"0"_s;
}

QString number(const kvEditNumeric *box)
{
    return QString::number(qint64(box->Value()));
}

// A stored number, rounded; nothing for a text that is no number or one
// beyond what a box holds.
std::optional<qint64> storedNumber(const QString &value)
{
    const std::optional<double> stored
        = StoredNumber::read(value, std::numeric_limits<qint32>::min(),
            std::numeric_limits<qint32>::max(), u"frmPatientAutomobile"_s);
    if (!stored)
        return std::nullopt;
    return qint64(std::llround(*stored));
}

} // namespace

frmPatientAutomobile::frmPatientAutomobile(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, u"AUTO"_s)
    , ui(std::make_unique<Ui::frmPatientAutomobile>())
    , m_accidentDate(std::make_unique<clsSmartDate>())
{
    ui->setupUi(content());
    m_combos = { ui->cAddItemCombo_0, ui->cAddItemCombo_1, ui->cAddItemCombo_2, ui->cAddItemCombo_3,
        ui->cAddItemCombo_4, ui->cAddItemCombo_5, ui->cAddItemCombo_6, ui->cAddItemCombo_7,
        ui->cAddItemCombo_8, ui->cAddItemCombo_9, ui->cAddItemCombo_10, ui->cAddItemCombo_11 };
    m_checkLists
        = { ui->cCheckBoxGrid_0, ui->cCheckBoxGrid_1, ui->cCheckBoxGrid_2, ui->cCheckBoxGrid_3 };
    m_impact = { ui->cImpactCheck_0, ui->cImpactCheck_1, ui->cImpactCheck_2, ui->cImpactCheck_3,
        ui->cImpactCheck_4, ui->cImpactCheck_5 };
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->setShowSelectedOnlyCheckBox(false);

    m_accidentDate->setTextBox(ui->cAccidentDate);
    m_accidentDate->refuseFutureDates(u"The date of the accident cannot be in the future."_s);
    for (QCheckBox *box : { ui->cAccel_0, ui->cAccel_1, ui->cPoliceReport })
        connect(box, &QCheckBox::clicked, this, &PatientWindow::markModified);
    for (QCheckBox *box : m_impact) {
        connect(box, &QCheckBox::clicked, this, [this, box] {
            if (box == ui->cImpactCheck_2)
                brakeRule();
            markModified();
        });
    }
    connect(ui->cOVInvolved, &QCheckBox::clicked, this, [this] {
        otherVehicleRule();
        markModified();
    });
    for (kvEditNumeric *box : { ui->cSpeed_0, ui->cSpeed_1, ui->cNumVehicle })
        connect(box, &kvEditNumeric::Change, this, &PatientWindow::markModified);
    for (QLineEdit *box : { ui->cAccidentDate, ui->cAccidentTime })
        connect(box, &QLineEdit::textChanged, this, &PatientWindow::markModified);
    connect(ui->cDetail, &QPlainTextEdit::textChanged, this, &PatientWindow::markModified);
    new PhraseTarget(ui->cDetail);
    new TimeFieldCheck(ui->cAccidentTime);
    resize(1100, 640);
}

frmPatientAutomobile::~frmPatientAutomobile() = default;

void frmPatientAutomobile::readData()
{
    if (!m_listsReady) {
        for (size_t i = 0; i < m_combos.size(); ++i) {
            SharedLists::setUpAddItemCombo(m_combos[i], QLatin1StringView(Combos[i].type),
                QLatin1StringView(Combos[i].title), this);
        }
        for (size_t i = 0; i < m_checkLists.size(); ++i) {
            SharedLists::setUpCheckList(
                m_checkLists[i], QLatin1StringView(CheckLists[i].type), QString(), this);
        }
        m_listsReady = true;
    }
    ui->cTab->setCurrentIndex(0);
    VisitRecordWindow::readData();
}

void frmPatientAutomobile::clearFields()
{
    for (sgvAddItemCombo *combo : m_combos)
        combo->setText(QString());
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->setData(QString());
    for (kvEditNumeric *box : { ui->cSpeed_0, ui->cSpeed_1, ui->cNumVehicle })
        box->setValue(0);
    for (QCheckBox *box : m_impact)
        box->setChecked(false);
    for (QCheckBox *box : { ui->cAccel_0, ui->cAccel_1, ui->cOVInvolved, ui->cPoliceReport })
        box->setChecked(false);
    ui->cAccidentDate->clear();
    ui->cAccidentTime->clear();
    ui->cDetail->clear();
    otherVehicleRule();
    brakeRule();
}

void frmPatientAutomobile::showData(const TaggedData &record)
{
    clearFields();
    for (const QString &tag : record.tags())
        applyItem(tag, record.value(tag));
}

void frmPatientAutomobile::applyItem(const QString &tag, const QString &value)
{
    bool known = false;
    const int number = tag.toInt(&known);
    if (!known || tag != QString::number(number))
        return;
    for (size_t i = 0; i < m_combos.size(); ++i) {
        if (tag == QLatin1StringView(Combos[i].tag))
            m_combos[i]->setText(value);
    }
    for (size_t i = 0; i < m_checkLists.size(); ++i) {
        if (tag == QLatin1StringView(CheckLists[i].tag))
            m_checkLists[i]->setData(value);
    }
    for (size_t i = 0; i < m_impact.size(); ++i) {
        if (tag == QLatin1StringView(ImpactTags[i]) && value == QLatin1String("1"))
            m_impact[i]->setChecked(true);
    }
    const auto setNumber = [&value](kvEditNumeric *box) {
        if (const auto stored = storedNumber(value))
            box->setValue(*stored);
    };
    switch (number) {
    case 3:
        setNumber(ui->cSpeed_0);
        break;
    case 27:
        setNumber(ui->cSpeed_1);
        break;
    case 10:
        setNumber(ui->cNumVehicle);
        break;
    case 4:
    case 28:
    case 14:
        if (value == QLatin1String("1"))
            (number == 4           ? ui->cAccel_0
                    : number == 28 ? ui->cAccel_1
                                   : ui->cPoliceReport)
                ->setChecked(true);
        break;
    case 13:
        if (Vb::parseDate(value))
            ui->cAccidentTime->setText(value);
        break;
    case 25:
        ui->cDetail->setPlainText(value);
        break;
    case 32: {
        const qsizetype comma = value.indexOf(u',');
        const QString date = comma < 0 ? value : value.mid(comma + 1);
        if (const auto when = Vb::parseDate(date))
            m_accidentDate->setValue(*when);
        break;
    }
    default:
        break;
    }
    if (isOtherVehicleTag(number) && !value.isEmpty() && !ui->cOVInvolved->isChecked()) {
        ui->cOVInvolved->setChecked(true);
        otherVehicleRule();
    }
    if (number == 19)
        brakeRule();
}

void frmPatientAutomobile::otherVehicleRule()
{
    const bool on = ui->cOVInvolved->isChecked();
    ui->cOVInvolvedFrame->setEnabled(on);
    ui->cTab->setTabEnabled(ui->cTab->indexOf(ui->pageOtherVehicle), on);
}

void frmPatientAutomobile::brakeRule()
{
    ui->cImpactCheck_3->setEnabled(ui->cImpactCheck_2->isChecked());
}

void frmPatientAutomobile::collectData(TaggedData &record)
{
    const bool other = ui->cOVInvolved->isChecked();
    const bool onBrake = ui->cImpactCheck_2->isChecked();
    record = TaggedData();
    for (int tag = 1; tag <= 32; ++tag) {
        if (tag == 12)
            continue;
        const QString key = QString::number(tag);
        QString value;
        for (size_t i = 0; i < m_combos.size(); ++i) {
            if (key == QLatin1StringView(Combos[i].tag))
                value = m_combos[i]->Text();
        }
        for (size_t i = 0; i < m_checkLists.size(); ++i) {
            if (key == QLatin1StringView(CheckLists[i].tag))
                value = m_checkLists[i]->Data();
        }
        for (size_t i = 0; i < m_impact.size(); ++i) {
            if (key == QLatin1StringView(ImpactTags[i]))
                value = flag(m_impact[i]);
        }
        switch (tag) {
        case 3:
            value = number(ui->cSpeed_0);
            break;
        case 27:
            value = number(ui->cSpeed_1);
            break;
        case 10:
            value = number(ui->cNumVehicle);
            break;
        case 4:
            value = flag(ui->cAccel_0);
            break;
        case 28:
            value = flag(ui->cAccel_1);
            break;
        case 14:
            value = flag(ui->cPoliceReport);
            break;
        case 13:
            value = ui->cAccidentTime->text();
            break;
        case 25:
            value = ui->cDetail->toPlainText().trimmed();
            break;
        case 32: {
            const QVariant date = m_accidentDate->Value();
            // The long date as the stored records hold it: the weekday, and
            // the day in two digits ("Monday, March 03, 2003").
            value = date.isNull() ? QString()
                                  : Vb::format(date.toDateTime(), u"dddd, mmmm dd, yyyy"_s);
            break;
        }
        case 20:
            if (!onBrake)
                value.clear();
            break;
        default:
            break;
        }
        if (isOtherVehicleTag(tag) && !other)
            value.clear();
        record.setValue(key, value);
    }
}

QString frmPatientAutomobile::recordData()
{
    TaggedData record;
    collectData(record);
    return record.toString();
}

void frmPatientAutomobile::commitPendingEdits()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->CommitEdit();
}
