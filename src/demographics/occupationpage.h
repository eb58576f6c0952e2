// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QWidget>

#include <memory>

class CatalogueField;
class GeneralWindowContext;

namespace Db {
class Recordset;
}
namespace Ui {
class OccupationPage;
}

// The "Occupation" page: employer or school, employment and student status,
// columns of the patient's SG_DP row. A frame is usable while its box is
// checked; unchecking keeps its contents on screen and the save writes them
// cleared.
class OccupationPage : public QWidget
{
    Q_OBJECT

public:
    explicit OccupationPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~OccupationPage() override;

    // The share of ClearFields: employed, full-time, not a student. The
    // employer stays: a new patient entered after the last one starts with
    // the last one's employer.
    void clearFields();
    // No employer, before a patient on file is shown.
    void clearEmployer();
    // The load and save steps on the patient's SG_DP row (save: in Edit or AddNew).
    void load(Db::Recordset &personal);
    void save(Db::Recordset &personal);
    // Shows the chosen employer's details.
    void DisplayEmployerInfo();

private:
    void chooseEmployer();

    GeneralWindowContext &m_window;
    std::unique_ptr<Ui::OccupationPage> ui;
    std::unique_ptr<CatalogueField> m_employer;
    RecordBindings m_bindings; // over the employer field
};
