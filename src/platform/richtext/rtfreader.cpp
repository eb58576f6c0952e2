// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfreader.h"

#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfcharformats.h"
#include "platform/richtext/rtfcharstate.h"
#include "platform/richtext/rtfcolortable.h"
#include "platform/richtext/rtfdocumentbuilder.h"
#include "platform/richtext/rtffonttable.h"
#include "platform/richtext/rtfkeywords.h"
#include "platform/richtext/rtfparagraphstate.h"
#include "platform/richtext/rtfpicturereader.h"
#include "platform/richtext/rtfrowdefinitionreader.h"
#include "platform/richtext/rtftextdecoder.h"
#include "platform/richtext/rtftokenizer.h"
#include "platform/vb/windows1252.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using RtfKeywords::Keyword;

// Characters beyond this are dropped in appendString(), so a long instruction is cut, not
// rejected.
constexpr int MaxFieldInstructionLength = 2048;
constexpr int SymbolCodepage = RtfTextDecoder::SymbolCodepage;

// Where the text of a group goes. A nested group inherits the value from its parent, and a
// destination word changes it for the group it stands in.
enum class Destination {
    Body, // text of the document
    Skip, // left out with everything inside
    FontTable,
    ColorTable,
    Picture,
    FieldInstruction,
    UnicodeAlternative, // the ANSI half of \upr: left out except its \ud group
};

