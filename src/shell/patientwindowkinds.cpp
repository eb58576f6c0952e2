// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowkinds.h"

#include "clinical/diagnosis/diagnosiswindows.h"
#include "clinical/history/historynotewriters.h"
#include "clinical/history/historywindows.h"
#include "core/modsgocommonfunctions.h"
#include "demographics/demographicswindows.h"
#include "exam/examnotewriters.h"
#include "exam/examwindows.h"
#include "messages/messagewindows.h"
#include "patient/placeholderwindows.h"
#include "platform/vb/dates.h"
#include "questionnaire/questionnairenotes.h"
#include "questionnaire/questionnairewindows.h"
#include "schedule/frontdeskaccess.h"
#include "shell/clspreference.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/frmsharedimages.h"
#include "shell/modglobalshared.h"
#include "shell/shellsession.h"
#include "shell/shellsoapnotehost.h"
#include "soap/soapwindows.h"
#include "subjective/subjectivenotewriter.h"
#include "subjective/subjectivewindows.h"

#include <QAction>
#include <QMenu>

namespace {

// The chime after a save, when the workstation's preference asks for it.
void playSaveChime()
{
    const ShellSession *shell = ShellSession::current();
    PlayChime(!shell || !shell->gPreference || shell->gPreference->SaveTone != 0);
}

} // namespace

void RegisterPatientWindows(PatientWindowRegistry &registry)
{
    registerPlaceholderWindows(registry);
    // Each folder with windows of its own adds its registration function here.
    const auto options = [](int index) {
        const ShellSession *shell = ShellSession::current();
        return shell && shell->gOptions ? shell->gOptions->GetOption(index) : QVariant();
    };
    registerSubjectiveWindows(registry, options);
    registerExamWindows(registry, options);
    registerQuestionnaireWindows(registry);
    registerDiagnosisWindows(registry,
        { [] { return Vb::cDate(GetFrontDeskDate(true)); },
            playSaveChime,
            [](QWidget *origin, const QPoint &at) {
                const ShellSession *shell = ShellSession::current();
                if (frmMDI *main = shell ? shell->mainWindow() : nullptr)
                    main->sharedImages()->popup(QStringLiteral("mnuGrid"), origin, at);
            } });
    registerHistoryWindows(registry);
    registerMessageWindows(registry,
        { [](QWidget *window, const QPoint &at, bool projects) {
            const ShellSession *shell = ShellSession::current();
            frmMDI *main = shell ? shell->mainWindow() : nullptr;
            QMenu *organizer
                = main ? main->sharedImages()->menu(QStringLiteral("mnuOrganizer")) : nullptr;
            if (!organizer)
                return;
            for (QAction *item : organizer->actions()) {
                const QString name = item->objectName();
                if (name == u"mnuOrganizerItem_0")
                    item->setText(projects ? QStringLiteral("&New Project...")
                                           : QStringLiteral("&New Message..."));
                else if (name == u"mnuOrganizerItem_4")
                    item->setVisible(projects);
                else if (name == u"mnuOrganizerItem_7")
                    item->setVisible(false);
            }
            main->sharedImages()->popup(QStringLiteral("mnuOrganizer"), window, at);
        } });
    registerDemographicsWindows(registry,
        { [] {
             const ShellSession *shell = ShellSession::current();
             const frmMDI *main = shell ? shell->mainWindow() : nullptr;
             const FrontDeskAccess *desk = main ? main->frontDesk() : nullptr;
             return desk && desk->autoOpen();
         },
            [] { return Vb::cDate(GetFrontDeskDate(false)).date(); },
            playSaveChime });

    // The SOAP note window writes its note with the writers every clinical
    // folder registers for its own records.
    auto soapHost = std::make_shared<ShellSoapNoteHost>();
    registerExamNoteWriters(soapHost->noteWriters());
    registerDiagnosisNoteWriters(soapHost->noteWriters());
    registerHistoryNoteWriters(soapHost->noteWriters());
    registerSubjectiveNoteWriters(soapHost->noteWriters());
    registerQuestionnaireNoteWriters(soapHost->noteWriters());
    registerSoapWindows(registry, soapHost);
}
