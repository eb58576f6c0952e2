// SPDX-License-Identifier: GPL-2.0-or-later
#include "popuptargets.h"

#include "schedule/frmfrontdesk.h"

#include <QMetaObject>
#include <QWidget>

using namespace Qt::StringLiterals;

// Both commands climb from the origin through its parents to the first widget that can take them;
// only frmFrontDesk is called by type, others are found through Qt's meta-object.
bool GridMenuOn(QWidget *origin, int index)
{
    for (QWidget *each = origin; each; each = each->parentWidget()) {
        if (auto *desk = qobject_cast<frmFrontDesk *>(each)) {
            desk->GridMenu(index);
            return true;
        }
        if (each->metaObject()->indexOfMethod("GridMenu(int)") >= 0)
            return QMetaObject::invokeMethod(each, "GridMenu", Q_ARG(int, index));
    }
    return false;
}

bool SetMenuActionOn(QWidget *origin, int code)
{
    for (QWidget *each = origin; each; each = each->parentWidget()) {
        // Checked first because setProperty on an undeclared name would add a dynamic property to
        // the widget instead.
        if (each->metaObject()->indexOfProperty("mnuAction") >= 0)
            return each->setProperty("mnuAction", code);
    }
    return false;
}

QStringList gridMenuCaptions()
{
    return { u"Customize..."_s, u"-"_s, u"Default Settings"_s, u"Save Settings"_s };
}
