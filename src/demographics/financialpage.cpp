// SPDX-License-Identifier: GPL-2.0-or-later
#include "financialpage.h"

#include "ui_financialpage.h"

#include "controls/clsaliasdiscounttrans.h"
#include "controls/clsaliaslatenotice.h"
#include "controls/clsaliasreceipt.h"
#include "controls/clsaliasstatementtype.h"
#include "controls/clseditnumeric.h"
#include "controls/clseditpercentfixed.h"
#include "controls/fieldprocedures.h"
#include "demographics/generalwindowcontext.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"

#include <QEvent>

#include <algorithm>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString BalanceFormat = u"$#,0.00;($#,0.00)"_s;
const QString CollectFormat = u"#,0.00;(#,0.00)"_s;
const float LateChargeCap = 21;

// A Null or unreadable amount reads as 0.
Currency amountOf(const QVariant &value)
{
    if (value.isNull())
        return Currency();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    bool ok = false;
    const Currency amount = Currency::fromString(value.toString().trimmed(), &ok);
    return ok ? amount : Currency();
}

// A Null code reads as 0.
qint16 codeOf(const QVariant &value)
{
    return ControlAccess::code(value).value_or(0);
}

QVariant stored(const Currency &amount)
{
    return QVariant::fromValue(amount);
}

// Sets a percent-or-amount pair. The kind's limit is checked against the
// new amount, never against what the box held before.
void setPair(clsEditPercentFixed &pair, std::optional<int> method, std::optional<Currency> amount)
{
    if (amount)
        pair.Amount().setText(QString());
    if (method)
        pair.setMethod(*method);
    if (amount)
        pair.Amount().setValue(*amount);
}

} // namespace

struct FinancialPage::Fields
{
    clsEditNumeric patCreditLimit;
    clsEditNumeric insCreditLimit;
    clsEditPercentFixed discount;
    clsEditPercentFixed lateCharge;
    clsEditPercentFixed minPayment;
    clsAliasStatementType statement;
    clsAliasLateNotice lateNotice;
    clsAliasReceipt receipt;
    clsAliasDiscountTrans discountTrans;
};

FinancialPage::FinancialPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::FinancialPage>())
    , m_fields(std::make_unique<Fields>())
    , m_bindings([this] { m_window.MarkDirty(); })
{
    ui->setupUi(this);
    const QString currency = u"ShortCurrency"_s;
    m_fields->statement.setCombo(ui->cStatement);
    m_fields->discount.MapControls(ui->cDiscount, ui->cDiscountType);
    m_fields->lateCharge.MapControls(ui->cLateCharge, ui->cLateChargeType, LateChargeCap);
    m_fields->minPayment.MapControls(ui->cMinPayment, ui->cMinPaymentType);
    m_fields->discountTrans.setCombo(ui->cDiscountTrans);
    m_fields->insCreditLimit.MapTextBox(ui->cInsCreditLimit, currency);
    m_fields->lateNotice.setCombo(ui->cLateNotice);
    m_fields->patCreditLimit.MapTextBox(ui->cPatCreditLimit, currency);
    m_fields->receipt.setCombo(ui->cReceipt);
    for (QComboBox *list : { ui->cStatement, ui->cDiscountTrans, ui->cLateNotice, ui->cReceipt,
             ui->cDiscountType, ui->cLateChargeType, ui->cMinPaymentType })
        list->setCurrentIndex(-1);

    bindFields();
    // The pairs' amounts and kinds.
    const auto markModified = [this] { m_window.MarkDirty(); };
    for (QLineEdit *amount : { ui->cDiscount, ui->cLateCharge, ui->cMinPayment })
        connect(amount, &QLineEdit::textChanged, this, markModified);
    for (QComboBox *list : { ui->cDiscountType, ui->cLateChargeType, ui->cMinPaymentType })
        connect(list, &QComboBox::currentIndexChanged, this, markModified);
    connect(
        ui->cCollectCurrentPatient, &QCheckBox::toggled, this, &FinancialPage::DisplayCollection);
    // An empty late-notice list opens when it receives the focus.
    ui->cLateNotice->installEventFilter(this);
    ui->Command_0->hide();
}

