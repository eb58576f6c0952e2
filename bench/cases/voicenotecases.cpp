// SPDX-License-Identifier: GPL-2.0-or-later
// Voice notes: the dictation window's list of everybody's notes, and a
// recording saved with its row.
#include "clinic/benchclinic.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "documents/clsvoicenote.h"
#include "documents/clsvoicenotes.h"
#include "documents/frmdictate.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The notes of every user but the private ones of others, newest first, in
// the window's list: the list's columns are read, a transcription only when
// its note is chosen. The signed-in user of the cases has no name, so the
// private notes of all are left out.
Case voiceNotesEverybody(Clinic &clinic)
{
    const std::vector<Statement> statements {
        savedQuery(u"qryGetVoiceNotes"_s, { { u"Owner"_s, u"*"_s }, { u"Viewer"_s, QString() } }),
    };
    auto window = std::make_shared<frmDictate>(std::make_shared<ScriptedAudio>());
    window->findChild<QRadioButton *>(u"cDisplayOption_1"_s)->setChecked(true);
    // At least half the notes of the clinic (a thousand on the large one).
    const int least = std::min(1000, clinic.size().patients * 8 / 2);
    auto ours = [window, least] {
        window->ListVoiceNotes();
        const auto *list = window->findChild<QTreeView *>(u"lvwVoiceNotes"_s);
        const int listed = list ? list->model()->rowCount() : -1;
        if (listed < least)
            qFatal("VoiceNotesEverybody: %d notes listed", listed);
    };
    return { u"VoiceNotesEverybody"_s, ours, clinic.rawReader(statements), statements };
}

// What a wave file of `seconds` of silence holds as the recorder saves it:
// PCM, one channel, 16 bits, 22,050 samples a second.
QByteArray waveBytes(int seconds)
{
    constexpr quint32 Rate = 22050;
    const quint32 data = Rate * 2 * quint32(seconds);
    QByteArray bytes;
    const auto word = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    bytes.append("RIFF");
    word(36 + data, 4);
    bytes.append("WAVEfmt ");
    word(16, 4);
    word(1, 2); // PCM
    word(1, 2); // one channel
    word(Rate, 4);
    word(Rate * 2, 4);
    word(2, 2);
    word(16, 2);
    bytes.append("data");
    word(data, 4);
    bytes.append(QByteArray(qsizetype(data), '\0'));
    return bytes;
}

// A minute's recording for the average patient saved: the free file name
// looked up, the wave file written and the row added in its transaction.
// Raw: the same look-up, a file of the same size written and the row
// inserted. Before each run the recording is made (ours) and the previous
// run's file and row go, so that the table keeps its size.
Case voiceNoteSave(Clinic &clinic, const QString &folder)
{
    const QString chart = averagePatientChart();
    const QString patient = u"Bench Patient "_s + chart;
    const std::vector<Statement> statements {
        { u"SELECT \"RecordID\" FROM \"tblVoiceNote\" WHERE \"FileName\" = ?"_s,
            { u"20261215093005.wav"_s } },
    };
    auto audio = std::make_shared<ScriptedAudio>();
    auto notes = std::make_shared<clsVoiceNotes>(audio);
    notes->StartVoiceNote(chart, patient);
    Db::Database *db = &clinic.database();
    const auto forget = [db, folder](const QString &file) {
        if (file.isEmpty())
            return;
        QFile::remove(folder + file);
        db->execute(u"DELETE FROM \"tblVoiceNote\" WHERE \"FileName\" = ?"_s, { file });
    };
    auto beforeOurs = [notes, audio, forget] {
        forget(notes->current()->sFileName);
        notes->RecordNote();
        audio->advance(60000);
        notes->StopNote();
        if (!notes->hasUnsavedRecording())
            qFatal("VoiceNoteSave: nothing recorded");
    };
    auto ours = [notes] {
        notes->CloseNote();
        if (notes->hasUnsavedRecording())
            qFatal("VoiceNoteSave: the recording was not saved");
    };

    const QString rawFile = u"bench-raw.wav"_s;
    const QByteArray bytes = waveBytes(60);
    auto check = clinic.prepare(statements.front().sql);
    auto insert = clinic.prepare(
        u"INSERT INTO \"tblVoiceNote\" (\"title\", \"Chart\", \"Patient\", \"NoteDate\", "
        "\"Transcribe\", \"FileName\", \"Owner\", \"ReplicationModified\") "
        "VALUES (?, ?, ?, ?, 0, ?, ?, ?)"_s);
    QSqlDatabase *raw = &clinic.raw();
    auto rawSave = [raw, check, insert, bytes, folder, rawFile, chart, patient] {
        readAll(*check, { rawFile });
        QFile file(folder + rawFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("VoiceNoteSave: the raw file could not be written");
        file.close();
        const QVariant now = rawValue(QDateTime::currentDateTime());
        raw->transaction();
        insert->bindValue(0, QString());
        insert->bindValue(1, chart);
        insert->bindValue(2, patient);
        insert->bindValue(3, now);
        insert->bindValue(4, rawFile);
        insert->bindValue(5, QString());
        insert->bindValue(6, now);
        if (!insert->exec())
            qFatal("VoiceNoteSave: %s", qPrintable(insert->lastError().text()));
        raw->commit();
    };
    auto beforeRaw = [forget, rawFile] { forget(rawFile); };
    return { u"VoiceNoteSave"_s, ours, rawSave, statements, beforeOurs, beforeRaw };
}

} // namespace

void addVoiceNoteCases(Clinic &clinic, std::vector<Case> &cases)
{
    // The recordings go to a folder of the bench's own, and a save runs in
    // a workspace transaction as the program's does.
    DataSession &session = *DataSession::current();
    static QTemporaryDir data;
    session.gDBEnvironment->useSetUpLayout(data.path());
    const QString folder = session.gDBEnvironment->VoiceNotePath();
    QDir().mkpath(folder);
    if (!session.gWorkspace) {
        session.gWorkspace = std::make_unique<Db::Workspace>();
        session.gWorkspace->attach(clinic.database());
    }
    cases.push_back(voiceNotesEverybody(clinic));
    cases.push_back(voiceNoteSave(clinic, folder));
}

} // namespace BenchClinic
