// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsspinolog.h"

#include "controls/fieldprocedures.h"
#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "shell/attendantserver.h"
#include "shell/catalogserver.h"
#include "shell/frmmdi.h"
#include "shell/phraseglossaryserver.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

#include <QWidget>

using namespace Qt::StringLiterals;

// Ties the attendant, catalogue and phrase glossary servers to the shell: it owns them and turns
// their signals into closing the main window, changing the user or reloading lists. The
// constructor makes the first two, each under its own guard so that a failure of one does not keep
// the other from being made; the glossary is handed in later. The handlers swallow errors, so none
// travels back into the server that raised the signal.
clsSpinolog::clsSpinolog(
    const AttendantFactory &attendant, const CatalogServerFactory &catalog, QObject *parent)
    : QObject(parent)
{
    ignoringErrors([&] {
        if (attendant)
            setAttendant(attendant());
    });
    ignoringErrors([&] {
        if (catalog)
            setCatalogDLL(catalog());
    });
}

// The order is written out, glossary first and catalogue server last, and does not depend on how
// the members are declared.
clsSpinolog::~clsSpinolog()
{
    ignoringErrors([&] { m_glossary.reset(); });
    ignoringErrors([&] { m_attendant.reset(); });
    ignoringErrors([&] { m_catalog.reset(); });
}

QWidget *clsSpinolog::activeControl() const
{
    return m_activeControl;
}

void clsSpinolog::setAttendant(std::unique_ptr<AttendantServer> attendant)
{
    m_attendant = std::move(attendant);
    if (!m_attendant)
        return;
    // The handler answers through the Cancel reference, so it must run before the emit returns; a
    // queued call would come too late.
    connect(m_attendant.get(), &AttendantServer::Terminate, this, &clsSpinolog::Attendant_Terminate,
        Qt::DirectConnection);
    connect(
        m_attendant.get(), &AttendantServer::UserChange, this, &clsSpinolog::Attendant_UserChange);
}

void clsSpinolog::setCatalogDLL(std::unique_ptr<CatalogServer> catalog)
{
    m_catalog = std::move(catalog);
    if (m_catalog)
        connect(m_catalog.get(), &CatalogServer::RefreshData, this,
            &clsSpinolog::CatalogDLL_RefreshData);
}

void clsSpinolog::setPhraseGlossary(std::unique_ptr<PhraseGlossaryServer> glossary)
{
    m_glossary = std::move(glossary);
    if (m_glossary)
        connect(m_glossary.get(), &PhraseGlossaryServer::Terminate, this,
            &clsSpinolog::PhraseGlossary_Terminate);
}

void clsSpinolog::setWorking(bool working)
{
    // Set outside the guard, so Attendant_Terminate sees the right state even when the status bar
    // cannot be updated.
    m_working = working;
    ignoringErrors([&] { SetStatusFlag(working, u"W"_s); });
}

QString clsSpinolog::Desktop() const
{
    // A desktop name that was set wins; otherwise the attendant's user name serves, or an empty
    // text without an attendant.
    if (!m_desktop.isEmpty())
        return m_desktop;
    QString name;
    ignoringErrors([&] {
        if (m_attendant)
            name = m_attendant->UserName();
    });
    return name;
}

void clsSpinolog::SetActiveControl(QWidget *Control)
{
    ignoringErrors([&] {
        if (m_glossary) {
            // With a glossary open, null does not clear the active control: the glossary is
            // pointed back at the last one. Without a glossary, null is stored.
            if (!Control) {
                m_glossary->SetTargetControl(m_activeControl);
                return;
            }
            m_glossary->SetTargetControl(Control);
        }
        m_activeControl = Control;
    });
}

void clsSpinolog::Attendant_Terminate(bool &Cancel)
{
    ignoringErrors([&] {
        // Work in progress refuses the request before anything is closed.
        if (m_working) {
            MsgBox(AppInfo::title() + QLatin1String(" cannot terminate."));
            Cancel = true;
            return;
        }
        if (m_glossary)
            m_glossary->CloseGlossary();
        if (ShellSession *shell = ShellSession::current()) {
            if (frmMDI *main = shell->mainWindow())
                main->close();
        }
    });
}

void clsSpinolog::Attendant_UserChange(const QString &)
{
    ignoringErrors([&] {
        ShellSession *shell = ShellSession::current();
        if (!m_attendant || !shell)
            return;
        const QString name = m_attendant->UserName();
        // A repeated signal for the user already signed in must not run the change of user again.
        if (name.isEmpty() || name == shell->gCurrentUserName)
            return;
        shell->changeUser(name);
    });
}

void clsSpinolog::PhraseGlossary_Terminate()
{
    ignoringErrors([&] {
        if (m_glossary) {
            // The glossary is the sender of the signal being handled, so it cannot be deleted on
            // the spot; deleteLater waits for the event loop. Releasing the pointer makes the
            // other methods treat it as gone at once.
            m_glossary->disconnect(this);
            m_glossary.release()->deleteLater();
        }
    });
}

// Reached both from the catalogue server's signal and directly from the catalogue commands. The
// argument is ignored, so both lists are reloaded whatever was edited.
void clsSpinolog::CatalogDLL_RefreshData(const QVariant &)
{
    ignoringErrors([&] {
        DataSession *data = DataSession::current();
        if (!data || !data->gPublicDB)
            return;
        SetMousePointerBusy(true);
        OpenAccountTypeList(*data->gPublicDB, data->gAccountTypeRS);
        OpenProviderList(*data->gPublicDB, data->gProviderRS);
        SetMousePointerBusy(false);
    });
}
