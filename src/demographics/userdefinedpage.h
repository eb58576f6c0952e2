// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

class GeneralWindowContext;
class QAbstractButton;
namespace Db {
class Recordset;
}

// The "User Defined Information" page: the site's own memo, text, date and
// yes/no fields, captioned from tblUserDefinedFields, one tblUserDefinedData
// row per patient.
class UserDefinedPage : public QWidget
{
    Q_OBJECT

public:
    explicit UserDefinedPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~UserDefinedPage() override;

    void LoadUserDefinedCaptions();
    void InitializeUserDefinedDates();
    // The share of clearing the New Patient window: every value empty.
    void clearFields();
    // Reads the window's patient's row (none for a new patient).
    void LoadUserDefinedData();
    // Writes the row, inside the window's save transaction.
    void UpdateUserFields();
    // Where the focus goes when the page is chosen (cMemo(0)).
    QWidget *firstField() const;
    // The page's own update button (cButton(2), tag "UPDATE_USER_FIELDS").
    QAbstractButton *updateButton() const;

private:
    GeneralWindowContext &m_window;
};
