// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/checklistgrid.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <optional>

class QAbstractButton;
class QMenu;
class QWidget;

// The shared check list: the rows of one Type of the check-list catalogue
// in an unbound grid, a tick (column 0) and the item's text (column 1) per
// row. The user ticks items, types new ones (added to the catalogue at once,
// as shared rows) and corrects the wording of items. Data gives the ticked
// items, each followed by "~", in catalogue order.
//
// A stored item that the catalogue no longer has is kept: it shows ticked
// after the catalogue's rows and stays in Data until the user clears its
// tick; it is not put back into the catalogue.
//
// A grid row's bookmark is the row's position in the catalogue; kept items
// missing from the catalogue have negative bookmarks (-1, -2 ...).
class clsCheckBoxGrid : public QObject, public CheckListGrid
{
    Q_OBJECT

public:
    explicit clsCheckBoxGrid(QObject *parent = nullptr);
    ~clsCheckBoxGrid() override;

    // Registers this class as the check list of the check list dialog.
    static void registerCheckListGrid();

    UnboundGrid *Grid() const;
    // Binds the grid (adding the tick and text columns when it has none).
    void setGrid(UnboundGrid *grid) override;
    QString sType() const { return m_sType; }
    void setSType(const QString &type) override { m_sType = type; }
    // The window whose popup menu the list shows on a right click.
    QWidget *Owner() const;
    void setOwner(QWidget *owner);
    // A check box that mirrors the only-ticked mode.
    QAbstractButton *SelItemCheckBox() const;
    void setSelItemCheckBox(QAbstractButton *checkBox);
    // The owner written into rows the user adds ("*PUBLIC").
    void setNewRowOwner(const QString &owner) { m_newRowOwner = owner; }

    // The grid's requests.
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override;
    void UnboundDeleteRow(QVariant &bookmark) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;
    void BeforeUpdate(bool &cancel) override;

    // The catalogue rows (not owned): every tick cleared, the grid read again.
    void setRsData(CheckListRows *rows) override;
    QString Data() override;
    void setData(const QString &text) override;
    // Commits the grid's pending row edit.
    void Update() override;
    void LostFocus();

    // Only the ticked items are listed (and no new ones can be typed).
    bool ShowSelected() const { return m_showSelected; }
    void setShowSelected(bool only);

    // A right click shows the check-list menu when an Owner is set.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);
    // The menu while it exists (tests drive it).
    QMenu *popupMenu() const;

private:
    // A write the customisation right refused: raised so that the grid
    // keeps the row as it was.
    [[noreturn]] static void refused();

    struct Kept
    {
        QString item;
        bool ticked = true;
    };

    int catalogueCount() const;
    int orderOf(const QVariant &bookmark) const;
    QVariant bookmarkAt(int order) const;
    bool isShown(int order) const;
    QString itemAt(int order);
    bool tickAt(int order) const;
    void setTickAt(int order, bool ticked);
    // Appends a stored item the catalogue lacks to it, where the user may
    // change the list without being asked; its position, or none.
    std::optional<int> restoreToCatalogue(const QString &item);
    // A kept item of that text becomes the catalogue row at `position`.
    void takeOverKept(const QString &item, int position);

    QPointer<UnboundGrid> m_grid;
    QString m_sType;
    QPointer<QWidget> m_owner;
    QPointer<QAbstractButton> m_selItemCheckBox;
    QString m_newRowOwner;
    CheckListRows *m_rsData = nullptr; // not owned
    QVector<bool> m_selected; // by catalogue position
    QVector<Kept> m_kept; // stored items the catalogue lacks
    bool m_showSelected = false;
    bool m_rebindPending = false;
    QPointer<QMenu> m_menu;
};
