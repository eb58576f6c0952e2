// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/soapnotehost.h"

#include "soap/dxsetnotewriter.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

// Answers the note window's questions about the shell with defaults and owns what notes share: the
// writers registered here, the pass-through ink converter and the narrative service. That service
// is made on the first call of narrativeService(), by the factory set or else as a template
// generator, and is kept for later calls.
SoapNoteHost::SoapNoteHost()
{
    RegisterStandardNoteWriters(m_writers);
}

SoapNoteHost::~SoapNoteHost() = default;

bool SoapNoteHost::SaveAndCloseOtherPatientForms(const QString &)
{
    return true;
}

QVariant SoapNoteHost::GetOption(int index) const
{
    // The initial values of the options.
    switch (index) {
    case TONEDIR:
        return false;
    case TONELRB:
    case TONETYPE:
    case CUSTOMDX:
    case SUBNPSINT:
        return true;
    default:
        // INITIAL and ROMORDER end here too, so they start as empty text and not as a switch.
        return QString();
    }
}

QString SoapNoteHost::currentUserName() const
{
    return PatientSession::currentUserId();
}

InkConverter &SoapNoteHost::inkConverter()
{
    return m_converter;
}

NarrativeService &SoapNoteHost::narrativeService()
{
    if (m_narrativeService)
        return *m_narrativeService;
    std::unique_ptr<NarrativeService> made;
    try {
        if (m_narrativeFactory) {
            made = m_narrativeFactory();
        } else {
            made = std::make_unique<TemplateNarrativeGenerator>(
                dataSession().gDBEnvironment->NarrativePath());
        }
    } catch (...) {
        // Whatever kept the service from being made, the user hears the one
        // error below.
        made.reset();
    }
    if (!made)
        throw SpinologError(NarrativeServiceNotMade, u"The narrative service could not be made."_s,
            u"SoapNoteHost"_s);
    // Initialised while still held by the local pointer: if this throws, the object is destroyed
    // and the member stays empty.
    made->Initialize(
        DataSession::publicDatabase(u"SoapNoteHost"_s), dataSession().gDBEnvironment->Site());
    m_narrativeService = std::move(made);
    return *m_narrativeService;
}

void SoapNoteHost::setNarrativeServiceFactory(NarrativeServiceFactory factory)
{
    m_narrativeFactory = std::move(factory);
    // The next use goes through the new factory; references handed out earlier are dangling from
    // here on.
    m_narrativeService.reset();
}
