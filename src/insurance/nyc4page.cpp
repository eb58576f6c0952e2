// SPDX-License-Identifier: GPL-2.0-or-later
#include "nyc4page.h"

#include "ui_nyc4page.h"

#include "controls/latchingtoolbutton.h"
#include "controls/textlimit.h"
#include "controls/wholenumberkeys.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "insurance/nyc4reports.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

const QColor EnabledColour(255, 255, 255);
const QColor DisabledColour(212, 208, 200);

const QString ObjectName = u"frmPatInsCarrier"_s;

} // namespace

NYC4Page::NYC4Page(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NYC4Page>())
    , m_record(u"C-4"_s)
{
    ui->setupUi(this);
    const auto group = [this](std::initializer_list<QAbstractButton *> options) {
        auto *buttons = new QButtonGroup(this);
        int position = 0;
        for (QAbstractButton *option : options)
            buttons->addButton(option, position++);
        return buttons;
    };
    m_interval = group({ ui->IntervalType_0, ui->IntervalType_1, ui->IntervalType_2 });
    m_provider = group({ ui->ProviderType_0, ui->ProviderType_1, ui->ProviderType_2 });
    m_disability = group({ ui->DisabilityType_0, ui->DisabilityType_1 });
    limitTyping(ui->InjuryHistory, 94);
    limitTyping(ui->InjuryPreexisting, 94);
    limitTyping(ui->DescribeImpairment, 57);
    limitTyping(ui->DescribeWorkCapacity, 44);
    ui->UpDownPercentLoss->setRange(0, 100);
    ui->UpDownPercentLoss->setSingleStep(1);
    ui->PercentLoss->installEventFilter(this);
    // Digits only, whole points: a typed point is refused with the digits
    // after it, any other character with the beep (before the page's own
    // filter, which marks the report changed by what the box took).
    WholeNumberKeys::install(ui->PercentLoss, WholeNumberKeys::Characters::DigitsOnly);
    FieldRefusal::attach(ui->PercentLoss, this);
    ui->cRecordHistory->installEventFilter(this);
    for (const NYC4Reports::Column &column : NYC4Reports::columns()) {
        if (column.kind != NYC4Reports::Kind::Option)
            m_controls.insert(column.control, findChild<QWidget *>(column.control));
    }
    connectFields();
    connect(ui->ssNYC4New, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4New_Click);
    connect(ui->ssNYC4Clone, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4Clone_Click);
    connect(ui->ssNYC4Delete, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4Delete_Click);
    connect(ui->ssNYC4Save, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4Save_Click);
    connect(ui->cRecordHistory, &QComboBox::currentIndexChanged, this, &NYC4Page::entryChosen);

    // The report is saved by its own Save button and by the closing
    // question; the policy's Update leaves it alone.
    m_record.setWhat(u"The New York C4 form"_s);
    // The page has no Undo: the form is read again when the window is.
    m_record.setChangedElsewhereAdvice(
        u"copy any text you want to keep, close the window without saving the form, then "
        "open it again and choose the form in the list to see the other workstation's "
        "version."_s);
    m_record.setMergesColumns();
    m_record.setSavedByUpdate(false);
    m_record.setSavedBeforeNote(false);
    m_record.setCloseQuestion([] {
        return MsgBox(NYC4Record::leaveQuestion(), MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    });
    m_record.setSteps({
        .show = [this] { open(m_chart); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return saveReport(); },
    });
    // After a save that kept another workstation's values: the report saved.
    m_record.setShowStored([this] { ReadNYC4Record(); });
    // The changed flag is the Save button.
    connect(&m_record, &EditedRecord::modifiedChanged, ui->ssNYC4Save, &QWidget::setEnabled);
    ui->ssNYC4Save->setEnabled(false);
    NYC4_UI_Init(true, false);
    NYC4_UI_Enable(false);
    setCommands(true, false, false, false, true);
}

NYC4Page::~NYC4Page() = default;

void NYC4Page::connectFields()
{
    const auto changed = [this] { MarkNYC4Changed(); };
    for (QLineEdit *box : { ui->WCBCaseNo, ui->CarrierCaseNo, ui->InjuryAddress, ui->PercentLoss })
        connect(box, &QLineEdit::textChanged, this, changed);
    for (QPlainTextEdit *box : { ui->InjuryHistory, ui->InjuryPreexisting, ui->DescribeTreatment,
             ui->DescribeImpairment, ui->DescribeWorkCapacity })
        connect(box, &QPlainTextEdit::textChanged, this, changed);
    for (NullableDateTimeEdit *picker : { static_cast<NullableDateTimeEdit *>(ui->DTPInjuryDate),
             static_cast<NullableDateTimeEdit *>(ui->DTPInjuryTime),
             static_cast<NullableDateTimeEdit *>(ui->DTPExamDate),
             static_cast<NullableDateTimeEdit *>(ui->DTPFirstTreatmentDate),
             static_cast<NullableDateTimeEdit *>(ui->DTPNextVisitDate),
             static_cast<NullableDateTimeEdit *>(ui->DTPFirstDisabilityDate) }) {
        connect(picker, &NullableDateTimeEdit::valueChanged, this, changed);
        // A date or time being typed is a change of the report before it
        // is taken.
        connect(picker, &NullableDateTimeEdit::typed, this, changed);
    }
    for (QButtonGroup *options : { m_interval, m_provider, m_disability })
        connect(options, &QButtonGroup::buttonToggled, this, changed);
    for (QCheckBox *box :
        { ui->ckWCBPilot, ui->ckAuthRequired, ui->ckPatientWorking, ui->ckInjuryWasCause, ui->ckMMI,
            ui->ckImpairment, ui->ckPatientCanWork, ui->ckPatientDisabled })
        connect(box, &QCheckBox::toggled, this, changed);
    // Four boxes govern the fields that depend on them.
    for (QCheckBox *box :
        { ui->ckMMI, ui->ckImpairment, ui->ckPatientCanWork, ui->ckPatientDisabled })
        connect(box, &QCheckBox::toggled, this, &NYC4Page::followChecks);
    // The up-down and its box move together.
    connect(ui->UpDownPercentLoss, &QScrollBar::valueChanged, this, [this](int value) {
        MarkNYC4Changed();
        if (ui->PercentLoss->text() != QString::number(value))
            ui->PercentLoss->setText(QString::number(value));
    });
    connect(ui->PercentLoss, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool number = false;
        const int value = text.toInt(&number);
        if (number && value >= 0 && value <= 100) {
            const QSignalBlocker quiet(ui->UpDownPercentLoss);
            ui->UpDownPercentLoss->setValue(value);
        }
    });
}

