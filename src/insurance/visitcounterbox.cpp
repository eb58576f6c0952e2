// SPDX-License-Identifier: GPL-2.0-or-later
#include "visitcounterbox.h"
#include "ui_visitcounterbox.h"

#include "controls/smarttimeengine.h"
#include "controls/wholenumberkeys.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/currency.h"
#include "platform/widgets/standardicons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"VisitCounterBox"_s;

// A count of visits: digits only, none above what the column holds.
class VisitCountValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Acceptable;
        bool ok = false;
        const int count = input.toInt(&ok);
        const bool digits
            = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); });
        return digits && ok && count <= 32767 ? Acceptable : Invalid;
    }
};

QString beginText(const QDateTime &begin)
{
    return begin.isValid() ? Vb::cStr(begin) : QString();
}

} // namespace

VisitCounterBox::VisitCounterBox(QWidget *parent, Db::Database *database)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VisitCounterBox>())
    , m_rows(database)
    , m_counter(u"counter"_s, this)
{
    ui->setupUi(this);
    m_counter.setWhat(u"The Pacewarden"_s);
    m_counter.setChangedElsewhereAdvice(
        u"pick its begin time in the list again to see the other workstation's version."_s);
    // Merged with another workstation's save, field by field (SaveCounter).
    m_counter.setMergesColumns();
    // Saved by the box's own button; the window's Save and the save before
    // a note leave it to the question.
    m_counter.setSavedByUpdate(false);
    m_counter.setSavedBeforeNote(false);
    m_counter.setCloseQuestion([this] {
        return m_counter.dirty().QuerySaveChanges(
            u"Would you like to save your changes to the Pacewarden?"_s);
    });
    m_counter.setSteps({
        .show = [this] { ReloadCounter(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return SaveCounter(); },
    });
    m_expiresOn.setTextBox(ui->cExpiresOn);
    m_editDate.setTextBox(ui->cEditDate);
    m_editTime.setTextBox(ui->cEditTime);
    m_chargeLimit.MapTextBox(ui->cChargeLimit, u"ShortCurrency"_s);
    // Digits only, up to the largest count a counter holds.
    ui->cVisitsAllowed->setValidator(new VisitCountValidator(ui->cVisitsAllowed));
    WholeNumberKeys::install(ui->cVisitsAllowed);
    // The box checks the begin time itself, in its own words and keeping
    // what was typed; the time editor's check on leaving would say it again.
    m_editTime.setValidatesOnLeaving(false);
    ui->cEditTime->installEventFilter(this);
    SetBeginsOnMode(0);

    // A pick only shows the counter picked; nothing of it has changed.
    connect(ui->cCounterId, &QComboBox::currentIndexChanged, this, &VisitCounterBox::counterPicked);
    for (QLineEdit *field : { ui->cExpiresOn, ui->cVisitsAllowed, ui->cChargeLimit })
        connect(field, &QLineEdit::textChanged, this, &VisitCounterBox::CounterChanged);
    connect(ui->cNoPacewarden, &QCheckBox::clicked, this, &VisitCounterBox::CounterChanged);
    connect(
        ui->cEditButton, &LatchingToolButton::latched, this, &VisitCounterBox::editButtonLatched);
    connect(ui->cAddCounter, &QPushButton::clicked, this, &VisitCounterBox::AddCounter);
    connect(ui->cSaveCounter, &QPushButton::clicked, this,
        [this] { m_counter.runOwnSave([this] { return SaveCounter(); }); });
    connect(ui->cDeleteCounter, &QPushButton::clicked, this, &VisitCounterBox::DeleteCounter);
    clear();
}

VisitCounterBox::~VisitCounterBox() = default;

void VisitCounterBox::clear()
{
    const QSignalBlocker list(ui->cCounterId);
    const QSignalBlocker expires(ui->cExpiresOn);
    const QSignalBlocker visits(ui->cVisitsAllowed);
    const QSignalBlocker charge(ui->cChargeLimit);
    ui->cCounterId->clear();
    ui->cCounterId->listWhenNeeded({});
    m_expiresOn.setValue(QVariant());
    m_chargeLimit.setValue(Currency());
    ui->cVisitsAllowed->setText(u"0"_s);
    ui->cNoPacewarden->setChecked(false);
    m_editDate.setValue(QVariant());
    m_editTime.setValue(QVariant());
    m_shownRow = 0;
    m_shownBegin = QDateTime();
    m_rows.forgetShown();
    ui->cSaveCounter->setEnabled(false);
    ui->cDeleteCounter->setEnabled(false);
    m_counter.setModified(false);
}

void VisitCounterBox::showPolicy(qint32 recordId, const QVariant &counterId, const QString &chart)
{
    SetBeginsOnMode(0);
    clear();
    m_counterId = counterId.isNull() ? QVariant() : QVariant(counterId.toDateTime());
    m_rows.setPolicy(chart, recordId);
    ErrorTrap::runProcedure(
        ObjectName, u"LoadCounter"_s, [this] { LoadCounter(); },
        u"Unable to read the Pacewarden of this policy."_s);
    setCounterFieldsEnabled(ui->cCounterId->count() > 0);
    ui->cSaveCounter->setEnabled(false);
}

void VisitCounterBox::setCounterFieldsEnabled(bool enabled)
{
    for (QWidget *field : std::initializer_list<QWidget *> {
             ui->cExpiresOn, ui->cVisitsAllowed, ui->cChargeLimit, ui->cNoPacewarden })
        field->setEnabled(enabled);
}

void VisitCounterBox::LoadCounter()
{
    if (m_counterId.isNull())
        return;
    const QDateTime key = m_counterId.toDateTime();
    QList<Entry> list = m_rows.entries();
    if (!VisitCounterRecord::listsCounter(list, key)) {
        // The policy names a counter without a row: it gets one at once.
        m_rows.ensureCounterRow(key);
        list = m_rows.entries();
    }
    listRows(list, list.isEmpty() ? 0 : list.first().id);
}

void VisitCounterBox::listRows(const QList<Entry> &list, qint32 select)
{
    // The counter shown (the first when `select` is not listed) is listed at
    // once; the others when the list is first opened, focused or scrolled.
    auto shown = std::ranges::find(list, select, &Entry::id);
    if (shown == list.cend())
        shown = list.cbegin();
    {
        const QSignalBlocker blocker(ui->cCounterId);
        ui->cCounterId->clear();
        if (shown != list.cend())
            ui->cCounterId->addItem(beginText(shown->enteredOn), shown->id);
    }
    ui->cCounterId->listWhenNeeded([this, list] {
        const QSignalBlocker blocker(ui->cCounterId);
        const QVariant current = ui->cCounterId->currentData();
        ui->cCounterId->clear();
        for (const Entry &row : list)
            ui->cCounterId->addItem(beginText(row.enteredOn), row.id);
        ui->cCounterId->setCurrentIndex(ui->cCounterId->findData(current));
    });
    ui->cDeleteCounter->setEnabled(!list.isEmpty());
    if (shown != list.cend())
        showRow(shown->id);
}

void VisitCounterBox::counterPicked()
{
    if (ui->cCounterId->currentData().toInt() == m_shownRow)
        return;
    if (!m_counter.mayLeave()) {
        // The list goes back to the counter shown, with its edits.
        const QSignalBlocker blocker(ui->cCounterId);
        ui->cCounterId->setCurrentIndex(ui->cCounterId->findData(m_shownRow));
        return;
    }
    ReloadCounter();
}

void VisitCounterBox::ReloadCounter()
{
    if (ui->cCounterId->currentIndex() < 0)
        return;
    if (!m_rows.exists(ui->cCounterId->currentData().toInt())) {
        LoadCounter();
        return;
    }
    showRow(ui->cCounterId->currentData().toInt());
}

void VisitCounterBox::showRow(qint32 id)
{
    const std::optional<VisitCounterRecord::Stored> stored = m_rows.show(id);
    if (!stored)
        return;
    const QSignalBlocker expires(ui->cExpiresOn);
    const QSignalBlocker visits(ui->cVisitsAllowed);
    const QSignalBlocker charge(ui->cChargeLimit);
    m_shownRow = id;
    m_shownBegin = stored->enteredOn;
    m_editDate.setValue(QDateTime(m_shownBegin.date(), QTime(0, 0)));
    m_editTime.setValue(m_shownBegin);
    m_expiresOn.setValue(stored->fields.expiresOn);
    m_chargeLimit.setValue(stored->fields.chargeLimit);
    ui->cVisitsAllowed->setText(stored->fields.visitsAllowed);
    ui->cNoPacewarden->setChecked(stored->fields.ignore);
    m_shownFields = shownFields();
    ui->cSaveCounter->setEnabled(false);
    m_counter.setModified(false);
}

VisitCounterRecord::Fields VisitCounterBox::shownFields() const
{
    return { m_expiresOn.Value(), m_chargeLimit.Value(), ui->cVisitsAllowed->text().trimmed(),
        ui->cNoPacewarden->isChecked() };
}

void VisitCounterBox::CounterChanged()
{
    ui->cSaveCounter->setEnabled(true);
    ui->cDeleteCounter->setEnabled(true);
    m_counter.markModified();
}

bool VisitCounterBox::SaveCounter()
{
    // The date as typed, or its message and nothing saved.
    if (!FieldRefusal::takeTypedEntry(this))
        return false;
    // Refused, the edits stay for the user to mend.
    if (!expiryFollowsBegin(m_expiresOn.Value(), m_shownBegin)) {
        ui->cExpiresOn->setFocus();
        return false;
    }
    ErrorTrap trap(ObjectName, u"SaveCounter"_s);
    trap.setMessage(u"Unable to save the Pacewarden."_s);
    std::optional<SpinologError> refused;
    const bool saved = trap.run(1, [&] {
        const Fields now = shownFields();
        try {
            m_rows.save(m_shownRow, m_shownFields, now);
        } catch (const SpinologError &error) {
            if (error.number() != ErrorNumber::ChangedByOther)
                throw;
            refused = error;
            return;
        }
        m_shownFields = now;
    });
    if (refused) {
        // Nothing was written; the edits stay and Save stays enabled.
        m_counter.reportSaveFailure(*refused);
        return false;
    }
    if (!saved || trap.failed())
        return false;
    ui->cSaveCounter->setEnabled(false);
    m_counter.setModified(false);
    return true;
}

void VisitCounterBox::AddCounter()
{
    // The new counter is shown in place of the one shown.
    if (!m_counter.mayLeave())
        return;
    // RecordCreated must equal the policy's CounterId: whole seconds.
    const QDateTime now = Clock::now();
    const QDateTime key(
        now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    ErrorTrap trap(ObjectName, u"AddCounter"_s);
    trap.setMessage(u"Unable to start a new Pacewarden."_s);
    bool policyGone = false;
    trap.run(1, [&] { policyGone = !m_rows.startPeriod(key); });
    if (policyGone) {
        MsgBox(u"The policy was deleted on another workstation: no new Pacewarden was started."_s,
            MsgBoxStyle::Exclamation);
        return;
    }
    if (trap.failed())
        return;
    m_counterId = key;
    Q_EMIT counterIdChanged(m_counterId);
    setCounterFieldsEnabled(true);
    trap.run(2, [this] { LoadCounter(); });
}

void VisitCounterBox::DeleteCounter()
{
    if (m_shownRow == 0)
        return;
    if (ShowMessage(10, ui->cCounterId->currentText()) != MsgBoxAnswer::Yes)
        return;
    const qint32 deleted = m_shownRow;
    // Only the counter row goes: the policy's CounterId is the office
    // program's too and stays. When it named the deleted counter, the
    // policy's current counter comes back empty under the same key.
    ErrorTrap trap(ObjectName, u"DeleteCounter"_s);
    trap.setMessage(u"Unable to delete the Pacewarden."_s);
    trap.run(1, [&] { m_rows.remove(deleted); });
    if (trap.failed())
        return;
    clear();
    if (m_counterId.isNull()) {
        // Any history left stays listed; there is no current counter.
        const QList<Entry> left = m_rows.entries();
        if (!left.isEmpty())
            listRows(left, left.first().id);
    } else {
        trap.run(2, [this] { LoadCounter(); });
    }
    setCounterFieldsEnabled(!m_counterId.isNull() && ui->cCounterId->count() > 0);
    ui->cSaveCounter->setEnabled(false);
    ui->cDeleteCounter->setEnabled(false);
}

void VisitCounterBox::SetBeginsOnMode(int mode)
{
    const bool editing = mode == 1;
    ui->cEditDate->setVisible(editing);
    ui->cEditTime->setVisible(editing);
    ui->cCounterId->setVisible(!editing);
    ui->cEditButton->setIcon(StandardIcons::icon(
        editing ? QStyle::SP_DialogApplyButton : QStyle::SP_FileDialogDetailedView));
    ui->cEditButton->setToolTip(editing ? u"Apply the begin time"_s : u"Edit the begin time"_s);
    if (editing)
        ui->cEditDate->setFocus();
}

bool VisitCounterBox::expiryFollowsBegin(const QVariant &expires, const QDateTime &begin)
{
    if (expires.isNull() || !begin.isValid() || expires.toDateTime().date() >= begin.date())
        return true;
    MsgBox(u"The expiry date is before the date the counter begins on (%1). "
           "Please enter a later expiry date or none."_s.arg(
               QLocale().toString(begin.date(), QLocale::ShortFormat)),
        MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly);
    return false;
}

QDateTime VisitCounterBox::composedBeginTime() const
{
    const QVariant date = m_editDate.Value();
    if (date.isNull())
        return QDateTime();
    const QVariant time = m_editTime.Value();
    return QDateTime(date.toDate(), time.isNull() ? QTime(0, 0) : time.toDateTime().time());
}

void VisitCounterBox::editButtonLatched()
{
    if (ui->cCounterId->currentText().isEmpty())
        return;
    if (!ui->cEditDate->isVisible() && ui->cCounterId->isVisible()) {
        SetBeginsOnMode(1);
        return;
    }
    SetBeginsOnMode(0);
    const QDateTime begin = composedBeginTime();
    if (!begin.isValid() || begin == m_shownBegin || m_shownRow == 0)
        return;
    const qint32 id = m_shownRow;
    ErrorTrap trap(ObjectName, u"cEditButton_Click"_s);
    trap.setMessage(u"Unable to save the begin time."_s);
    bool refused = false;
    trap.run(1, [&] {
        // The stored expiry, as the save checks it: a begin past it would
        // leave a counter no save could store.
        refused = !expiryFollowsBegin(m_rows.storedExpiry(id), begin);
        if (refused)
            return;
        m_rows.setBeginTime(id, begin);
    });
    // The begin time typed stays in its fields for the user to mend.
    if (refused)
        SetBeginsOnMode(1);
    else if (!trap.failed())
        listRows(m_rows.entries(), id);
}

bool VisitCounterBox::eventFilter(QObject *watched, QEvent *event)
{
    // Only leaving the box counts, not another window or a pop-up in front.
    const auto leaving = [event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    };
    if (watched == ui->cEditTime && event->type() == QEvent::FocusOut && leaving()
        && ui->cEditTime->isVisible() && !SmartTimeEngine::isAcceptable(ui->cEditTime->text())) {
        MsgBox(
            u"You have entered an invalid time."_s, MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly);
        ui->cEditTime->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
