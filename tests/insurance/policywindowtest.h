// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the policy window's tests share: its controls found by name, typing
// into them, the window opened for a chart, and rows added to a table.

#include "controls/latchingtoolbutton.h"
#include "insurance/frmpatinscarrier.h"
#include "insurance/insurancewindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace PolicyWindowTest {

template<typename Control> Control *field(QWidget *window, const QString &name)
{
    auto *control = window->findChild<Control *>(name);
    // The pages behind Billing are made when first shown: a box on one not
    // made yet is reached as the user reaches it, by its page.
    if (auto *policies = qobject_cast<frmPatInsCarrier *>(window); !control && policies) {
        policies->makePages();
        control = window->findChild<Control *>(name);
    }
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

inline QLineEdit *box(QWidget *window, const QString &name)
{
    return field<QLineEdit>(window, name);
}

inline QComboBox *list(QWidget *window, const QString &name)
{
    return field<QComboBox>(window, name);
}

// The strip's command button cButton(index).
inline LatchingToolButton *button(QWidget *window, int index)
{
    return field<LatchingToolButton>(window, QStringLiteral("cButton_") + QString::number(index));
}

inline void type(QWidget *control, const QString &text)
{
    control->setFocus();
    QTest::keyClicks(control, text);
}

// The registered "IC" window for the chart of the named patient, loaded
// at 1300x680 but not shown yet.
inline std::unique_ptr<frmPatInsCarrier> loadPolicyWindow(
    const QString &chart, const QString &fullName)
{
    PatientWindowRegistry registry;
    registerInsuranceWindows(registry);
    std::unique_ptr<PatientWindow> made = registry.create(QStringLiteral("IC"));
    std::unique_ptr<frmPatInsCarrier> window(static_cast<frmPatInsCarrier *>(made.release()));
    window->resize(1300, 680);
    window->load(PatientBinding { -1, chart, fullName });
    return window;
}

// The window of loadPolicyWindow(), shown and made active (so that focus
// changes are seen).
inline std::unique_ptr<frmPatInsCarrier> openPolicyWindow(
    const QString &chart, const QString &fullName)
{
    std::unique_ptr<frmPatInsCarrier> window = loadPolicyWindow(chart, fullName);
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the policy window is not active: focus changes are not seen");
    return window;
}

// A row of the table with the columns given; its RecordID.
inline qint32 insertRow(Db::Database &db, const QString &table, const QVariantMap &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        names.append(u'"' + column.key() + u'"');
        marks.append(QStringLiteral("?"));
        values.append(column.value());
    }
    db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                   .arg(table, names.join(u','), marks.join(u',')),
        values);
    return db
        .openRecordset(QStringLiteral("SELECT MAX(\"RecordID\") FROM \"%1\"").arg(table),
            Db::RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

// A column of the table's row by RecordID; `absent` when there is no row.
inline QVariant storedValue(Db::Database &db, const QString &table, qint32 recordId,
    const QString &column, const QVariant &absent = {})
{
    Db::Recordset row = db.openRecordset(
        QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"RecordID\" = ?").arg(column, table),
        Db::RecordsetType::Snapshot, { recordId });
    return row.hasCurrent() ? row.value(0) : absent;
}

} // namespace PolicyWindowTest
