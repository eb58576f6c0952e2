// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssmartdate.h"

#include "fieldeventfilter.h"
#include "fieldsupport.h"
#include "frmcalendar.h"
#include "platform/widgets/comboboxaccessible.h"
#include "platform/widgets/insertionvalidator.h"
#include "platform/widgets/smartdateengine.h"

#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString longDate(const QVariant &value)
{
    return Vb::format(value, u"mm-dd-yyyy ddd"_s);
}

QDateTime addDays(const QDateTime &date, int days)
{
    return Vb::dateAdd(u"d", days, date);
}

// The Monday of the date's week; a Sunday belongs to the week that begins
// the next day.
QDateTime mondayOf(const QDateTime &date)
{
    return addDays(date, 2 - Vb::weekday(date));
}

QDateTime firstOfMonth(const QDateTime &date)
{
    return addDays(date, -(date.date().day() - 1));
}

// A range end as a date: a date value, or the first ten characters of a text.
std::optional<QDate> rangeDate(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QString)
        return SmartDateEngine::formsDate(QStringView(value.toString()).left(10));
    return std::nullopt;
}

// The message of a date the box cannot hold; the text stays as typed, for
// the user to mend, and the focus goes back to the box.
void refuse(QPointer<QLineEdit> box, const QString &message)
{
    FieldSupport::errorBeep();
    MsgBox(message, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
    if (box)
        box->setFocus();
}

QVariant dateOfBox(const QLineEdit &box)
{
    if (const auto date = SmartDateEngine::formsDate(QStringView(box.text()).left(10)))
        return QDateTime(*date, QTime(0, 0));
    return QVariant();
}

} // namespace

clsSmartDate::clsSmartDate()
    : m_reference(Clock::now())
    , m_maxDate(Vb::dateAdd(u"yyyy", 50, m_reference))
{ }

clsSmartDate::~clsSmartDate() = default;

void clsSmartDate::setTextBox(QLineEdit *box)
{
    m_filter.reset();
    m_box = box;
    m_typing.reset();
    FieldRefusal::attach(m_box, this);
    m_held = Value();
    if (m_box) {
        // Text reaches the box only as keys: a paste is typed (Ctrl+V,
        // Shift+Insert), and there is no menu to paste through.
        m_box->setAcceptDrops(false);
        m_box->setContextMenuPolicy(Qt::NoContextMenu);
        m_filter = std::make_unique<FieldEventFilter>(m_box, static_cast<FieldEvents *>(this));
        // What reaches the box another way (the middle button's selection,
        // an input method) is read as a paste.
        m_box->setValidator(new InsertionValidator(
            m_box, [this](const LineInsertion &insertion) { pasteInsertion(insertion); },
            m_filter.get()));
    }
}

void clsSmartDate::pasteInsertion(const LineInsertion &insertion)
{
    if (!m_box || m_box->isReadOnly())
        return;
    if (insertion.inserted.isEmpty()) {
        // A cut takes nothing out of a date typed at fixed places.
        FieldSupport::errorBeep();
        return;
    }
    m_box->setSelection(insertion.at, insertion.removed);
    if (insertion.removed == 0)
        m_box->setCursorPosition(insertion.at);
    typePasted(insertion.inserted);
}

void clsSmartDate::setValue(const QVariant &value)
{
    m_typing.reset();
    if (!m_box)
        return;
    FieldSupport::setValueText(*m_box, SmartDateEngine::display(value));
    m_held = SmartDateEngine::valueOf(m_box->text());
    m_shown = m_box->text();
}

QVariant clsSmartDate::Value() const
{
    if (!m_box)
        return QVariant();
    // A text the box cannot take (being typed, or refused) leaves the date
    // it held; so does the date shown and not typed over.
    const QString text = m_box->text();
    if (isUntouched(text))
        return m_held;
    return refusal(text).isEmpty() ? SmartDateEngine::valueOf(text) : m_held;
}

