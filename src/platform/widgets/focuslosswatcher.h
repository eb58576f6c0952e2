// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Tells when the focus goes from a widget, or from a window of its own such
// as a drop-down list it opened, to another control of the same window.
// Switching windows, or a message box coming up, is not a loss of focus.
class FocusLossWatcher : public QObject
{
    Q_OBJECT

public:
    explicit FocusLossWatcher(QWidget *watched); // not owned, outlives this
    ~FocusLossWatcher() override;

signals:
    void focusLost();

private:
    void focusChanged(QWidget *old, QWidget *now);
    bool owns(const QWidget *widget) const;

    QWidget *m_watched; // not owned
};
