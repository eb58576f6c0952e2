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
#include "demographics/requiredfieldcombo.h"
#include "demographics/twocolumnlist.h"
#include "patient/rowfields.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/settings/settings.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

constexpr int Automatic = 0;

// Masks of clsEditMask: a telephone number, a ZIP code, a social security number.
constexpr int PhoneMask = 1;
constexpr int ZipMask = 3;
constexpr int SsnMask = 4;

using RowFields::text;

void fillTwoColumnList(TwoColumnList *combo, Db::Recordset &rows, const QString &nameColumn,
    const std::function<bool(const Db::Recordset &)> &listed)
{
    QStandardItemModel *model = combo->rows();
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

// The reminder message is stored as the position of its entry; a position
// the list does not have shows the first entry.
ControlAccess listPosition()
{
    return {
        .get =
            [](const QWidget *control) {
                return QVariant(qMax(0, static_cast<const QComboBox *>(control)->currentIndex()));
            },
        .set =
            [](QWidget *control, const QVariant &value) {
                auto *list = static_cast<QComboBox *>(control);
                bool number = false;
                const int position = value.toInt(&number);
                list->setCurrentIndex(
                    number && position >= 0 && position < list->count() ? position : 0);
            },
        .watch = {},
    };
}

// "Head of household": Null, as a new patient, is the patient himself.
ControlAccess ownHeadOfHousehold()
{
    ControlAccess access = ControlAccess::yesNo();
    access.set = [](QWidget *control, const QVariant &value) {
        const QString text = value.toString();
        static_cast<QAbstractButton *>(control)->setChecked(
            value.isNull() || (!text.isEmpty() && text.toDouble() != 0));
    };
    return access;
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
    , m_bindings([this] { m_window.MarkDirty(); })
{
    m_status->setCombo(ui.cStatus);
    m_admitted->setTextBox(ui.cAdmitted);
    m_dob->setTextBox(ui.cDOB);
    m_dob->refuseFutureDates(u"The date of birth cannot be in the future."_s);
    m_race->setCombo(ui.cRace);
    m_sex->setCombo(ui.cSex);
    m_marital->setCombo(ui.cMarital);
    m_hPhone->MapTextBox(ui.cHPhone, PhoneMask);
    m_ssn->MapTextBox(ui.cSSN, SsnMask);
    m_wPhone->MapTextBox(ui.cWPhone, PhoneMask);
    m_zip->MapTextBox(ui.cZip, ZipMask);
    ui.cAccountType->setNameHeader(tr("Account Type"));
    ui.cPID->setNameHeader(tr("Provider"));
    // The title and suffix take what is typed as it is typed (TypedTextCombo).
    fillFixedLists();

    // The race is kept on the row but not shown.
    ui.cRace->hide();
    ui.lblRace->hide();
    ui.cChartType->hide();
    ShowHOHControls(false);

    // Names, address, birth date and sex stand out as the fields every
    // patient needs: white on navy blue (the two lists draw themselves so).
    for (QLineEdit *field :
        { ui.cFirstName, ui.cLastName, ui.cAddress_0, ui.cCity, ui.cZip, ui.cHPhone, ui.cDOB })
        field->setPalette(RequiredFieldCombo::colours());

    ui.cChart->installEventFilter(this);
    for (QComboBox *list : std::initializer_list<QComboBox *> {
             ui.cTitle, ui.cSuffix, ui.cRace, ui.cMarital, ui.cSex, ui.cState })
        list->installEventFilter(this);
    bindFields();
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

void PersonalPage::bindFields()
{
    const NullPolicy text = NullPolicy::emptyText();
    // The lists count the user's choices as edits, and keep a stored value
    // they have no entry for (a status or race the site no longer offers, an
    // inactive provider, a state in another letter case).
    const auto list = [](const ControlAccess &access) {
        return access.announcingUserChoicesOnly().keepingUnlisted(ControlAccess::Unlisted::AsEntry);
    };
    RecordBindings &b = m_bindings;
    b.bindColumn(ui.cStatus, u"Status"_s, text, list(ControlAccess::codedList(*m_status)));
    b.bindColumn(ui.cChart, u"Chart"_s, text);
    b.bindColumn(ui.cChartAdd, u"ChartAdd"_s, text);
    b.bindColumn(ui.bHOH, u"bHOH"_s, {}, ownHeadOfHousehold());
    b.bindColumn(ui.cHOHChart, u"HOHChart"_s, text);
    b.bindColumn(ui.cXRay, u"XRay"_s, text);
    b.bindColumn(ui.cDriversLicense, u"DriversLicense"_s, text);
    b.bindColumn(
        ui.cAdmitted, u"Admit"_s, NullPolicy::blankForm(), ControlAccess::smartDate(*m_admitted));
    b.bindColumn(ui.cAccountType, u"Type"_s, text, list({}));
    b.bindColumn(ui.cPID, u"DOC"_s, text, list({}));
    // Typing a title applies the title rule (connectChanges); choosing one
    // from the list only marks the window changed.
    b.bindColumn(ui.cTitle, u"title"_s, text, ControlAccess().announcingUserChoicesOnly());
    b.bindColumn(ui.cFirstName, u"First"_s, text);
    b.bindColumn(ui.cMI, u"MI"_s, text);
    b.bindColumn(ui.cLastName, u"Last"_s, text);
    b.bindColumn(ui.cSuffix, u"SFX"_s, text);
    b.bindColumn(ui.cNickName, u"Casual"_s, text);
    b.bindColumn(ui.cAddress_0, u"Addr1"_s, text);
    b.bindColumn(ui.cAddress_1, u"Addr2"_s, text);
    b.bindColumn(ui.cCity, u"City"_s, text);
    b.bindColumn(ui.cState, u"st"_s, text, list({}));
    b.bindColumn(ui.cZip, u"Zip"_s, text, ControlAccess::editMask(*m_zip));
    b.bindColumn(ui.cDOB, u"DOB"_s, NullPolicy::blankForm(), ControlAccess::smartDate(*m_dob));
    b.bindColumn(ui.cRace, u"Race"_s, text, list(ControlAccess::codedList(*m_race)));
    b.bindColumn(ui.cSSN, u"SSN"_s, text, ControlAccess::editMask(*m_ssn));
    b.bindColumn(ui.cMarital, u"MARSTAT"_s, text, list(ControlAccess::codedList(*m_marital)));
    b.bindColumn(ui.cSex, u"Sex"_s, text, list(ControlAccess::codedList(*m_sex)));
    b.bindColumn(ui.cHPhone, u"HPhone"_s, text, ControlAccess::editMask(*m_hPhone));
    b.bindColumn(ui.cWPhone, u"WPhone"_s, text, ControlAccess::editMask(*m_wPhone));
    b.bindColumn(ui.cExtension, u"Ext"_s, text);
    b.bindColumn(ui.cTxtEmail, u"Email"_s, text);
    b.bindColumn(
        ui.cVYMsg, u"VYMsg"_s, NullPolicy::zeroCode(), listPosition().announcingUserChoicesOnly());
    b.bindColumn(ui.cVYUseOne, u"VYCallUseOne"_s, {}, ControlAccess::yesNo());
}

void PersonalPage::connectChanges()
{
    // Typing a title applies the title rule.
    connect(ui.cTitle->lineEdit(), &QLineEdit::textEdited, this, &PersonalPage::titleChanged);
    connect(ui.cChartType, &QComboBox::activated, this, &PersonalPage::chartTypeChosen);
    connect(ui.cAccountType, &QComboBox::activated, this,
        [this] { Q_EMIT accountTypeChosen(ui.cAccountType->currentText()); });
    // The head-of-household group shows while the patient is not his own head.
    connect(ui.bHOH, &QCheckBox::toggled, this, [this](bool own) { ShowHOHControls(!own); });
    // Ticking the box hides the head named, and keeps it: unticking shows
    // it again, and the stored chart stays as it was.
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
    // The chart, status, admitted date, account type, provider and the
    // reminder flag stay.
    const QList<QWidget *> cleared { ui.cChartAdd, ui.bHOH, ui.cHOHChart, ui.cXRay,
        ui.cDriversLicense, ui.cFirstName, ui.cMI, ui.cLastName, ui.cNickName, ui.cAddress_0,
        ui.cAddress_1, ui.cCity, ui.cState, ui.cZip, ui.cHPhone, ui.cWPhone, ui.cExtension,
        ui.cTitle, ui.cSex, ui.cDOB, ui.cTxtEmail, ui.cVYMsg, ui.cSuffix, ui.cRace, ui.cMarital,
        ui.cSSN };
    for (QWidget *field : cleared)
        m_bindings.show(field, QVariant());
    ui.cHOHName->clear();
    // The state of the last patient saved.
    kvCBSetData(ui.cState, rememberedState());
}

void PersonalPage::setNewPatientValues(const QDate &admitted)
{
    // The chart-type list keeps its choice: a custom chart is typed anew.
    if (ui.cChartType->currentIndex() == Automatic)
        ui.cChart->setText(u"Automatic"_s);
    else
        ui.cChart->clear();
    m_bindings.show(ui.cAdmitted, admitted.startOfDay());
    m_bindings.show(ui.cStatus, u"Active"_s);
}

void PersonalPage::load(const Db::Recordset &personal)
{
    m_bindings.showColumns(personal);
    // A head of household on file shows with his chart as stored and his
    // name; one no longer on file keeps the chart the row holds.
    const QString head = ui.cHOHChart->text();
    if (!head.isEmpty() && !FindChart(head, ui.cHOHChart, ui.cHOHName))
        ui.cHOHChart->setText(head);
}

void PersonalPage::save(Db::Recordset &personal) const
{
    m_bindings.writeColumns(personal);
}

QString PersonalPage::chosenState() const
{
    return m_bindings.value(ui.cState).toString();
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
    if (m_bindings.value(ui.cSex).toString().isEmpty())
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