FinancialPage::~FinancialPage() = default;

void FinancialPage::bindFields()
{
    // A Null number reads as 0; a list without a choice stores 0 or -1.
    Fields &f = *m_fields;
    RecordBindings &b = m_bindings;
    b.bindColumn(ui->cCollectCurrentPatient, u"CurrentPatientCollect"_s);
    b.bindColumn(ui->cDiscountTrans, u"DiscountType"_s, NullPolicy::noChoiceCode(),
        ControlAccess::codedList(f.discountTrans));
    b.bindColumn(ui->cInsCreditLimit, u"InsCreditLimit"_s, NullPolicy::zero(),
        ControlAccess::editNumeric(f.insCreditLimit));
    b.bindColumn(ui->cLateNotice, u"LateNotice"_s, NullPolicy::noChoiceCode(),
        ControlAccess::codedList(f.lateNotice));
    b.bindColumn(ui->cPatCreditLimit, u"PatCreditLimit"_s, NullPolicy::zero(),
        ControlAccess::editNumeric(f.patCreditLimit));
    b.bindColumn(
        ui->cReceipt, u"Receipt"_s, NullPolicy::zeroCode(), ControlAccess::codedList(f.receipt));
    b.bindColumn(ui->cPaymentArrangement, u"PaymentArrangement"_s, NullPolicy::emptyText());
    b.bindColumn(ui->cStatement, u"Statement"_s, NullPolicy::zeroCode(),
        ControlAccess::codedList(f.statement));
}

bool FinancialPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cLateNotice && event->type() == QEvent::FocusIn
        && ui->cLateNotice->currentIndex() < 0)
        DropDownEmptyCombo(ui->cLateNotice);
    return QWidget::eventFilter(watched, event);
}

QWidget *FinancialPage::remindersHost() const
{
    return ui->cRemindersHost;
}

void FinancialPage::clearFields()
{
    ui->cCollectCurrentPatient->setChecked(true);
}

void FinancialPage::setNewPatient(bool newPatient)
{
    ui->Command_0->setVisible(newPatient);
    ui->Command_0->setEnabled(false);
}

void FinancialPage::load(Db::Recordset &financial, bool refresh)
{
    const Currency patBal = amountOf(financial.value(u"PatBal"_s));
    const Currency insBal = amountOf(financial.value(u"InsBal"_s));
    ui->cBalance_0->setText(Vb::format(patBal, BalanceFormat));
    ui->cBalance_1->setText(Vb::format(insBal, BalanceFormat));
    ui->cBalance_2->setText(Vb::format(patBal + insBal, BalanceFormat));

    const QVariant currentPatient = financial.value(u"CurrentPatient"_s);
    const QVariant pastDue = financial.value(u"PastDueDate"_s);
    m_collection = Collection { amountOf(financial.value(u"StmtDue"_s)),
        amountOf(financial.value(u"StmtPastDue"_s)),
        pastDue.isNull() ? QDateTime() : pastDue.toDateTime(),
        amountOf(financial.value(u"CurrentCoPay"_s)), patBal, amountOf(currentPatient),
        currentPatient.isNull(), financial.value(u"PatBal"_s).isNull() };
    // The refresh brings in what other windows change (the balances and the
    // collection amounts) and leaves the user's edits alone.
    if (refresh) {
        DisplayCollection();
        return;
    }
    m_bindings.showColumns(financial);
    DisplayCollection();
    setPair(m_fields->minPayment, codeOf(financial.value(u"MinPymtType"_s)),
        amountOf(financial.value(u"MinPymtAmt"_s)));
    setPair(m_fields->lateCharge, codeOf(financial.value(u"LateCharge"_s)),
        amountOf(financial.value(u"LateChargeAmt"_s)));
    setPair(m_fields->discount, codeOf(financial.value(u"Discount"_s)),
        amountOf(financial.value(u"DiscountAmt"_s)));
}

