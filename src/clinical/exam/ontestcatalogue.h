// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The clinic's catalogue of orthopaedic and neurological tests, shared by
// every user ("*PUBLIC"), as the saved queries return it.
namespace OnTestCatalogue {

// One test of the catalogue; the group is set where the tests are read by
// group.
struct Test
{
    QString groupId;
    QString groupDesc;
    QString id;
    QString description;
    int type = 0;
    QString format;
};

// The tests in the order the catalogue gives them: every test once, or by
// group (each test under every group that holds it). A missing text is
// empty, a missing type 0. Throws SpinologError.
QList<Test> Tests(Db::Database &db, bool grouped);

} // namespace OnTestCatalogue
