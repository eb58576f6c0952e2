// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariantMap>

class QWidget;

// The catalogue server's browser, as the General window's catalogue choices
// use it. The shell's patient host offers it; the pages find it on the host
// they are given, and a host without it offers no choice.
class CatalogueBrowser
{
public:
    virtual ~CatalogueBrowser() = default;

    // Browses the attorneys (kind 1) or employers (kind 3), owned by
    // `owner`: the chosen entry's columns by name ("ID", the name, "Address",
    // "City" ...); empty when none was chosen or the server could not be
    // reached (the user has been told).
    virtual QVariantMap browseCatalogue(QWidget *owner, int kind) = 0;
};
