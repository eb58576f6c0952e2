// SPDX-License-Identifier: GPL-2.0-or-later
#include "nyc4fields.h"

#include "ui_nyc4page.h"

#include "controls/editedrecord.h"
#include "controls/textlimit.h"
#include "controls/wholenumberkeys.h"
#include "core/modsgocommonfunctions.h"
#include "insurance/nyc4reports.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Carries a report between a map keyed by column name and the page's controls. show() and values()
// are mirror walks over the column table of NYC4Reports, taking each control from m_controls or
// from one of three button groups. The boxes' change signals end in m_changed, also when the
// program fills them, so whoever calls show() must mute the record first. Some boxes depend on a
// check: followChecks() applies that rule alone and enable() combines it with the state of the
// whole form, so enable() belongs after a show() or reset(). percentLeft() brings the percent text
// into range before values() reads it.
const QColor EnabledColour(255, 255, 255);
const QColor DisabledColour(212, 208, 200);

} // namespace

// The typing limits are connected before connectBoxes(), so on a text change the limit acts first
// and m_changed hears of it afterwards. With connectBoxes() last, setting up the controls reports
// no change.
NYC4Fields::NYC4Fields(
    QWidget *page, Ui::NYC4Page *form, const EditedRecord &record, std::function<void()> changed)
    : ui(form)
    , m_record(record)
    , m_changed(std::move(changed))
{
    // An option's place in the list becomes its button id, and that id is the code show() and
    // values() exchange: checking the third option gives 2. Reordering a list would change the
    // meaning of stored codes.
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
    // Qt runs the filter installed last first, so this one has to go in before the key filter
    // below to see a key only after that filter has let it pass.
    ui->PercentLoss->installEventFilter(this);
    // Digits only, whole points: a typed point is refused with the digits
    // after it, any other character with the beep (before this object's own
    // filter, which marks the report changed by what the box took).
    WholeNumberKeys::install(ui->PercentLoss, WholeNumberKeys::Characters::DigitsOnly);
    FieldRefusal::attach(ui->PercentLoss, this);
    // An Option column names a group of buttons, not one widget, and goes through options()
    // instead. The control name of a Check, Text or Date column must be the object name of a child
    // of the page, because show() and values() use the pointer found here directly.
    for (const NYC4Reports::Column &column : NYC4Reports::columns()) {
        if (column.kind != NYC4Reports::Kind::Option)
            m_controls.insert(column.control, page->findChild<QWidget *>(column.control));
    }
    connectBoxes();
}

NYC4Fields::~NYC4Fields() = default;

// Wires each box to m_changed, the four governing checks also to followChecks(), and the percent
// box and its up-down to each other.
void NYC4Fields::connectBoxes()
{
    const auto changed = [this] { m_changed(); };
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
    // Switching from one option to another toggles two buttons, so m_changed runs twice for one
    // click and has to bear being repeated.
    for (QButtonGroup *options : { m_interval, m_provider, m_disability })
        connect(options, &QButtonGroup::buttonToggled, this, changed);
    for (QCheckBox *box :
        { ui->ckWCBPilot, ui->ckAuthRequired, ui->ckPatientWorking, ui->ckInjuryWasCause, ui->ckMMI,
            ui->ckImpairment, ui->ckPatientCanWork, ui->ckPatientDisabled })
        connect(box, &QCheckBox::toggled, this, changed);
    // Four boxes govern the fields that depend on them.
    for (QCheckBox *box :
        { ui->ckMMI, ui->ckImpairment, ui->ckPatientCanWork, ui->ckPatientDisabled })
        connect(box, &QCheckBox::toggled, this, &NYC4Fields::followChecks);
    // The up-down and its box move together.
    connect(ui->UpDownPercentLoss, &QScrollBar::valueChanged, this, [this](int value) {
        m_changed();
        // Stepping from 40 to 41 writes 41 into the box. The box's own handler then sets 41 on the
        // up-down with its signals blocked, so the exchange ends there.
        if (ui->PercentLoss->text() != QString::number(value))
            ui->PercentLoss->setText(QString::number(value));
    });
    connect(ui->PercentLoss, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool number = false;
        const int value = text.toInt(&number);
        // A text outside the range leaves the up-down where it was. Typing 250 moves it to 2, then
        // to 25, and the last digit does not move it; percentLeft() later makes the text 100 and
        // the up-down follows.
        if (number && value >= 0 && value <= 100) {
            const QSignalBlocker quiet(ui->UpDownPercentLoss);
            ui->UpDownPercentLoss->setValue(value);
        }
    });
}

