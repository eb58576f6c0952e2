// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistpicker.h"

#include "core/msgbox.h"
#include "patient/comboboxwidth.h"
#include "patient/recordlistmodel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// How near the end of what is listed the entry shown may come before the
// next page is read: enough for the steps the list box takes at a key.
constexpr int ReadAhead = RecordListModel::PageSize / 2;

} // namespace

RecordListPicker::RecordListPicker(
    QComboBox *list, QAbstractButton *previous, QAbstractButton *next, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_previous(previous)
    , m_next(next)
    , m_model(new RecordListModel({ QString() }, this))
{
    m_model->setPageReader([this](const RecordListEntry *after, int limit) {
        return m_source ? m_source->readEntries(after, limit)
                        : std::optional<QList<RecordListEntry>>();
    });
    m_model->setCaptioner([this](const RecordListEntry &entry) {
        return m_source ? m_source->entryCaption(entry) : entry.caption;
    });
    m_model->setCaptionSizer([this](const RecordListEntry &entry) {
        return m_source ? m_source->entryCaptionSize(entry) : entry.caption.size();
    });
    if (list) {
        list->setModel(m_model);
        list->installEventFilter(this);
        connect(list, &QComboBox::currentIndexChanged, this, &RecordListPicker::listChanged);
        // Entries read as the drop-down is scrolled widen the box as needed.
        connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first) { fitList(first); });
    }
    if (previous)
        connect(previous, &QAbstractButton::clicked, this, &RecordListPicker::previous);
    if (next)
        connect(next, &QAbstractButton::clicked, this, &RecordListPicker::next);
}

RecordListPicker::~RecordListPicker()
{
    setSource(nullptr);
}

void RecordListPicker::setSource(RecordListSource *source)
{
    if (m_source)
        m_source->m_picker = nullptr;
    m_source = source;
    if (!source)
        return;
    if (source->m_picker)
        source->m_picker->m_source = nullptr;
    source->m_picker = this;
}

void RecordListPicker::open()
{
    reload();
    setShown(count() == 0 ? -1 : 0);
}

bool RecordListPicker::reload()
{
    if (!m_source)
        return false;
    m_model->setNewEntryCaption(m_source->newRecordCaption());
    {
        // The list box follows the entries read, selecting none.
        const QSignalBlocker quiet(m_list);
        if (!m_model->reload())
            return false;
    }
    fitList(0);
    setShown(-1);
    return true;
}

void RecordListPicker::fitList(int first)
{
    if (!m_list)
        return;
    if (first == 0)
        m_list->setMinimumContentsLength(0);
    if (count() == 0)
        return;
    // The first caption and the longest of the new ones are all the width
    // asks for; a list read to its end keeps no captions of its own, and
    // only the longest one is made.
    QStringList captions { m_model->captionAt(0) };
    int longestRow = -1;
    qsizetype longestSize = 0;
    for (int row = std::max(first, 1); row < count(); ++row) {
        if (const qsizetype size = m_model->captionSizeAt(row); size > longestSize) {
            longestSize = size;
            longestRow = row;
        }
    }
    if (longestRow >= 0)
        captions.append(m_model->captionAt(longestRow));
    widenComboTo(*m_list, captions);
}

bool RecordListPicker::eventFilter(QObject *watched, QEvent *event)
{
    // The End key goes to the oldest record: every entry is read first.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_End) {
        const QSignalBlocker quiet(m_list);
        m_model->fetchAll();
    }
    return QObject::eventFilter(watched, event);
}

int RecordListPicker::count() const
{
    return m_model->rowCount();
}

void RecordListPicker::setRecord(EditedRecord *record)
{
    m_record = record;
    if (record) {
        record->setStoredVersion(
            [this] { return m_source ? m_source->storedVersion(shownKey()) : QVariant(); });
    }
}

void RecordListPicker::rememberShownVersion(const QVariant &version)
{
    if (m_record)
        m_record->rememberStoredVersion(version);
}

