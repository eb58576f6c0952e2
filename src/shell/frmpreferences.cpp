// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpreferences.h"

#include "core/appinfo.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "shell/clspreference.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString General = QStringLiteral("General");
const QString FrontDesk = QStringLiteral("FrontDesk");
const QString Insurance = QStringLiteral("Insurance");
const QString PatientBilling = QStringLiteral("PatientBilling");

QSpinBox *number(const QString &name, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-32768, 32767);
    box->setValue(value);
    return box;
}

QCheckBox *flag(const QString &name, const QString &caption, int value, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(value != 0);
    return box;
}

QLineEdit *text(const QString &name, const QString &value, QWidget *parent)
{
    auto *box = new QLineEdit(value, parent);
    box->setObjectName(name);
    return box;
}

// A page of labelled fields; each label is its field's buddy.
QFormLayout *page(QTabWidget *tabs, const QString &caption)
{
    auto *widget = new QWidget(tabs);
    auto *form = new QFormLayout(widget);
    tabs->addTab(widget, caption);
    return form;
}

void addRow(QFormLayout *form, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, form->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
}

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
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(AppInfo::title() + QLatin1String(" Settings"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("cTab"));

    QFormLayout *general = page(tabs, QStringLiteral("&General"));
    m_saveTone = flag(QStringLiteral("cSaveTone"), QStringLiteral("Play a &tone after saving"),
        preferences.SaveTone, this);
    m_selText = flag(QStringLiteral("cSelText"),
        QStringLiteral("&Select the text of a field on entry"), preferences.SelText, this);
    m_enterTab = flag(QStringLiteral("cEnterTab"),
        QStringLiteral("&Enter moves to the next field (insurance policies)"), preferences.EnterTab,
        this);
    m_pointAndClick = flag(QStringLiteral("cPointAndClick"),
        QStringLiteral("&Point and click (insurance policies)"), preferences.PointAndClick, this);
    m_counterSource = new QComboBox(this);
    m_counterSource->setObjectName(QStringLiteral("cCounterSource"));
    m_counterSource->addItem(QStringLiteral("Billing transactions"), 0);
    m_counterSource->addItem(QStringLiteral("SOAP notes"), 1);
    m_counterSourceShown = preferences.CounterSource == 0 ? 0 : 1;
    m_counterSource->setCurrentIndex(m_counterSourceShown);
    general->addRow(m_saveTone);
    general->addRow(m_selText);
    general->addRow(m_enterTab);
    general->addRow(m_pointAndClick);
    addRow(general, QStringLiteral("&Visit counters count:"), m_counterSource);

    QFormLayout *desk = page(tabs, QStringLiteral("&Front Desk"));
    m_refreshSeconds
        = number(QStringLiteral("cRefreshSeconds"), preferences.FDRefreshSeconds(), this);
    m_lookAheadMinutes
        = number(QStringLiteral("cLookAheadMinutes"), preferences.FDLookAheadMinutes(), this);
    const bool overridden = Settings::getSetting(Settings::SgoIni, FrontDesk,
                                QStringLiteral("DateOverride"), QStringLiteral("0"))
        == QLatin1String("1");
    m_dateOverride = flag(QStringLiteral("cDateOverride"),
        QStringLiteral("&Work on another date than today"), overridden ? 1 : 0, this);
    m_useDate = new QDateEdit(this);
    m_useDate->setObjectName(QStringLiteral("cUseDate"));
    m_useDate->setCalendarPopup(true);
    m_useDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    const auto stored = Vb::parseDate(
        Settings::getSetting(Settings::SgoIni, FrontDesk, QStringLiteral("UseDate")));
    m_useDate->setDate(stored ? stored->date() : Clock::today());
    m_useDate->setEnabled(overridden);
    connect(m_dateOverride, &QCheckBox::toggled, m_useDate, &QWidget::setEnabled);
    addRow(desk, QStringLiteral("&Refresh every (seconds, 0 for never):"), m_refreshSeconds);
    addRow(desk, QStringLiteral("&Look ahead (minutes):"), m_lookAheadMinutes);
    desk->addRow(m_dateOverride);
    addRow(desk, QStringLiteral("Working &date:"), m_useDate);

    QFormLayout *insurance = page(tabs, QStringLiteral("&Insurance"));
    m_insPrinter = text(QStringLiteral("cInsPrinter"), preferences.InsPrinter, this);
    m_insAddrCorr = flag(QStringLiteral("cInsAddrCorr"), QStringLiteral("&Address correction"),
        preferences.InsAddrCorr, this);
    m_insHCFAType = number(QStringLiteral("cInsHCFAType"), preferences.InsHCFAType, this);
    m_insPostType = number(QStringLiteral("cInsPostType"), preferences.InsPostMethod, this);
    addRow(insurance, QStringLiteral("&Printer:"), m_insPrinter);
    insurance->addRow(m_insAddrCorr);
    addRow(insurance, QStringLiteral("&Claim form type:"), m_insHCFAType);
    addRow(insurance, QStringLiteral("P&osting method:"), m_insPostType);

    QFormLayout *billing = page(tabs, QStringLiteral("Patient &Billing"));
    m_maximumPayment = number(QStringLiteral("cMaximumPayment"), preferences.PatBillMaxPay, this);
    m_createInterest = flag(QStringLiteral("cCreateInterest"), QStringLiteral("Create &interest"),
        preferences.PatBillCreateInterest, this);
    m_dueDate = number(QStringLiteral("cDueDate"), preferences.PatBillDueDate, this);
    m_billPrinter = text(QStringLiteral("cBillPrinter"), preferences.PatBillPrinter, this);
    m_billAddrCorr = flag(QStringLiteral("cBillAddrCorr"), QStringLiteral("Address &correction"),
        preferences.PatBillAddrCorr, this);
    m_useClinic = flag(QStringLiteral("cUseClinic"), QStringLiteral("Use the &clinic's address"),
        preferences.PatBillUseClinic, this);
    addRow(billing, QStringLiteral("&Maximum payment:"), m_maximumPayment);
    billing->addRow(m_createInterest);
    addRow(billing, QStringLiteral("&Due date (days):"), m_dueDate);
    addRow(billing, QStringLiteral("Prin&ter:"), m_billPrinter);
    billing->addRow(m_billAddrCorr);
    billing->addRow(m_useClinic);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cCmd_0"));
    ok->setDefault(true);
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cCmd_1"));
    connect(ok, &QPushButton::clicked, this, &frmPreferences::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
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
        { General, QStringLiteral("SaveTone"), flagText(m_saveTone) },
        { General, QStringLiteral("SelText"), flagText(m_selText) },
        { General, QStringLiteral("EnterTab"), flagText(m_enterTab) },
        { General, QStringLiteral("PointAndClick"), flagText(m_pointAndClick) },
        { FrontDesk, QStringLiteral("RefreshSeconds"), numberText(m_refreshSeconds) },
        { FrontDesk, QStringLiteral("LookAheadMinutes"), numberText(m_lookAheadMinutes) },
        { FrontDesk, QStringLiteral("DateOverride"), flagText(m_dateOverride) },
        { Insurance, QStringLiteral("Printer"), m_insPrinter->text() },
        { Insurance, QStringLiteral("AddrCorr"), flagText(m_insAddrCorr) },
        { Insurance, QStringLiteral("HCFAType"), numberText(m_insHCFAType) },
        { Insurance, QStringLiteral("PostType"), numberText(m_insPostType) },
        { PatientBilling, QStringLiteral("MaximumPayment"), numberText(m_maximumPayment) },
        { PatientBilling, QStringLiteral("CreateInterest"), flagText(m_createInterest) },
        { PatientBilling, QStringLiteral("DueDate"), numberText(m_dueDate) },
        { PatientBilling, QStringLiteral("Printer"), m_billPrinter->text() },
        { PatientBilling, QStringLiteral("AddrCorr"), flagText(m_billAddrCorr) },
        { PatientBilling, QStringLiteral("UseClinic"), flagText(m_useClinic) },
    };
    if (m_dateOverride->isChecked())
        values.append({ FrontDesk, QStringLiteral("UseDate"),
            Vb::format(QDateTime(m_useDate->date(), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")) });
    // The counter source keeps following the billing until someone chooses it.
    if (m_counterSource->currentIndex() != m_counterSourceShown
        || clsPreference::isStored(General, QStringLiteral("CounterSource")))
        values.append({ General, QStringLiteral("CounterSource"),
            QString::number(m_counterSource->currentData().toInt()) });
    for (const Value &value : values) {
        if (!Settings::saveSetting(Settings::SgoIni, value.section, value.key, value.text)) {
            MsgBox(QStringLiteral("Unable to save registry settings."), MsgBoxStyle::Exclamation);
            return false;
        }
    }
    return true;
}
