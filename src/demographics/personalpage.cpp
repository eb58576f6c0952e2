// SPDX-License-Identifier: GPL-2.0-or-later
#include "personalpage.h"

#include "ui_frmpatgeneral.h"

#include "controls/clsaliasmarital.h"
#include "controls/clsaliassex.h"
#include "controls/clseditmask.h"
#include "controls/clspatientrace.h"
#include "controls/clspatientstatus.h"
#include "controls/clssmartdate.h"
#include "controls/fieldprocedures.h"
#include "controls/fieldsupport.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "demographics/chartlookup.h"
#include "demographics/generalwindowcontext.h"
#include "patient/rowfields.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/settings/settings.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

constexpr int Automatic = 0;
constexpr int YesValue = -1; // a Yes/No column's Yes, as the office program stores it

// Masks of clsEditMask: a telephone number, a ZIP code, a social security number.
constexpr int PhoneMask = 1;
constexpr int ZipMask = 3;
constexpr int SsnMask = 4;

using RowFields::text;

// A drop-down list of catalogue rows: the ID in the box, ID and name in the
// open list.
void makeTwoColumnList(QComboBox *combo, const QString &nameHeader)
{
    auto *model = new QStandardItemModel(0, 2, combo);
    model->setHorizontalHeaderLabels({ u"ID"_s, nameHeader });
    combo->setModel(model);
    auto *view = new QTableView(combo);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMinimumWidth(320);
    combo->setView(view);
    combo->setModelColumn(0);
}

void fillTwoColumnList(QComboBox *combo, Db::Recordset &rows, const QString &nameColumn,
    const std::function<bool(const Db::Recordset &)> &listed)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    model->removeRows(0, model->rowCount());
    if (rows.hasCurrent() || !rows.eof())
        rows.moveFirst();
    while (rows.hasCurrent()) {
        if (listed(rows)) {
            model->appendRow({ new QStandardItem(text(rows, u"ID"_s)),
                new QStandardItem(text(rows, nameColumn)) });
        }
        rows.moveNext();
    }
    combo->setCurrentIndex(-1);
}

// Chooses the entry whose text is exactly `value`; none for an empty value.
// True when the list shows the value (or the value is empty).
bool chooseExactly(QComboBox *combo, const QString &value)
{
    kvCBSetData(combo, value);
    return value.isEmpty() || combo->currentIndex() >= 0;
}

QString chosenText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

PersonalPage::PersonalPage(Ui::frmPatGeneral &form, GeneralWindowContext &window, QObject *parent)
    : QObject(parent)
    , ui(form)
    , m_window(window)
    , m_status(std::make_unique<clsPatientStatus>())
    , m_race(std::make_unique<clsPatientRace>())
    , m_sex(std::make_unique<clsAliasSex>())
    , m_marital(std::make_unique<clsAliasMarital>())
    , m_admitted(std::make_unique<clsSmartDate>())
    , m_dob(std::make_unique<clsSmartDate>())
    , m_zip(std::make_unique<clsEditMask>())
    , m_hPhone(std::make_unique<clsEditMask>())
    , m_wPhone(std::make_unique<clsEditMask>())
    , m_ssn(std::make_unique<clsEditMask>())
    , m_keptStatus(ui.cStatus)
    , m_keptAccountType(ui.cAccountType)
    , m_keptProvider(ui.cPID)
    , m_keptState(ui.cState)
    , m_keptRace(ui.cRace)
    , m_keptMarital(ui.cMarital)
    , m_keptSex(ui.cSex)
{
    m_status->setCombo(ui.cStatus);
    m_admitted->setTextBox(ui.cAdmitted);
    m_dob->setTextBox(ui.cDOB);
    m_race->setCombo(ui.cRace);
    m_sex->setCombo(ui.cSex);
    m_marital->setCombo(ui.cMarital);
    m_hPhone->MapTextBox(ui.cHPhone, PhoneMask);
    m_ssn->MapTextBox(ui.cSSN, SsnMask);
    m_wPhone->MapTextBox(ui.cWPhone, PhoneMask);
    m_zip->MapTextBox(ui.cZip, ZipMask);
    makeTwoColumnList(ui.cAccountType, tr("Account Type"));
    makeTwoColumnList(ui.cPID, tr("Provider"));
    fillFixedLists();
    // The title and suffix take what is typed as it is typed.
    ui.cTitle->setCompleter(nullptr);
    ui.cSuffix->setCompleter(nullptr);

    // The race is kept on the row but not shown.
    ui.cRace->hide();
    ui.lblRace->hide();
    ui.cChartType->hide();
    ShowHOHControls(false);

    // Names, address, birth date and sex stand out as the fields every
    // patient needs.
    const QString required = u"background-color: rgb(0, 0, 128); color: white;"_s;
    for (QWidget *field : { static_cast<QWidget *>(ui.cFirstName),
             static_cast<QWidget *>(ui.cLastName), static_cast<QWidget *>(ui.cAddress_0),
             static_cast<QWidget *>(ui.cCity), static_cast<QWidget *>(ui.cState),
             static_cast<QWidget *>(ui.cZip), static_cast<QWidget *>(ui.cHPhone),
             static_cast<QWidget *>(ui.cDOB), static_cast<QWidget *>(ui.cSex) })
        field->setStyleSheet(required);

    ui.cChart->installEventFilter(this);
    for (QComboBox *list : { ui.cTitle, ui.cSuffix, ui.cRace, ui.cMarital, ui.cSex, ui.cState })
        list->installEventFilter(this);
    connectChanges();
}

