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
class AttorneyPage;
}

// The "Representing Attorney" page: the attorney chosen from the catalogue.
class AttorneyPage : public QWidget
{
    Q_OBJECT

public:
    explicit AttorneyPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~AttorneyPage() override;

    // No attorney: for the next new patient after one just added.
    void clearFields();
    // The load and save steps on the patient's SG_DP row (save: in Edit or AddNew).
    void load(Db::Recordset &personal);
    void save(Db::Recordset &personal);
    // Shows the chosen attorney's details.
    void DisplayAttorneyInfo();

private:
    void chooseAttorney();

    GeneralWindowContext &m_window;
    std::unique_ptr<Ui::AttorneyPage> ui;
    std::unique_ptr<CatalogueField> m_attorney;
    RecordBindings m_bindings; // over the attorney field
};