// Takes the link target from a field's instruction, or gives an empty string for other kinds of
// field. HYPERLINK \l "notes" becomes "#notes", a place inside the document.
QString hyperlinkTarget(const QString &instruction)
{
    const QString trimmed = instruction.trimmed();
    if (!trimmed.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    // 9 is the length of "HYPERLINK". `rest` is a view into `trimmed`, which therefore has to
    // outlive it.
    QStringView rest = QStringView(trimmed).mid(9).trimmed();
    QString prefix;
    // The switch is recognized just when it comes straight after the field's name.
    if (rest.startsWith(QLatin1String("\\l"))) {
        prefix = u"#"_s;
        rest = rest.mid(2).trimmed();
    }
    if (rest.startsWith(u'"')) {
        // A missing closing quote takes everything up to the end as the target.
        const qsizetype end = rest.indexOf(u'"', 1);
        rest = end > 0 ? rest.mid(1, end - 1) : rest.mid(1);
    } else {
        const qsizetype end = rest.indexOf(u' ');
        if (end >= 0)
            rest = rest.left(end);
    }
    // With no target the prefix is dropped too, so a lone "#" never becomes a link.
    return rest.isEmpty() ? QString() : prefix + rest.toString();
}

// What RTF scopes to a group. It is copied when a group opens and discarded when it closes, which
// is how formatting set inside braces ends with them.
struct GroupState
{
    Destination destination = Destination::Body;
    Destination beforeUpr = Destination::Body;
    RtfCharState chars;
    RtfParagraphState para;
    int unicodeSkipCount = 1;
};

// Turns tokens into calls on the builder. Group tokens push and pop m_stack, words change the
// state on top or emit breaks, and text passes through two buffers: m_pendingBytes until its code
// page can be decoded, then m_pendingText until the format changes. Both have to be flushed before
// a paragraph, cell, row or picture is sent to the builder, or the text would land after it.
class Parser
{
public:
    // m_fonts and m_colors are declared before m_formats, which is constructed from them. The
    // callback touches m_formats, but m_fonts calls it from commit() and not while being
    // constructed.
    Parser(QByteArrayView input, const QTextCursor &cursor, bool insertMode)
        : m_tokenizer(input)
        , m_builder(cursor, insertMode)
        , m_document(cursor.document())
        , m_fonts([this] { m_formats.invalidate(); })
        , m_formats(m_fonts, m_colors)
    { }

    QStringList run();

private:
    void handleToken(const RtfTokenizer::Token &token);
    void startGroup();
    void endGroup();
    void handleSymbol(char symbol);
    void handleWord(QByteArrayView word, bool hasParameter, int parameter);
    void applyKeyword(const RtfKeywords::Entry &entry, bool hasParameter, int parameter);
    bool applyDocumentKeyword(const RtfKeywords::Entry &entry, bool hasParameter, int parameter);
    bool applyTableKeyword(Keyword keyword, int parameter);
    bool applyPictureKeyword(Keyword keyword, int parameter);
    void handleBytes(QByteArrayView bytes);
    void flushBytes();
    // `fromSymbolFont`: the text was mapped from a symbol font's glyph numbers
    // to Unicode, so it no longer needs that font.
    void appendString(const QString &text, bool fromSymbolFont = false);
    void appendCharacter(char16_t character) { appendString(QString(QChar(character))); }
    void appendUnicode(int value);
    void flushText();
    void endParagraph();
    void pageBreak();
    void finishPicture();

    GroupState &top() { return m_stack.back(); }
    // Reads the top of the stack, so the outermost group must be open already.
    bool skipping() const
    {
        return m_skipDepth > 0 || m_stack.back().destination == Destination::Skip;
    }
    const RtfFontTable::Font *font(int number) const { return m_fonts.font(number); }
    int codepage() const;
    QString decode(QByteArrayView bytes, int codepage);
    const QTextCharFormat &charFormat() { return m_formats.format(top().chars); }
    QTextBlockFormat blockFormat() const;
    void invalidateFormat() { m_formats.invalidate(); }
    void warn(const QString &message);

    RtfTokenizer m_tokenizer;
    RtfDocumentBuilder m_builder;
    QTextDocument *m_document; // not owned
    std::vector<GroupState> m_stack;
    // Groups counted here have no entry in m_stack; endGroup() must bring the count to 0 before it
    // pops again.
    int m_skipDepth = 0; // groups inside a skipped destination
    bool m_rootClosed = false;
    bool m_ignorableNext = false; // a \* was read
    int m_unicodeSkip = 0; // fallback characters of a \u still to drop

    int m_ansiCodepage = 1252;
    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    RtfTextDecoder m_decoder;
    RtfRowDefinitionReader m_rowDefinition;
    RtfPictureReader m_picture;
    RtfCharFormats m_formats;

    QString m_fieldInstruction;

    // Undecoded bytes and the code page they were read under; empty between runs of text.
    QByteArray m_pendingBytes;
    int m_pendingCodepage = 0;
    // Decoded body text that shares m_pendingFormat and has not reached the builder yet.
    QString m_pendingText;
    QTextCharFormat m_pendingFormat;

    QStringList m_warnings;
};

// Reads until the outermost group closes or the input ends, then completes the last paragraph and
// gathers the warnings. Damaged input still yields the text read so far.
QStringList Parser::run()
{
    for (;;) {
        const RtfTokenizer::Token token = m_tokenizer.next();
        if (token.type == RtfTokenizer::Type::End)
            break;
        handleToken(token);
        if (m_rootClosed)
            break;
    }
    flushBytes();
    flushText();

    if (!m_rootClosed) {
        // Skipped groups are added because they are open too but not on the stack.
        warn(u"The RTF text ends before %1 of its groups are closed; the text read "
             "up to there was kept."_s.arg(m_stack.size() + m_skipDepth));
    } else {
        // Whatever follows the closing brace is not part of the document.
        RtfTokenizer::Token rest = m_tokenizer.next();
        while (rest.type == RtfTokenizer::Type::Text && rest.text.trimmed().isEmpty())
            rest = m_tokenizer.next();
        if (rest.type != RtfTokenizer::Type::End)
            warn(u"Text after the end of the RTF document was ignored."_s);
    }
    if (m_stack.empty())
        m_stack.emplace_back(); // defensive: the input always opens a group
    // The outermost group's state is still on the stack, since endGroup() does not pop it; it
    // supplies the format of the last paragraph.
    m_builder.finish(blockFormat(), charFormat(), top().para.inTable, m_rowDefinition.row());

    // The tokenizer collects its problems as bits, so each kind is reported once however often it
    // occurred.
    const int problems = m_tokenizer.problems();
    if (problems & RtfTokenizer::ParameterOutOfRange)
        warn(u"A number too large for RTF was cut to the largest allowed."_s);
    if (problems & RtfTokenizer::BadHexEscape)
        warn(u"A \\' escape without two hexadecimal digits was left out."_s);
    if (problems & RtfTokenizer::BinaryTruncated)
        warn(u"Binary data runs past the end of the RTF text."_s);
    if (problems & RtfTokenizer::WordTooLong)
        warn(u"An over-long control word was ignored."_s);

    QStringList warnings = m_warnings;
    for (const QString &warning : m_builder.takeWarnings()) {
        if (!warnings.contains(warning))
            warnings.append(warning);
    }
    return warnings;
}

// Drops input before the first brace, tracks groups even in skipped parts, and passes the rest on
// by kind.
void Parser::handleToken(const RtfTokenizer::Token &token)
{
    using Type = RtfTokenizer::Type;
    if (m_stack.empty()) {
        // Only the outermost group's opening brace starts the document.
        if (token.type == Type::GroupStart)
            m_stack.emplace_back();
        return;
    }
    // Text and hex bytes may continue a character begun by the bytes before. Other tokens can
    // change the font or the group, so waiting bytes are decoded first, under the state they were
    // read in.
    if (token.type != Type::Text && token.type != Type::HexByte)
        flushBytes();

    // Braces are handled before the skipping test; otherwise the end of a skipped group would go
    // unnoticed and the rest of the document would be lost.
    switch (token.type) {
    case Type::GroupStart:
        startGroup();
        return;
    case Type::GroupEnd:
        endGroup();
        return;
    default:
        break;
    }
    if (skipping())
        return;

    switch (token.type) {
    case Type::ControlSymbol:
        if (m_unicodeSkip > 0) {
            --m_unicodeSkip;
            return;
        }
        handleSymbol(token.symbol);
        return;
    case Type::ControlWord:
        if (m_unicodeSkip > 0) {
            --m_unicodeSkip;
            return;
        }
        handleWord(token.text, token.hasParameter, token.parameter);
        return;
    case Type::Text:
        handleBytes(token.text);
        return;
    case Type::HexByte: {
        const char byte = static_cast<char>(token.byte);
        handleBytes(QByteArrayView(&byte, 1));
        return;
    }
    case Type::Binary:
        if (m_unicodeSkip > 0)
            --m_unicodeSkip;
        else if (top().destination == Destination::Picture)
            m_picture.appendBinary(token.text);
        return;
    default:
        return;
    }
}

void Parser::startGroup()
{
    m_unicodeSkip = 0;
    m_ignorableNext = false;
    // Inside a skipped group nested braces are just counted, without copying a state.
    if (skipping()) {
        ++m_skipDepth;
        return;
    }
    if (int(m_stack.size()) >= RtfReader::MaxGroupDepth) {
        warn(u"Groups nested more than %1 deep were left out."_s.arg(RtfReader::MaxGroupDepth));
        // The 1 stands for this group itself, so its closing brace ends the skipping.
        m_skipDepth = 1;
        return;
    }
    // The new group starts with its parent's formatting and destination.
    m_stack.push_back(m_stack.back());
}

void Parser::endGroup()
{
    m_unicodeSkip = 0;
    m_ignorableNext = false;
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (m_stack.size() == 1) {
        // The document's closing brace; its state stays for the last paragraph.
        m_rootClosed = true;
        return;
    }
    // Kept past the pop, because what has to be finished depends on the destination of the group
    // that closed.
    const GroupState closed = std::move(m_stack.back());
    m_stack.pop_back();
    // The formatting in force is now the parent's, so the cached character format no longer
    // applies.
    invalidateFormat();
    const Destination parent = top().destination;
    if (closed.destination == Destination::FontTable) {
        m_fonts.commit(); // an entry's group may end without its semicolon
    } else if (closed.destination == Destination::ColorTable && parent != closed.destination) {
        // Groups nested in the color table inherit its destination; comparing with the parent
        // makes this run just for the outermost one. Pictures are treated the same way below.
        m_colors.endGroup();
    } else if (closed.destination == Destination::Picture && parent != closed.destination) {
        // A picture inside something other than body text is read but not placed.
        if (parent == Destination::Body)
            finishPicture();
        m_picture.clearData();
    }
}

void Parser::handleSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        // The mark waits for the next control word; handleBytes() and braces clear it.
        m_ignorableNext = true;
        return;
    case '\\':
    case '{':
    case '}':
        appendCharacter(char16_t(symbol));
        return;
    case '~':
        // The no-break space, and below it the soft hyphen and the no-break hyphen, go in as
        // Unicode characters.
        appendCharacter(0x00A0);
        return;
    case '-':
        appendCharacter(0x00AD);
        return;
    case '_':
        appendCharacter(0x2011);
        return;
    // A backslash at the end of a line acts as \par.
    case '\n':
        if (top().destination == Destination::Body)
            endParagraph();
        return;
    default:
        return; // \: \| and unknown symbols
    }
}

