// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/dxsetstore.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QLineEdit;
class UpDownButtons;
class clsSmartDate;

// The visit counter of the shown diagnosis set: the visits allowed (a whole
// number, counted up and down by its arrows) and the expiry date. A set
// without a counter shows an empty one: no date and "0" visits. Visits
// allowed that are no number are refused when the box is left or the set is
// saved: the box turns red, shows "0", beeps and takes the focus; a number
// turns it white again, while an empty box passes and keeps its colour.
class DxCounterBox : public QObject
{
    Q_OBJECT

public:
    DxCounterBox(QLineEdit *visitsAllowed, UpDownButtons *upDown, QLineEdit *expiresOn,
        QObject *parent = nullptr);
    ~DxCounterBox() override;

    void show(const std::optional<DxCounter> &counter);
    // Whether both values can be stored; the box at fault says why.
    bool validate();
    // The counter as the boxes hold it.
    DxCounter counter() const;

Q_SIGNALS:
    // Either value was changed.
    void edited();

private:
    bool validateVisitsAllowed();

    QPointer<QLineEdit> m_visitsAllowed;
    std::unique_ptr<clsSmartDate> m_expiresOn;
};
