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

} // namespace

void registerPlaceholderWindows(PatientWindowRegistry &registry)
{
    // The windows of the front office that are still to come.
    registry.registerKind(kind("IC", "frmPatInsCarrier", "Insurance"));
}
