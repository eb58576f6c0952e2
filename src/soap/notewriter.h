// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace Db {
class Database;
}

// The sections of a SOAP note, in the order the note shows them.
enum class NoteSection { Subjective, Objective, Assessment, Plan };

// What the note is written for: the patient, the choices of the note window
// and the user's options, passed as they are stored.
struct NoteRequest
{
    QString patientKey;
    bool suppressExams = false;
    bool suppressROM = false;
    bool suppressDx = false;
    bool forceDx = false;
    bool suppressGPHY = false;
    QVariant toneLRB; // report left, right or both sides for tonicity
    QVariant toneDirection; // true: severe to normal; false: normal to severe
    QVariant toneType; // true: muscles by group; false: in detail
    QVariant romOrder; // ROM table ids, each followed by "~"
    QVariant customDx; // true: leave custom diagnoses out of the note
    QVariant npsInteger; // true: pain scale values as integers
};

// Reads a stored Boolean (an option, a setting) as the options window and the
// settings write it ("True", "-1", a number); Null, empty or other text is false.
bool NoteOptionIsTrue(const QVariant &value);

// Items as the note's prose lists them: "a", "a and b", "a, b and c".
QString NoteSeries(const QStringList &items);

// A number with its unit as the note's prose writes it: a unit kept as
// "Week(s)" takes the number's own plural ("1 week", "6 weeks"); any other
// unit stays as stored ("20 lbs"). `number` is the number's text.
QString NoteQuantity(const QString &number, double value, const QString &unit);

// What a writer reads from: the request, the database, and the chart's
// newest records, each read once for the whole note.
class NoteContext
{
public:
    NoteContext(Db::Database &db, NoteRequest request);

    Db::Database &db() const { return m_db; }
    const NoteRequest &request() const { return m_request; }
    const QString &chart() const { return m_request.patientKey; }

    // The data string of the chart's newest visit record of the type
    // (SG_DSD), or nothing when the chart has none.
    std::optional<QString> newestRecord(const QString &type);
    // Reads the newest record of each of the types at once, in one
    // statement, for newestRecord() to answer from.
    void readNewestRecords(const QStringList &types);
    // When the chart's latest stored note was written for; invalid when it
    // has none.
    QDateTime lastNoteDate();

private:
    Db::Database &m_db;
    NoteRequest m_request;
    QHash<QString, std::optional<QString>> m_records;
    std::optional<QDateTime> m_lastNoteDate;
};

// Writes the part of the note that one kind of record makes: the paragraphs
// of its section, or none when the visit has nothing of it. Each clinical
// folder registers one writer per record type with its window.
class NoteWriter
{
public:
    // The choice of the note window that leaves the writer out.
    enum class Suppression { None, Exams, ROM, Dx, GeneralPhysical };

    virtual ~NoteWriter();

    // The record type the writer reads: the visit record's type code or the
    // table it reads.
    virtual QString typeCode() const = 0;
    // Whether the type code is a visit record's (SG_DSD), read through
    // NoteContext::newestRecord(); false for a writer of a table of its own.
    virtual bool readsVisitRecord() const { return true; }
    virtual NoteSection section() const = 0;
    virtual Suppression suppressedBy() const { return Suppression::None; }
    // The paragraphs, in order; plain text without line breaks at the ends.
    virtual QStringList write(NoteContext &context) const = 0;
};
