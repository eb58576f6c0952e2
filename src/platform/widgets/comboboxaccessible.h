// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QString;
class QWidget;

// Assistive technology names a combo box by its label, as every other field,
// and reads its choice as the value: without this, the toolkit names a combo
// box on some platforms by its current text, so that "Type" is announced as
// "Chart" once a type was chosen.
namespace ComboBoxAccessible {

// Answers for every combo box of the program from now on.
void install();

// What assistive technology calls the field: its accessible name, or else
// the text of the label whose buddy it is, without its access key and colon.
QString nameOf(const QWidget *field);

} // namespace ComboBoxAccessible
