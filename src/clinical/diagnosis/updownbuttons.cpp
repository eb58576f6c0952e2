// SPDX-License-Identifier: GPL-2.0-or-later
#include "updownbuttons.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

UpDownButtons::UpDownButtons(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto setUp
        = [this, layout](QToolButton *button, Qt::ArrowType arrow, int steps, const QString &name) {
              button->setObjectName(name);
              button->setArrowType(arrow);
              button->setAutoRepeat(true);
              // The box keeps the focus; the keys step there.
              button->setFocusPolicy(Qt::NoFocus);
              button->setFixedSize(18, 11);
              layout->addWidget(button);
              connect(button, &QToolButton::clicked, this, [this, steps] { step(steps); });
          };
    setUp(m_up, Qt::UpArrow, 1, u"up"_s);
    setUp(m_down, Qt::DownArrow, -1, u"down"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

UpDownButtons::~UpDownButtons() = default;

void UpDownButtons::setBuddy(QLineEdit *buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

void UpDownButtons::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
}

void UpDownButtons::step(int steps)
{
    if (!m_buddy || !m_buddy->isEnabled() || m_buddy->isReadOnly())
        return;
    bool number = false;
    const qint64 value = m_buddy->text().trimmed().toLongLong(&number);
    const qint64 next = (number ? value : 0) + steps;
    m_buddy->setText(QString::number(qBound(qint64(m_minimum), next, qint64(m_maximum))));
}

bool UpDownButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
