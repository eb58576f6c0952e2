// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"

#include "demographics/frmpatgeneral.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariantMap>

#include <memory>

// What the General window's tests share: the window opened as the dispatch
// and the New Patient command open it, a patient on file, and the rows as
// stored.
namespace GeneralTest {

inline const QString Chart = QStringLiteral("G-100");

// How often the save chime played; whether "Auto Open" is ticked.
int chimes();
void setAutoOpen(bool open);

// The New Patient window, as File > New Patient opens it.
std::unique_ptr<frmPatGeneral> openNew();
// The General window of a patient on file.
std::unique_ptr<frmPatGeneral> openExisting(const QString &chart = Chart);

// Adds a patient row with the given columns besides the chart (a complete
// patient by default: name, account type, provider, birth date, sex).
void addPatient(Db::Database &db, const QString &chart = Chart, const QVariantMap &columns = {});

// Fills what a new patient needs: names, account type CASH, provider AQ,
// birth date and sex.
void fillRequired(frmPatGeneral &window, const QString &first = QStringLiteral("Nora"),
    const QString &last = QStringLiteral("Pell"));

template<typename Control> Control *field(QWidget &window, const QString &name)
{
    auto *control = window.findChild<Control *>(name);
    Q_ASSERT_X(control, "GeneralTest::field", qPrintable(name));
    return control;
}
inline QLineEdit *box(QWidget &window, const QString &name)
{
    return field<QLineEdit>(window, name);
}
inline QComboBox *list(QWidget &window, const QString &name)
{
    return field<QComboBox>(window, name);
}

// The first column of every row the statement returns.
QVariantList column(Db::Database &db, const QString &sql, const QVariantList &values = {});
int count(Db::Database &db, const QString &table);

// Every later insert into the table fails, as a late failure of a save would.
void failInsertsInto(Db::Database &db, const QString &table);

} // namespace GeneralTest
