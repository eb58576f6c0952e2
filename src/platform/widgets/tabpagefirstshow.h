// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QStackedWidget;
class QTabWidget;
class QWidget;

// A tab widget places its pages only once it is shown, after the page it
// shows was shown and laid out at whatever size its stack had: a window
// opening on a page full of widgets would lay it out twice, and resize
// every view on it. The page is held back until its stack has its place,
// then shown once, at that size.
class TabPageFirstShow : public QObject
{
    Q_OBJECT

public:
    // For the page `tabs` shows, before the window is first shown.
    static void install(QTabWidget *tabs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TabPageFirstShow(QStackedWidget *stack, QWidget *page);
    void release();

    QPointer<QStackedWidget> m_stack;
    QPointer<QWidget> m_page;
};
