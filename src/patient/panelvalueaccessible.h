// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QLabel;
class QString;

// The patient panel's value fields (phone numbers, balances, dates) are
// labels whose text is the value; assistive technology reads each as its
// caption followed by the value ("Home phone: 555-0101"), also after the
// panel changed the value.
namespace PanelValueAccessible {

// Gives the label its caption for assistive technology.
void setCaption(QLabel *label, const QString &caption);

} // namespace PanelValueAccessible
