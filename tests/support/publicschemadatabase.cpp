// SPDX-License-Identifier: GPL-2.0-or-later
#include "publicschemadatabase.h"

#include "core/schemasetup.h"
#include "platform/clock/clock.h"

using namespace Qt::StringLiterals;

namespace {
// The demo clinic's dates follow today: a template of another day is
// another template.
QString templateKey(bool demo)
{
    return demo ? u"public demo of "_s + Clock::today().toString(Qt::ISODate) : u"public"_s;
}
} // namespace

PublicSchemaDatabase::PublicSchemaDatabase(bool demo)
    : TestDatabase(templateKey(demo), [demo](Db::Database &database) {
        SchemaSetup::create(database, SchemaSetup::Kind::Public);
        if (demo)
            SchemaSetup::loadDemo(database, SchemaSetup::Kind::Public);
    })
{ }
