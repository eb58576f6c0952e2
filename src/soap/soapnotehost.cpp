// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/soapnotehost.h"

#include "soap/dxsetnotewriter.h"

#include "patient/patientsession.h"
#include "patient/patienthost.h"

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
