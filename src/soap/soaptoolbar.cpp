// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/soaptoolbar.h"

#include "platform/widgets/pressbuttonaccessible.h"
#include "soap/soappageframe.h"

#include <QAbstractButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

// Binds the window's numbered buttons to one pressed signal and keeps their latching state in
// order. Each press is emitted first; afterwards an ordinary button is released, while List and
// Report are set as a pair.
SoapToolBar::SoapToolBar(QWidget *window)
    : QObject(window)
{
    for (int index = 0; index < ButtonCount; ++index) {
        QAbstractButton *control
            = window->findChild<QAbstractButton *>(u"cToolBarButton_"_s + QString::number(index));
        // The form must hold a button for each index, since button() hands out these pointers
        // unchecked.
        Q_ASSERT(control);
        m_buttons.at(index) = control;
        PressButtonAccessible::install(control);
        connect(control, &QAbstractButton::toggled, this, [this, index](bool down) {
            // Latching buttons: only the press acts.
            if (down)
                press(index);
        });
    }
}

QAbstractButton *SoapToolBar::button(int index) const
{
    return m_buttons.at(index);
}

void SoapToolBar::setButton(int index, bool enabled, const QString &toolTip)
{
    QAbstractButton *control = button(index);
    control->setEnabled(enabled);
    if (!toolTip.isEmpty())
        control->setToolTip(toolTip);
}

void SoapToolBar::setButtons(std::initializer_list<int> indexes, bool enabled)
{
    for (int index : indexes)
        setButton(index, enabled);
}

void SoapToolBar::press(int index)
{
    Q_EMIT pressed(index);
    using namespace SoapButton;
    if (index != ListView && index != ReportView) {
        // Blocked so that the release does not emit toggled in its turn.
        const QSignalBlocker quiet(button(index));
        button(index)->setChecked(false);
        return;
    }
    showListView(index == ListView);
}

void SoapToolBar::showListView(bool listView)
{
    using namespace SoapButton;
    // Both buttons are silenced before either changes; otherwise checking one here would arrive in
    // press() as if the user had pressed it.
    const QSignalBlocker quietList(button(ListView));
    const QSignalBlocker quietReport(button(ReportView));
    button(ListView)->setChecked(listView);
    button(ReportView)->setChecked(!listView);
}
