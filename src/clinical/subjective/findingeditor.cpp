// SPDX-License-Identifier: GPL-2.0-or-later
#include "findingeditor.h"
#include "ui_frmpatientsubjective.h"

#include "clscomplaint.h"
#include "clscomplaintfinding.h"
#include "modsubjective.h"

using namespace Qt::StringLiterals;

namespace {

// The last item of the severity and frequency lists: no choice.
const QString Blank = u"<BLANK>"_s;

// The id of the catalogue row at the list's position; empty when nothing
// (or the blank item) is chosen.
QString chosenId(const SubjectiveCatalogue &catalogue, const QComboBox *list)
{
    // The list position doubles as the catalogue row, which holds because the lists are filled in
    // catalogue order and the blank item comes after the last row.
    const int index = list->currentIndex();
    if (index < 0 || list->currentText() == Blank)
        return QString();
    return catalogue.id(index);
}

// The list position of the catalogue row of the id; no choice when none.
void showChoice(const SubjectiveCatalogue &catalogue, QComboBox *list, const QString &id)
{
    list->setCurrentIndex(catalogue.find(id));
}

// A finding without factors stores one blank instead of an empty text, as GetSide() does for no
// side.
QString idsOrBlank(const QString &ids)
{
    return ids.isEmpty() ? u" "_s : ids;
}

} // namespace

// The form is kept by reference and its side controls by pointer, so it must be set up before this
// object is built and must outlive it.
FindingEditor::FindingEditor(const Ui::frmPatientSubjective &form)
    : ui(form)
    , m_side { form.cLeft, form.cRight, form.cBilaterally }
{
    ui.cPainScaleLabel_1->hide();
    ui.cImproveLabel_1->hide();
    connectControls();
}

void FindingEditor::connectControls()
{
    // clicked comes from a press and not from setChecked(), so the code can set the options
    // without running sideOptionClicked() again.
    connect(ui.cLeft, &QAbstractButton::clicked, this, [this] { sideOptionClicked(ui.cLeft); });
    connect(ui.cRight, &QAbstractButton::clicked, this, [this] { sideOptionClicked(ui.cRight); });
    // stateChanged also comes when the code sets the box, which is why DisplaySide() and
    // sideOptionClicked() set the box before they tick an option.
    connect(ui.cBilaterally, &QCheckBox::stateChanged, this, [this] {
        ui.cLeft->setChecked(false);
        ui.cRight->setChecked(false);
        Q_EMIT changed();
    });
    for (QComboBox *list : { ui.cSeverity, ui.cFrequency }) {
        connect(list, &QComboBox::activated, this, [this, list] {
            // The blank item is turned into no choice first, so a listener that reads the list on
            // changed() finds the final state.
            blankChoice(list);
            Q_EMIT changed();
        });
    }
    connect(ui.cStatus, &QComboBox::activated, this, [this] {
        Q_EMIT changed();
        if (ui.cStatus->currentText() == Blank)
            ui.cStatus->setCurrentIndex(0);
    });
    for (QListWidget *list : { ui.cAggravate, ui.cRelieve })
        connect(list, &QListWidget::itemSelectionChanged, this, &FindingEditor::changed);
    // While the slider is held down a move updates the label alone; changed() waits for the
    // release. A move by key finds the slider up and is reported at once.
    connect(ui.cPainScale, &QSlider::valueChanged, this,
        [this] { painScaleChanged(ui.cPainScale->isSliderDown()); });
    // The release may come without a further change of value, so it reports the change itself and
    // empties a label left at "0" by the drag.
    connect(ui.cPainScale, &QSlider::sliderReleased, this, [this] { painScaleChanged(false); });
    connect(ui.cImprove, &QSlider::valueChanged, this,
        [this] { improveChanged(ui.cImprove->isSliderDown()); });
    connect(ui.cImprove, &QSlider::sliderReleased, this, [this] { improveChanged(false); });
}

void FindingEditor::setUp(const QVariant &painIncrement)
{
    // The step comes first: the slider's range here, and later show() and read(), convert with it.
    m_painIncrement = FindingScales::painIncrement(painIncrement);
    ui.cPainScale->setMaximum(FindingScales::painMaximum(m_painIncrement));
    ui.cPainScale->setTickInterval(FindingScales::painTickInterval(m_painIncrement));
    ui.cImprove->setMaximum(10);
    ui.cImprove->setTickInterval(1);

    // The positions in the lists are their catalogues' row positions.
    const SubjectiveCatalogues &catalogues = modSubjective::catalogues();
    modSubjective::FillListFromRecordset(catalogues.gStatusRS, ui.cStatus);
    modSubjective::FillListFromRecordset(catalogues.gGradeRS, ui.cSeverity);
    // The blank item goes in after the catalogue's rows, so that positions 0 to n - 1 still match
    // those rows.
    ui.cSeverity->addItem(Blank);
    modSubjective::FillListFromRecordset(catalogues.gFrequencyRS, ui.cFrequency);
    ui.cFrequency->addItem(Blank);
}

