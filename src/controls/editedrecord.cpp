// SPDX-License-Identifier: GPL-2.0-or-later
#include "editedrecord.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/fieldrefusal.h"

#include <QWidget>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The refusals a save of a record throws itself.
const QString RefusalSource = u"EditedRecord"_s;

const QString NotSavedText = u"Your changes were not saved and are still shown."_s;

// The record whose save runs now, for the merges inside it.
thread_local EditedRecord *t_saving = nullptr;

} // namespace

// The loading guard: the tracker ignores edits while the record is shown,
// and is left as it was found, whatever the step throws.
class EditedRecord::ShowingScope
{
public:
    explicit ShowingScope(EditedRecord &record)
        : m_record(record)
        , m_wasIgnoring(record.m_dirty.IgnoreDirty())
    {
        ++m_record.m_showing;
        m_record.m_dirty.setIgnoreDirty(true);
    }
    ~ShowingScope()
    {
        --m_record.m_showing;
        m_record.m_dirty.setIgnoreDirty(m_wasIgnoring);
    }
    ShowingScope(const ShowingScope &) = delete;
    ShowingScope &operator=(const ShowingScope &) = delete;

private:
    EditedRecord &m_record;
    bool m_wasIgnoring;
};

// The save of a record running now: the merges inside it tell it what they
// kept of another workstation's values. A save may run inside another's (a
// record saved by a command of the one being saved): each hears of its own.
class EditedRecord::SavingScope
{
public:
    explicit SavingScope(EditedRecord &record)
        : m_outer(std::exchange(t_saving, &record))
    {
        record.m_keptStored = false;
    }
    ~SavingScope() { t_saving = m_outer; }
    SavingScope(const SavingScope &) = delete;
    SavingScope &operator=(const SavingScope &) = delete;

private:
    EditedRecord *m_outer;
};

EditedRecord::EditedRecord(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
    m_dirty.setChangeHandler([this](bool modified) { Q_EMIT modifiedChanged(modified); });
}

EditedRecord::~EditedRecord() = default;

void EditedRecord::markModified()
{
    m_dirty.setDirty(true);
}

void EditedRecord::setAppliedBy(QObject *button, std::function<void()> apply)
{
    m_dirty.setApplyButton(button);
    setSteps({
        .show = {},
        .write = {},
        .commitPendingEdits = {},
        .save =
            [apply = std::move(apply)] {
                apply();
                return true;
            },
    });
}

void EditedRecord::show()
{
    m_shownModified = false;
    {
        const ShowingScope showing(*this);
        if (m_steps.show)
            m_steps.show();
    }
    // The first assignment of False also ends a new tracker's loading state.
    m_dirty.setDirty(false);
    if (std::exchange(m_shownModified, false))
        m_dirty.setDirty(true);
}

void EditedRecord::markShownModified()
{
    Q_ASSERT_X(isShowing(), "EditedRecord::markShownModified", "called outside a show step");
    m_shownModified = true;
}

void EditedRecord::fillQuietly(const std::function<void()> &fill)
{
    const ShowingScope showing(*this);
    fill();
}

QWidget *EditedRecord::editor() const
{
    if (m_editor)
        return m_editor;
    for (QObject *owner = parent(); owner; owner = owner->parent()) {
        if (owner->isWidgetType())
            return static_cast<QWidget *>(owner);
    }
    return nullptr;
}

bool EditedRecord::takeTypedEntry() const
{
    return FieldRefusal::takeTypedEntry(editor());
}

bool EditedRecord::save()
{
    // What the user sees is what is saved: a date typed and not yet taken
    // is taken now, and one that cannot be stops the save with the field's
    // message, the record as it was.
    if (!takeTypedEntry())
        return false;
    try {
        const SavingScope saving(*this);
        if (m_steps.commitPendingEdits)
            m_steps.commitPendingEdits();
        if (!isModified())
            return true;
        DataSession *session = DataSession::current();
        Db::Workspace *workspace = session ? session->gWorkspace.get() : nullptr;
        const bool optimistic = comparesStoredVersion();
        std::optional<Db::TransactionGuard> transaction;
        // A record that saves itself runs its own transaction; the check of
        // the stored version joins it from outside.
        if (workspace && (m_steps.write || optimistic)) {
            transaction.emplace(*workspace);
            // Two saves of one patient compare and write one after the other.
            if (!m_lockKey.isEmpty() && session->gPublicDB && session->gPublicDB->inTransaction())
                session->gPublicDB->lockKey(m_lockKey);
        }
        if (optimistic)
            checkStoredVersion();
        if (m_steps.save) {
            // The record reports its own failures.
            if (!m_steps.save())
                return false;
        } else if (m_steps.write) {
            m_steps.write();
        }
        if (optimistic)
            m_shownVersion = m_readVersion();
        if (transaction)
            transaction->commit();
    } catch (const SpinologError &error) {
        reportSaveFailure(error);
        // The save failed: the edits stay.
        m_dirty.setDirty(true);
        return false;
    }
    m_stale = false;
    m_dirty.setDirty(false);
    Q_EMIT saved();
    showStoredWhenKept();
    return true;
}

bool EditedRecord::runOwnSave(const std::function<bool()> &save)
{
    bool saved = false;
    {
        const SavingScope saving(*this);
        saved = save();
    }
    if (saved)
        showStoredWhenKept();
    return saved;
}

