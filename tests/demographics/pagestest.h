// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/generalwindowcontext.h"
#include "patient/patienttestsession.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

// The shell of the page tests: what the catalogue browser hands back, and
// which catalogue it was asked for.
class PagesTestShell : public FakeShell
{
public:
    QVariantMap picked;
    QList<int> browsed;
    std::optional<SpinologError> failure; // thrown by the browser when set

    QVariantMap BrowseCatalog(QWidget *owner, int kind) override;
};

// The General window as its pages see it: counts the changes, and holds the
// chart and the kind of window the test sets.
class PagesTestWindow : public GeneralWindowContext
{
public:
    int dirtyMarks = 0;
    bool loading = false;
    bool existing = true;
    QString chart = QStringLiteral("2026-00001");
    mutable PagesTestShell shell; // the host hands it out from a const member

    void MarkDirty() override { ++dirtyMarks; }
    bool isLoading() const override { return loading; }
    bool isExistingPatient() const override { return existing; }
    QString chartText() const override { return chart; }
    PatientHost &host() const override;
};

// An empty clinic on the engine under test, with the General window's
// context for the pages.
class PagesTestSession : public PatientTestSession
{
public:
    PagesTestSession();

    PagesTestWindow window;

    // The chart's row of a saved query with a Chart parameter (a dynaset).
    Db::Recordset openRow(const QString &query, const QString &chart);
    // A patient on file: the SG_DP row, with the columns given.
    void addPatient(const QString &chart, const QVariantMap &columns = {});
    // Any row of a table, with the columns given.
    void insert(const QString &table, const QVariantMap &columns);
    // Writes the row through `write`: edits the row the recordset stands on,
    // or adds one when it has none; then updates.
    static void saveRow(Db::Recordset &row, const std::function<void(Db::Recordset &)> &write);
};

// A control of a page by its name; the test stops when there is none.
template<class T> T *child(QWidget &page, const QString &name)
{
    T *found = page.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}