int clsSmartDate::run(int event, int key, int shift)
{
    if (!m_box)
        return 0;
    SmartDateEngine::Context context;
    context.now = Clock::now();
    context.maxDate = MaxDate();
    QPointer<QLineEdit> box = m_box;
    context.calendar = [this, box](const QDateTime &defaultDate,
                           const QDateTime &maxDate) -> std::optional<QDate> {
        // A paste asks for no calendar: its "/" has no place there.
        if (m_pasting) {
            m_pasteRefused = true;
            return std::nullopt;
        }
        std::optional<QDate> chosen
            = frmCalendar::pick(box ? box->window() : nullptr, defaultDate, maxDate.date());
        // The box may have gone while the calendar was open.
        if (!box)
            return std::nullopt;
        return chosen;
    };
    // A digit typed over a selection types the parts selected anew.
    const int selected = m_box->hasSelectedText() ? int(m_box->selectedText().size()) : 0;
    const FieldEdit edit = m_typing.handle(SmartDateEngine::Event(event), m_box->text(),
        FieldSupport::caretOf(*m_box), key, shift, context, selected);
    // A key that changes nothing leaves the box as it is, its selection too.
    if (edit.beep && m_pasting)
        m_pasteRefused = true;
    else if (edit.beep)
        FieldSupport::errorBeep();
    else if (box && (edit.text != box->text() || edit.caret != FieldSupport::caretOf(*box))) {
        if (edit.text != box->text())
            m_shown.clear(); // typed over
        FieldSupport::showText(*box, edit.text, edit.caret);
    }
    return edit.keyCode;
}

int clsSmartDate::KeyDown(int keyCode, int shift)
{
    // Ctrl+A selects the whole date, so that what is typed next replaces it.
    if (m_box && keyCode == 'A' && shift == FieldKeys::CtrlMask) {
        m_box->selectAll();
        return 0;
    }
    if (m_box
        && ((keyCode == 'V' && shift == FieldKeys::CtrlMask)
            || (keyCode == FieldKeys::Insert && shift == FieldKeys::ShiftMask))) {
        typePasted(QGuiApplication::clipboard()->text());
        return 0;
    }
    return run(int(SmartDateEngine::Event::KeyDown), keyCode, shift);
}