void Parser::handleWord(QByteArrayView word, bool hasParameter, int parameter)
{
    const RtfKeywords::Entry *entry = RtfKeywords::find(word);
    // Cleared at once, so a \* affects this word and no later one.
    const bool starred = std::exchange(m_ignorableNext, false);
    GroupState &state = top();

    if (state.destination == Destination::UnicodeAlternative) {
        if (entry && entry->keyword == Keyword::Ud)
            state.destination = state.beforeUpr;
        else if (starred)
            state.destination = Destination::Skip;
        return;
    }
    // An unknown starred word skips its whole group; without the star just the word is ignored and
    // the group's text is kept.
    if (starred && (!entry || !RtfKeywords::readableAfterStar(entry->keyword))) {
        state.destination = Destination::Skip;
        return;
    }
    if (entry)
        applyKeyword(*entry, hasParameter, parameter);
}

void Parser::applyKeyword(const RtfKeywords::Entry &entry, bool hasParameter, int parameter)
{
    GroupState &state = top();
    // Picture and color table groups offer words to their own readers alone, so formatting words
    // there do not alter the group's text state.
    switch (state.destination) {
    case Destination::Picture:
        applyPictureKeyword(entry.keyword, parameter);
        return;
    case Destination::ColorTable:
        m_colors.apply(entry.keyword, parameter);
        return;
    case Destination::FontTable:
        // Other words still matter in a font table: \falt must skip its group, or the alternative
        // name would be added to the font's name.
        if (!m_fonts.apply(entry.keyword, parameter))
            applyDocumentKeyword(entry, hasParameter, parameter);
        return;
    default:
        break;
    }
    // The handlers are tried in turn until one claims the word. Character formatting is cached and
    // has to be invalidated; paragraph formats are built anew for each use.
    if (state.chars.apply(entry.keyword, hasParameter, parameter)) {
        invalidateFormat();
        return;
    }
    if (state.para.apply(entry.keyword, hasParameter, parameter))
        return;
    if (applyDocumentKeyword(entry, hasParameter, parameter))
        return;
    applyTableKeyword(entry.keyword, parameter);
}

