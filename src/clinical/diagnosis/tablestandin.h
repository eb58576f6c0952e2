// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QTableWidget;

// A table in its place before it is needed: painted as the table paints
// itself, the table made in its place when it is first needed (table()):
// for other rows to show, at the focus (the Tab key), at a click (which
// the table then takes) or at the mouse wheel. The table takes the
// stand-in's place in its layout and in the focus chain, with its name and
// accessible name; the stand-in is then hidden.
//
// The picture is the table's own: a table made as the maker makes it, with
// the rows the look names, painted at the stand-in's size, palette, font
// and state, once a session for each of them. The stand-in measures as
// that table does, so that the layout gives the table the room it gave the
// stand-in.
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
    // Names what the maker's table shows, when it shows rows: tables of one
    // kind and look are painted alike.
    void setLook(const QString &look);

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
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Measures;
    const Measures &measures() const;
    QImage picture() const;

    QTableWidget *make(Qt::FocusReason reason);
    // Hands the event on to the table's part under it.
    void handOn(QEvent *event, const QPointF &position);

    QString m_kind;
    QString m_look;
    Maker m_maker;
    QPointer<QTableWidget> m_table;
};
