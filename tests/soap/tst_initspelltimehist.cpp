// SPDX-License-Identifier: GPL-2.0-or-later
#include "noteeditorwindow.h"
#include "patienttestsession.h"

#include "soap/noteeditor.h"
#include "soap/soapnoteeditors.h"

#include "patient/clspatient.h"
#include "platform/spell/spellchecker.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Spelling before a note is put into an editor: the open patient's names and
// city are the session's words, and only this patient's.
class TestInitSpellTimeHist : public QObject
{
    Q_OBJECT

private slots:
    void thePatientsNamesAndCity();
    void aMissingRecordIsReadFirst();
};

namespace {

// The window's editors on one spelling checker.
struct Editors
{
    Editors()
    {
        for (NoteEditor *editor : window.editors)
            editor->setSpellChecker(&checker);
    }

    // Declared before the window, so it is constructed first and destroyed last: the editors are
    // handed its address and must not outlive it.
    SpellChecker checker { SpellChecker::defaultDictionary() };
    NoteEditorWindow window;
    SoapNoteEditors *noteEditors = window.noteEditors.get();
};

} // namespace

void TestInitSpellTimeHist::thePatientsNamesAndCity()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Editors editors;
    // Stands for a word left over from the patient opened before. The call has to drop it, or one
    // patient's names would pass as correct in another's note.
    editors.checker.addSessionWord(u"previouspatient"_s);
    auto patient = std::make_shared<clsPatient>();
    patient->setChart(u"2024-00001"_s);
    const int index = test.patients().appendEntry(patient);

    QVERIFY(!editors.checker.isCorrect(u"Ostrander"_s));
    editors.noteEditors->InitSpellTimeHist(index, u"2024-00001"_s);
    // The words are kept in lower case, surname first, and the city "Brookhaven Falls" is split
    // into two. The capitalised spellings are still accepted below, so the lookup does not depend
    // on case.
    QCOMPARE(editors.checker.sessionWords(),
        (QStringList { u"ostrander"_s, u"lydia"_s, u"brookhaven"_s, u"falls"_s }));
    QVERIFY(editors.checker.isCorrect(u"Ostrander"_s));
    QVERIFY(editors.checker.isCorrect(u"Brookhaven"_s));
    QVERIFY(!editors.checker.isCorrect(u"previouspatient"_s));
    QVERIFY(test.prompts().isEmpty());
}

void TestInitSpellTimeHist::aMissingRecordIsReadFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Editors editors;
    // The entry exists but holds no patient yet, so the index is valid while Patient is null.
    // InitSpellTimeHist has to fill the entry from the chart number before it can take the names
    // from it.
    const int index = test.patients().appendEntry(nullptr);
    editors.noteEditors->InitSpellTimeHist(index, u"2024-00001"_s);
    const OpenPatientRecord &entry = test.patients().gOpenPatients(index);
    QVERIFY(entry.Patient);
    QCOMPARE(entry.Patient->Chart(), u"2024-00001"_s);
    QVERIFY(editors.checker.isCorrect(u"Ostrander"_s));
}

QTEST_MAIN(TestInitSpellTimeHist)
#include "tst_initspelltimehist.moc"
