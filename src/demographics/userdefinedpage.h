// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/userdefinedrecord.h"
#include "patient/recordbindings.h"

#include <QWidget>

#include <memory>

class GeneralWindowContext;
class QAbstractButton;
namespace Ui {
class UserDefinedPage;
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

    // The site's captions; a field without a caption row keeps its built-in one.
    void LoadUserDefinedCaptions();
    // Every date unset, each proposing the moment the window opened.
    void InitializeUserDefinedDates();
    // Reads the window's patient's row (none for a new patient). False, and
    // the fields left as they are, when the patient has no row.
    bool LoadUserDefinedData();
    // Writes the row, inside the window's save transaction: the patient's
    // row of page 0, or a new one with the chart (chartText()).
    void UpdateUserFields();
    // The save committed: the row as written is the row shown.
    void savedAsWritten() { m_record.savedAsWritten(); }
    // Empty values: for the next new patient after one just added.
    void clearFields();
    // Renames one field for the whole site ("Memo", "DateTime", "Edit" or
    // "Boolean" and its index) and reads all captions again. Needs the
    // user's customisation right: refused with a message, nothing written.
    // False when nothing was written.
    bool UpdateUserDefinedCaption(const QString &kind, int index, const QString &caption);
    // Where the focus goes when the page is chosen (cMemo(0)).
    QWidget *firstField() const;
    // The page's own update button (cButton(2), tag "UPDATE_USER_FIELDS").
    QAbstractButton *updateButton() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Fields;
    void editCaption(const QString &kind, int index);

    GeneralWindowContext &m_window;
    std::unique_ptr<Ui::UserDefinedPage> ui;
    std::unique_ptr<Fields> m_fields;
    // The memo, text and yes/no fields; each date is a tick and a date, by hand.
    RecordBindings m_bindings;
    UserDefinedRecord m_record; // the patient's row as last shown
};
