// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <optional>

class FlexGrid;

// The detail sets of the open complaint and the palette a set is built in.
// The list (cDetailSet) shows each set as a bold heading row with its
// members indented below, the whole set's text hidden on every row; the
// palette (cDetailSetPalette) holds the set being built, the heading and the
// members in id order, each row's own id hidden. Each operation traps its
// own failures under its name.
class DetailSetEditor
{
public:
    DetailSetEditor(FlexGrid *list, FlexGrid *palette, QString objectName);

    // Empties the list, or the palette, to its header.
    void InitDetailSetGrid();
    void InitDetailSetPaletteGrid();
    // Lists the sets of a finding's stored list.
    void DisplayDetailSets(const QString &list);
    // The sets of the list as a finding stores them: their texts joined
    // with "~", " " when there are none.
    QString storedSets() const;

    // The set holding the list's current row; none when no heading row is
    // at or above it.
    std::optional<QString> currentSet() const;
    // Removes the set holding the list's current row; false when there was none.
    bool DeleteDetailSet();

    // Empties the palette and loads a set into it for editing.
    void loadPalette(const QString &set);
    QString paletteSet() const { return m_PaletteSet; }
    // Adds the adjective to the palette in id order (the heading first, into
    // an empty palette), or takes it out when the palette has it.
    void AddAdjectiveToPalette(const QString &id, const QString &description);
    // Appends the palette's set to the list and empties the palette; false
    // when the palette held nothing. Raises SpinologError.
    bool commitPalette();

private:
    void AddDetailSetToMasterGrid(const QString &set);
    void AddDetailSetToPaletteGrid(const QString &set);
    void addSetRows(FlexGrid *grid, const QString &set, bool ownIds);
    int headingRowAbove(int row) const;

    FlexGrid *m_list; // not owned
    FlexGrid *m_palette; // not owned
    QString m_objectName; // the window's, for its error trap
    QString m_PaletteSet;
};
