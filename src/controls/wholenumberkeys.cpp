// SPDX-License-Identifier: GPL-2.0-or-later
#include "wholenumberkeys.h"

#include "fieldsupport.h"
#include "pasteguard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

constexpr char InstalledProperty[] = "wholeNumberKeys";

// A key that only changes how the next one reads (Shift held for a
// selection, say) leaves a refused fraction as it is.
bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// A whole number of 0 or more, as digits alone; the empty text included.
class DigitsValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (const QChar c : std::as_const(input)) {
            if (c < u'0' || c > u'9')
                return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

WholeNumberKeys::WholeNumberKeys(QWidget *field, Characters characters)
    : QObject(field)
    , m_characters(characters)
{ }

void WholeNumberKeys::install(QWidget *field, Characters characters)
{
    if (!field || field->property(InstalledProperty).toBool())
        return;
    field->setProperty(InstalledProperty, true);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        // A field of digits only refuses every other key here, with the beep;
        // its validator refuses what else comes (a text the program sets is
        // shown as it is, without a beep).
        if (characters == Characters::DigitsOnly && !edit->validator())
            edit->setValidator(new DigitsValidator(edit));
        else
            connect(edit, &QLineEdit::inputRejected, edit, &FieldSupport::errorBeep);
        // Installed before the key filter below, which so sees a paste first
        // (a paste ends a refused fraction).
        PasteGuard::install(edit);
    }
    field->installEventFilter(new WholeNumberKeys(field, characters)); // the field owns it
}

bool WholeNumberKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!typed) {
            // An editing or caret key, or a shortcut: a refused fraction is over.
            if (!isModifierAlone(key->key()))
                m_fractionRefused = false;
            break;
        }
        // Several characters at once (an input method's) are no digit.
        const QChar c = text.size() == 1 ? text.at(0) : QChar();
        const bool digit = c >= u'0' && c <= u'9';
        if (c == u'.')
            m_fractionRefused = true;
        const bool refused = c == u'.' || c == u',' || (digit && m_fractionRefused)
            || (!digit && m_characters == Characters::DigitsOnly);
        if (!refused)
            break; // the field's to take or refuse
        FieldSupport::errorBeep();
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::Drop:
    case QEvent::InputMethod:
        // A paste, even one refused, is an edit.
        m_fractionRefused = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