void NYC4Page::limitTyping(QPlainTextEdit *box, int limit)
{
    // The limit holds what the user types; a longer text read from a row is
    // shown and saved whole.
    auto before = std::make_shared<QString>();
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, limit, before] {
        const QString now = box->toPlainText();
        const bool read = m_record.isShowing();
        if (read || TextLimit::characters(now) <= limit || now.size() <= before->size()) {
            *before = now;
            return;
        }
        const QSignalBlocker quiet(box);
        box->setPlainText(*before);
        box->moveCursor(QTextCursor::End);
    });
}

// --- Opening and showing -----------------------------------------------------------

void NYC4Page::open(const QString &chart)
{
    m_chart = chart;
    ui->PercentLoss->clear();
    if (OpenNC4Set() > 0)
        return; // the newest report is shown, the commands set
    NYC4_UI_Init(true, false);
    NYC4_UI_Enable(false);
    setCommands(true, false, false, false, true);
    setSaved(true);
}

int NYC4Page::OpenNC4Set()
{
    QComboBox *list = ui->cRecordHistory;
    {
        const QSignalBlocker quiet(list);
        list->clear();
    }
    m_list.clear();
    m_reports.forgetShown();
    if (m_chart.isEmpty())
        return 0;
    try {
        m_list.OpenNC4Set(DataSession::publicDatabase(ObjectName), m_chart);
    } catch (const SpinologError &) {
        MsgBox(u"Error:  OpenNC4Set"_s);
        return -1;
    }
    {
        const QSignalBlocker quiet(list);
        for (int position = 0; position < m_list.count(); ++position)
            list->addItem(m_list.text(position));
        list->setCurrentIndex(-1);
    }
    // Choosing the first entry shows it.
    if (m_list.count() > 0)
        list->setCurrentIndex(0);
    return m_list.count();
}

