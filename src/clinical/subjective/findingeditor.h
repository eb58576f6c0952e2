// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "findingcontrols.h"

#include <QObject>

namespace Ui {
class frmPatientSubjective;
}
class QAbstractButton;
class QComboBox;
class QVariant;
class clsComplaint;
class clsComplaintFinding;

// The controls of one complaint finding on the open complaint's tabs: the
// status, severity and frequency lists, the pain and improvement sliders
// with their value and last-reported labels, the side controls and the
// aggravating and relieving factors. It shows a finding, reads it back, and
// tells of every change of the controls (changed()), those made while a
// finding is shown included: whoever listens ignores those.
class FindingEditor : public QObject
{
    Q_OBJECT

public:
    explicit FindingEditor(const Ui::frmPatientSubjective &form);

    // The pain scale's step from its per-user option, and the three lists
    // filled from their catalogues in catalogue order.
    void setUp(const QVariant &painIncrement);
    float painIncrement() const { return m_painIncrement; }

    // The controls as a complaint definition starts them: the scales enabled
    // as it takes them, their values and last-reported values empty.
    void prepareFor(const clsComplaint &complaint);
    // Lists the definition's aggravating and relieving factors.
    void listFactors(const clsComplaint &complaint);

    void show(const clsComplaintFinding &finding);
    // Sets the finding's Status, Severity, Frequency, Side, PainScale,
    // Improve, Aggravation and Relief, in that order, from the controls.
    void read(clsComplaintFinding &finding) const;
    // The status shown, as its list shows it; empty when none is chosen.
    QString statusText() const;

Q_SIGNALS:
    void changed();

private:
    void connectControls();
    void painScaleChanged(bool dragging);
    void improveChanged(bool dragging);
    void sideOptionClicked(QAbstractButton *chosen);
    void blankChoice(QComboBox *combo);

    const Ui::frmPatientSubjective &ui; // the window's form
    SideControls m_side;
    float m_painIncrement = 1;
};