// Code pages, Unicode, destinations and the characters and breaks of the text.
bool Parser::applyDocumentKeyword(const RtfKeywords::Entry &entry, bool hasParameter, int parameter)
{
    using K = Keyword;
    GroupState &state = top();
    switch (entry.keyword) {
    case K::Ansi:
        m_ansiCodepage = 1252;
        return true;
    case K::Mac:
        m_ansiCodepage = 10000;
        return true;
    case K::Pc:
        m_ansiCodepage = 437;
        return true;
    case K::Pca:
        m_ansiCodepage = 850;
        return true;
    case K::AnsiCodepage:
        if (parameter > 0)
            m_ansiCodepage = parameter;
        return true;
    case K::DefaultFont:
        m_fonts.setDefaultFont(parameter);
        // Text that names no font takes the default one, so its format may change.
        invalidateFormat();
        return true;
    case K::UnicodeSkip:
        state.unicodeSkipCount = std::clamp(parameter, 0, 16);
        return true;
    case K::Unicode:
        if (hasParameter)
            appendUnicode(parameter);
        return true;
    case K::Upr:
        state.beforeUpr = state.destination;
        state.destination = Destination::UnicodeAlternative;
        return true;
    case K::SkipDestination:
        state.destination = Destination::Skip;
        return true;
    case K::FontTable:
        state.destination = Destination::FontTable;
        m_fonts.start();
        return true;
    case K::ColorTable:
        state.destination = Destination::ColorTable;
        m_colors.clear();
        return true;
    case K::Picture:
        state.destination = Destination::Picture;
        m_picture.start();
        return true;
    case K::Field:
        // Without this, a field that has no instruction would take over the link of the field
        // before it.
        m_fieldInstruction.clear();
        return true;
    case K::FieldInstruction:
        state.destination = Destination::FieldInstruction;
        m_fieldInstruction.clear();
        return true;
    case K::FieldResult:
        // The instruction has to come before the result, as its text is turned into the link here.
        // The link is part of the group's state and so ends with the result's group.
        state.destination = Destination::Body;
        state.chars.href = hyperlinkTarget(m_fieldInstruction);
        invalidateFormat();
        return true;
    case K::Ud:
    case K::ReadableDestination:
        return true; // their groups are read like any other
    case K::Tab:
        appendCharacter(u'\t');
        return true;
    case K::Line:
        appendCharacter(QChar::LineSeparator);
        return true;
    case K::Character:
        appendCharacter(entry.character);
        return true;
    case K::Page:
        pageBreak();
        return true;
    case K::Par:
    // A section break is treated as a plain paragraph end.
    case K::Section:
        if (state.destination == Destination::Body)
            endParagraph();
        return true;
    default:
        return false;
    }
}

