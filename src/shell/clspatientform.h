// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QWidget;

// One patient window of the list that the per-user options offer.
struct clsPatientForm
{
    QString Caption; // "<No Caption>" when the row has none
    QString Chart; // not filled
    QString Description;
    QWidget *FormToUse = nullptr; // not owned; none when the entry is made
    QString Name; // the window key, and the entry's key in the list
    qint16 Picture = -1;
    qint16 PictureType = -1;
    qint32 id = 0;
    bool Generate = false;
    qint16 Group = 999;
};
