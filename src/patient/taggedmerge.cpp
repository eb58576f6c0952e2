// SPDX-License-Identifier: GPL-2.0-or-later
#include "taggedmerge.h"

#include "controls/editedrecord.h"

#include "patient/taggeddata.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

void TaggedMerge::remember(const QString &stored, const QString &asShown)
{
    m_stored = stored;
    m_asShown = asShown;
    m_mine.clear();
    m_taken.clear();
}

QString TaggedMerge::merge(const QString &mine, const QString &storedNow)
{
    const TaggedData stored = TaggedData::parse(m_stored);
    const TaggedData asShown = TaggedData::parse(m_asShown);
    const TaggedData now = TaggedData::parse(storedNow);
    TaggedData merged = TaggedData::parse(mine);

    QStringList tags = merged.tags();
    for (const TaggedData *other : { &now, &stored, &asShown }) {
        for (const QString &tag : other->tags()) {
            if (!tags.contains(tag))
                tags.append(tag);
        }
    }
    QStringList taken;
    QStringList overlapping;
    for (const QString &tag : std::as_const(tags)) {
        const QString nowValue = now.value(tag);
        // Nobody else changed it: the window's value goes in.
        if (nowValue == stored.value(tag) || nowValue == asShown.value(tag))
            continue;
        const QString mineValue = merged.value(tag);
        if (mineValue == asShown.value(tag)) {
            // Changed elsewhere only: that workstation's value stays.
            merged.setValue(tag, nowValue);
            taken.append(tag);
            EditedRecord::noteKeptStored();
        } else if (mineValue != nowValue) {
            overlapping.append(tag);
        }
    }
    if (!overlapping.isEmpty()) {
        throw SpinologError(ErrorNumber::ChangedByOther,
            u"Changed on another workstation since shown: items "_s + overlapping.join(u", "_s),
            u"TaggedMerge"_s);
    }
    m_mine = mine;
    m_taken = taken;
    return taken.isEmpty() ? mine : merged.toString();
}

void TaggedMerge::savedAsWritten()
{
    // What the window showed is stored, except where another workstation's
    // value went in: the window still shows its own there, so the next save
    // takes that workstation's value again unless the user changes it, which
    // is a change over one the user has not seen.
    m_stored = m_mine;
    m_asShown = m_mine;
    m_taken.clear();
}
