// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class RecordListPicker;

// One stored record as a list of earlier records shows it: its key
// (whatever bookmark the source keeps: a visit record's row, a diagnosis set,
// a policy) and its caption in the list; where it stands in the list's order
// besides its key (a visit record's Created), from which the next page is
// read; and who entered it, for a list that shows that.
struct RecordListEntry
{
    Db::Bookmark key;
    QString caption;
    QVariant order;
    QString author;
};
// Its values move as bytes: a list of thirty thousand grows without moving
// them one by one.
Q_DECLARE_TYPEINFO(RecordListEntry, Q_RELOCATABLE_TYPE);

// Where a record-list picker's entries come from: the stored records of one
// kind, and what can be done to them. The source knows its records; the
// picker knows the list, the step buttons, the selection and the question
// asked before leaving an edited record.
class RecordListSource
{
public:
    RecordListSource() = default;
    virtual ~RecordListSource();
    RecordListSource(const RecordListSource &) = delete;
    RecordListSource &operator=(const RecordListSource &) = delete;

    // The caption of the entry that stands for a record not yet stored,
    // listed first; none when empty.
    virtual QString newRecordCaption() const = 0;
    // Up to `limit` stored records in the order listed, those after `after`
    // (an entry this source gave), or from the first when it is nullptr: the
    // list reads a page at a time, as it is scrolled to. Reading from the
    // first starts the list afresh. Nothing when they could not be read at
    // all (the source has told the user why): the picker keeps the entries
    // it lists.
    virtual std::optional<QList<RecordListEntry>> readEntries(
        const RecordListEntry *after, int limit)
        = 0;
    // The caption of a stored entry this source gave, made when the list
    // shows it: by default the caption it was read with.
    virtual QString entryCaption(const RecordListEntry &entry) const { return entry.caption; }
    // The length of entryCaption(entry), which the list's width asks of
    // every entry listed: a source whose captions cost more to make than to
    // measure works it out without the text.
    virtual qsizetype entryCaptionSize(const RecordListEntry &entry) const
    {
        return entryCaption(entry).size();
    }
    // Deletes the stored record `key`. Throws SpinologError.
    virtual void deleteEntry(const Db::Bookmark &key) = 0;
    // The next new record starts as a copy of the stored record `key`.
    virtual void cloneEntry(const Db::Bookmark &key) = 0;
    // The record `key` was written and stays shown without being read
    // again: a source that remembers the record it last read takes this one.
    virtual void entryWritten(const Db::Bookmark &key) { Q_UNUSED(key) }
    // The version of the stored record `key` as stored now, which a save
    // compares with the version the source read (it tells the picker,
    // RecordListPicker::rememberShownVersion); invalid for the new record.
    // A source that keeps no versions answers nothing, and is not compared.
    virtual QVariant storedVersion(const Db::Bookmark &key)
    {
        Q_UNUSED(key)
        return QVariant();
    }

protected:
    // The picker that lists this source's entries; nullptr while none does.
    RecordListPicker *picker() const { return m_picker; }

private:
    friend class RecordListPicker;
    RecordListPicker *m_picker = nullptr; // not owned; it forgets this source when either ends
};