PersonalPage::~PersonalPage() = default;

void PersonalPage::fillFixedLists()
{
    FieldSupport::appendItems(*ui.cTitle, { u"Mr."_s, u"Mrs."_s, u"Ms."_s, u"Miss"_s, u"Dr."_s });
    FieldSupport::appendItems(
        *ui.cSuffix, { u"Jr."_s, u"Sr."_s, u"II"_s, u"III"_s, u"DC"_s, u"Esq."_s });
    for (int message = 1; message <= 9; ++message)
        ui.cVYMsg->addItem(QString::number(message));
    ui.cVYMsg->setCurrentIndex(0);
    ui.cTitle->setCurrentIndex(-1);
    ui.cSuffix->setCurrentIndex(-1);
    FieldSupport::appendItems(*ui.cChartType, { u"Automatic"_s, u"Custom"_s });
}

void PersonalPage::connectChanges()
{
    const auto changed = [this] { m_window.MarkDirty(); };
    for (QLineEdit *box : { ui.cChart, ui.cChartAdd, ui.cHOHChart, ui.cXRay, ui.cDriversLicense,
             ui.cAdmitted, ui.cFirstName, ui.cMI, ui.cLastName, ui.cNickName, ui.cAddress_0,
             ui.cAddress_1, ui.cCity, ui.cZip, ui.cDOB, ui.cSSN, ui.cHPhone, ui.cWPhone,
             ui.cExtension, ui.cTxtEmail })
        connect(box, &QLineEdit::textChanged, this, changed);
    for (QComboBox *list : { ui.cStatus, ui.cPID, ui.cState, ui.cRace, ui.cMarital, ui.cSex,
             ui.cVYMsg, ui.cTitle, ui.cSuffix })
        connect(list, &QComboBox::activated, this, changed);
    connect(ui.cSuffix, &QComboBox::editTextChanged, this, changed);
    // Typing a title applies the title rule; choosing one from the list
    // only marks the window changed.
    connect(ui.cTitle->lineEdit(), &QLineEdit::textEdited, this, &PersonalPage::titleChanged);
    connect(ui.cVYUseOne, &QCheckBox::clicked, this, changed);
    connect(ui.cChartType, &QComboBox::activated, this, &PersonalPage::chartTypeChosen);
    connect(ui.cAccountType, &QComboBox::activated, this, [this] {
        m_window.MarkDirty();
        Q_EMIT accountTypeChosen(ui.cAccountType->currentText());
    });
    connect(ui.bHOH, &QCheckBox::clicked, this, [this](bool checked) {
        m_window.MarkDirty();
        // A patient who is his own head of household names no other.
        if (checked) {
            ui.cHOHChart->clear();
            ui.cHOHName->clear();
        }
        ShowHOHControls(!checked);
    });
    connect(ui.cHOHEllipsis, &QAbstractButton::clicked, this, [this] {
        const QString chart = ui.cHOHChart->text();
        const QString name = ui.cHOHName->text();
        SelectChart(ui.cHOHChart, ui.cHOHName);
        const QString own = m_window.isExistingPatient() ? m_window.chartText() : QString();
        if (!own.isEmpty() && ui.cHOHChart->text().compare(own, Qt::CaseInsensitive) == 0) {
            MsgBox(tr("A patient cannot be their own head of household. Check \"Head of "
                      "household\" instead."),
                MsgBoxStyle::Information);
            ui.cHOHChart->setText(chart);
            ui.cHOHName->setText(name);
        }
    });
}

