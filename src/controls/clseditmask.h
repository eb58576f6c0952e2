// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "editmaskengine.h"
#include "fieldevents.h"

#include <QPointer>
#include <QString>

#include <memory>

class FieldEventFilter;
class QLineEdit;

// A fixed-format text box: phone number (with or without area code or
// extension), ZIP+4 code or social security number. The box always shows the
// whole pattern; the value is the placeholder characters alone. Binding the
// box routes its keys, clicks, focus changes and every text that comes
// without a key (the middle-click's selection, an input method) here.
class clsEditMask : private FieldEvents
{
public:
    clsEditMask();
    ~clsEditMask() override;
    clsEditMask(const clsEditMask &) = delete;
    clsEditMask &operator=(const clsEditMask &) = delete;

    // Types 0 "###-####", 1 "(###) ###-####", 2 "(###) ###-#### x&&&&&",
    // 3 "#####-####", 4 "###-##-####"; another type keeps the mask as it was.
    // The box's text is not changed.
    void MapTextBox(QLineEdit *box, int maskType);

    int KeyPress(int charCode);
    int KeyDown(int keyCode, int shift = 0);
    void LostFocus();
    void SetInsertPosition();

    QString Value() const;
    void setValue(const QString &value);
    QString Text() const;
    // The text as shown without the blank places at its end ("(503)
    // 555-1234" for a phone without an extension): what a name that carries
    // the number stores.
    QString filledText() const;

    QLineEdit *box() const;

private:
    int fieldKeyDown(int keyCode, int shift) override { return KeyDown(keyCode, shift); }
    int fieldKeyPress(int charCode) override { return KeyPress(charCode); }
    void fieldGotFocus() override { SetInsertPosition(); }
    void fieldLostFocus() override { LostFocus(); }
    void fieldClick() override { SetInsertPosition(); }
    int apply(const FieldEdit &edit, bool endsSelection = false);
    int selectionLength() const;
    bool fieldInsert(const QString &text) override;
    // A pasted text read as its characters typed, or refused whole.
    int paste(const QString &text);

    QPointer<QLineEdit> m_box;
    EditMaskEngine::Mask m_mask;
    std::unique_ptr<FieldEventFilter> m_filter;
};
