// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/clsstregion.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QListWidget;

// The body regions of one sensory test, in the order they were added and
// keyed by name (letter case ignored). Its text is the region texts joined
// by "|". It can mirror itself into a list (one line per finding text,
// "<finding>:  <region>, <region>") and into the test editor's region marks,
// and translates itself into the summary's sentences.
class clsSTFindings
{
public:
    // The list that mirrors the findings; may stay unset.
    void setResultLB(QListWidget *list);
    // The test editor's region marking (name, marked); may stay unset.
    using RegionMarker = std::function<void(const QString &region, bool marked)>;
    void setONControl(RegionMarker marker) { m_marker = std::move(marker); }

    // nullptr when no region has the name.
    const clsSTRegion *Find(const QString &name) const;
    // Adds the region, or gives the one of that name the new finding.
    // nullptr when it failed ("Unable to add region.").
    const clsSTRegion *Add(const QString &name, int finding, const QString &note);
    // Adds the region unless one of its name is there (that one stays).
    const clsSTRegion *AddClass(const clsSTRegion &region);
    // "Selected region not found." when there is none; false then.
    bool Remove(const QString &name);
    void Clear() { m_regions.clear(); }
    int count() const { return int(m_regions.size()); }
    const QList<clsSTRegion> &regions() const { return m_regions; }

    // The failures of these operations are reported to the user ("Unable
    // to generate data string.", ...) and end the operation; what it changed
    // stays.
    QString Data() const;
    // Adds the regions of a collection text; regions already there stay.
    // A region whose text fails is reported and still added with what was
    // read.
    void setData(const QString &text);

    // Writes the finding lines from index `first` on, merging regions whose
    // finding text begins an earlier line of this call; returns the index of
    // the last line written (first - 1 when none).
    int TranslateFindings(QStringList &lines, int first) const;

    void ShowFinding(const clsSTRegion &region);
    void HideFinding(const clsSTRegion &region);

private:
    int indexOf(const QString &name) const;
    // The mirrored line that lists the region, and the region's place among
    // the line's names (matched whole, letter case ignored).
    struct Listed
    {
        int row = -1;
        QString label; // the finding text and ":"
        QStringList names;
        qsizetype at = -1;
    };
    Listed listed(const QString &name) const;

    QList<clsSTRegion> m_regions;
    QPointer<QListWidget> m_resultLB;
    RegionMarker m_marker;
};