bool PersonalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.cChart && event->type() == QEvent::KeyPress) {
        // Chart numbers: letters (upper-cased), digits, "-" and "."; any
        // other character is refused with the beep.
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (typed.size() != 1
            || key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
            return false;
        const char16_t character = typed.at(0).unicode();
        if (character < 32 || character == 127)
            return false;
        int code = character;
        const int kept = FilterKey(0, code);
        if (kept != 0 && kept != character)
            ui.cChart->insert(QString(QChar(char16_t(kept))));
        return kept != character;
    }
    if (event->type() == QEvent::FocusIn) {
        // An empty list opens when the keyboard moves into it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            DropDownEmptyCombo(qobject_cast<QWidget *>(watched));
    }
    return false;
}

void PersonalPage::setNewPatient(bool newPatient)
{
    ui.cChartType->setVisible(newPatient);
    ui.cChart->setEnabled(newPatient);
    if (newPatient) {
        ui.cChartType->setCurrentIndex(Automatic);
        chartTypeChosen();
    }
}

void PersonalPage::loadLists(
    Db::Recordset &accountTypes, Db::Recordset &providers, Db::Database *systemDb)
{
    fillTwoColumnList(ui.cAccountType, accountTypes, u"Description"_s,
        [](const Db::Recordset &) { return true; });
    fillTwoColumnList(ui.cPID, providers, u"Name"_s, [](const Db::Recordset &row) {
        return row.value(u"Status"_s).toString() == QLatin1String("Active");
    });
    if (systemDb)
        LoadStateCombo(ui.cState, *systemDb);
    ui.cState->setCurrentIndex(-1);
}

void PersonalPage::clearFields()
{
    ui.cChartAdd->clear();
    ui.bHOH->setChecked(true);
    ShowHOHControls(false);
    for (QLineEdit *box : { ui.cHOHChart, ui.cHOHName, ui.cXRay, ui.cDriversLicense, ui.cFirstName,
             ui.cMI, ui.cLastName, ui.cNickName, ui.cAddress_0, ui.cAddress_1, ui.cCity })
        box->clear();

    m_keptState.forget();
    chooseExactly(ui.cState, rememberedState());

    m_zip->setValue(QString());
    m_hPhone->setValue(QString());
    m_wPhone->setValue(QString());
    ui.cExtension->clear();
    ui.cTitle->setCurrentIndex(-1);
    ui.cTitle->setEditText(QString());
    m_keptSex.forget();
    m_sex->setValue(QString());
    m_dob->setValue(QVariant());
    ui.cTxtEmail->clear();
    ui.cVYMsg->setCurrentIndex(0);
    ui.cSuffix->setCurrentIndex(-1);
    ui.cSuffix->setEditText(QString());
    m_keptRace.forget();
    m_race->setValue(QString());
    m_keptMarital.forget();
    m_marital->setValue(QString());
    m_ssn->setValue(QString());
}

void PersonalPage::setNewPatientValues(const QDate &admitted)
{
    // The chart-type list keeps its choice: a custom chart is typed anew.
    if (ui.cChartType->currentIndex() == Automatic)
        ui.cChart->setText(u"Automatic"_s);
    else
        ui.cChart->clear();
    m_admitted->setValue(QVariant(admitted.startOfDay()));
    m_keptStatus.forget();
    m_status->setValue(u"Active"_s);
}