// The breaks of a table's text; the definitions of its rows.
bool Parser::applyTableKeyword(Keyword keyword, int parameter)
{
    using K = Keyword;
    switch (keyword) {
    case K::Cell:
        // Outside body text the word is claimed without effect, so notes of a cell end in a field
        // instruction do not cut the table.
        if (top().destination != Destination::Body)
            return true;
        flushText();
        m_builder.endCell(blockFormat(), charFormat());
        return true;
    case K::NestCell:
        if (top().destination != Destination::Body)
            return true;
        flushText();
        // A cell of a nested table ends just a paragraph marked as in a table, not a cell of the
        // row being collected.
        m_builder.endParagraph(blockFormat(), charFormat(), true);
        return true;
    case K::Row:
        if (top().destination != Destination::Body)
            return true;
        flushText();
        // The definition in force at \row is the one used, so it may stand before or after the
        // cells' text.
        m_builder.endRow(m_rowDefinition.row());
        return true;
    default:
        return m_rowDefinition.apply(keyword, parameter, m_colors);
    }
}

bool Parser::applyPictureKeyword(Keyword keyword, int parameter)
{
    if (keyword != Keyword::SkipDestination)
        return m_picture.apply(keyword, parameter);
    // Otherwise letters such as "a" or "f" in a nested skipped group would be taken for
    // hexadecimal digits of the picture.
    top().destination = Destination::Skip;
    return true;
}

void Parser::handleBytes(QByteArrayView bytes)
{
    m_ignorableNext = false;
    if (m_unicodeSkip > 0) {
        // With one character to drop, "?abc" leaves "abc"; if the text is shorter, the rest of the
        // count carries over to the next bytes.
        const qsizetype dropped = std::min<qsizetype>(m_unicodeSkip, bytes.size());
        m_unicodeSkip -= int(dropped);
        bytes = bytes.sliced(dropped);
    }
    if (bytes.isEmpty())
        return;

    switch (top().destination) {
    case Destination::Picture:
        m_picture.appendHex(bytes);
        return;
    case Destination::ColorTable:
        m_colors.appendText(bytes);
        return;
    case Destination::Body:
    case Destination::FontTable:
    case Destination::FieldInstruction: {
        const int page = codepage();
        // Bytes waiting under another code page are decoded before these, which keeps the text in
        // order.
        if (!m_pendingBytes.isEmpty() && page != m_pendingCodepage)
            flushBytes();
        // In these two code pages a byte is one character, so there is nothing to wait for.
        if (page == 1252 || page == SymbolCodepage) {
            appendString(decode(bytes, page), page == SymbolCodepage);
        } else {
            m_pendingCodepage = page;
            m_pendingBytes.append(bytes);
        }
        return;
    }
    case Destination::Skip:
    case Destination::UnicodeAlternative:
        return;
    }
}