qint32 NYC4Page::selectedRecordId() const
{
    return m_list.recordId(ui->cRecordHistory->currentIndex());
}

void NYC4Page::entryChosen(int index)
{
    if (index < 0 || ui->cRecordHistory->currentText().isEmpty() || selectedRecordId() == -1)
        return;
    if (LoadNYC4Record()) {
        // The fields and commands are set by the load.
        setCommands(true, true, true, false, ui->cRecordHistory->isEnabledTo(this));
    } else {
        NYC4_UI_Enable(false);
        setCommands(true, false, false, false, ui->cRecordHistory->isEnabledTo(this));
    }
}

bool NYC4Page::LoadNYC4Record()
{
    if (!ReadNYC4Record())
        return false;
    NYC4_UI_Enable(true);
    setCommands(true, true, true, false, true);
    return true;
}

bool NYC4Page::ReadNYC4Record()
{
    try {
        const QVariantMap report = m_reports.read(DataSession::publicDatabase(ObjectName),
            selectedRecordId(), ui->cRecordHistory->currentText());
        // Every field is set: nothing of the report shown before stays.
        m_record.fillQuietly([&] { showFields(report); });
    } catch (const SpinologError &error) {
        report(u"ReadNYC4Record"_s, error);
        return false;
    }
    return true;
}

void NYC4Page::showFields(const QVariantMap &report)
{
    // Run with the record filling quietly: no edit counts, and the typing
    // limits let a longer stored text through.
    for (const NYC4Reports::Column &column : NYC4Reports::columns()) {
        const QVariant value = report.value(column.name);
        switch (column.kind) {
        case NYC4Reports::Kind::Option:
            setOption(column.control == u"IntervalType"_s ? m_interval
                    : column.control == u"ProviderType"_s ? m_provider
                                                          : m_disability,
                value.toInt());
            break;
        case NYC4Reports::Kind::Check:
            static_cast<QCheckBox *>(m_controls.value(column.control))
                ->setChecked(value.toInt() != 0);
            break;
        case NYC4Reports::Kind::Text:
            if (auto *line = qobject_cast<QLineEdit *>(m_controls.value(column.control)))
                line->setText(value.toString());
            else
                static_cast<QPlainTextEdit *>(m_controls.value(column.control))
                    ->setPlainText(value.toString());
            break;
        case NYC4Reports::Kind::Date:
            static_cast<NullableDateTimeEdit *>(m_controls.value(column.control))->setValue(value);
            break;
        case NYC4Reports::Kind::Percent:
            ui->PercentLoss->setText(QString::number(value.toInt()));
            break;
        }
    }
    followChecks();
}

QVariantMap NYC4Page::fields() const
{
    QVariantMap report;
    for (const NYC4Reports::Column &column : NYC4Reports::columns()) {
        QVariant value;
        switch (column.kind) {
        case NYC4Reports::Kind::Option:
            value = (column.control == u"IntervalType"_s  ? m_interval
                    : column.control == u"ProviderType"_s ? m_provider
                                                          : m_disability)
                        ->checkedId();
            break;
        case NYC4Reports::Kind::Check:
            value = static_cast<QCheckBox *>(m_controls.value(column.control))->isChecked() ? 1 : 0;
            break;
        case NYC4Reports::Kind::Text:
            if (auto *line = qobject_cast<QLineEdit *>(m_controls.value(column.control)))
                value = line->text();
            else
                value = static_cast<QPlainTextEdit *>(m_controls.value(column.control))
                            ->toPlainText();
            break;
        case NYC4Reports::Kind::Date:
            value = static_cast<NullableDateTimeEdit *>(m_controls.value(column.control))->value();
            break;
        case NYC4Reports::Kind::Percent:
            value = ui->PercentLoss->text().toInt();
            break;
        }
        report.insert(column.name, value);
    }
    return report;
}

