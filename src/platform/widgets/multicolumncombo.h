// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/gridstyleset.h"

#include <QComboBox>
#include <QHash>

class QStandardItemModel;
class QTableView;
class UnboundRowSource;

// A drop-down list of rows with several columns: the list shows every
// visible column under its heading, the box shows the display column of the
// chosen row. Rows carry a bookmark; they are added one by one or read from
// an owner (UnboundRowSource) as an unbound grid reads them.
class MultiColumnCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit MultiColumnCombo(QWidget *parent = nullptr);
    ~MultiColumnCombo() override;

    // Columns.
    int addColumn(const QString &name, const QString &caption, int width = -1);
    int columnCount() const;
    int columnIndex(const QString &name) const; // by Name, letter case ignored; -1 when none
    QString columnName(int column) const;
    void setColumnVisible(int column, bool visible);
    void setColumnWidth(int column, int width);
    // The column whose text the box shows (0 at first).
    void setDisplayColumn(int column);
    int displayColumn() const { return modelColumn(); }

    // Rows.
    int addRow(const QVariantList &values, const QVariant &bookmark = QVariant());
    void clearRows();
    int rows() const { return count(); }
    QString cellText(int row, int column) const;
    QVariant rowBookmark(int row) const;

    // Binds an owner and reads its rows.
    void setSource(UnboundRowSource *source); // not owned
    // Drops the rows and reads them again from the owner.
    void rebind();

    // The chosen row.
    QVariant bookmark() const; // Null when none is chosen
    bool setBookmark(const QVariant &bookmark);
    QString text() const { return currentText(); }
    // Chooses the row whose display text is `text`; an editable box shows any
    // text, a list-only one chooses no row when none matches.
    void setText(const QString &text);
    void dropDown() { showPopup(); }
    void closeUp() { hidePopup(); }

    // Named looks for cells of the list.
    void addStyleSet(const QString &name, const GridStyleSet &style);
    void setCellStyleSet(const QVariant &bookmark, int column, const QString &name);

    void showPopup() override;

signals:
    // A row has been read from the owner; it may give a cell a style set.
    void RowLoaded(const QVariant &bookmark);
    void UnboundError(int number, const QString &description, const QString &request);

private:
    int rowOfBookmark(const QVariant &bookmark) const;

    QStandardItemModel *m_model; // owned by this widget
    QTableView *m_view; // owned by this widget
    QStringList m_names;
    UnboundRowSource *m_source = nullptr; // not owned
    QHash<QString, GridStyleSet> m_styleSets;
};
