// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "support/testdatabase.h"

// A public database as the set-up makes it: its tables and, with `demo`, the
// demo clinic's rows. On the server every one of a process is a copy of the
// first.
class PublicSchemaDatabase : public TestDatabase
{
public:
    explicit PublicSchemaDatabase(bool demo = false);
};