void NYC4Page::setOption(QButtonGroup *group, int position)
{
    // A code that no option has chooses none.
    group->setExclusive(false);
    const QList<QAbstractButton *> options = group->buttons();
    for (QAbstractButton *option : options)
        option->setChecked(group->id(option) == position);
    group->setExclusive(true);
}

// --- The fields' states -----------------------------------------------------------

void NYC4Page::followChecks()
{
    ui->DTPNextVisitDate->setEnabled(!ui->ckMMI->isChecked());
    paintBox(ui->DescribeImpairment, ui->ckImpairment->isChecked());
    paintBox(ui->DescribeWorkCapacity, ui->ckPatientCanWork->isChecked());
    ui->DisabilityType_0->setEnabled(ui->ckPatientDisabled->isChecked());
    ui->DisabilityType_1->setEnabled(ui->ckPatientDisabled->isChecked());
}

void NYC4Page::paintBox(QWidget *box, bool enabled)
{
    box->setEnabled(enabled);
    paint(box, enabled);
}

void NYC4Page::paint(QWidget *box, bool enabled)
{
    const QColor &colour = enabled ? EnabledColour : DisabledColour;
    if (box->palette().color(QPalette::Base) == colour)
        return;
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, colour);
    box->setPalette(colours);
}

void NYC4Page::NYC4_UI_Init(bool reset, bool addEntry)
{
    const QDateTime moment = Clock::nowToTheSecond();
    if (addEntry) {
        QComboBox *list = ui->cRecordHistory;
        const QSignalBlocker quiet(list);
        m_list.addNew(moment);
        list->insertItem(0, m_list.text(0));
        list->setCurrentIndex(0);
    }
    if (!reset)
        return;
    setOption(m_interval, 0);
    setOption(m_provider, 2);
    ui->ckWCBPilot->setChecked(false);
    ui->WCBCaseNo->clear();
    ui->CarrierCaseNo->clear();
    ui->DTPInjuryDate->setValue(moment);
    ui->DTPInjuryTime->setValue(QDateTime(NullableDateTimeEdit::timeBaseDate(), QTime(0, 0)));
    ui->InjuryAddress->clear();
    ui->InjuryHistory->clear();
    ui->InjuryPreexisting->clear();
    ui->DTPExamDate->setValue(moment);
    ui->DTPFirstTreatmentDate->setValue(moment);
    ui->ckMMI->setChecked(false);
    ui->DTPNextVisitDate->setValue(moment);
    ui->DescribeTreatment->clear();
    ui->ckAuthRequired->setChecked(false);
    ui->ckImpairment->setChecked(false);
    ui->DescribeImpairment->clear();
    paintBox(ui->DescribeImpairment, false);
    ui->DTPFirstDisabilityDate->setValue(moment);
    ui->ckPatientWorking->setChecked(false);
    ui->ckPatientDisabled->setChecked(false);
    setOption(m_disability, 1);
    ui->PercentLoss->setText(u"0"_s);
    ui->ckInjuryWasCause->setChecked(false);
    ui->ckPatientCanWork->setChecked(false);
    ui->DescribeWorkCapacity->clear();
    paintBox(ui->DescribeWorkCapacity, false);
    MarkNYC4Changed();
}

