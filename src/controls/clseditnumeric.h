// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "editnumericengine.h"
#include "fieldevents.h"

#include "platform/vb/currency.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class FieldEventFilter;
class QLineEdit;

// A text box for a non-negative amount, typed as EditNumericEngine reads it:
// digits and at most one decimal point with at most two decimals, a typed
// digit replacing the selection or else going to the end of the text, any
// other character refused with the error beep, a paste (by its keys, the
// middle-click's selection, an input method) read as its characters typed or
// refused whole with a message, Enter moving on like Tab, the text formatted again when
// the box is left, and an optional maximum enforced with a message. The caret
// keys and Ctrl+A select as in any text box. Binding the box routes its keys,
// clicks and focus changes here.
class clsEditNumeric : private FieldEvents
{
public:
    clsEditNumeric();
    ~clsEditNumeric() override;
    clsEditNumeric(const clsEditNumeric &) = delete;
    clsEditNumeric &operator=(const clsEditNumeric &) = delete;

    // Without a style the format is "#,##0"; "ShortCurrency" gives "0.00";
    // another style keeps the format as it was (none on a new object). A
    // maximum switches the maximum test on (nothing is checked now).
    void MapTextBox(QLineEdit *box, const std::optional<QString> &style = std::nullopt,
        std::optional<float> max = std::nullopt);

    int KeyPress(int charCode);
    int KeyDown(int keyCode, int shift = 0);
    void GotFocus();
    void Click();
    void LostFocus();

    Currency Value() const;
    void setValue(const Currency &amount);
    void setMax(float max);
    void MaxTest(bool on);
    // The bound box (the window handle the buddy fields compare).
    QLineEdit *hwnd() const;
    void setText(const QString &text);

    QString format() const { return m_format; }

private:
    int fieldKeyDown(int keyCode, int shift) override { return KeyDown(keyCode, shift); }
    int fieldKeyPress(int charCode) override { return KeyPress(charCode); }
    void fieldGotFocus() override { GotFocus(); }
    void fieldLostFocus() override { LostFocus(); }
    void fieldClick() override { Click(); }
    bool fieldInsert(const QString &text) override;
    // A pasted text read as its characters typed, or refused whole.
    void paste(const QString &pasted);
    void CheckMax();
    EditNumericEngine::Typing typing() const;
    // Shows the outcome of a key (beep, message, text); false when the box
    // went away meanwhile.
    bool show(const EditNumericEngine::NumericEdit &edit);

    QPointer<QLineEdit> m_box;
    QString m_format;
    float m_max = 0;
    bool m_maxTest = false;
    bool m_fractionRefused = false; // digits typed now follow a refused point
    std::unique_ptr<FieldEventFilter> m_filter;
};
