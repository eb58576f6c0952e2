// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

class GeneralWindowContext;

namespace Db {
class Recordset;
}

// The "Representing Attorney" page: the attorney chosen from the catalogue.
class AttorneyPage : public QWidget
{
    Q_OBJECT

public:
    explicit AttorneyPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~AttorneyPage() override;

    // The share of clearing the New Patient window: no attorney chosen.
    void clearFields();
    // The load and save steps on the patient's SG_DP row (save: in Edit or AddNew).
    void load(Db::Recordset &personal);
    void save(Db::Recordset &personal);
    // Shows the chosen attorney's details.
    void DisplayAttorneyInfo();

private:
    GeneralWindowContext &m_window;
};
