// SPDX-License-Identifier: GPL-2.0-or-later
#include "pointandclickcolours.h"

#include <QApplication>
#include <QPalette>

namespace {

constexpr QColor Cyan(0, 255, 255);
constexpr QColor White(255, 255, 255);

// The application's palette with every colour set, so that a widget given
// it keeps it as it is (shared, the same cache key) instead of merging it
// with its parent's into a palette of its own.
QPalette complete(const QPalette &from)
{
    QPalette palette = from;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = QPalette::ColorGroup(group);
            const auto colourRole = QPalette::ColorRole(role);
            palette.setBrush(colourGroup, colourRole, from.brush(colourGroup, colourRole));
        }
    }
    return palette;
}

// The four palettes, made again when the application's palette changes.
class Palettes
{
public:
    const QPalette &get(bool cyan, bool checkBox)
    {
        const QPalette application = QApplication::palette();
        if (application.cacheKey() != m_madeFrom) {
            m_madeFrom = application.cacheKey();
            make(application);
        }
        return m_palettes[(cyan ? 1 : 0) + (checkBox ? 2 : 0)];
    }

private:
    void make(const QPalette &application)
    {
        for (const bool cyan : { false, true }) {
            const QColor fill = cyan ? Cyan : White;
            QPalette field = complete(application);
            field.setColor(QPalette::Base, fill);
            field.setColor(QPalette::Button, fill);
            m_palettes[cyan ? 1 : 0] = field;
            QPalette box = complete(QApplication::palette("QCheckBox"));
            box.setColor(QPalette::Window, cyan ? fill : box.color(QPalette::Button));
            m_palettes[cyan ? 3 : 2] = box;
        }
    }

    qint64 m_madeFrom = 0;
    QPalette m_palettes[4];
};

Palettes &palettes()
{
    static Palettes made;
    return made;
}

} // namespace

namespace PointAndClickColours {

const QPalette &fields(bool cyan)
{
    return palettes().get(cyan, false);
}

const QPalette &checkBox(bool cyan)
{
    return palettes().get(cyan, true);
}

} // namespace PointAndClickColours
