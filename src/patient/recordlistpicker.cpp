// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistpicker.h"

#include "core/msgbox.h"
#include "patient/comboboxwidth.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

RecordListPicker::RecordListPicker(
    QComboBox *list, QAbstractButton *previous, QAbstractButton *next, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_previous(previous)
    , m_next(next)
{
    if (list)
        connect(list, &QComboBox::currentIndexChanged, this, &RecordListPicker::listChanged);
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
    setShown(m_entries.isEmpty() ? -1 : 0);
}

bool RecordListPicker::reload()
{
    if (!m_source)
        return false;
    const std::optional<QList<RecordListEntry>> stored = m_source->readEntries();
    if (!stored)
        return false;
    const QString newCaption = m_source->newRecordCaption();
    m_hasNewEntry = !newCaption.isEmpty();
    m_entries.clear();
    if (m_hasNewEntry)
        m_entries.append({ Db::Bookmark(), newCaption });
    m_entries += *stored;
    fillList();
    setShown(-1);
    return true;
}

void RecordListPicker::fillList()
{
    if (!m_list)
        return;
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QStringList captions;
    captions.reserve(m_entries.size());
    for (const RecordListEntry &entry : std::as_const(m_entries))
        captions.append(entry.caption);
    fillComboToLongest(*m_list, captions);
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
    return m_shown >= 0 && m_shown < m_entries.size() ? m_entries.at(m_shown).key : Db::Bookmark();
}

int RecordListPicker::indexOf(const Db::Bookmark &key) const
{
    if (!key.isValid())
        return m_hasNewEntry ? 0 : -1;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).key == key)
            return int(i);
    }
    return -1;
}

void RecordListPicker::setShown(int index)
{
    m_shown = index;
    if (m_list) {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentIndex(index);
    }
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
    const Db::Bookmark target = m_entries.at(index).key;
    if (!mayLeave()) {
        // The list goes back to the entry shown.
        setShown(m_shown);
        return false;
    }
    // A save may have read the list again, with a new record added to it.
    const int now = indexOf(target);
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
    if (!m_hasNewEntry)
        return false;
    return moveTo(0);
}

bool RecordListPicker::cloneRecord()
{
    if (!m_source || !m_hasNewEntry || !showsStored())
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
        m_entries.removeAt(deleted);
        fillList();
    }
    if (m_entries.isEmpty())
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
