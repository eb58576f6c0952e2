// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowregistry.h"

#include "shell/frmpatientplaceholder.h"

// Decides which patient windows exist and how each is made, in two layers: a fixed table of keys
// shared by all registries, and a hash of factories held by each registry object. create asks the
// table first, so a factory registered under a key that the table lacks is never called. A listed
// key without a factory gets a frmPatientPlaceholder built from its table row. Factories may be
// registered in any order, and a later one for the same key replaces the earlier.
const QList<PatientWindowRegistry::Kind> &PatientWindowRegistry::kinds()
{
    // Built on the first call and not changed afterwards, so the pointers that kind returns into
    // it stay valid between calls.
    static const QList<Kind> table = {
        { QStringLiteral("Assessment"), QStringLiteral("frmPatientAssessment"),
            QStringLiteral("Assessment") },
        { QStringLiteral("Diagnosis"), QStringLiteral("frmPatDX"), QStringLiteral("Diagnosis") },
        { QStringLiteral("FamilyHistory"), QStringLiteral("frmPatientFamilyHistory"),
            QStringLiteral("Family History") },
        { QStringLiteral("General"), QStringLiteral("frmPatGeneral"), QStringLiteral("General") },
        { QStringLiteral("GeneralPhysical"), QStringLiteral("frmPatientGeneralPhysical"),
            QStringLiteral("General Physical") },
        { QStringLiteral("HistoryOccurrence"), QStringLiteral("frmPatientHistoryOccurrence"),
            QStringLiteral("History of Occurrence") },
        { QStringLiteral("OrthoNeuro"), QStringLiteral("frmPatientOrthoNeuro"),
            QStringLiteral("Orthopedic and  Neurological") },
        { QStringLiteral("PastHistory"), QStringLiteral("frmPatientPastHistory"),
            QStringLiteral("Medical History") },
        { QStringLiteral("ROM"), QStringLiteral("frmPatientROM"),
            QStringLiteral("Range of Motion") },
        { QStringLiteral("SOAPNotes"), QStringLiteral("frmPatientSOAPNotes"),
            QStringLiteral("Patient File") },
        { QStringLiteral("Spinal"), QStringLiteral("frmPatientSpinal"),
            QStringLiteral("Spinal Adjustments") },
        { QStringLiteral("Subjective"), QStringLiteral("frmPatientSubjective"),
            QStringLiteral("Subjective") },
        { QStringLiteral("TreatmentPlan"), QStringLiteral("frmPatientTreatmentPlan"),
            QStringLiteral("Treatment Plan") },
        { QStringLiteral("Xray"), QStringLiteral("frmPatientXRay"), QStringLiteral("X-ray") },
        { QStringLiteral("ADL"), QStringLiteral("frmPatientADL"),
            QStringLiteral("Activities of Daily Living") },
        { QStringLiteral("Prognosis"), QStringLiteral("frmPatientPrognosis"),
            QStringLiteral("Prognosis") },
        { QStringLiteral("Memo"), QStringLiteral("frmPatientMemo"), QStringLiteral("Memo") },
        { QStringLiteral("VAS"), QStringLiteral("frmPatientVAS"),
            QStringLiteral("Visual Analog Progress Rating") },
        { QStringLiteral("Automobile"), QStringLiteral("frmPatientAutomobile"),
            QStringLiteral("Auto Accident Questionnaire") },
        { QStringLiteral("WorkComp"), QStringLiteral("frmPatientWorkComp"),
            QStringLiteral("Worker's Compensation Questionnaire") },
        { QStringLiteral("MSG"), QStringLiteral("frmPatMessage"),
            QStringLiteral("Popup Messages and Projects") },
        { QStringLiteral("IC"), QStringLiteral("frmPatInsCarrier"), QStringLiteral("Insurance") },
    };
    return table;
}

const PatientWindowRegistry::Kind *PatientWindowRegistry::kind(const QString &key)
{
    // The loop runs by reference over the static table itself; over a copy, the returned address
    // would dangle.
    for (const Kind &entry : kinds()) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

void PatientWindowRegistry::registerFactory(const QString &key, Factory factory)
{
    // An empty factory means removal, because calling an empty std::function throws. Afterwards
    // hasFactory answers false and create falls back to the placeholder.
    if (factory)
        m_factories.insert(key, std::move(factory));
    else
        m_factories.remove(key);
}

QWidget *PatientWindowRegistry::create(const QString &key) const
{
    const Kind *entry = kind(key);
    if (!entry)
        return nullptr;
    // The factory's result is returned as it is: a factory that gives nullptr leads to nullptr,
    // not to the placeholder.
    if (const auto factory = m_factories.constFind(key); factory != m_factories.constEnd())
        return (*factory)();
    // Nothing here keeps the new window, so it belongs to the caller.
    return new frmPatientPlaceholder(entry->formName, entry->caption, entry->key);
}
