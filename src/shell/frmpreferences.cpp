// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpreferences.h"
#include "ui_frmpreferences.h"

#include "core/appinfo.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "shell/clspreference.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>

namespace {

const QString General = QStringLiteral("General");
const QString FrontDesk = QStringLiteral("FrontDesk");
const QString Insurance = QStringLiteral("Insurance");
const QString PatientBilling = QStringLiteral("PatientBilling");

QString flagText(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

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
    setWindowTitle(AppInfo::title() + QLatin1String(" Settings"));
    showValues(preferences);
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
    ui->cCounterSource->setCurrentIndex(m_counterSourceShown);

    ui->cRefreshSeconds->setValue(preferences.FDRefreshSeconds());
    ui->cLookAheadMinutes->setValue(preferences.FDLookAheadMinutes());
    const bool overridden = Settings::getSetting(Settings::SgoIni, FrontDesk,
                                QStringLiteral("DateOverride"), QStringLiteral("0"))
        == QLatin1String("1");
    ui->cDateOverride->setChecked(overridden);
    const auto stored = Vb::parseDate(
        Settings::getSetting(Settings::SgoIni, FrontDesk, QStringLiteral("UseDate")));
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

frmPreferences::~frmPreferences() = default;

void frmPreferences::cmdOK_Click()
{
    if (save())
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
    QList<Value> values = {
        { General, QStringLiteral("SaveTone"), flagText(ui->cSaveTone) },
        { General, QStringLiteral("SelText"), flagText(ui->cSelText) },
        { General, QStringLiteral("EnterTab"), flagText(ui->cEnterTab) },
        { General, QStringLiteral("PointAndClick"), flagText(ui->cPointAndClick) },
        { FrontDesk, QStringLiteral("RefreshSeconds"), numberText(ui->cRefreshSeconds) },
        { FrontDesk, QStringLiteral("LookAheadMinutes"), numberText(ui->cLookAheadMinutes) },
        { FrontDesk, QStringLiteral("DateOverride"), flagText(ui->cDateOverride) },
        { Insurance, QStringLiteral("Printer"), ui->cInsPrinter->text() },
        { Insurance, QStringLiteral("AddrCorr"), flagText(ui->cInsAddrCorr) },
        { Insurance, QStringLiteral("HCFAType"), numberText(ui->cInsHCFAType) },
        { Insurance, QStringLiteral("PostType"), numberText(ui->cInsPostType) },
        { PatientBilling, QStringLiteral("MaximumPayment"), numberText(ui->cMaximumPayment) },
        { PatientBilling, QStringLiteral("CreateInterest"), flagText(ui->cCreateInterest) },
        { PatientBilling, QStringLiteral("DueDate"), numberText(ui->cDueDate) },
        { PatientBilling, QStringLiteral("Printer"), ui->cBillPrinter->text() },
        { PatientBilling, QStringLiteral("AddrCorr"), flagText(ui->cBillAddrCorr) },
        { PatientBilling, QStringLiteral("UseClinic"), flagText(ui->cUseClinic) },
    };
    if (ui->cDateOverride->isChecked())
        values.append({ FrontDesk, QStringLiteral("UseDate"),
            Vb::format(
                QDateTime(ui->cUseDate->date(), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")) });
    // The counter source keeps following the billing until someone chooses it.
    if (ui->cCounterSource->currentIndex() != m_counterSourceShown
        || clsPreference::isStored(General, QStringLiteral("CounterSource")))
        values.append({ General, QStringLiteral("CounterSource"),
            QString::number(ui->cCounterSource->currentIndex()) });
    for (const Value &value : values) {
        if (!Settings::saveSetting(Settings::SgoIni, value.section, value.key, value.text)) {
            MsgBox(QStringLiteral("Unable to save registry settings."), MsgBoxStyle::Exclamation);
            return false;
        }
    }
    return true;
}
