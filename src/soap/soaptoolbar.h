// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <initializer_list>

class QAbstractButton;
class QWidget;

// The SOAP note window's vertical tool bar: the eleven latching buttons
// "cToolBarButton_<n>" of its form (SoapButton), whose meaning follows the
// page shown. A press is reported once; the button is released again
// afterwards, except List and Detail, which stay down as a pair of which one
// is pressed.
class SoapToolBar : public QObject
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 11;

    // The buttons are the window's; the tool bar lives as long as it does.
    explicit SoapToolBar(QWidget *window);

    QAbstractButton *button(int index) const;
    // An empty tool tip keeps the one the button has.
    void setButton(int index, bool enabled, const QString &toolTip = QString());
    void setButtons(std::initializer_list<int> indexes, bool enabled);
    // List or Detail down, as the list shown is viewed; nothing is reported.
    void showListView(bool listView);

Q_SIGNALS:
    void pressed(int index);

private:
    void press(int index);

    std::array<QAbstractButton *, ButtonCount> m_buttons {}; // the window's
};
