// SPDX-License-Identifier: GPL-2.0-or-later
#include "stepthroughnote.h"

#include "core/appinfo.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "platform/widgets/pressbuttonaccessible.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"
#include "soap/frmpatientsoapnotes.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

// Drives a button whose first press generates a patient's SOAP note and whose second press saves
// it and closes up. Clicks arrive in cQuaddle_Click(), which checks the active patient and picks
// firstPress() or secondPress() by the button's new value. m_chart carries the chart from one
// press to the next, so the second press works on the same patient. setPressed() moves the button
// from code while m_ignoreClicks is up, and CancelQuaddle() uses it to end the mode unsaved.
const QString ObjectName = u"frmMDI"_s;
const QString SoapNotesKey = u"SOAPNotes"_s;
const QString Released = u"Quaddle"_s;
const QString Pressed = u"Next"_s;

OpenPatientTable *patients()
{
    const ShellSession *shell = ShellSession::current();
    return shell ? shell->openPatientTable() : nullptr;
}

frmPatientSOAPNotes *noteWindow(const QString &chart)
{
    return qobject_cast<frmPatientSOAPNotes *>(FindPatientWindow(chart, SoapNotesKey));
}

// Where the open patient's check-out stands; none where the table keeps none.
CheckOut checkOutState(int index)
{
    const PatientSession *session = PatientSession::current();
    // An index outside the session's open patients gives None, and secondPress() then closes the
    // patient in the ordinary way.
    if (!session || index < 0 || index >= session->gOpenPatientCount())
        return CheckOut::None;
    return session->gOpenPatients(index).CheckOutState();
}

} // namespace

StepThroughNote::StepThroughNote(QAbstractButton *button, QObject *parent)
    : QObject(parent)
    , m_button(button)
{
    Q_ASSERT(button && button->isCheckable());
    m_button->setText(Released);
    // Down while the steps run: a toggle button, not a check box.
    PressButtonAccessible::installToggle(m_button);
    connect(m_button, &QAbstractButton::clicked, this, &StepThroughNote::cQuaddle_Click);
}

StepThroughNote::~StepThroughNote() = default;

bool StepThroughNote::running() const
{
    return m_button && m_button->isChecked();
}

void StepThroughNote::cQuaddle_Click(bool Value)
{
    const OpenPatientTable *table = patients();
    // Passing the check below is what lets firstPress() and secondPress() dereference patients()
    // without a null test of their own.
    const int active = table ? table->gActivePatient() : -1;
    if (!table || active < 0 || active >= table->gOpenPatientCount()) {
        MsgBox(u"Invalid active patient pointer:  frmMDI::cQuaddle_Click(...)."_s,
            MsgBoxStyle::OKOnly, AppInfo::title());
        return;
    }
    if (m_ignoreClicks)
        return;
    if (Value)
        firstPress();
    else
        secondPress();
}

void StepThroughNote::firstPress()
{
    ErrorTrap trap(ObjectName, u"cQuaddle_Click"_s);
    trap.setMessage(u"Unable to generate or close patient."_s);
    OpenPatientTable &table = *patients();
    if (!trap.run(10, [&] {
            m_button->setText(Pressed);
            m_chart = table.Chart(table.gActivePatient());
        }))
        return;
    // An open note window is reused; ShowPatientForm() is called only when the chart has none.
    if (!trap.run(20, [&] {
            if (!noteWindow(m_chart))
                ShowPatientForm(SoapNotesKey, m_chart);
        }))
        return;
    trap.run(30, [&] {
        // Looked up afresh because the step before may just have opened it. If there still is
        // none, no note is generated.
        frmPatientSOAPNotes *window = noteWindow(m_chart);
        if (!window)
            return;
        window->GenerateSOAPNote();
        BringWindowToFront(window);
    });
}

void StepThroughNote::secondPress()
{
    ErrorTrap trap(ObjectName, u"cQuaddle_Click"_s);
    trap.setMessage(u"Unable to generate or close patient."_s);
    m_button->setText(Released);
    // Down while the steps run: a toggle button, not a check box.
    PressButtonAccessible::installToggle(m_button);
    // Moved to a local so that m_chart, and with it patientChart(), is already empty while the
    // save runs. A failed save puts it back.
    const QString chart = m_chart;
    m_chart.clear();
    OpenPatientTable &table = *patients();
    // The patient the note was generated for, even when another one became
    // current meanwhile.
    const int index = table.FindOpenPatient(chart);
    // The patient may have been closed since the first press; then nothing is left to save or
    // close.
    if (index < 0)
        return;
    // Starts as true so that a patient whose note window is gone counts as saved and goes on to be
    // closed.
    bool saved = true;
    if (!trap.run(10, [&] {
            if (frmPatientSOAPNotes *window = noteWindow(chart))
                saved = window->UpdateCurrent(false);
        }))
        return;
    if (!saved) {
        // The note window said why; the note and the patient stay, and the
        // next press tries the save again.
        m_chart = chart;
        // The click has already released the button, so it is set down again with the "Next"
        // caption.
        setPressed(true);
        return;
    }
    // Read only after the save, so that a change the save makes to the check-out state is seen
    // here.
    if (checkOutState(index) == CheckOut::NoteSaved) {
        // The front desk completes the check-out and closes the patient.
        trap.run(20, [&] {
            if (frmPatientSOAPNotes *window = noteWindow(chart))
                window->closeWindow();
        });
        return;
    }
    trap.run(30, [&] {
        // ClosePatient() is not told which patient to close, so the note's patient is made the
        // active one first; otherwise another patient who became current could be closed.
        table.setActivePatient(index);
        table.ClosePatient();
    });
}

void StepThroughNote::CancelQuaddle()
{
    ErrorTrap trap(ObjectName, u"CancelQuaddle"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        // In secondPress() the click has already released the button, so a cancel that arrives
        // while it saves or closes ends here and leaves m_chart alone.
        if (!running())
            return;
        m_chart.clear();
        setPressed(false);
    });
}

void StepThroughNote::setPressed(bool pressed)
{
    // The button belongs to the main window and may be destroyed first; the QPointer is then null.
    if (!m_button)
        return;
    m_ignoreClicks = true;
    m_button->setChecked(pressed);
    m_button->setText(pressed ? Pressed : Released);
    m_button->update();
    m_ignoreClicks = false;
}
