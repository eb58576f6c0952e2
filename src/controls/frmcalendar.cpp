// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmcalendar.h"

#include "fieldsupport.h"

#include "core/coresession.h"
#include "platform/widgets/modaldialog.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

// Lets the user pick one day in a QCalendarWidget. pick() passes the question to the core
// session's pickDate hook if one is set; otherwise it builds a new dialog, sets the default date
// and the latest date, runs it and reads the answer. A click or Enter ends in choose(), which
// records the choice and accepts, so a dialog closed without it gives no date.
frmCalendar::frmCalendar(QWidget *parent)
    : QDialog(parent,
        Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_year(new QCalendarWidget(this))
{
    setObjectName(u"frmCalendar"_s);
    setWindowTitle(QString());
    setModal(true);
    m_year->setObjectName(u"cYear"_s);
    m_year->setAccessibleName(tr("Calendar"));
    m_year->setMinimumDate(QDate(1753, 1, 1));
    m_year->setMaximumDate(QDate(9999, 12, 31));
    m_year->setGridVisible(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_year);
    setFixedSize(FieldSupport::twipsToPixels(8205, this), FieldSupport::twipsToPixels(8760, this));

    connect(m_year, &QCalendarWidget::clicked, this, &frmCalendar::choose);
    connect(m_year, &QCalendarWidget::activated, this, &frmCalendar::choose);
    m_year->setFocus();
}

std::optional<QDate> frmCalendar::pick(
    QWidget *parent, const QDateTime &defaultDate, const QDate &maxDate)
{
    if (const CoreSession::Hooks *hooks = coreHooks(); hooks && hooks->pickDate)
        return hooks->pickDate(parent, defaultDate, maxDate);
    ModalDialog<frmCalendar> dialog(parent);
    // The default goes in before the limit: the calendar then pulls a later default back to
    // maxDate, whereas in the other order setDefaultDate would refuse it.
    dialog->setDefaultDate(defaultDate);
    dialog->setMaxDate(maxDate);
    // Gone is tested first so that the dialog is not read in that case.
    if (dialog.exec() == ModalResult::Gone || !dialog->Selected())
        return std::nullopt;
    return dialog->SelectedDate();
}

frmCalendar::Picker frmCalendar::setPicker(Picker picker)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "frmCalendar::setPicker", "the calendar's answer is the core session's");
    // The old picker comes back so that the caller can restore it later.
    return core ? std::exchange(core->hooks.pickDate, std::move(picker)) : Picker();
}

void frmCalendar::setDefaultDate(const QDateTime &date)
{
    setDefaultDate(date.date());
}

void frmCalendar::setDefaultDate(const QDate &date)
{
    // A refused date leaves the calendar's own selection as it was.
    if (date.isValid() && date >= m_year->minimumDate() && date <= m_year->maximumDate())
        m_year->setSelectedDate(date);
}

void frmCalendar::setMaxDate(const QDate &date)
{
    // An invalid date means no limit of its own: the maximum set earlier stays.
    if (date.isValid())
        m_year->setMaximumDate(date);
}

QDate frmCalendar::SelectedDate() const
{
    return m_year->selectedDate();
}

void frmCalendar::choose()
{
    m_selected = true;
    accept();
}

bool frmCalendar::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        raise();
    return QDialog::event(event);
}
