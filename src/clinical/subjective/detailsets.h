// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Detail sets: small groups of adjective ids stored with a complaint's
// finding, each headed by the marker id "P*100" ("P*100~a~b"). A finding
// keeps its sets one after the other, joined with "~"
// ("P*100~a~b~~P*100~c" once written back).
namespace DetailSets {

inline constexpr QLatin1StringView Marker { "P*100" };

// The sets of a finding's list, each as "P*100" and its members' text
// (keeping the "~" that joined it to the next set): "P*100~a~b~P*100~c"
// gives "P*100~a~b~" and "P*100~c". A blank list has no sets.
QStringList split(const QString &list);

// Where an adjective goes in the palette, whose rows (heading included)
// hold the ids given, in ascending order below the heading.
struct PaletteChange
{
    enum Kind { Remove, Insert } kind = Insert;
    int row = 0; // the row removed, or the row the new one is inserted before (count: at the end)
};
PaletteChange paletteChange(const QStringList &rowIds, const QString &id);

} // namespace DetailSets