void clsSmartDate::typePasted(const QString &pasted)
{
    if (pasted.isEmpty())
        return;
    // A paste is its characters typed, taken whole or not at all.
    const QString before = m_box->text();
    const int caret = m_box->cursorPosition();
    const int selectionStart = m_box->selectionStart();
    const int selected = int(m_box->selectedText().size());
    const SmartDateTyping typing = m_typing;
    const QString shown = m_shown;
    m_pasteRefused = false;
    m_pasting = true;
    for (const QChar character : pasted) {
        if (!m_box || m_pasteRefused)
            break;
        const FieldKeys::KeyStroke stroke = FieldKeys::ofCharacter(character);
        if (stroke.keyCode != 0)
            run(int(SmartDateEngine::Event::KeyDown), stroke.keyCode, stroke.shift);
        if (m_box && stroke.charCode >= FieldKeys::Space)
            run(int(SmartDateEngine::Event::KeyPress), stroke.charCode, 0);
    }
    m_pasting = false;
    if (!m_box)
        return;
    SmartDateTyping ended = m_typing;
    if (!m_pasteRefused && refusal(ended.finish(m_box->text())).isEmpty())
        return;
    m_typing = typing;
    m_shown = shown;
    m_box->setText(before);
    if (selected > 0)
        m_box->setSelection(selectionStart, selected);
    else
        m_box->setCursorPosition(caret);
    FieldSupport::errorBeep();
    MsgBox(SmartDateEngine::pasteRefusal(ComboBoxAccessible::nameOf(m_box)),
        MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
}

int clsSmartDate::KeyPress(int charCode)
{
    // The control characters of Ctrl combinations type nothing and leave the
    // selection as it is; Backspace, Enter and Esc keep their meaning.
    if (charCode > 0 && charCode < FieldKeys::Space && charCode != FieldKeys::Backspace
        && charCode != FieldKeys::Enter && charCode != FieldKeys::Escape)
        return 0;
    return run(int(SmartDateEngine::Event::KeyPress), charCode, 0);
}

void clsSmartDate::Click()
{
    run(int(SmartDateEngine::Event::KeyPress), 0, 0);
}

void clsSmartDate::DblClick()
{
    run(int(SmartDateEngine::Event::KeyPress), '/', 0);
}

void clsSmartDate::fieldLostFocus()
{
    finishTyping();
    m_typing.reset();
    // After the focus change, and only while the window is still shown (a
    // window being closed asks nothing). A save meanwhile (a press on its
    // button took the focus) asks for the date first, and then this checks
    // nothing.
    FieldRefusal::left(m_box, this);
    QTimer::singleShot(0, m_filter.get(), [this] {
        if (FieldRefusal::settle(this) && m_box && m_box->isVisible())
            Validate();
    });
}

QString clsSmartDate::refusal(const QString &text) const
{
    const QDateTime maxDate = MaxDate();
    const QString message = SmartDateEngine::validationMessage(text, maxDate);
    // Only a date past today is in the future: one before the first day a
    // field holds ("02-14-199 ", its year short) is no valid date.
    if (!message.isEmpty() && !m_futureMessage.isEmpty()) {
        if (const auto date = SmartDateEngine::formsDate(text.left(10));
            date && *date > maxDate.date())
            return m_futureMessage;
    }
    return message;
}

void clsSmartDate::showAsRead(const QString &text)
{
    if (const auto date = SmartDateEngine::formsDate(QStringView(text).left(10))) {
        const QString shown = SmartDateEngine::display(QDateTime(*date, QTime(0, 0)));
        if (shown != text)
            m_box->setText(shown);
    }
}

bool clsSmartDate::takeTyped()
{
    FieldRefusal::settle(this);
    if (!m_box || !m_box->isEnabled() || m_box->isReadOnly())
        return true;
    finishTyping();
    return check(m_box->text());
}

void clsSmartDate::finishTyping()
{
    if (!m_box)
        return;
    const QString read = m_typing.finish(m_box->text());
    if (read != m_box->text())
        m_box->setText(read.left(SmartDateEngine::emptyText().size()));
}

bool clsSmartDate::isUntouched(const QString &text) const
{
    return !m_shown.isNull() && text == m_shown;
}

bool clsSmartDate::check(const QString &text)
{
    // What is typed is checked, never a date stored and shown as it is (one
    // before the first day a field takes, from an import or an old entry).
    const QString message = isUntouched(text) ? QString() : refusal(text);
    if (message.isEmpty()) {
        showAsRead(text);
        m_held = SmartDateEngine::valueOf(m_box->text());
        return true;
    }
    // The date stays as typed, for the user to mend where it was typed; the
    // date held before stays the value.
    refuse(m_box, message);
    return false;
}

bool clsSmartDate::Validate()
{
    if (!m_box)
        return false;
    const QString text = m_box->text();
    m_from = text.left(10);
    return check(text);
}

void clsSmartDate::setMaxDate(const QVariant &maxDate)
{
    if (Vb::isDate(maxDate))
        m_maxDate = Vb::cDate(maxDate);
}

void clsSmartDate::refuseFutureDates(const QString &message)
{
    m_futureMessage = message;
}

QDateTime clsSmartDate::MaxDate() const
{
    // Today as the program runs, also past midnight.
    return m_futureMessage.isEmpty() ? m_maxDate : QDateTime(Clock::today(), QTime(0, 0));
}

QString clsSmartDate::Text()
{
    if (!m_box)
        return SmartDateEngine::emptyText();
    const QVariant date = dateOfBox(*m_box);
    if (date.isNull()) {
        m_from = m_box->text().left(10);
        return SmartDateEngine::emptyText();
    }
    m_from = date;
    return Vb::format(date.toDateTime(), m_textFormat);
}

void clsSmartDate::setSmartDateCombo(QComboBox *combo)
{
    m_rangeCombo = combo;
}

void clsSmartDate::AddSmartDate(const QString &name)
{
    if (m_rangeCombo)
        m_rangeCombo->addItem(name);
}

void clsSmartDate::setFromTextBox(QLineEdit *box)
{
    m_fromBox = box;
}

void clsSmartDate::setThruTextBox(QLineEdit *box)
{
    m_thruBox = box;
}

qint16 clsSmartDate::DaysInMonth() const
{
    return qint16(m_reference.date().daysInMonth());
}

QDateTime clsSmartDate::FirstWeekDay() const
{
    return mondayOf(m_reference);
}

QDateTime clsSmartDate::LastWeekDay() const
{
    return addDays(FirstWeekDay(), 5);
}

QDateTime clsSmartDate::Tomorrow() const
{
    return addDays(m_reference, 1);
}

void clsSmartDate::CreateDateRange(const QVariant &rangeName)
{
    QString name;
    if (rangeName.isValid())
        name = rangeName.toString();
    else if (m_rangeCombo && m_rangeCombo->currentIndex() >= 0)
        name = m_rangeCombo->currentText();

    const QDateTime now = Clock::now();
    const auto endOfDay = [](const QDateTime &date) {
        return QVariant(Vb::format(date, u"mm/dd/yyyy 23:59:59"_s));
    };
    // The ranges that look back or ahead move the reference date first and
    // renew it afterwards.
    const auto movedRange = [&](QStringView interval, int count, auto compute) {
        m_reference = Vb::dateAdd(interval, count, m_reference);
        compute();
        m_reference = now;
    };

    if (name == QLatin1String("Today")) {
        m_from = m_reference;
        m_thru = m_reference;
    } else if (name == QLatin1String("Tomorrow")) {
        m_from = Tomorrow();
        m_thru = Tomorrow();
    } else if (name == QLatin1String("Rest of the Week")) {
        // To the Saturday of the week that tomorrow belongs to: on a
        // Saturday that is the coming week, never a range that ends first.
        m_from = Tomorrow();
        m_thru = addDays(mondayOf(Tomorrow()), 5);
    } else if (name == QLatin1String("Next Week")) {
        movedRange(u"ww", 1, [&] {
            m_from = FirstWeekDay();
            m_thru = LastWeekDay();
        });
    } else if (name == QLatin1String("All")) {
        m_from = QDateTime(QDate(1901, 1, 1), QTime(0, 0));
        m_thru = now;
    } else if (name == QLatin1String("Yesterday")) {
        m_from = addDays(now, -1);
        m_thru = endOfDay(addDays(now, -1));
    } else if (name == QLatin1String("This Week")) {
        const QDateTime monday = FirstWeekDay();
        m_from = monday;
        m_thru = now < monday ? monday : now;
    } else if (name == QLatin1String("Last Week")) {
        movedRange(u"ww", -1, [&] {
            m_from = FirstWeekDay();
            m_thru = endOfDay(LastWeekDay());
        });
    } else if (name == QLatin1String("This Month")) {
        m_from = firstOfMonth(m_reference);
        m_thru = now;
    } else if (name == QLatin1String("Last Month")) {
        movedRange(u"m", -1, [&] {
            const QDateTime first = firstOfMonth(m_reference);
            m_from = first;
            m_thru = endOfDay(addDays(first, DaysInMonth() - 1));
        });
    } else if (name == QLatin1String("This Year")) {
        m_from = QDateTime(QDate(m_reference.date().year(), 1, 1), QTime(0, 0));
        m_thru = now;
    } else if (name == QLatin1String("Last Year")) {
        movedRange(u"yyyy", -1, [&] {
            const int year = m_reference.date().year();
            m_from = QDateTime(QDate(year, 1, 1), QTime(0, 0));
            m_thru = endOfDay(QDateTime(QDate(year, 12, 31), QTime(0, 0)));
        });
    }

    m_from = Vb::format(m_from, u"mm/dd/yyyy 00:00:01"_s);
    if (m_fromBox)
        m_fromBox->setText(longDate(m_from));
    if (m_thruBox)
        m_thruBox->setText(longDate(m_thru));
}

void clsSmartDate::DisplayRange(QLineEdit *fromBox, QLineEdit *thruBox, const QVariant &rangeName)
{
    CreateDateRange(rangeName);
    if (fromBox)
        fromBox->setText(longDate(m_from));
    if (thruBox)
        thruBox->setText(longDate(m_thru));
}

bool clsSmartDate::ValidateRange(const RangeEnd &from, const RangeEnd &thru)
{
    const auto firstTen
        = [](const RangeEnd &end) { return (end.box ? end.box->text() : end.text).left(10); };
    if (from.given)
        m_from = firstTen(from);
    if (thru.given)
        m_thru = firstTen(thru);
    const auto fromDate = rangeDate(m_from);
    const auto thruDate = rangeDate(m_thru);
    if (fromDate && thruDate && *thruDate >= *fromDate)
        return true;

    FieldSupport::errorBeep();
    QPointer<QLineEdit> fromBox = from.box;
    QPointer<QLineEdit> thruBox = thru.box;
    MsgBox(u"Please enter a valid date range."_s, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
    if (fromBox)
        fromBox->setText(SmartDateEngine::emptyText());
    if (thruBox)
        thruBox->setText(SmartDateEngine::emptyText());
    return false;
}

QVariant clsSmartDate::From()
{
    if (m_fromBox)
        m_from = dateOfBox(*m_fromBox);
    return m_from;
}

QVariant clsSmartDate::Thru()
{
    if (m_thruBox)
        m_thru = dateOfBox(*m_thruBox);
    return Vb::format(m_thru, u"mm/dd/yyyy 23:59:59"_s);
}

QLineEdit *clsSmartDate::TextBox() const
{
    return m_box;
}
