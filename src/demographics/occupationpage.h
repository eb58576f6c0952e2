// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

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

// The "Occupation" page: employer or school, employment and student status.
class OccupationPage : public QWidget
{
    Q_OBJECT

public:
    explicit OccupationPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~OccupationPage() override;

    // The share of ClearFields: employed, no employer, full-time, not a
    // student. A new patient entered after the last one starts without the
    // last one's employer.
    void clearFields();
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
};