// Keeps the last accepted text of the box and puts it back when an edit makes a text over the
// limit longer. The copy is held by a shared pointer in the connected lambda, so it lives as long
// as the connection.
void NYC4Fields::limitTyping(QPlainTextEdit *box, int limit)
{
    // The limit holds what the user types; a longer text read from a row is
    // shown and saved whole.
    auto before = std::make_shared<QString>();
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, limit, before] {
        const QString now = box->toPlainText();
        const bool read = m_record.isShowing();
        // An edit that does not lengthen the text passes even above the limit, so a long stored
        // text can be cut down step by step. With a limit of 57 and 80 plain characters shown,
        // deleting one is accepted and leaves 79; typing one after that is refused.
        if (read || TextLimit::characters(now) <= limit || now.size() <= before->size()) {
            *before = now;
            return;
        }
        // Without the blocker, putting the old text back would run this handler again and tell the
        // other listeners of a second change.
        const QSignalBlocker quiet(box);
        box->setPlainText(*before);
        // setPlainText() leaves the cursor at the start, so it is moved to the end for typing to
        // go on.
        box->moveCursor(QTextCursor::End);
    });
}

// A column that is missing from the map or null reads as 0 or as empty text: the first option is
// chosen, a check is off and the percent is 0.
void NYC4Fields::show(const QVariantMap &report)
{
    // Run with the record filling quietly: no edit counts, and the typing
    // limits let a longer stored text through.
    for (const NYC4Reports::Column &column : NYC4Reports::columns()) {
        const QVariant value = report.value(column.name);
        switch (column.kind) {
        case NYC4Reports::Kind::Option:
            setOption(options(column.control), value.toInt());
            break;
        case NYC4Reports::Kind::Check:
            static_cast<QCheckBox *>(m_controls.value(column.control))
                ->setChecked(value.toInt() != 0);
            break;
        case NYC4Reports::Kind::Text:
            // Text columns sit in two kinds of widget. Whatever is not a line edit is taken for a
            // plain text edit without a further test, here and in values().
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
    // toggled is emitted only when a check changes, so a check that already had the report's value
    // would leave its dependent boxes in their former state.
    followChecks();
}

QVariantMap NYC4Fields::values() const
{
    QVariantMap report;
    for (const NYC4Reports::Column &column : NYC4Reports::columns()) {
        QVariant value;
        switch (column.kind) {
        case NYC4Reports::Kind::Option:
            // -1 when no option of the group is checked.
            value = options(column.control)->checkedId();
            break;
        case NYC4Reports::Kind::Check:
            // show() takes any non-zero number as checked, and it goes back as 1: a stored -1
            // returns as 1.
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
            // No range is applied here, so a text of 250 would be handed over as 250 unless
            // percentLeft() ran before. An unreadable text gives 0.
            value = ui->PercentLoss->text().toInt();
            break;
        }
        report.insert(column.name, value);
    }
    return report;
}

// Any name other than the first two falls to m_disability, so a further Option column needs a
// branch of its own or it would share that group.
QButtonGroup *NYC4Fields::options(const QString &control) const
{
    return control == u"IntervalType"_s ? m_interval
        : control == u"ProviderType"_s  ? m_provider
                                        : m_disability;
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// the buttons are set. Position 2 of three clears the first two and checks the third; position 9
// clears all three, and checkedId() is then -1.
void NYC4Fields::setOption(QButtonGroup *group, int position)
{
    // A code that no option has chooses none.
    group->setExclusive(false);
    const QList<QAbstractButton *> options = group->buttons();
    for (QAbstractButton *option : options)
        option->setChecked(group->id(option) == position);
    group->setExclusive(true);
}

// The next visit date works the other way round from the rest: it is open while its check is off.
// The state of the whole form is not considered, so on a locked form this can open boxes until
// enable(false) runs again.
void NYC4Fields::followChecks()
{
    ui->DTPNextVisitDate->setEnabled(!ui->ckMMI->isChecked());
    paintBox(ui->DescribeImpairment, ui->ckImpairment->isChecked());
    paintBox(ui->DescribeWorkCapacity, ui->ckPatientCanWork->isChecked());
    ui->DisabilityType_0->setEnabled(ui->ckPatientDisabled->isChecked());
    ui->DisabilityType_1->setEnabled(ui->ckPatientDisabled->isChecked());
}

void NYC4Fields::paintBox(QWidget *box, bool enabled)
{
    box->setEnabled(enabled);
    paint(box, enabled);
}

void NYC4Fields::paint(QWidget *box, bool enabled)
{
    const QColor &colour = enabled ? EnabledColour : DisabledColour;
    // Skips setting a palette that would change nothing, since this runs on each call of
    // followChecks() and enable().
    if (box->palette().color(QPalette::Base) == colour)
        return;
    QPalette colours = box->palette();
    // Named without a colour group, the role is set for the active, inactive and disabled states
    // alike, so a disabled box shows the grey too.
    colours.setColor(QPalette::Base, colour);
    box->setPalette(colours);
}

// Sets the boxes one by one and not from the column table, so a column added to the table needs
// its starting value here as well. The signals are not muted, so m_changed runs along the way.
void NYC4Fields::reset(const QDateTime &moment)
{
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
    // Painted explicitly because a check that was already off emits nothing. The next visit date
    // and the two disability options have no such line and rely on the enable() that follows.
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
}

void NYC4Fields::enable(bool enable)
{
    // The boxes that hang on a check are left out of this list. They are set below, where both the
    // form and their check must allow them.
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
    // paintBox() has coloured the dependent boxes, so only the remaining typed boxes are painted
    // here. The casts give the list one element type for line edits and plain text edits.
    for (QWidget *box :
        { static_cast<QWidget *>(ui->WCBCaseNo), static_cast<QWidget *>(ui->CarrierCaseNo),
            static_cast<QWidget *>(ui->InjuryAddress), static_cast<QWidget *>(ui->InjuryHistory),
            static_cast<QWidget *>(ui->InjuryPreexisting),
            static_cast<QWidget *>(ui->DescribeTreatment),
            static_cast<QWidget *>(ui->PercentLoss) })
        paint(box, enable);
}

// A printable key or Backspace counts as a change even when the text ends up the same; changes of
// the text itself also arrive through textChanged.
bool NYC4Fields::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->PercentLoss && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool character = !text.isEmpty() && text.at(0).isPrint();
        if (character || key->key() == Qt::Key_Backspace)
            m_changed();
    } else if (watched == ui->PercentLoss && event->type() == QEvent::FocusOut) {
        percentLeft();
    }
    // The base returns false, so the box still receives the key or the loss of focus.
    return QObject::eventFilter(watched, event);
}

// Leaves a number from 0 to 100 in the box: empty becomes 0 silently, while -5 becomes 0 and 250
// becomes 100 with a beep. Reading as 64 bits lets 3000000000 count as too large and become 100; a
// text beyond even that range is no number and becomes 0.
void NYC4Fields::percentLeft()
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

// There is nothing to refuse, because percentLeft() replaces an unusable text instead of rejecting
// it.
bool NYC4Fields::takeTyped()
{
    percentLeft();
    return true;
}