void NYC4Page::NYC4_UI_Enable(bool enable)
{
    const QList<QWidget *> fields { ui->IntervalType_0, ui->IntervalType_1, ui->IntervalType_2,
        ui->ProviderType_0, ui->ProviderType_1, ui->ProviderType_2, ui->ckWCBPilot, ui->WCBCaseNo,
        ui->CarrierCaseNo, ui->DTPInjuryDate, ui->DTPInjuryTime, ui->InjuryAddress,
        ui->InjuryHistory, ui->InjuryPreexisting, ui->DTPExamDate, ui->DTPFirstTreatmentDate,
        ui->ckMMI, ui->DescribeTreatment, ui->ckAuthRequired, ui->ckImpairment,
        ui->DTPFirstDisabilityDate, ui->ckPatientWorking, ui->ckPatientDisabled, ui->PercentLoss,
        ui->UpDownPercentLoss, ui->ckInjuryWasCause, ui->ckPatientCanWork };
    for (QWidget *field : fields)
        field->setEnabled(enable);
    ui->DTPNextVisitDate->setEnabled(enable && !ui->ckMMI->isChecked());
    paintBox(ui->DescribeImpairment, enable && ui->ckImpairment->isChecked());
    ui->DisabilityType_0->setEnabled(enable && ui->ckPatientDisabled->isChecked());
    ui->DisabilityType_1->setEnabled(enable && ui->ckPatientDisabled->isChecked());
    paintBox(ui->DescribeWorkCapacity, enable && ui->ckPatientCanWork->isChecked());
    for (QWidget *box :
        { static_cast<QWidget *>(ui->WCBCaseNo), static_cast<QWidget *>(ui->CarrierCaseNo),
            static_cast<QWidget *>(ui->InjuryAddress), static_cast<QWidget *>(ui->InjuryHistory),
            static_cast<QWidget *>(ui->InjuryPreexisting),
            static_cast<QWidget *>(ui->DescribeTreatment),
            static_cast<QWidget *>(ui->PercentLoss) })
        paint(box, enable);
}

bool NYC4Page::IsNYC4Changed() const
{
    return m_record.isModified();
}

void NYC4Page::MarkNYC4Changed()
{
    // Ignored while a report is read.
    m_record.markModified();
}

void NYC4Page::setSaved(bool saved)
{
    m_record.setModified(!saved);
}

void NYC4Page::setCommands(bool newOn, bool cloneOn, bool deleteOn, bool saveOn, bool listOn)
{
    ui->ssNYC4New->setEnabled(newOn);
    ui->ssNYC4Clone->setEnabled(cloneOn);
    ui->ssNYC4Delete->setEnabled(deleteOn);
    setSaved(!saveOn);
    ui->ssNYC4Save->setEnabled(saveOn);
    ui->cRecordHistory->setEnabled(listOn);
}

// --- The percent box and the list ----------------------------------------------------

bool NYC4Page::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->PercentLoss && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool character = !text.isEmpty() && text.at(0).isPrint();
        if (character || key->key() == Qt::Key_Backspace)
            MarkNYC4Changed();
    } else if (watched == ui->PercentLoss && event->type() == QEvent::FocusOut) {
        percentLeft();
    } else if (watched == ui->cRecordHistory && ui->cRecordHistory->isEnabled()) {
        // The list opens on a click, F4 or Alt+Down: unsaved changes first.
        // The user who stays keeps the list closed.
        if (event->type() == QEvent::MouseButtonPress) {
            if (!aboutToDropDown())
                return true;
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_F4
                    || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
                        && (key->modifiers() & Qt::AltModifier)))
                && !aboutToDropDown())
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NYC4Page::percentLeft()
{
    const QString text = ui->PercentLoss->text().trimmed();
    if (text.isEmpty()) {
        ui->PercentLoss->setText(u"0"_s);
        return;
    }
    bool number = false;
    const qlonglong value = text.toLongLong(&number);
    if (!number || value < 0) {
        // A text the program set that is no whole number counts as 0.
        ErrorBeep();
        ui->PercentLoss->setText(u"0"_s);
    } else if (value > 100) {
        ErrorBeep();
        ui->PercentLoss->setText(u"100"_s);
    }
}

bool NYC4Page::takeTyped()
{
    percentLeft();
    return true;
}

bool NYC4Page::aboutToDropDown()
{
    // The report's own leave question. No opens the list with the edits
    // still shown and still counted until another entry is chosen.
    switch (m_record.leave()) {
    case EditedRecord::Stay:
        return false;
    case EditedRecord::Dropped:
        m_record.setModified(true);
        return true;
    case EditedRecord::NotModified:
    case EditedRecord::Saved:
        return true;
    }
    return true;
}

