// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxcounterbox.h"

#include "clinical/diagnosis/updownbuttons.h"
#include "controls/clssmartdate.h"
#include "controls/wholenumberkeys.h"
#include "core/modsgocommonfunctions.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

DxCounterBox::DxCounterBox(
    QLineEdit *visitsAllowed, UpDownButtons *upDown, QLineEdit *expiresOn, QObject *parent)
    : QObject(parent)
    , m_visitsAllowed(visitsAllowed)
    , m_expiresOn(std::make_unique<clsSmartDate>())
{
    upDown->setBuddy(visitsAllowed);
    // Whole visits of 0 or more: digits only, a typed point refused with the
    // digits after it, any other text refused whole.
    WholeNumberKeys::install(visitsAllowed, WholeNumberKeys::Characters::DigitsOnly);
    m_expiresOn->setTextBox(expiresOn);
    for (QLineEdit *box : { visitsAllowed, expiresOn })
        connect(box, &QLineEdit::textChanged, this, &DxCounterBox::edited);
    connect(visitsAllowed, &QLineEdit::editingFinished, this, &DxCounterBox::validateVisitsAllowed);
}

// The connections end with the box's object, before the form's boxes go (a
// box losing the focus then is no edit).
DxCounterBox::~DxCounterBox() = default;

void DxCounterBox::show(const std::optional<DxCounter> &counter)
{
    m_expiresOn->setValue(counter ? counter->expiresOn : QVariant());
    m_visitsAllowed->setText(
        counter && !counter->visitsAllowed.isNull() ? counter->visitsAllowed.toString() : u"0"_s);
    m_visitsAllowed->setStyleSheet(QString());
}

bool DxCounterBox::validate()
{
    return validateVisitsAllowed() && m_expiresOn->Validate();
}

DxCounter DxCounterBox::counter() const
{
    return { m_expiresOn->Value(), DxSetStore::VisitsAllowedValue(m_visitsAllowed->text()) };
}

bool DxCounterBox::validateVisitsAllowed()
{
    // An empty box passes and keeps its colour: a red one stays red.
    if (m_visitsAllowed->text().trimmed().isEmpty())
        return true;
    bool numeric = true;
    DxSetStore::VisitsAllowedValue(m_visitsAllowed->text(), &numeric);
    if (numeric) {
        m_visitsAllowed->setStyleSheet(QString());
        return true;
    }
    m_visitsAllowed->setStyleSheet(u"background-color: rgb(255, 0, 0)"_s);
    m_visitsAllowed->setText(u"0"_s);
    ErrorBeep();
    m_visitsAllowed->setFocus();
    return false;
}
