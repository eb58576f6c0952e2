// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"
#include "scriptedsoaphost.h"

#include "soap/frmpatientsoapnotes.h"
#include "soap/noteeditor.h"
#include "soap/soapwindows.h"

#include "patient/clspatient.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace SoapTest {

// The demo clinic's first patient.
inline const QString Chart = QStringLiteral("2024-00001");

// A note window of the demo clinic's first patient, opened as the shell opens it.
struct NoteWindow
{
    // The order matters: the patient gets an entry in the open-patient list and becomes the active
    // one before the window is created, and load() then binds the window to that entry's index.
    explicit NoteWindow(PatientTestSession &session)
        : test(session)
    {
        auto patient = std::make_shared<clsPatient>();
        patient->setChart(Chart);
        index = test.patients().appendEntry(patient);
        test.patients().setActivePatient(index);
        registerSoapWindows(registry, host);
        created = registry.create(QStringLiteral("SOAPNotes"));
        // Only a typed view of the object that created owns; it must not be deleted. The cast
        // gives null if the registry made another class, and the next line uses it unchecked.
        window = qobject_cast<frmPatientSOAPNotes *>(created.get());
        window->load(PatientBinding { index, Chart, QStringLiteral("Lydia Ostrander") });
        // The clinic's categories, whichever list the workstation has.
        auto *categories = control<QComboBox>(QStringLiteral("cCategory"));
        // Fills the list only when it is empty, so categories already loaded are kept and no
        // duplicates appear.
        if (categories->count() == 0)
            categories->addItems({ QStringLiteral("ROV"), QStringLiteral("Re-exam") });
        window->show();
    }

    // Searches the window's children by objectName and type, and returns null when nothing
    // matches.
    template<typename T> T *control(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QAbstractButton *button(int index_) const
    {
        return control<QAbstractButton>(
            QStringLiteral("cToolBarButton_") + QString::number(index_));
    }
    NoteEditor *current() const { return window->editor(frmPatientSOAPNotes::PageNew); }
    // Looked up by index on each call rather than kept as a reference.
    OpenPatientRecord &entry() { return test.patients().gOpenPatients(index); }
    // Runs a fresh query on each call, so it counts the rows stored at that moment and not text
    // still unsaved in the editor.
    int storedNotes() const
    {
        Db::Recordset rows = test.db().openRecordset(
            QStringLiteral("SELECT COUNT(*) AS \"n\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ?"),
            Db::RecordsetType::Snapshot, { Chart });
        return rows.value(QStringLiteral("n")).toInt();
    }
    // Moves the caret to the end first, so the text is appended and a selection is dropped rather
    // than overwritten.
    void type(const QString &text)
    {
        current()->setFocus();
        current()->moveCursor(QTextCursor::End);
        QTest::keyClicks(current(), text);
    }

    PatientTestSession &test;
    std::shared_ptr<ScriptedSoapHost> host = std::make_shared<ScriptedSoapHost>();
    PatientWindowRegistry registry;
    // Declared after host and registry, so the window is destroyed before both of them.
    std::unique_ptr<PatientWindow> created;
    frmPatientSOAPNotes *window = nullptr;
    int index = -1;
};

} // namespace SoapTest
