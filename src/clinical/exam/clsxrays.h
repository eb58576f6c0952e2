// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class EditedRecord;
class XrayStudyDialog;
struct XrayStudy;

// The X-ray study library: creates and edits a chart's studies through the
// study dialog and stores them, with a film row per view filmed, through
// the recordsets it is handed (the studies of qryAllXrays and the films of
// qryXRaysFilms), one transaction a study. A study is saved as an
// EditedRecord: a stored one is one unit (every save writes its row, its
// films included) and keeps the version of its row from the moment its
// dialog shows it, so that a study another workstation changed or deleted
// meanwhile is refused whole and its dialog comes back with the edits. Once a
// study is stored it raises BeforeUpdate, so that a list of the studies can
// refresh itself.
class clsXrays : public QObject
{
    Q_OBJECT

public:
    explicit clsXrays(QWidget *parent);
    ~clsXrays() override;

    // Not owned; set before each operation.
    void setFilmsRecordset(Db::Recordset *films) { m_films = films; }
    void setXraysRecordset(Db::Recordset *xrays) { m_xrays = xrays; }

    // A new study of the chart; false when the user cancelled.
    bool NewXray(const QString &chart, Db::Recordset &xrays);
    // The study with the key; false when cancelled or not found.
    bool EditXray(qint64 id, Db::Recordset &xrays);
    // The films of the chart's studies.
    void ShowFilms();

    // Tests: runs instead of the dialog's own event loop, answering it.
    using DialogDriver = std::function<int(XrayStudyDialog &)>;
    void setDialogDriver(DialogDriver driver) { m_driver = std::move(driver); }

    // The films of a study, in the films recordset.
    static QStringList filmsOf(Db::Recordset &films, qint64 id);

Q_SIGNALS:
    void BeforeUpdate();

private:
    bool runDialog(XrayStudy &study);
    // Saves the study through its record; false when the save was refused
    // for a change made on another workstation (the user has been told).
    // Any other failure is thrown.
    bool save(EditedRecord &record, Db::Recordset &xrays, const QString &chart,
        const XrayStudy &study, std::optional<qint64> edited);
    // The record's write: adds the study, or writes the stored one (`edited`).
    void write(const EditedRecord &record, Db::Recordset &xrays, const QString &chart,
        const XrayStudy &study, std::optional<qint64> edited);

    QWidget *m_parent; // not owned
    Db::Recordset *m_films = nullptr; // not owned
    Db::Recordset *m_xrays = nullptr; // not owned
    DialogDriver m_driver;
};
