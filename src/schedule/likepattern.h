// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The user's text as the literal part of a LIKE pattern with ESCAPE '\':
// "%", "_" and "\" are escaped so that they match only themselves.
QString escapeLike(const QString &text);