void PersonalPage::loadChartBlock(const Db::Recordset &personal)
{
    const QString status = text(personal, u"Status"_s);
    m_status->setValue(status);
    m_keptStatus.keep(status, status.isEmpty() || m_status->Value() == status);
    ui.cChart->setText(text(personal, u"Chart"_s));
    ui.cChartAdd->setText(text(personal, u"ChartAdd"_s));
    ui.bHOH->setChecked(personal.value(u"bHOH"_s).isNull() || RowFields::flag(personal, u"bHOH"_s));
    ShowHOHControls(!ui.bHOH->isChecked());
    const QString head = text(personal, u"HOHChart"_s);
    ui.cHOHChart->setText(head);
    // A head of household who is no longer on file stays as stored.
    if (!head.isEmpty() && !FindChart(head, ui.cHOHChart, ui.cHOHName))
        ui.cHOHChart->setText(head);
    ui.cXRay->setText(text(personal, u"XRay"_s));
    ui.cDriversLicense->setText(text(personal, u"DriversLicense"_s));
}

void PersonalPage::saveChartBlock(Db::Recordset &personal) const
{
    personal.setValue(u"Status"_s, m_keptStatus.value(m_status->Value()));
    personal.setValue(u"Chart"_s, ui.cChart->text());
    personal.setValue(u"ChartAdd"_s, ui.cChartAdd->text());
    personal.setValue(u"bHOH"_s, ui.bHOH->isChecked() ? YesValue : 0);
    personal.setValue(u"HOHChart"_s, ui.cHOHChart->text());
    personal.setValue(u"XRay"_s, ui.cXRay->text());
    personal.setValue(u"DriversLicense"_s, ui.cDriversLicense->text());
}

void PersonalPage::loadAccount(const Db::Recordset &personal)
{
    m_admitted->setValue(personal.value(u"Admit"_s));
    const QString accountType = text(personal, u"Type"_s);
    m_keptAccountType.keep(accountType, chooseExactly(ui.cAccountType, accountType));
    const QString provider = text(personal, u"DOC"_s);
    m_keptProvider.keep(provider, chooseExactly(ui.cPID, provider));
}

void PersonalPage::saveAccount(Db::Recordset &personal) const
{
    personal.setValue(u"Admit"_s, m_admitted->Value());
    personal.setValue(u"Type"_s, m_keptAccountType.value(chosenText(ui.cAccountType)));
    personal.setValue(u"DOC"_s, m_keptProvider.value(chosenText(ui.cPID)));
}

void PersonalPage::loadNameAndContact(const Db::Recordset &personal)
{
    const QString title = text(personal, u"title"_s);
    ui.cTitle->setEditText(title);
    titleChanged(title);
    ui.cFirstName->setText(text(personal, u"First"_s));
    ui.cMI->setText(text(personal, u"MI"_s));
    ui.cLastName->setText(text(personal, u"Last"_s));
    ui.cSuffix->setEditText(text(personal, u"SFX"_s));
    ui.cNickName->setText(text(personal, u"Casual"_s));
    ui.cAddress_0->setText(text(personal, u"Addr1"_s));
    ui.cAddress_1->setText(text(personal, u"Addr2"_s));
    ui.cCity->setText(text(personal, u"City"_s));
    const QString state = text(personal, u"st"_s);
    m_keptState.keep(state, chooseExactly(ui.cState, state));
    m_zip->setValue(text(personal, u"Zip"_s));
    m_dob->setValue(personal.value(u"DOB"_s));
    const QString race = text(personal, u"Race"_s);
    m_race->setValue(race);
    m_keptRace.keep(race, race.isEmpty() || m_race->Value() == race);
    m_ssn->setValue(text(personal, u"SSN"_s));
    const QString marital = text(personal, u"MARSTAT"_s);
    m_marital->setValue(marital);
    m_keptMarital.keep(marital, marital.isEmpty() || m_marital->Value() == marital);
    const QString sex = text(personal, u"Sex"_s);
    m_sex->setValue(sex);
    m_keptSex.keep(sex, sex.isEmpty() || m_sex->Value() == sex);
    m_hPhone->setValue(text(personal, u"HPhone"_s));
    m_wPhone->setValue(text(personal, u"WPhone"_s));
    ui.cExtension->setText(text(personal, u"Ext"_s));
    ui.cTxtEmail->setText(text(personal, u"Email"_s));
    const QVariant message = personal.value(u"VYMsg"_s);
    const int position = message.isNull() ? 0 : message.toInt();
    ui.cVYMsg->setCurrentIndex(position >= 0 && position < ui.cVYMsg->count() ? position : 0);
    ui.cVYUseOne->setChecked(RowFields::flag(personal, u"VYCallUseOne"_s));
}