Db::Bookmark RecordListPicker::shownKey() const
{
    return m_shown >= 0 && m_shown < count() ? m_model->rowAt(m_shown).key : Db::Bookmark();
}

int RecordListPicker::indexOf(const Db::Bookmark &key)
{
    const QSignalBlocker quiet(m_list);
    return m_model->rowOf(key);
}

void RecordListPicker::setShown(int index)
{
    m_shown = index;
    const QSignalBlocker quiet(m_list);
    // The entries after the one shown are there for the next steps.
    if (index >= 0)
        m_model->fetchTo(index + ReadAhead);
    if (m_list)
        m_list->setCurrentIndex(index);
    if (m_previous)
        m_previous->setEnabled(index > 0);
    if (m_next)
        m_next->setEnabled(index < count() - 1);
}

void RecordListPicker::showEntry(int index)
{
    setShown(index);
    Q_EMIT entryPicked();
}

void RecordListPicker::listChanged(int index)
{
    if (index < 0 || index == m_shown)
        return;
    moveTo(index);
}

bool RecordListPicker::moveTo(int index)
{
    if (index < 0 || index >= count()) {
        setShown(m_shown);
        return false;
    }
    const Db::Bookmark target = m_model->rowAt(index).key;
    if (!mayLeave()) {
        // The list goes back to the entry shown.
        setShown(m_shown);
        return false;
    }
    // A save may have read the list again, with a new record added to it;
    // a list left as it was has the entry where it was picked.
    const int now
        = index < count() && m_model->rowAt(index).key == target ? index : indexOf(target);
    showEntry(now >= 0 ? now : qMin(index, count() - 1));
    return true;
}

bool RecordListPicker::mayLeave()
{
    if (!m_record || m_shown < 0)
        return true;
    // The one leave question: Cancel, a box closed unanswered and a failed
    // save all keep the record shown.
    if (m_question)
        return m_record->mayLeave(m_question);
    return m_record->mayLeave(EditedRecord::Question([this] { return askToSave(); }));
}

int RecordListPicker::askToSave() const
{
    // The record's tracker belongs to the window that holds it (the frame
    // sets it), whose caption names what would be saved.
    const QWidget *window = m_record->dirty().Parent();
    return MsgBox(u"Would you like to save your changes to "_s
            + (window ? window->windowTitle() : QString()) + u'?',
        MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
}

void RecordListPicker::previous()
{
    if (m_shown > 0)
        moveTo(m_shown - 1);
    else
        setShown(m_shown);
}

void RecordListPicker::next()
{
    if (m_shown < count() - 1)
        moveTo(m_shown + 1);
    else
        setShown(m_shown);
}

bool RecordListPicker::newRecord()
{
    if (!m_model->hasNewEntry())
        return false;
    return moveTo(0);
}

bool RecordListPicker::cloneRecord()
{
    if (!m_source || !m_model->hasNewEntry() || !showsStored())
        return false;
    if (!mayLeave()) {
        setShown(m_shown);
        return false;
    }
    // After a save the record shown is still the one copied.
    m_source->cloneEntry(shownKey());
    showEntry(0);
    if (m_record)
        m_record->markModified();
    return true;
}

bool RecordListPicker::deleteRecord()
{
    if (!m_source || !showsStored())
        return false;
    const int deleted = m_shown;
    m_source->deleteEntry(shownKey());
    if (m_record)
        m_record->setModified(false);
    if (!reload()) {
        // Unread, the list still drops the deleted record.
        const QSignalBlocker quiet(m_list);
        m_model->removeRowAt(deleted);
    }
    {
        const QSignalBlocker quiet(m_list);
        m_model->fetchTo(deleted);
    }
    if (count() == 0)
        showEntry(-1);
    else
        showEntry(deleted < count() ? deleted : deleted - 1);
    return true;
}

void RecordListPicker::recordWritten(const Db::Bookmark &key)
{
    reload();
    setShown(indexOf(key));
    if (m_source)
        m_source->entryWritten(key);
}
