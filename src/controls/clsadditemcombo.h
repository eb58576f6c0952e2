// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class CheckListRows;
class QComboBox;
class QWidget;
class frmAddItemCombo;

// A combo box over a user-maintained list (the rows of one Type of the
// check-list catalogue): a blank first entry, then one entry per row with a
// description. Customize opens the list editor over the same rows and fills
// the combo again afterwards.
class clsAddItemCombo
{
public:
    clsAddItemCombo();
    ~clsAddItemCombo();
    clsAddItemCombo(const clsAddItemCombo &) = delete;
    clsAddItemCombo &operator=(const clsAddItemCombo &) = delete;

    // The list's rows; handed over for good (closed with this object).
    CheckListRows *rsData() const { return m_rsData.get(); }
    void setRsData(std::unique_ptr<CheckListRows> rows);
    // The Type written into rows the editor adds.
    QString sType() const { return m_sType; }
    void setSType(const QString &type) { m_sType = type; }
    // The list's name: the editor's caption and column heading.
    QString sDesc() const { return m_sDesc; }
    void setSDesc(const QString &description) { m_sDesc = description; }

    // Binds the combo box (set last), filling it when the rows are set.
    void setCombo(QComboBox *combo);
    QComboBox *Combo() const;
    // Opens the list editor modally; returns when the user closes it.
    void Customize();
    // The combo's text ("" when nothing is chosen).
    QString Data() const;
    // Chooses the entry of that text (trimmed); a text the list lacks is
    // added to the combo (not to the catalogue) and chosen; a blank one
    // clears the choice.
    void setData(const QString &value);

    // The editor window while it exists (tests drive it).
    frmAddItemCombo *editor() const { return m_editor.get(); }

private:
    void FillCombo();

    std::unique_ptr<CheckListRows> m_rsData;
    QString m_sType;
    QString m_sDesc;
    QPointer<QComboBox> m_combo;
    std::unique_ptr<frmAddItemCombo> m_editor; // owned by no window, as the editor is
};
