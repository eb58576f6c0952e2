// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/visitrecordwindow.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class clsDatesDescriptions;

namespace Ui {
class frmPatientPastHistory;
}

// The patient's medical history: prior symptoms and how the same condition
// recurred, previous accidents, past illnesses with the usual childhood
// diseases, medications, exercise, smoking and alcohol, past surgeries and
// the last general and chiropractic physicians. One "PAST" visit record per
// chart (items 1 to 13, in tag order). The accident, illness and surgery
// sections are switched on by their boxes; a section switched off is saved
// empty.
class frmPatientPastHistory : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientPastHistory(const PatientWindowKind &kind);
    ~frmPatientPastHistory() override;

    // The record the controls show, as it is stored.
    QString recordData();

protected:
    void readData() override;
    void showData(const TaggedData &record) override;
    void collectData(TaggedData &record) override;
    void commitPendingEdits() override;

private:
    struct Section
    {
        QCheckBox *box;
        QGroupBox *frame;
    };

    void clearFields();
    void sectionRule(const Section &section);
    void switchOn(const Section &section, const QString &value);

    std::unique_ptr<Ui::frmPatientPastHistory> ui;
    std::array<std::unique_ptr<clsDatesDescriptions>, 4> m_lists;
    std::array<Section, 3> m_sections {};
    bool m_listsReady = false;
};