void PersonalPage::saveNameAndContact(Db::Recordset &personal) const
{
    personal.setValue(u"title"_s, ui.cTitle->currentText());
    personal.setValue(u"First"_s, ui.cFirstName->text());
    personal.setValue(u"MI"_s, ui.cMI->text());
    personal.setValue(u"Last"_s, ui.cLastName->text());
    personal.setValue(u"SFX"_s, ui.cSuffix->currentText());
    personal.setValue(u"Casual"_s, ui.cNickName->text());
    personal.setValue(u"Addr1"_s, ui.cAddress_0->text());
    personal.setValue(u"Addr2"_s, ui.cAddress_1->text());
    personal.setValue(u"City"_s, ui.cCity->text());
    personal.setValue(u"st"_s, chosenState());
    personal.setValue(u"Zip"_s, m_zip->Value());
    personal.setValue(u"DOB"_s, m_dob->Value());
    personal.setValue(u"Race"_s, m_keptRace.value(m_race->Value()));
    personal.setValue(u"SSN"_s, m_ssn->Value());
    personal.setValue(u"MARSTAT"_s, m_keptMarital.value(m_marital->Value()));
    personal.setValue(u"Sex"_s, m_keptSex.value(m_sex->Value()));
    personal.setValue(u"HPhone"_s, m_hPhone->Value());
    personal.setValue(u"WPhone"_s, m_wPhone->Value());
    personal.setValue(u"Ext"_s, ui.cExtension->text());
    personal.setValue(u"Email"_s, ui.cTxtEmail->text());
    personal.setValue(u"VYMsg"_s, qMax(0, ui.cVYMsg->currentIndex()));
    personal.setValue(u"VYCallUseOne"_s, ui.cVYUseOne->isChecked() ? YesValue : 0);
}

QString PersonalPage::chosenState() const
{
    return m_keptState.value(chosenText(ui.cState));
}

QString PersonalPage::rememberedState()
{
    return Settings::getSetting(FieldSupport::applicationTitle(), u"State"_s, u"LastState"_s);
}

void PersonalPage::rememberState(const QString &state)
{
    Settings::saveSetting(FieldSupport::applicationTitle(), u"State"_s, u"LastState"_s, state);
}

QStringList PersonalPage::missingRequired()
{
    QStringList missing;
    if (ui.cChart->text().isEmpty())
        missing << u"Chart Number"_s;
    ui.cFirstName->setText(ui.cFirstName->text().trimmed());
    if (ui.cFirstName->text().isEmpty())
        missing << u"First Name"_s;
    ui.cLastName->setText(ui.cLastName->text().trimmed());
    if (ui.cLastName->text().isEmpty())
        missing << u"Last Name"_s;
    if (ui.cAccountType->currentText().trimmed().isEmpty())
        missing << u"Account Type"_s;
    if (ui.cPID->currentText().trimmed().isEmpty())
        missing << u"Provider"_s;
    if (m_dob->Value().isNull())
        missing << u"DOB"_s;
    if (m_keptSex.value(m_sex->Value()).isEmpty())
        missing << u"Sex"_s;
    return missing;
}

void PersonalPage::chartTypeChosen()
{
    m_window.MarkDirty();
    if (ui.cChartType->currentIndex() == Automatic) {
        ui.cChart->hide();
        ui.cChart->setText(u"Automatic"_s);
    } else {
        ui.cChart->clear();
        ui.cChart->show();
        ui.cChart->setFocus();
    }
}

void PersonalPage::ShowHOHControls(bool show)
{
    for (QWidget *part : { static_cast<QWidget *>(ui.lineHOH_0),
             static_cast<QWidget *>(ui.staticHOH), static_cast<QWidget *>(ui.cHOHName),
             static_cast<QWidget *>(ui.cHOHChart), static_cast<QWidget *>(ui.cHOHEllipsis) })
        part->setVisible(show);
}

void PersonalPage::titleChanged(const QString &title)
{
    m_window.MarkDirty();
    if (title == QLatin1String("Mr."))
        m_sex->setValue(u"M"_s);
    else if (title == QLatin1String("Mrs.") || title == QLatin1String("Ms.")
        || title == QLatin1String("Miss"))
        m_sex->setValue(u"F"_s);
}