// --- The commands ---------------------------------------------------------------------

void NYC4Page::ssNYC4New_Click()
{
    NYC4_UI_Init(true, true);
    NYC4_UI_Enable(true);
    setCommands(false, false, true, true, false);
}

void NYC4Page::ssNYC4Clone_Click()
{
    if (!ui->cRecordHistory->currentText().isEmpty()) {
        NYC4_UI_Init(false, true);
        NYC4_UI_Enable(true);
    }
    setCommands(false, false, true, true, false);
}

void NYC4Page::ssNYC4Delete_Click()
{
    QComboBox *list = ui->cRecordHistory;
    const int entry = list->currentIndex();
    if (entry >= 0) {
        // Asked first, No the default.
        if (ShowMessage(10, list->currentText()) != MsgBoxAnswer::Yes)
            return;
        const qint32 recordId = selectedRecordId();
        if (recordId != -1) {
            try {
                m_reports.remove(DataSession::publicDatabase(ObjectName), recordId);
            } catch (const SpinologError &error) {
                // The report stays, listed and shown.
                report(u"ssNYC4Delete_Click"_s, error);
                return;
            }
        }
    }
    NYC4_UI_Init(true, false);
    NYC4_UI_Enable(false);
    if (entry >= 0) {
        const QSignalBlocker quiet(list);
        m_list.removeAt(entry);
        list->removeItem(entry);
        list->setCurrentIndex(-1);
    }
    setCommands(true, false, false, false, true);
}

void NYC4Page::ssNYC4Save_Click()
{
    // The button takes no focus: a date still being typed is the report's,
    // or refused before anything is stored.
    if (!m_record.takeTypedEntry())
        return;
    if (ui->cRecordHistory->currentText().isEmpty()) {
        MsgBox(u"Date/time stamp is undefined."_s);
        setCommands(true, true, true, false, true);
        return;
    }
    // A failed save is reported and stays unsaved.
    m_record.runOwnSave([this] { return SaveNYC4Data(); });
}

bool NYC4Page::saveReport()
{
    if (ui->cRecordHistory->currentText().isEmpty()) {
        MsgBox(u"Date/time stamp is undefined."_s);
        return false;
    }
    if (SaveNYC4Data())
        return true;
    MsgBox(u"Error saving current NYC4 form."_s);
    return false;
}

bool NYC4Page::SaveNYC4Data()
{
    QComboBox *list = ui->cRecordHistory;
    const int entry = list->currentIndex();
    if (entry < 0)
        return false;
    const qint32 recordId = selectedRecordId();
    try {
        Db::Database &db = DataSession::publicDatabase(ObjectName);
        const QVariantMap report = fields();
        const QDateTime created = m_list.at(entry).created;
        if (recordId == -1) {
            QDateTime stamp;
            const qint32 added = m_reports.insert(db, m_chart, created, report, stamp);
            m_list.setStored(entry, added, stamp);
            const QSignalBlocker quiet(list);
            list->setItemText(entry, m_list.text(entry));
        } else {
            m_reports.update(db, recordId, m_chart, created, report, list->currentText());
        }
    } catch (const SpinologError &error) {
        report(u"SaveNYC4Data"_s, error);
        return false;
    }
    setCommands(true, true, true, false, true);
    return true;
}

void NYC4Page::report(const QString &procedure, const SpinologError &error)
{
    if (error.number() == ErrorNumber::ChangedByOther) {
        m_record.reportSaveFailure(error);
        return;
    }
    if (error.number() == ErrorNumber::NoCurrentRecord && error.source() == u"frmPatInsCarrier"_s) {
        ErrorBeep();
        MsgBox(error.description(), MsgBoxStyle::Exclamation);
        return;
    }
    ErrorTrap::handle(
        TrapCall { u"frmPatInsCarrier"_s, procedure, error, 1, false, QString(), false });
}
