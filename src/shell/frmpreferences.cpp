// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpreferences.h"
#include "ui_frmpreferences.h"

#include "core/appinfo.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/fieldrefusal.h"
#include "shell/clspreference.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Shows the workstation's preferences and writes them back as texts under four settings sections.
// The values come from the clsPreference passed in, except the working-date override, which is
// read straight from the settings. OK first settles a date still being typed, then save collects
// the controls' texts and writes them one by one, and the dialog closes only if both succeed. The
// clsPreference object itself is not changed.
const QString General = u"General"_s;
const QString FrontDesk = u"FrontDesk"_s;
const QString Insurance = u"Insurance"_s;
const QString PatientBilling = u"PatientBilling"_s;

// The texts "1" and "0" are also what showValues compares with when it reads DateOverride back.
QString flagText(const QCheckBox *box)
{
    return box->isChecked() ? u"1"_s : u"0"_s;
}

// value() gives the number without a prefix or suffix, and QString::number writes it the same way
// in every locale.
QString numberText(const QSpinBox *box)
{
    return QString::number(box->value());
}

} // namespace

frmPreferences::frmPreferences(const clsPreference &preferences, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmPreferences>())
{
    ui->setupUi(this);
    // The date the program uses in place of today's is always a date.
    ui->cUseDate->setNullable(false);
    setWindowTitle(AppInfo::title() + QLatin1String(" Settings"));
    showValues(preferences);
    // Connected after showValues, which therefore sets the date field's enabled state itself;
    // toggled would not fire anyway for a box whose state does not change.
    connect(ui->cDateOverride, &QCheckBox::toggled, ui->cUseDate, &QWidget::setEnabled);
    connect(ui->cCmd_0, &QPushButton::clicked, this, &frmPreferences::cmdOK_Click);
    connect(ui->cCmd_1, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog takes the room its pages and every tab's caption need.
    ui->cTab->setElideMode(Qt::ElideNone);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    adjustSize();
}

void frmPreferences::showValues(const clsPreference &preferences)
{
    ui->cSaveTone->setChecked(preferences.SaveTone != 0);
    ui->cSelText->setChecked(preferences.SelText != 0);
    ui->cEnterTab->setChecked(preferences.EnterTab != 0);
    ui->cPointAndClick->setChecked(preferences.PointAndClick != 0);
    // The list's rows are the values: 0 billing transactions, 1 SOAP notes.
    m_counterSourceShown = preferences.CounterSource == 0 ? 0 : 1;
    // Any source other than 0 is shown as row 1. The row shown is remembered so that save can tell
    // a choice by the user from a value that was merely displayed: with nothing stored and the row
    // unchanged, no CounterSource is written.
    ui->cCounterSource->setCurrentIndex(m_counterSourceShown);

    // A spin box limits a value to its own range, so a preference outside the range is shown, and
    // on OK saved, as the nearest allowed number.
    ui->cRefreshSeconds->setValue(preferences.FDRefreshSeconds());
    ui->cLookAheadMinutes->setValue(preferences.FDLookAheadMinutes());
    // A missing entry reads as "0", which leaves the override off.
    const bool overridden
        = Settings::getSetting(Settings::SgoIni, FrontDesk, u"DateOverride"_s, u"0"_s)
        == QLatin1String("1");
    ui->cDateOverride->setChecked(overridden);
    const auto stored
        = Vb::parseDate(Settings::getSetting(Settings::SgoIni, FrontDesk, u"UseDate"_s));
    // A missing or unreadable date falls back to today, so the field holds a date even before the
    // override is first used.
    ui->cUseDate->setDate(stored ? stored->date() : Clock::today());
    ui->cUseDate->setEnabled(overridden);

    ui->cInsPrinter->setText(preferences.InsPrinter);
    ui->cInsAddrCorr->setChecked(preferences.InsAddrCorr != 0);
    ui->cInsHCFAType->setValue(preferences.InsHCFAType);
    ui->cInsPostType->setValue(preferences.InsPostMethod);

    ui->cMaximumPayment->setValue(preferences.PatBillMaxPay);
    ui->cCreateInterest->setChecked(preferences.PatBillCreateInterest != 0);
    ui->cDueDate->setValue(preferences.PatBillDueDate);
    ui->cBillPrinter->setText(preferences.PatBillPrinter);
    ui->cBillAddrCorr->setChecked(preferences.PatBillAddrCorr != 0);
    ui->cUseClinic->setChecked(preferences.PatBillUseClinic != 0);
}

// Defined here because the unique_ptr member needs the complete Ui type, which the header only
// declares.
frmPreferences::~frmPreferences() = default;

void frmPreferences::cmdOK_Click()
{
    // The use date as typed, or its message and the dialog left open.
    if (FieldRefusal::takeTypedEntry(this) && save())
        accept();
}

bool frmPreferences::save()
{
    struct Value
    {
        QString section;
        QString key;
        QString text;
    };
    // All the texts are gathered before the first write. A new preference needs its row here and
    // its counterpart in showValues, under the same section and key.
    QList<Value> values = {
        { General, u"SaveTone"_s, flagText(ui->cSaveTone) },
        { General, u"SelText"_s, flagText(ui->cSelText) },
        { General, u"EnterTab"_s, flagText(ui->cEnterTab) },
        { General, u"PointAndClick"_s, flagText(ui->cPointAndClick) },
        { FrontDesk, u"RefreshSeconds"_s, numberText(ui->cRefreshSeconds) },
        { FrontDesk, u"LookAheadMinutes"_s, numberText(ui->cLookAheadMinutes) },
        { FrontDesk, u"DateOverride"_s, flagText(ui->cDateOverride) },
        { Insurance, u"Printer"_s, ui->cInsPrinter->text() },
        { Insurance, u"AddrCorr"_s, flagText(ui->cInsAddrCorr) },
        { Insurance, u"HCFAType"_s, numberText(ui->cInsHCFAType) },
        { Insurance, u"PostType"_s, numberText(ui->cInsPostType) },
        { PatientBilling, u"MaximumPayment"_s, numberText(ui->cMaximumPayment) },
        { PatientBilling, u"CreateInterest"_s, flagText(ui->cCreateInterest) },
        { PatientBilling, u"DueDate"_s, numberText(ui->cDueDate) },
        { PatientBilling, u"Printer"_s, ui->cBillPrinter->text() },
        { PatientBilling, u"AddrCorr"_s, flagText(ui->cBillAddrCorr) },
        { PatientBilling, u"UseClinic"_s, flagText(ui->cUseClinic) },
    };
    // The date is written only while the override is on. Switching it off leaves the earlier date
    // in the settings, where showValues finds it the next time.
    if (ui->cDateOverride->isChecked())
        values.append({ FrontDesk, u"UseDate"_s,
            Vb::format(QDateTime(ui->cUseDate->date(), QTime(0, 0)), u"mm/dd/yyyy"_s) });
    // The counter source keeps following the billing until someone chooses it.
    if (ui->cCounterSource->currentIndex() != m_counterSourceShown
        || clsPreference::isStored(General, u"CounterSource"_s))
        values.append(
            { General, u"CounterSource"_s, QString::number(ui->cCounterSource->currentIndex()) });
    // The writes go in list order and stop at the first failure. If the fifth fails, the first
    // four stay written, and false keeps the dialog open with the user's entries.
    for (const Value &value : values) {
        if (!Settings::saveSetting(Settings::SgoIni, value.section, value.key, value.text)) {
            MsgBox(u"Unable to save registry settings."_s, MsgBoxStyle::Exclamation);
            return false;
        }
    }
    return true;
}
