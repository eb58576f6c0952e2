// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtftokenizer.h"

#include <algorithm>

namespace {

// Splits RTF bytes into tokens, one for each call of next(): braces, control words and symbols,
// hex bytes, text runs and binary data. One position moves forward through the input, and next()
// picks the branch by the byte found there. Damage does not stop the reading: it is recorded as
// flags in m_problems, and scanning goes on behind it.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Line ends and zero bytes carry no meaning in RTF text.
bool isIgnored(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

RtfTokenizer::Token make(RtfTokenizer::Type type)
{
    RtfTokenizer::Token token;
    token.type = type;
    return token;
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView input)
    : m_input(input)
{ }

RtfTokenizer::Token RtfTokenizer::next()
{
    while (m_position < m_input.size()) {
        const char c = m_input[m_position];
        if (c == '{') {
            ++m_position;
            return make(Type::GroupStart);
        }
        if (c == '}') {
            ++m_position;
            return make(Type::GroupEnd);
        }
        if (c == '\\') {
            const Token token = readControl();
            // End also comes back for a lone backslash at the end of the input; the loop condition
            // then fails and the End token below is returned.
            if (token.type != Type::End)
                return token;
            continue; // a malformed escape was skipped
        }
        if (isIgnored(c)) {
            ++m_position;
            continue;
        }
        // The byte is neither special nor ignored here, so the run holds at least one byte and the
        // position advances.
        return readText();
    }
    return {};
}

RtfTokenizer::Token RtfTokenizer::readText()
{
    const qsizetype start = m_position;
    while (m_position < m_input.size()) {
        const char c = m_input[m_position];
        // Stopping at ignored bytes keeps them out of the token, so "ab", a line end and "cd"
        // arrive as two Text tokens.
        if (c == '{' || c == '}' || c == '\\' || isIgnored(c))
            break;
        ++m_position;
    }
    Token token = make(Type::Text);
    token.text = m_input.sliced(start, m_position - start);
    return token;
}

// Reads what follows a backslash. Returns a token of type End when the
// escape was malformed and nothing is to be reported for it.
RtfTokenizer::Token RtfTokenizer::readControl()
{
    ++m_position; // the backslash
    if (m_position >= m_input.size())
        return {};
    const char first = m_input[m_position];

    if (!isLetter(first)) {
        ++m_position;
        if (first == '\'') {
            const int high = m_position < m_input.size() ? hexValue(m_input[m_position]) : -1;
            // The second digit is looked at only when the first is valid, so low stays -1 after a
            // bad first digit.
            const int low = high >= 0 && m_position + 1 < m_input.size()
                ? hexValue(m_input[m_position + 1])
                : -1;
            if (high < 0 || low < 0) {
                m_problems |= BadHexEscape;
                // A valid first digit is dropped with the escape: in \'4g the 4 is lost and g is
                // read as text. An invalid byte stays unread, because it may be a brace that the
                // group structure needs.
                if (high >= 0)
                    ++m_position;
                return {};
            }
            m_position += 2;
            Token token = make(Type::HexByte);
            // For example, \'e9 gives 14 * 16 + 9 = 233.
            token.byte = static_cast<unsigned char>(high * 16 + low);
            return token;
        }
        Token token = make(Type::ControlSymbol);
        // Both line end bytes give the same symbol. After a backslash and CR LF, the LF is still
        // unread and next() skips it as ignored.
        token.symbol = (first == '\r' || first == '\n') ? '\n' : first;
        return token;
    }

    const qsizetype wordStart = m_position;
    while (m_position < m_input.size() && isLetter(m_input[m_position]))
        ++m_position;
    const qsizetype wordLength = m_position - wordStart;

    Token token = make(Type::ControlWord);
    if (wordLength <= MaxWordLength)
        token.text = m_input.sliced(wordStart, wordLength);
    else
        m_problems |= WordTooLong; // reported as an empty name, which nothing knows

    bool negative = false;
    // The minus belongs to the number only when a digit follows; otherwise it stays in the input
    // and is read as text.
    if (m_position + 1 < m_input.size() && m_input[m_position] == '-'
        && isDigit(m_input[m_position + 1])) {
        negative = true;
        ++m_position;
    }
    if (m_position < m_input.size() && isDigit(m_input[m_position])) {
        long long value = 0;
        while (m_position < m_input.size() && isDigit(m_input[m_position])) {
            // Once the value exceeds MaxParameter no more digits are added, which bounds its
            // growth, but they are still consumed so that they do not turn up as text.
            if (value <= MaxParameter)
                value = value * 10 + (m_input[m_position] - '0');
            ++m_position;
        }
        if (value > MaxParameter) {
            m_problems |= ParameterOutOfRange;
            value = MaxParameter;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // Only one space is taken; a second one is part of the text.
    if (m_position < m_input.size() && m_input[m_position] == ' ')
        ++m_position; // the delimiter belongs to the control word

    if (token.text == "bin") {
        // Raw bytes follow; they may hold braces and backslashes.
        const qsizetype wanted = token.hasParameter ? std::max(token.parameter, 0) : 0;
        const qsizetype available = m_input.size() - m_position;
        if (wanted > available)
            m_problems |= BinaryTruncated;
        // With a count of 10 and 4 bytes left, the token holds those 4 and the input is at its
        // end.
        const qsizetype length = std::min(wanted, available);
        Token binary = make(Type::Binary);
        binary.text = m_input.sliced(m_position, length);
        m_position += length;
        return binary;
    }
    return token;
}