void EditedRecord::showStoredWhenKept()
{
    // What another workstation stored meanwhile went in beside the user's
    // values: the window shows the record as stored.
    const std::function<void()> &showStored = m_showStored ? m_showStored : m_steps.show;
    if (!std::exchange(m_keptStored, false) || !showStored)
        return;
    try {
        fillQuietly(showStored);
    } catch (const SpinologError &error) {
        // The save went in; only the showing failed.
        if (m_report)
            m_report(error);
    }
}

void EditedRecord::noteKeptStored()
{
    if (t_saving)
        t_saving->m_keptStored = true;
}

void EditedRecord::reportSaveFailure(const SpinologError &error)
{
    if (error.number() == ErrorNumber::ChangedByOther) {
        // Another workstation saved the record since it was shown: nothing
        // was written, and Undo shows that workstation's version.
        m_stale = true;
        MsgBox(changedElsewhereMessage(), MsgBoxStyle::Exclamation);
    } else if (error.number() == ErrorNumber::RecordDeleted) {
        // The error handler passes over a deleted row without a word; a save
        // refused for one is told, and Undo shows what is left. A refusal of
        // ours says what went; the data layer's names no record.
        m_stale = true;
        MsgBox(error.source() == RefusalSource ? error.description() : deletedElsewhereMessage(),
            MsgBoxStyle::Exclamation);
    } else if (m_report) {
        m_report(error);
    }
}

EditedRecord::ChangeCheck EditedRecord::changeCheck() const
{
    if (m_mergesColumns)
        return ChangeCheck::ColumnMerge;
    return m_readVersion ? ChangeCheck::StoredVersion : ChangeCheck::None;
}

bool EditedRecord::comparesStoredVersion() const
{
    return changeCheck() == ChangeCheck::StoredVersion && m_versionRemembered;
}

QVariant EditedRecord::storedVersionOf(const Db::RowVersion &version)
{
    return version.isNull() ? QVariant() : QVariant(version.values());
}

void EditedRecord::rememberStoredVersion(const QVariant &version)
{
    m_shownVersion = version;
    m_versionRemembered = true;
    m_stale = false;
}

QString EditedRecord::changedElsewhereMessage() const
{
    const QString advice = m_changedElsewhereAdvice.isEmpty()
        ? u"Undo shows the other workstation's version."_s
        : m_changedElsewhereAdvice;
    return changedElsewhereText(
        m_what, u"Your changes were not saved and are still shown; "_s + advice);
}

QString EditedRecord::deletedElsewhereMessage() const
{
    return (m_what.isEmpty() ? u"This record"_s : m_what)
        + u" was deleted on another workstation since you opened it. "_s + NotSavedText;
}

SpinologError EditedRecord::patientDeleted()
{
    return SpinologError(ErrorNumber::RecordDeleted,
        u"This patient was deleted on another workstation since you opened the window. "_s
            + NotSavedText,
        RefusalSource);
}

QString EditedRecord::changedElsewhereText(const QString &what, const QString &outcome)
{
    return (what.isEmpty() ? u"This record"_s : what)
        + u" was changed on another workstation since you opened it. "_s + outcome;
}

void EditedRecord::checkStoredVersion() const
{
    if (!comparesStoredVersion())
        return;
    const QVariant stored = m_readVersion();
    if (stored == m_shownVersion)
        return;
    if (!stored.isValid())
        throw SpinologError(ErrorNumber::RecordDeleted, deletedElsewhereMessage(), RefusalSource);
    throw SpinologError(ErrorNumber::ChangedByOther, changedElsewhereMessage(), RefusalSource);
}

void EditedRecord::refresh()
{
    m_stale = false;
    if (m_refresh)
        m_refresh();
    else
        show();
}

int EditedRecord::askToSave(const QString &defaultPrompt)
{
    if (m_question)
        return m_question();
    return m_dirty.QuerySaveChanges(defaultPrompt);
}

EditedRecord::LeaveResult EditedRecord::leave(const QString &defaultPrompt)
{
    return leave([this, &defaultPrompt] { return askToSave(defaultPrompt); });
}

EditedRecord::LeaveResult EditedRecord::leave(const Question &question)
{
    // A date typed and not yet taken is an edit the question is about; one
    // that cannot be keeps the user where it was typed.
    if (!takeTypedEntry())
        return Stay;
    if (!isModified())
        return NotModified;
    switch (question()) {
    case MsgBoxAnswer::Yes:
        // A Yes whose save fails keeps the user with the edits.
        return save() ? Saved : Stay;
    case MsgBoxAnswer::No:
        setModified(false);
        return Dropped;
    default:
        // Cancel, or the box closed without an answer: stay, lose nothing.
        return Stay;
    }
}

bool saveModifiedRecords(const QList<EditedRecord *> &records, const QString &defaultPrompt,
    const std::function<RecordTurn(const EditedRecord &)> &turn)
{
    bool saveTheRest = false;
    for (EditedRecord *record : records) {
        const RecordTurn recordTurn
            = saveTheRest ? RecordTurn::Saved : (turn ? turn(*record) : RecordTurn::Asked);
        switch (recordTurn) {
        case RecordTurn::Left:
            continue;
        case RecordTurn::Saved:
            if (!record->save())
                return false;
            continue;
        case RecordTurn::Asked:
            break;
        }
        switch (record->leave(defaultPrompt)) {
        case EditedRecord::Stay:
            return false;
        case EditedRecord::Saved:
            saveTheRest = record->savesFollowingWhenSaved();
            break;
        case EditedRecord::NotModified:
        case EditedRecord::Dropped:
            break;
        }
    }
    return true;
}
