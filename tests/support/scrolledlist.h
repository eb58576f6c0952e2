// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QAbstractItemView;

// A list that reads its rows as they are scrolled to, scrolled by the user
// to its end: End pressed in the view until its model has nothing more to
// fetch (or a press brings no row), the last row current. Answers how many
// rows the view lists.
int pressEndUntilAllListed(QAbstractItemView &view);
