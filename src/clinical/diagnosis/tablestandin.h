// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QTableWidget;

// An empty table in its place before it is needed: painted as the table
// paints itself empty, the table itself made in its place when it is
// first needed (table()): for the first rows to show, at the focus (the
// Tab key) or at a click. The table takes the stand-in's place in its
// layout and in the focus chain, with its name and accessible name; the
// stand-in then goes.
//
// The picture is the table's own: a table made as the maker makes it,
// empty, painted at the stand-in's size, palette, font and state, once a
// session for each of them. The stand-in measures as that table does, so
// that the layout gives the table the room it gave the stand-in.
class TableStandIn : public QWidget
{
    Q_OBJECT

public:
    // Makes the table, set up but empty, with `parent`.
    using Maker = std::function<QTableWidget *(QWidget *parent)>;

    explicit TableStandIn(QWidget *parent = nullptr);
    ~TableStandIn() override;

    // How the table is made; `kind` names the tables made alike, whose
    // pictures are shared.
    void setMaker(const QString &kind, Maker maker);

    // The table, made in the stand-in's place when it is not made yet.
    QTableWidget *table();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The table is made and in place.
    void made(QTableWidget *table);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Measures;
    const Measures &measures() const;
    QImage picture() const;

    QString m_kind;
    Maker m_maker;
    QPointer<QTableWidget> m_table;
};