// Bytes of a multi-byte code page are decoded together, since one character
// may be written as two \'hh escapes.
void Parser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // The buffer is emptied before appendString(), which may call flushText() and so come back
    // here; the second call then finds nothing to do.
    const QByteArray bytes = std::exchange(m_pendingBytes, {});
    appendString(decode(bytes, m_pendingCodepage));
}

QString Parser::decode(QByteArrayView bytes, int page)
{
    // A symbol font has its own glyph for each byte, so the font's name decides the character, one
    // per byte.
    if (page == SymbolCodepage) {
        const RtfFontTable::Font *entry = font(top().chars.font);
        const QString family = entry ? entry->name : QString();
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            text[i] = QChar(RtfTextDecoder::symbolCharacter(family, uchar(bytes[i])));
        return text;
    }
    bool known = true;
    const QString text = m_decoder.decode(bytes, page, &known);
    if (!known) {
        warn(u"Code page %1 is not known here; its text was read as Windows-1252."_s.arg(page));
    }
    return text;
}

void Parser::appendString(const QString &text, bool fromSymbolFont)
{
    if (text.isEmpty())
        return;
    switch (top().destination) {
    case Destination::Body: {
        const QTextCharFormat format
            = fromSymbolFont ? m_formats.symbolFormat(top().chars) : charFormat();
        // Text collects while its format stays equal, so several tokens become one run; a change
        // of format sends the earlier text on first.
        if (!m_pendingText.isEmpty() && format != m_pendingFormat)
            flushText();
        if (m_pendingText.isEmpty())
            m_pendingFormat = format;
        m_pendingText.append(text);
        return;
    }
    case Destination::FontTable:
        m_fonts.appendText(text);
        return;
    case Destination::FieldInstruction:
        for (QChar c : text) {
            if (m_fieldInstruction.size() < MaxFieldInstructionLength && c.unicode() >= 0x20)
                m_fieldInstruction.append(c);
        }
        return;
    default:
        return;
    }
}

void Parser::appendUnicode(int value)
{
    flushBytes();
    // Set before the checks below, so the fallback of a rejected escape is dropped as well.
    m_unicodeSkip = top().unicodeSkipCount;
    // For example, -3913 becomes 61623, which is U+F0B7.
    if (value < 0)
        value += 0x10000; // written as a signed 16-bit number
    if (value <= 0 || value > 0xFFFF) {
        warn(u"A \\u escape outside the range of characters was left out."_s);
        return;
    }
    const char16_t character = char16_t(value);
    // Symbol fonts are also written as private-use characters U+F020 to U+F0FF.
    if (character >= 0xF020 && character <= 0xF0FF && codepage() == SymbolCodepage) {
        const RtfFontTable::Font *entry = font(top().chars.font);
        // U+F0B7 gives glyph 0xB7, which is mapped as that byte would be in the same font.
        const unsigned char glyph = character & 0xFF;
        appendString(
            QString(QChar(RtfTextDecoder::symbolCharacter(entry ? entry->name : QString(), glyph))),
            true);
        return;
    }
    appendCharacter(character);
}

void Parser::flushText()
{
    // Waiting bytes are the latest text, so they have to be decoded into m_pendingText before it
    // is handed over.
    flushBytes();
    if (m_pendingText.isEmpty())
        return;
    m_builder.appendText(m_pendingText, m_pendingFormat);
    m_pendingText.clear();
}

