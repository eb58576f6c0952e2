// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

namespace Db {
class Database;
}

#include <QHash>
#include <QString>

#include <optional>

// A chart's clinical data as texts: the newest visit record of each section,
// the newest diagnosis set and the services billed on the latest date of
// service. Setting Chart reads the newest diagnosis set and the
// transactions of the latest date of service with their procedures'
// descriptions once; they are not read again. A
// section's newest visit record is the newest among the rows on file when
// the chart was set: a getter after a setter of the same type still returns
// that row, and only a type that had none then finds the row the container
// appended. The newest records of all sections are found by one statement
// when a section is first asked for and kept as a dynaset: their texts are
// read again after this workstation writes a visit record and once the
// connection's refresh time has passed.
//
// Every text but SALT carries a change flag in front: getters hand out "0"
// and the stored text, setters store only a text flagged "1". A section
// without data reads as the empty text. Rows the container appends are
// entered by "*QZ".
class clsPatientData
{
public:
    clsPatientData();
    // Closes the open sets, ignoring errors.
    ~clsPatientData();
    clsPatientData(const clsPatientData &) = delete;
    clsPatientData &operator=(const clsPatientData &) = delete;

    // Opens the chart's sets on the public database; a failure is reported
    // through the error handler and leaves the sets not yet opened as they were.
    void setChart(const QString &chart);

    QString Subjective() { return section(QStringLiteral("PC")); }
    void setSubjective(const QString &text) { setSection(QStringLiteral("PC"), text); }
    QString Objective() { return section(QStringLiteral("OP")); }
    void setObjective(const QString &text) { setSection(QStringLiteral("OP"), text); }
    // The care status: the first item of the newest treatment plan record.
    QString Assessment();
    // Replaces the care status of the newest plan record in place.
    void setAssessment(const QString &text);
    // The newest treatment plan record without its care status.
    QString Plan();
    // Appends a plan record that keeps the newest care status.
    void setPlan(const QString &text);
    QString VAS() { return section(QStringLiteral("VAS")); }
    void setVAS(const QString &text) { setSection(QStringLiteral("VAS"), text); }
    QString WorkStatus() { return section(QStringLiteral("WORK")); }
    void setWorkStatus(const QString &text) { setSection(QStringLiteral("WORK"), text); }
    QString OutsideReferrals() const { return QString(); }
    void setOutsideReferrals(const QString &) { }
    QString Exercise() const { return QString(); }
    void setExercise(const QString &) { }
    QString OrthoNeuro() { return section(QStringLiteral("ON")); }
    void setOrthoNeuro(const QString &text) { setSection(QStringLiteral("ON"), text); }
    QString ROM() { return section(QStringLiteral("ROM")); }
    void setROM(const QString &text) { setSection(QStringLiteral("ROM"), text); }
    QString XRay() const { return QString(); }
    void setXRay(const QString &) { }
    QString GeneralPhysical() { return section(QStringLiteral("GPHY")); }
    void setGeneralPhysical(const QString &text) { setSection(QStringLiteral("GPHY"), text); }
    QString Prognosis() { return section(QStringLiteral("PROG")); }
    void setPrognosis(const QString &text) { setSection(QStringLiteral("PROG"), text); }

    // "0<" codes and modifiers "~"-separated "><" ResetOn "><" CurrentVisit
    // "><" MaxVisits "><" DxDate ">" of the newest diagnosis set.
    QString dx();
    // Writes the set dated by the fifth item (a new one when there is none).
    void setDx(const QString &text);
    // "<" code "~" quantity "~" amount "~" description "~" billing code ">"
    // for each service of the latest date of service.
    QString SALT();
    void setTxToday(const QString &) { }

private:
    QString section(const QString &type);
    void setSection(const QString &type, const QString &text);
    // Opens the newest visit record of the type, read-only unless asked for a
    // dynaset (to edit it); false when there is none.
    bool findNewest(const QString &type, Db::RecordsetType kind);
    // The Data of the type's newest visit record; nothing when there is none.
    std::optional<QString> newestData(const QString &type);
    // Moves the newest records of the sections to the type's; false when
    // there is none.
    bool findNewestOfSection(const QString &type);
    // The first row the container appended of the type.
    Db::Recordset appendedRow(const QString &type, Db::RecordsetType kind);
    void appendVisitRecord(const QString &type, const QString &data);

    QString m_sChart;
    Db::Database *m_db = nullptr; // not owned; set once the chart's sets are open
    qint64 m_horizon = 0; // the highest visit-record key when the chart was set
    QHash<QString, qint64> m_appended; // type -> the first row the container appended
    Db::Recordset m_rsSOAPData; // the newest visit record of the type last asked for
    Db::Recordset m_rsNewest; // the newest visit record of every section, opened when first asked
    Db::Recordset m_rsTransaction; // with each row's procedure description and billing code
    Db::Recordset m_rsDXSet; // the newest set, or every set (a dynaset) once one is written
    bool m_dxSetsAll = false;
};
