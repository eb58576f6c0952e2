// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

class UnboundRowBuffer;

// The owner of the rows an unbound grid or combo shows. The grid keeps no
// rows of its own: it asks the owner for them by bookmark and reports every
// committed edit. A bookmark is any value the owner chooses (a row position,
// an index into its table); the grid hands it back unchanged. A row being
// added has none (Null).
//
// The members may raise SpinologError; the grid then treats the request as
// failed (a read stops, an edit stays pending) and reports the error through
// its UnboundError signal.
class UnboundRowSource
{
public:
    virtual ~UnboundRowSource();

    // Fills the buffer from just after the row whose bookmark is startLocation
    // (with readPriorRows: just before it, nearest first); a Null start means
    // from the first row (with readPriorRows: from the last). Each buffer row
    // gets a value per column and its bookmark; the owner stops at the
    // buffer's capacity or at the end of its data and sets the row count to
    // the rows filled.
    virtual void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
        = 0;
    // Buffer row 0 holds the edited row of bookmark writeLocation; a column
    // reading Null stays unchanged.
    virtual void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation);
    // Buffer row 0 holds a newly typed row (untyped columns read Null). The
    // owner stores it and sets newRowBookmark; leaving it Null refuses the row.
    virtual void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark);
    // The row is removed.
    virtual void UnboundDeleteRow(QVariant &bookmark);
    // Before the current row's edit is committed; cancel = true keeps the row
    // in editing and nothing is written.
    virtual void BeforeUpdate(bool &cancel);
};
