// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/escapecloses.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace EscapeCloses {

namespace {

// Sees the Escape that no control of the window took (a control that uses
// the key, an open list, keeps it).
class EscapeFilter : public QObject
{
public:
    explicit EscapeFilter(QWidget *window)
        : QObject(window)
        , m_window(window)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                m_window->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

} // namespace

void install(QWidget *window)
{
    window->installEventFilter(new EscapeFilter(window)); // owned by the window
}

} // namespace EscapeCloses
