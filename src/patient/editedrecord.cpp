// SPDX-License-Identifier: GPL-2.0-or-later
#include "editedrecord.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <utility>

// The loading guard: the tracker ignores edits while the record is shown,
// and is left as it was found, whatever the step throws.
class EditedRecord::ShowingScope
{
public:
    // The earlier ignore state is read before it is overwritten, so scopes can nest: an inner one
    // puts back true, and only the outermost restores the state from before.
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
    // markShownModified() only sets a flag, because the setDirty(false) above would wipe a mark
    // made during the show step. The flag is applied here and cleared in the same move.
    if (std::exchange(m_shownModified, false))
        m_dirty.setDirty(true);
}

void EditedRecord::markShownModified()
{
    Q_ASSERT_X(isShowing(), "EditedRecord::markShownModified", "called outside a show step");
    m_shownModified = true;
}

// Unlike show(), this leaves the modified state as it stood before the fill.
void EditedRecord::fillQuietly(const std::function<void()> &fill)
{
    const ShowingScope showing(*this);
    fill();
}

// Returns true without emitting saved() when nothing is modified, and false when the save step
// refuses or a SpinologError is thrown. Other exceptions pass through to the caller.
bool EditedRecord::save()
{
    try {
        if (m_steps.commitPendingEdits)
            m_steps.commitPendingEdits();
        // Checked only after the pending edits are committed, since committing may be what makes
        // the record modified.
        if (!isModified())
            return true;
        if (m_steps.save) {
            // The record reports its own failures.
            if (!m_steps.save())
                return false;
        } else if (m_steps.write) {
            DataSession *session = DataSession::current();
            if (session && session->gWorkspace) {
                // A throw from write() skips commit() and goes to the handler below.
                Db::TransactionGuard transaction(*session->gWorkspace);
                m_steps.write();
                transaction.commit();
            } else {
                m_steps.write();
            }
        }
    } catch (const SpinologError &error) {
        if (m_report)
            m_report(error);
        // The save failed: the edits stay.
        m_dirty.setDirty(true);
        return false;
    }
    m_dirty.setDirty(false);
    Q_EMIT saved();
    return true;
}

// An installed question replaces the tracker's own, and defaultPrompt is then not used.
int EditedRecord::askToSave(const QString &defaultPrompt)
{
    if (m_question)
        return m_question();
    return m_dirty.QuerySaveChanges(defaultPrompt);
}
