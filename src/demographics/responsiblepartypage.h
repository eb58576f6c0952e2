// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

class GeneralWindowContext;

namespace Db {
class Recordset;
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
    // The load and save steps on the policy row (save: in Edit or AddNew).
    void load(Db::Recordset &policy);
    void save(Db::Recordset &policy);

private:
    GeneralWindowContext &m_window;
};
