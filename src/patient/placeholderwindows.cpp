// SPDX-License-Identifier: GPL-2.0-or-later
#include "placeholderwindows.h"

#include "patient/patientwindowregistry.h"

#include <QLabel>
#include <QVBoxLayout>

frmPatientPlaceholder::frmPatientPlaceholder(PatientWindowKind kind, QWidget *parent)
    : PatientWindow(std::move(kind), parent)
{
    auto *label
        = new QLabel(QStringLiteral("The window \"%1\" (window key \"%2\") is not available yet.")
                         .arg(this->kind().designCaption, this->kind().key),
            content());
    label->setObjectName(QStringLiteral("lblWindowKey"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(content());
    layout->addWidget(label);
    resize(480, 320);
}

frmPatientPlaceholder::~frmPatientPlaceholder() = default;

namespace {

PatientWindowKind kind(const char *key, const char *formName, const char *caption)
{
    PatientWindowKind result;
    result.key = QLatin1StringView(key);
    result.formName = QLatin1StringView(formName);
    result.designCaption = QLatin1StringView(caption);
    result.factory
        = [](const PatientWindowKind &of) { return std::make_unique<frmPatientPlaceholder>(of); };
    return result;
}

// Windows that show their own message box for their main operations.
PatientWindowKind ownBoxes(PatientWindowKind of)
{
    of.errorStyle = ErrorStyle::OwnMessageBox;
    return of;
}

PatientWindowKind withoutClosePending(PatientWindowKind of)
{
    of.closesWhenLoadFailed = false;
    return of;
}

PatientWindowKind savedOnTimer(PatientWindowKind of)
{
    of.afterSave = AfterSave::CloseOnTimer;
    return of;
}

PatientWindowKind loadMessage(PatientWindowKind of, const char *message)
{
    of.loadFailureMessage = QLatin1StringView(message);
    return of;
}

} // namespace

void registerPlaceholderWindows(PatientWindowRegistry &registry)
{
    // The questionnaire, history and diagnosis windows, as their frame's
    // table of departures gives them.
    PatientWindowKind assessment
        = loadMessage(savedOnTimer(kind("Assessment", "frmPatientAssessment", "Assessment")),
            "Unable to load assessment window.");
    assessment.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    registry.registerKind(assessment);

    PatientWindowKind family
        = ownBoxes(kind("FamilyHistory", "frmPatientFamilyHistory", "Family History"));
    family.afterSave = AfterSave::StayOpen;
    registry.registerKind(family);

    registry.registerKind(kind("General", "frmPatGeneral", "General"));
    registry.registerKind(
        ownBoxes(kind("PastHistory", "frmPatientPastHistory", "Medical History")));

    registry.registerKind(loadMessage(
        savedOnTimer(kind("TreatmentPlan", "frmPatientTreatmentPlan", "Treatment Plan")),
        "Unable to load treatment plan window."));

    PatientWindowKind memo = withoutClosePending(kind("Memo", "frmPatientMemo", "Memo"));
    memo.errorStyle = ErrorStyle::OwnMessageBox;
    memo.extraButtons = { ToolBarButton::Print };
    registry.registerKind(memo);

    registry.registerKind(
        loadMessage(kind("Automobile", "frmPatientAutomobile", "Auto Accident Questionnaire"),
            "Unable to load automobile accident questionnaire window."));
    registry.registerKind(kind("MSG", "frmPatMessage", "Popup Messages and Projects"));
    registry.registerKind(kind("IC", "frmPatInsCarrier", "Insurance"));
}
