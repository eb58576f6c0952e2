// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientvas.h"

#include "ui_frmpatientvas.h"

#include "clinical/questionnaire/questionnairerecords.h"
#include "clinical/questionnaire/vasratings.h"
#include "core/datasession.h"
#include "patient/patientsession.h"
#include "patient/taggeddata.h"
#include "platform/vb/conversion.h"

#include <QLabel>
#include <QLocale>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString SeverityTag = VasRecord::SeverityTag;
const QString FrequencyTag = VasRecord::FrequencyTag;

QString ratingText(int slider)
{
    return slider == 0 ? QString() : Vb::storedDecimal(slider / 10.0);
}

// The rating as the user reads it, in the workstation's own number format.
QString ratingShown(int slider)
{
    return QLocale().toString(slider / 10.0);
}

} // namespace

frmPatientVAS::frmPatientVAS(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientVAS>())
{
    ui->setupUi(content());
    // Only the save button follows the changes: there is nothing to undo to
    // but the rating the window opened with.
    setButtonsFollowingChanges({ ToolBarButton::Save });
    // Any change of a slider, by mouse or keyboard, is an edit; the changes
    // the window makes while it shows a rating do not count.
    for (QSlider *slider : { ui->cSeverity, ui->cFrequency })
        connect(slider, &QSlider::valueChanged, this, &PatientWindow::markModified);
    // Each slider shows its rating as a number beside it, 0 to 10.
    const std::pair<QSlider *, QLabel *> readouts[]
        = { { ui->cSeverity, ui->lblSeverityValue }, { ui->cFrequency, ui->lblFrequencyValue } };
    for (const auto &[slider, readout] : readouts) {
        const auto show = [slider, readout] { readout->setText(ratingShown(slider->value())); };
        connect(slider, &QSlider::valueChanged, readout, show);
        show();
    }
    resize(640, 360);
}

frmPatientVAS::~frmPatientVAS() = default;

QSlider *frmPatientVAS::severity() const
{
    return ui->cSeverity;
}

QSlider *frmPatientVAS::frequency() const
{
    return ui->cFrequency;
}

QString frmPatientVAS::dataOf(int severity, int frequency)
{
    TaggedData rating;
    rating.setValue(SeverityTag, ratingText(severity));
    rating.setValue(FrequencyTag, ratingText(frequency));
    return rating.toString();
}

int frmPatientVAS::sliderValue(const QString &stored, int maximum)
{
    bool numeric = false;
    const double rating = Vb::readStoredDecimal(stored, &numeric);
    if (!numeric)
        return 0;
    // 4.5 is the slider's 45: the tenths are kept, not rounded away.
    const double value = std::nearbyint(rating * 10);
    return value >= 0 && value <= maximum ? int(value) : 0;
}

void frmPatientVAS::readData()
{
    m_newest = VasRatings::Newest(DataSession::publicDatabase(objectName()), chart());
}

void frmPatientVAS::showRecord()
{
    ui->cTab->setCurrentIndex(0);
    ui->cSeverity->setValue(0);
    ui->cFrequency->setValue(0);
    const TaggedData record = TaggedData::parse(m_newest);
    if (record.contains(SeverityTag))
        ui->cSeverity->setValue(sliderValue(record.value(SeverityTag), ui->cSeverity->maximum()));
    if (record.contains(FrequencyTag))
        ui->cFrequency->setValue(
            sliderValue(record.value(FrequencyTag), ui->cFrequency->maximum()));
}

void frmPatientVAS::writeRecord()
{
    const QString rating = dataOf(ui->cSeverity->value(), ui->cFrequency->value());
    // Every rating is a row of its own.
    VasRatings::Append(DataSession::publicDatabase(objectName()), chart(), rating,
        PatientSession::currentUserId());
    m_newest = rating;
}
