// SPDX-License-Identifier: GPL-2.0-or-later
#include "gridaccess.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace GridAccess {

namespace {

// Names the grid once, when it is first shown: by then its form has set the
// labels' buddies.
class Namer : public QObject
{
public:
    explicit Namer(QAbstractItemView *grid)
        : QObject(grid)
    {
        grid->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *grid = static_cast<QWidget *>(watched);
            if (grid->accessibleName().isEmpty())
                grid->setAccessibleName(nameOf(grid));
            grid->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    static QString nameOf(QWidget *grid)
    {
        const QList<QLabel *> labels = grid->window()->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (label->buddy() == grid) {
                // The mnemonic marks go; a doubled one stands for itself.
                static const QRegularExpression mnemonic(u"&(?!&)"_s);
                QString text = label->text();
                if (text.contains(u'&'))
                    text.remove(mnemonic);
                text = text.trimmed();
                if (text.endsWith(u':'))
                    text.chop(1);
                if (!text.isEmpty())
                    return text;
            }
        }
        return grid->objectName();
    }
};

} // namespace

void setUp(QAbstractItemView *grid)
{
    grid->setTabKeyNavigation(false);
    new Namer(grid); // owned by the grid, gone after the first showing
}

} // namespace GridAccess