// The sliders keep their old positions here; show() sets them and fills the value labels again. It
// has to run after this, or the last-reported values it shows would be wiped.
void FindingEditor::prepareFor(const clsComplaint &complaint)
{
    ui.cPainScaleValue_0->clear();
    ui.cPainScaleValue_1->clear();
    ui.cPainScaleLabel_0->setEnabled(complaint.PainScale);
    ui.cPainScale->setEnabled(complaint.PainScale);
    ui.cPainScaleLabel_1->hide();
    ui.cImproveValue_0->clear();
    ui.cImproveValue_1->clear();
    ui.cImproveLabel_0->setEnabled(complaint.Improve);
    ui.cImprove->setEnabled(complaint.Improve);
    ui.cImproveLabel_1->hide();
}

void FindingEditor::listFactors(const clsComplaint &complaint)
{
    const SubjectiveCatalogues &catalogues = modSubjective::catalogues();
    // The factor lists must be filled before show(), which can select only among the items already
    // listed.
    modSubjective::FillListFromIdList(
        complaint.Aggravation, catalogues.gAggravateRS, ui.cAggravate);
    modSubjective::FillListFromIdList(complaint.Relief, catalogues.gImproveRS, ui.cRelieve);
}

void FindingEditor::show(const clsComplaintFinding &finding)
{
    const SubjectiveCatalogues &catalogues = modSubjective::catalogues();
    showChoice(catalogues.gStatusRS, ui.cStatus, finding.Status());
    showChoice(catalogues.gGradeRS, ui.cSeverity, finding.Severity());
    // The text is taken right after the stored value is chosen, so this label goes on showing the
    // severity as it was when the user picks another.
    ui.cSeverityPrev->setText(ui.cSeverity->currentText());
    showChoice(catalogues.gFrequencyRS, ui.cFrequency, finding.Frequency());
    ui.cFrequencyPrev->setText(ui.cFrequency->currentText());
    // The slider holds whole positions within its range, so a stored pain beyond the top position
    // is shown at the top.
    ui.cPainScale->setValue(FindingScales::painPosition(finding.PainScale(), m_painIncrement));
    ui.cImprove->setValue(FindingScales::improvePosition(finding.Improve()));
    modSubjective::SelectListItemsFromIdList(
        finding.Aggravation(), catalogues.gAggravateRS, ui.cAggravate);
    modSubjective::SelectListItemsFromIdList(finding.Relief(), catalogues.gImproveRS, ui.cRelieve);
    // prepareFor() has emptied and hidden the last-reported labels, so a previous value of 0 needs
    // no step here.
    if (finding.PainScalePrev() > 0) {
        ui.cPainScaleValue_1->setText(QString::number(double(finding.PainScalePrev())));
        ui.cPainScaleLabel_1->show();
    }
    if (finding.ImprovePrev() > 0) {
        ui.cImproveValue_1->setText(QString::number(finding.ImprovePrev()));
        ui.cImproveLabel_1->show();
    }
    m_side.DisplaySide(finding.Side());
    // setValue() is silent when the position stays the same, as with two complaints both at 3.
    // These calls fill the labels that prepareFor() emptied even then.
    improveChanged(false);
    painScaleChanged(false);
}

void FindingEditor::read(clsComplaintFinding &finding) const
{
    const SubjectiveCatalogues &catalogues = modSubjective::catalogues();
    finding.setStatus(chosenId(catalogues.gStatusRS, ui.cStatus));
    finding.setSeverity(chosenId(catalogues.gGradeRS, ui.cSeverity));
    finding.setFrequency(chosenId(catalogues.gFrequencyRS, ui.cFrequency));
    finding.setSide(m_side.GetSide());
    // Pain is read from the slider position, so a stored value between two steps comes back
    // rounded: 2.3 at a step of 0.5 is position 5 and is read as 2.5.
    finding.setPainScale(FindingScales::painAt(ui.cPainScale->value(), m_painIncrement));
    finding.setImprove(FindingScales::improveAt(ui.cImprove->value()));
    finding.setAggravation(idsOrBlank(
        modSubjective::BuildIdListFromSelection(catalogues.gAggravateRS, ui.cAggravate)));
    finding.setRelief(
        idsOrBlank(modSubjective::BuildIdListFromSelection(catalogues.gImproveRS, ui.cRelieve)));
}

QString FindingEditor::statusText() const
{
    return ui.cStatus->currentIndex() >= 0 ? ui.cStatus->currentText() : QString();
}

void FindingEditor::painScaleChanged(bool dragging)
{
    if (!dragging)
        Q_EMIT changed();
    ui.cPainScaleValue_0->setText(
        FindingScales::painText(ui.cPainScale->value(), m_painIncrement, dragging));
}

void FindingEditor::improveChanged(bool dragging)
{
    if (!dragging)
        Q_EMIT changed();
    ui.cImproveValue_0->setText(FindingScales::improveText(ui.cImprove->value(), dragging));
}

void FindingEditor::blankChoice(QComboBox *combo)
{
    // An index of -1 makes chosenId() give an empty id, the same as when nothing was chosen.
    if (combo->currentText() == Blank)
        combo->setCurrentIndex(-1);
}

void FindingEditor::sideOptionClicked(QAbstractButton *chosen)
{
    // Unticking a ticked box runs its stateChanged handler, which clears both options, so this has
    // to come before the chosen one is set.
    ui.cBilaterally->showState(Qt::Unchecked);
    // Left and Right exclude each other.
    (chosen == ui.cLeft ? ui.cRight : ui.cLeft)->setChecked(false);
    // Set last, which brings back the option cleared by the box's handler and keeps an option
    // pressed a second time on.
    chosen->setChecked(true);
    Q_EMIT changed();
}