void Parser::endParagraph()
{
    flushText();
    // A paragraph outside a table ends a row that had no \row, and this has to happen before the
    // paragraph itself is added.
    if (!top().para.inTable)
        m_builder.closeOpenRow(m_rowDefinition.row());
    m_builder.endParagraph(blockFormat(), charFormat(), top().para.inTable);
}

void Parser::pageBreak()
{
    if (top().destination != Destination::Body)
        return;
    flushText();
    // The test sees just what the builder has, hence the flush before it. An empty paragraph is
    // not ended, so the break adds no blank one.
    if (!m_builder.paragraphIsEmpty())
        m_builder.endParagraph(blockFormat(), charFormat(), top().para.inTable);
    m_builder.pageBreak();
}

void Parser::finishPicture()
{
    QString problem;
    const std::optional<RtfPictureReader::Shown> shown = m_picture.decode(&problem);
    if (!shown) {
        warn(problem);
        return;
    }
    // The image is stored under the name that the format below refers to.
    m_document->addResource(QTextDocument::ImageResource, QUrl(shown->name), shown->image);
    QTextImageFormat format;
    // Merged first so that the picture takes over the text's properties, such as a link, while its
    // own name and size are set last.
    format.merge(charFormat());
    format.setName(shown->name);
    format.setWidth(shown->width);
    format.setHeight(shown->height);
    // Text read before the picture must reach the builder first to stay in front of it.
    flushText();
    m_builder.appendImage(format);
}

int Parser::codepage() const
{
    // The font's code page wins over the document's; 0 means the font gave none.
    const RtfFontTable::Font *entry = font(m_stack.back().chars.font);
    if (entry && entry->codepage != 0)
        return entry->codepage;
    return m_ansiCodepage;
}

QTextBlockFormat Parser::blockFormat() const
{
    return m_stack.back().para.blockFormat();
}

void Parser::warn(const QString &message)
{
    // Repeated problems give one message, so a damaged file does not flood the caller.
    if (!m_warnings.contains(message))
        m_warnings.append(message);
}

// Replaces the cursor's selection with the input, read as RTF or else as plain text, and returns
// the warnings.
QStringList readAt(QByteArrayView input, QTextCursor &cursor, bool insertMode)
{
    // Leading blanks and a UTF-8 byte-order mark do not stop a file from being RTF.
    qsizetype start = 0;
    // A stored note may carry its zero byte first.
    if (input.startsWith('\0'))
        start = 1;
    // Tested after the zero byte, so a mark that follows one is found too.
    if (input.sliced(start).startsWith("\xEF\xBB\xBF"))
        start += 3;
    while (start < input.size() && QChar::isSpace(uchar(input[start])))
        ++start;
    const QByteArrayView rtf = input.sliced(start);

    // Groups the removal and the insertion into one undo step; it must be matched by
    // endEditBlock() on every path.
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    QStringList warnings;
    if (!NoteBytes::isRtf(rtf)) {
        // Uses the whole input, not the part with its leading bytes removed.
        QString text = Windows1252::decode(NoteBytes::toRtf(input));
        // Pairs are replaced before single returns; the other way round, "\r\n" would become two
        // line breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
        cursor.insertText(text);
        if (!text.isEmpty())
            warnings.append(u"The text is not RTF; it was read as plain text."_s);
    } else {
        Parser parser(rtf, cursor, insertMode);
        warnings = parser.run();
    }
    cursor.endEditBlock();
    return warnings;
}

} // namespace

QStringList RtfReader::read(QByteArrayView rtf, QTextDocument *document)
{
    // Loading is not an edit the user can undo, so recording is off meanwhile and the document's
    // own setting is restored afterwards.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    const QStringList warnings = readAt(rtf, cursor, false);
    document->setUndoRedoEnabled(undo);
    // Filling the document marks it as changed, so this comes last.
    document->setModified(false);
    return warnings;
}

QStringList RtfReader::insert(QByteArrayView rtf, QTextCursor &cursor)
{
    // Undo stays as it is here, and insert mode lets the last paragraph keep the format found at
    // the cursor.
    return readAt(rtf, cursor, true);
}