void FinancialPage::save(Db::Recordset &financial)
{
    if (financial.editMode() == Db::EditMode::AddNew) {
        financial.setValue(u"Chart"_s, m_window.chartText());
        for (const QString &column : { u"CurrentCoPay"_s, u"CurrentPatient"_s, u"InsBal"_s,
                 u"PatBal"_s, u"StmtDue"_s, u"StmtPastDue"_s })
            financial.setValue(column, stored(Currency()));
    }
    m_bindings.writeColumns(financial);
    financial.setValue(u"Discount"_s, m_fields->discount.Method());
    financial.setValue(u"DiscountAmt"_s, stored(m_fields->discount.Amount().Value()));
    financial.setValue(u"LateCharge"_s, m_fields->lateCharge.Method());
    financial.setValue(u"LateChargeAmt"_s, stored(m_fields->lateCharge.Amount().Value()));
    financial.setValue(u"MinPymtAmt"_s, stored(m_fields->minPayment.Amount().Value()));
    financial.setValue(u"MinPymtType"_s, m_fields->minPayment.Method());
}

void FinancialPage::applyAccountTypeDefaults(Db::Recordset &accountType)
{
    const auto code = [&](const QString &column) -> std::optional<int> {
        if (accountType.isNull(column))
            return std::nullopt;
        return codeOf(accountType.value(column));
    };
    const auto amount = [&](const QString &column) -> std::optional<Currency> {
        if (accountType.isNull(column))
            return std::nullopt;
        return amountOf(accountType.value(column));
    };
    if (const auto receipt = code(u"Receipt"_s))
        m_fields->receipt.setValue(qint16(*receipt));
    if (const auto limit = amount(u"PatCreditLimit"_s))
        m_fields->patCreditLimit.setValue(*limit);
    if (const auto limit = amount(u"InsCreditLimit"_s))
        m_fields->insCreditLimit.setValue(*limit);
    if (const auto statement = code(u"Statement"_s))
        m_fields->statement.setValue(qint16(*statement));
    if (const auto notice = code(u"LateNotice"_s))
        m_fields->lateNotice.setValue(qint16(*notice));
    // An account type gives no discount: percent, nothing off, on the
    // patient's transactions.
    setPair(m_fields->discount, 0, Currency());
    m_fields->discountTrans.setValue(qint16(0));
    // The account type's late-charge columns are named the other way round:
    // LateCharge is the amount, LateChargeType the kind.
    setPair(m_fields->lateCharge, code(u"LateChargeType"_s), amount(u"LateCharge"_s));
    setPair(m_fields->minPayment, code(u"MinPymtType"_s), amount(u"MinPymtAmt"_s));
}

void FinancialPage::DisplayCollection()
{
    if (!m_window.isExistingPatient())
        return;
    const Collection &c = m_collection;
    ui->cCollect_100->setText(Vb::format(c.statementDue, CollectFormat));
    ui->cCollect_101->setText(Vb::format(c.statementPastDue, CollectFormat));
    ui->cCollect_102->setText(
        c.pastDueDate.isValid() ? Vb::format(c.pastDueDate, u"mm-dd-yyyy"_s) : QString());
    ui->cCollect_103->setText(Vb::format(c.coPay, CollectFormat));
    // The smaller of the balance and the patient amount; without a balance,
    // the patient amount. A negative amount stays negative.
    const Currency patient = c.patientBalanceNull || c.currentPatientNull
        ? c.currentPatient
        : std::min(c.patientBalance, c.currentPatient);
    ui->cCollect_104->setText(Vb::format(patient, CollectFormat));
    // The total adds the amounts as shown, each to the cent; the past-due
    // amount is not part of it.
    Currency total = c.statementDue.rounded(2) + c.coPay.rounded(2);
    if (ui->cCollectCurrentPatient->isChecked())
        total += patient.rounded(2);
    ui->cCollect_105->setText(Vb::format(total, BalanceFormat));
}
