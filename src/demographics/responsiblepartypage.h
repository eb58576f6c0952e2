// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QWidget>

#include <memory>

class GeneralWindowContext;

namespace Db {
class Recordset;
}
namespace Ui {
class ResponsiblePartyPage;
}

// The "Responsible Party" page: the insured party, the insurance card, the
// policy numbers and the adjuster, on the patient's first policy row.
class ResponsiblePartyPage : public QWidget
{
    Q_OBJECT

public:
    explicit ResponsiblePartyPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~ResponsiblePartyPage() override;

    // The share of ClearFields: empty fields, "Self" chosen.
    void clearFields();
    // The load and save steps on the policy row (save: in Edit or AddNew). A
    // relationship or state that the lists cannot show is kept as stored,
    // shown as the list's placeholder, until the user chooses another. A row
    // being added also gets the chart (chartText()).
    void load(Db::Recordset &policy);
    void save(Db::Recordset &policy);

private:
    struct Fields;
    // The relationship rule: the insured's fields are the patient's own for
    // "Self"; "Spouse" and "Child" use the patient's address by default.
    void relationChanged(int position);

    void bindFields();

    GeneralWindowContext &m_window;
    std::unique_ptr<Ui::ResponsiblePartyPage> ui;
    std::unique_ptr<Fields> m_fields;
    RecordBindings m_bindings; // over the fields above
};
