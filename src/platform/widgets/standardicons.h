// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QIcon>
#include <QStyle>

// The application style's standard icons, made once and shared by every
// form that shows them: building a form does not decode their pictures
// again, and a picture drawn at one size is drawn once. The icons are made
// on first use and go with the application (or when its style changes).
namespace StandardIcons {

QIcon icon(QStyle::StandardPixmap which);
QPixmap pixmap(QStyle::StandardPixmap which, int extent);

} // namespace StandardIcons
