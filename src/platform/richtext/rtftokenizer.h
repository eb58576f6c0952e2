// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>

// Splits RTF bytes into groups, control words, control symbols, text runs,
// hexadecimal escapes and binary data. Every call consumes at least one byte
// until the end, so a whole input costs linear time whatever it holds.
class RtfTokenizer
{
public:
    enum class Type {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,
        ControlSymbol,
        Text,
        HexByte,
        Binary
    };

    struct Token
    {
        Type type = Type::End;
        QByteArrayView text; // control word name, text run or binary data
        int parameter = 0;
        bool hasParameter = false;
        char symbol = 0; // control symbol; '\n' for a backslash before a line end
        unsigned char byte = 0; // the byte of \'hh
    };

    // Things the tokenizer mended on the way, as flags.
    enum Problem {
        NoProblem = 0,
        ParameterOutOfRange = 0x1, // clamped to MaxParameter
        BadHexEscape = 0x2, // \' without two hexadecimal digits: left out
        BinaryTruncated = 0x4, // \binN longer than the rest of the input
        WordTooLong = 0x8, // a control word longer than MaxWordLength: ignored
    };

    static constexpr int MaxWordLength = 32;
    static constexpr int MaxParameter = 0x7FFFFFFF;

    explicit RtfTokenizer(QByteArrayView input);

    Token next();

    qsizetype position() const { return m_position; }
    int problems() const { return m_problems; }

private:
    Token readControl();
    Token readText();

    QByteArrayView m_input;
    qsizetype m_position = 0;
    int m_problems = NoProblem;
};
