// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/editedrecord.h"
#include "patient/recordlistsource.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QComboBox;
class RecordListModel;

// The record picker of a window that keeps several stored records of one
// kind (dated visit records, diagnosis sets, policies, reports): a combo box
// listing an optional new-record entry followed by the source's records, and
// two step buttons (towards the top of the list and towards its end).
//
// The window's record (EditedRecord) is the entry shown. Leaving it while it
// is modified asks first: by default "Would you like to save your changes to
// <caption>?" with Yes, No and Cancel, the caption being the title of the
// window that holds the record. Yes saves the record (and stays when the
// save fails), No drops the edits, Cancel keeps the record shown and the list
// on it, and so does a box closed unanswered (EditedRecord::leave). A window
// that asks differently gives its own question; every way of leaving the
// entry (the list, the step buttons, a new record) asks it.
//
// The picker shows nothing itself: entryPicked() tells the window to show
// the entry shownKey() names (an invalid key: the new record).
//
// The list reads its entries a page at a time (RecordListModel): the first
// page when it is read, more as its drop-down is scrolled, as the entry
// shown nears the end of what is listed, and all at once for the End key.
class RecordListPicker : public QObject
{
    Q_OBJECT

public:
    // The widgets are the window's; any of them may be missing.
    RecordListPicker(QComboBox *list, QAbstractButton *previous, QAbstractButton *next,
        QObject *parent = nullptr);
    ~RecordListPicker() override;

    // Where the entries come from (not owned).
    void setSource(RecordListSource *source);
    RecordListSource *source() const { return m_source; }
    // The record the entry shown is (not owned); nullptr: nothing is asked.
    // Its save compares the entry's stored version, where the source keeps
    // versions, with the one shown (see EditedRecord::setStoredVersion).
    void setRecord(EditedRecord *record);
    // From the source as it reads the entry shown: the version it read.
    void rememberShownVersion(const QVariant &version);
    // The question put before a modified record is left (MsgBoxAnswer values).
    void setQuestion(EditedRecord::Question question) { m_question = std::move(question); }

    // Reads the entries and selects the first one without showing it (the
    // window's Display follows).
    void open();
    // Reads the entries again and selects none. False when they could not
    // be read: the list stays as it was.
    bool reload();

    // Every entry listed so far, the new-record entry included.
    int count() const;
    // The entries listed, for the window's list box.
    RecordListModel *model() const { return m_model; }
    // The entry shown; -1 when none is.
    int shownIndex() const { return m_shown; }
    // The key of the entry shown; invalid for the new record and for none.
    Db::Bookmark shownKey() const;
    // Whether the entry shown is a stored record.
    bool showsStored() const { return shownKey().isValid(); }

    // One entry up the list (towards the new record) or down (towards the
    // oldest), as the step buttons do.
    void previous();
    void next();
    // Shows the new-record entry, asking first about a modified record (also
    // when the new record is the one shown: it starts afresh). False when
    // the record stayed.
    bool newRecord();
    // Shows the new-record entry as a copy of the stored record shown; the
    // copy is a modified record, to be stored. Asks first, as newRecord().
    bool cloneRecord();
    // Deletes the stored record shown, without a question (the window asks
    // its own), and shows the entry at its place, or the one above when it
    // was the last. Its edits go with it. Throws SpinologError; false when a
    // stored record was not shown.
    bool deleteRecord();
    // The record shown was written as `key` (a new record's new row): the
    // entries are read again and the written one stays shown, so that the
    // next save rewrites it. Called by the window's write step.
    void recordWritten(const Db::Bookmark &key);

Q_SIGNALS:
    // Another entry is to be shown (shownKey() names it), or the new record
    // afresh.
    void entryPicked();

private:
    friend class RecordListSource;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void listChanged(int index);
    // Leaves the entry shown for `index`, asking first about a modified one.
    bool moveTo(int index);
    // Whether the record shown may be left; asks when it is modified.
    bool mayLeave();
    int askToSave() const;
    // The entry of `key` now (the new record's for an invalid key), read on
    // to where it is listed; -1 when it is not.
    int indexOf(const Db::Bookmark &key);
    void showEntry(int index);
    // Selects the entry in the list without a signal and sets the buttons.
    void setShown(int index);
    // The list box as wide as the widest of the entries from `first` on
    // (and the first entry), never narrower than it was unless `first` is 0.
    void fitList(int first);

    QPointer<QComboBox> m_list;
    QPointer<QAbstractButton> m_previous;
    QPointer<QAbstractButton> m_next;
    RecordListSource *m_source = nullptr; // not owned; forgets this picker when either ends
    QPointer<EditedRecord> m_record;
    EditedRecord::Question m_question;
    RecordListModel *m_model; // owned by this picker
    int m_shown = -1;
};
