/*
 * Parses an RTF byte stream into a list of paragraphs made of runs, then writes that list through
 * a text cursor. The scanner in parse() hands braces, control words, control symbols and text
 * bytes to handlers that act on the top of a stack of group states. Text bytes gather in m_pending
 * until flushBytes() decodes them, which has to happen before the font, the destination or the
 * order of the text changes. A document is touched only by insertInto(), after the whole stream
 * has parsed, so a rejected stream changes nothing.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfCodePage.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Control words longer than this are unknown to every reader; the rest of
// such a word is consumed but not kept.
constexpr int kMaxWordLength = 32;
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the rich-edit ceiling
constexpr int kMaxUnicodeSkip = 255;

enum class Destination : uint8_t { Text, FontTable, ColorTable, Skip };

struct CharProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int font = -1;  // -1: the document's default font
    int halfPoints = 24;
    int foreground = 0;  // colour-table index, 0 automatic
    int background = 0;  // colour-table index, 0 none

    friend bool operator==(const CharProps&, const CharProps&) = default;
};

// One entry per open brace. A new group starts as a copy of its parent and is popped at its
// closing brace, which is how formatting set inside braces ends there.
struct GroupState {
    Destination destination = Destination::Text;
    CharProps chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
};

struct Run {
    QString text;
    CharProps props;
};

// The terminated flag is set by paragraphBreak() and tells insertInto() whether a pasted first
// paragraph brings its alignment along.
struct Paragraph {
    std::vector<Run> runs;
    Qt::Alignment alignment = Qt::AlignLeft;
    CharProps mark;  // the format of the paragraph's end mark
    bool terminated = false;
};

struct FontEntry {
    QString name;
    int charset = -1;
    int codePage = 0;
};

class RtfParser {
public:
    explicit RtfParser(QByteArrayView input) : m_in(input) {}

    bool parse(QString* error);
    void insertInto(QTextCursor& cursor, bool wholeDocument) const;

private:
    GroupState& top() { return m_stack.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char symbol);
    void textByte(uint8_t byte);
    void addByte(uint8_t byte);
    void flushBytes();
    void appendText(const QString& text);
    void paragraphBreak();
    void finishFontEntry();
    int textCodePage() const;
    int fontCodePage(const FontEntry& font) const;
    QTextCharFormat charFormat(const CharProps& props) const;
    bool consumeSkippedUnit();

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_stack;
    bool m_finished = false;
    // State of the outermost group at its closing brace, saved because the pop discards it before
    // parse() formats a last paragraph that has no mark.
    GroupState m_finalState;

    QByteArray m_pending;  // 8-bit text waiting to be decoded as a whole
    int m_skipUnits = 0;   // fallback characters still to skip after \uN

    int m_defaultCodePage = 1252;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    FontEntry m_fontEntry;
    bool m_fontEntryOpen = false;

    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // Starts with one empty paragraph, so back() is valid from the outset and a stream without
    // text still yields a paragraph.
    std::vector<Paragraph> m_paragraphs{1};
    bool m_paragraphPending = false;
};

bool isAsciiLetter(char c)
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

// Destinations whose text must not show up in the document. The match is exact and case-sensitive,
// so variants such as headerl need their own entry. Of a field only fldinst, its instruction, is
// listed, so the result text stays visible.
bool isSkippedDestination(std::string_view w)
{
    static constexpr std::string_view names[] = {
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "annotation",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "xmlnstbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "filetbl",
        "pgdsctbl",
        "fldinst",
        "nonshppict",
        "shpinst",
        "template",
        "userprops",
        "docvar",
        "pn",
        "tc",
        "xe",
        "bkmkstart",
        "bkmkend",
        "atnid",
        "atnauthor",
        "generator",
        "mmathPr",
        "fchars",
        "lchars",
        "wgrffmtfilter",
        "ftnsep",
        "ftnsepc",
        "aftnsep",
        "aftnsepc",
    };
    return std::find(std::begin(names), std::end(names), w) != std::end(names);
}

// Scans in a single pass until the outermost group closes; bytes after that brace are not read. A
// stream that ends early still succeeds with what was read up to there.
bool RtfParser::parse(QString* error)
{
    auto fail = [error](const char* text) {
        if (error)
            *error = QString::fromLatin1(text);
        return false;
    };
    while (m_pos < m_in.size() &&
           (m_in[m_pos] == ' ' || m_in[m_pos] == '\r' || m_in[m_pos] == '\n' || m_in[m_pos] == '\t'))
        ++m_pos;
    if (!m_in.sliced(m_pos).startsWith(QByteArrayView("{\\rtf")))
        return fail("The text is not in Rich Text Format.");

    m_stack.reserve(64);
    // The base entry lies under the outermost group, so top() is valid before the first brace and
    // a size of 2 in closeGroup() means that the outermost group ends.
    m_stack.emplace_back();
    while (m_pos < m_in.size() && !m_finished) {
        const char c = m_in[m_pos];
        if (c == '{') {
            ++m_pos;
            // The base entry counts in the size, so with 500 groups open the size is 501 and the
            // next brace fails.
            if (int(m_stack.size()) > kRtfMaxGroupDepth)
                return fail("The rich text nests its groups too deeply.");
            openGroup();
        } else if (c == '}') {
            ++m_pos;
            closeGroup();
        } else if (c == '\\') {
            ++m_pos;
            if (m_pos >= m_in.size())
                break;
            const char next = m_in[m_pos];
            if (!isAsciiLetter(next)) {
                ++m_pos;
                controlSymbol(next);
                continue;
            }
            const qsizetype start = m_pos;
            while (m_pos < m_in.size() && isAsciiLetter(m_in[m_pos]))
                ++m_pos;
            const auto length = std::min<qsizetype>(m_pos - start, kMaxWordLength);
            const std::string_view word(m_in.data() + start, size_t(length));
            bool negative = false;
            // A hyphen belongs to the parameter only when a digit follows: \b-1 has the parameter
            // -1, while in \b-x the hyphen is text.
            if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && isDigit(m_in[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            bool hasParam = false;
            int64_t value = 0;
            while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
                hasParam = true;
                // Saturates at 2^32, so a long run of digits cannot overflow the 64-bit value. For
                // 99999999999 it stops at 4294967296, which the clamp below turns into 2147483647.
                value = std::min<int64_t>(value * 10 + (m_in[m_pos] - '0'), int64_t(1) << 32);
                ++m_pos;
            }
            if (negative)
                value = -value;
            const int param = int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
            // One space ends the word and is swallowed with it; a second one would be text.
            if (m_pos < m_in.size() && m_in[m_pos] == ' ')
                ++m_pos;
            controlWord(word, hasParam, param);
        } else {
            ++m_pos;
            if (c != '\r' && c != '\n')
                textByte(uint8_t(c));
        }
    }
    flushBytes();
    if (!m_finished)
        m_finalState = m_stack.size() > 1 ? top() : GroupState{};
    Paragraph& last = m_paragraphs.back();
    // An unmarked last paragraph has no format of its own yet and takes that of the final state:
    // in {\rtf1 a\par\qc b} this centres b. If a mark came last, it has already set both values.
    if (!m_paragraphPending) {
        last.alignment = m_finalState.alignment;
        last.mark = m_finalState.chars;
    }
    return true;
}

// Pending bytes and a fallback skip both end at the brace. The child then gets a copy of the
// parent's state.
void RtfParser::openGroup()
{
    flushBytes();
    m_skipUnits = 0;
    m_stack.push_back(top());
}

// The flush and the end of an open font entry come before the pop, since both depend on the
// closing group's destination and font.
void RtfParser::closeGroup()
{
    flushBytes();
    m_skipUnits = 0;
    if (top().destination == Destination::FontTable)
        finishFontEntry();
    if (m_stack.size() == 2) {
        m_finalState = top();
        m_finished = true;
    }
    if (m_stack.size() > 1)
        m_stack.pop_back();
}

// While the fallback of a \uN is being skipped, every byte, \'hh, control
// word and symbol counts as one unit.
bool RtfParser::consumeSkippedUnit()
{
    if (m_skipUnits <= 0)
        return false;
    --m_skipUnits;
    return true;
}

void RtfParser::controlSymbol(char symbol)
{
    // Two hex digits give one byte: \'e9 is 14 * 16 + 9 = 233. Without two valid digits nothing
    // more is consumed, and the characters after the quote are read as ordinary input.
    if (symbol == '\'') {
        int value = -1;
        if (m_pos + 1 < m_in.size()) {
            const int hi = hexValue(m_in[m_pos]);
            const int lo = hexValue(m_in[m_pos + 1]);
            if (hi >= 0 && lo >= 0) {
                value = hi * 16 + lo;
                m_pos += 2;
            }
        }
        // The unit is counted first, so a malformed escape inside a fallback still uses one up.
        if (!consumeSkippedUnit() && value >= 0)
            addByte(uint8_t(value));
        return;
    }
    if (consumeSkippedUnit())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textByte(uint8_t(symbol));
        break;
    case '*':
        flushBytes();
        top().destination = Destination::Skip;
        break;
    case '~':
        flushBytes();
        appendText(QString(QChar(0x00A0)));
        break;
    case '_':
        flushBytes();
        appendText(QString(QChar(0x2011)));
        break;
    // Of an escaped CR LF pair only the CR arrives here. The scanner drops the LF, so the pair
    // makes one paragraph break.
    case '\r':
    case '\n':
        paragraphBreak();
        break;
    case '\t':
        flushBytes();
        appendText(QStringLiteral("\t"));
        break;
    default:
        break;  // \- optional hyphen, \| and \: index marks
    }
}

void RtfParser::controlWord(std::string_view w, bool hasParam, int param)
{
    // Comes before the skip and destination checks, because the raw bytes may contain braces and
    // backslashes that the scanner must not see, even in a skipped group.
    if (w == "bin") {
        // Binary data belongs to whatever destination holds it; never text.
        flushBytes();
        const qsizetype count = hasParam && param > 0 ? param : 0;
        m_pos += std::min(count, m_in.size() - m_pos);
        consumeSkippedUnit();
        return;
    }
    if (consumeSkippedUnit())
        return;
    flushBytes();
    GroupState& g = top();
    const bool on = !hasParam || param != 0;

    if (g.destination == Destination::Skip)
        return;
    if (isSkippedDestination(w)) {
        g.destination = Destination::Skip;
        return;
    }
    if (w == "fonttbl") {
        g.destination = Destination::FontTable;
        return;
    }
    if (w == "colortbl") {
        g.destination = Destination::ColorTable;
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return;
    }
    if (g.destination == Destination::FontTable) {
        if (w == "f") {
            // Closes a previous entry that ended with neither a semicolon nor a brace.
            finishFontEntry();
            m_fontNumber = param;
            m_fontEntry = FontEntry{};
            m_fontEntryOpen = true;
        } else if (w == "fcharset") {
            m_fontEntry.charset = param;
        } else if (w == "cpg") {
            m_fontEntry.codePage = param;
        } else if (w == "u") {
            appendText(QString(QChar(char16_t(param))));
            m_skipUnits = g.unicodeSkip;
        }
        return;
    }
    if (g.destination == Destination::ColorTable) {
        // QColor treats components outside 0 to 255 as invalid, so they are clamped.
        const int v = std::clamp(param, 0, 255);
        if (w == "red") {
            m_red = v;
            m_colorSet = true;
        } else if (w == "green") {
            m_green = v;
            m_colorSet = true;
        } else if (w == "blue") {
            m_blue = v;
            m_colorSet = true;
        }
        return;
    }

    CharProps& ch = g.chars;
    if (w == "par" || w == "sect" || w == "page" || w == "row")
        paragraphBreak();
    else if (w == "line")
        appendText(QString(QChar(QChar::LineSeparator)));
    else if (w == "tab" || w == "cell")
        appendText(QStringLiteral("\t"));
    else if (w == "u") {
        appendText(QString(QChar(char16_t(param))));
        m_skipUnits = g.unicodeSkip;
    } else if (w == "uc")
        g.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
    else if (w == "ansi")
        m_defaultCodePage = 1252;
    else if (w == "mac")
        m_defaultCodePage = 10000;
    else if (w == "pc")
        m_defaultCodePage = 437;
    else if (w == "pca")
        m_defaultCodePage = 850;
    else if (w == "ansicpg") {
        if (param > 0)
            m_defaultCodePage = param;
    } else if (w == "deff")
        m_defaultFont = param;
    else if (w == "pard")
        g.alignment = Qt::AlignLeft;
    else if (w == "ql")
        g.alignment = Qt::AlignLeft;
    else if (w == "qc")
        g.alignment = Qt::AlignHCenter;
    else if (w == "qr")
        g.alignment = Qt::AlignRight;
    else if (w == "qj" || w == "qd")
        g.alignment = Qt::AlignJustify;
    else if (w == "plain")
        ch = CharProps{};
    else if (w == "b")
        ch.bold = on;
    else if (w == "i")
        ch.italic = on;
    else if (w == "strike" || w == "striked")
        ch.strike = on;
    else if (w == "v")
        ch.hidden = on;
    else if (w == "ulnone")
        ch.underline = false;
    else if (w.starts_with("ul") && w != "ulc")
        ch.underline = on;  // \ul and every underline style
    else if (w == "f")
        ch.font = param;
    else if (w == "fs") {
        // Zero, negative and missing sizes leave the current size in place.
        if (param > 0)
            ch.halfPoints = std::min(param, kMaxHalfPoints);
    } else if (w == "cf")
        ch.foreground = param;
    else if (w == "highlight" || w == "cb" || w == "chcbpat")
        ch.background = param;
    else if (w == "emdash")
        appendText(QString(QChar(0x2014)));
    else if (w == "endash")
        appendText(QString(QChar(0x2013)));
    else if (w == "bullet")
        appendText(QString(QChar(0x2022)));
    else if (w == "lquote")
        appendText(QString(QChar(0x2018)));
    else if (w == "rquote")
        appendText(QString(QChar(0x2019)));
    else if (w == "ldblquote")
        appendText(QString(QChar(0x201C)));
    else if (w == "rdblquote")
        appendText(QString(QChar(0x201D)));
    else if (w == "emspace")
        appendText(QString(QChar(0x2003)));
    else if (w == "enspace")
        appendText(QString(QChar(0x2002)));
}

void RtfParser::textByte(uint8_t byte)
{
    if (consumeSkippedUnit())
        return;
    GroupState& g = top();
    if (g.destination == Destination::ColorTable) {
        if (byte == ';') {
            // In {\colortbl ;\red9\green8\blue7;} the first semicolon stores an invalid colour as
            // number 0 and the second stores (9, 8, 7) as number 1. The empty entry has to be
            // stored, or later numbers would shift.
            m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
        }
        return;
    }
    if (g.destination == Destination::FontTable && byte == ';') {
        flushBytes();
        finishFontEntry();
        return;
    }
    if (byte == '\t') {
        flushBytes();
        appendText(QStringLiteral("\t"));
        return;
    }
    if (byte >= 0x20)
        addByte(byte);
}

// Bytes are collected rather than decoded one by one because a double-byte code page needs both
// bytes of a character in one call.
void RtfParser::addByte(uint8_t byte)
{
    const Destination d = top().destination;
    if (d == Destination::Text || d == Destination::FontTable)
        m_pending.append(char(byte));
}

// Decodes the collected bytes under the code page in force now. Handlers call it before they
// change the font or the group or append text directly, or the bytes would be decoded under the
// wrong page or land out of order.
void RtfParser::flushBytes()
{
    if (m_pending.isEmpty())
        return;
    const bool fontName = top().destination == Destination::FontTable;
    const int codePage = fontName ? fontCodePage(m_fontEntry) : textCodePage();
    const QString text = decodeCodePage(codePage, m_pending);
    m_pending.clear();
    appendText(text);
}

// An explicit \cpg wins over the charset, and the document's page is the last resort.
int RtfParser::fontCodePage(const FontEntry& font) const
{
    if (font.codePage > 0)
        return font.codePage;
    const int fromCharset = codePageForRtfCharset(font.charset);
    return fromCharset > 0 ? fromCharset : m_defaultCodePage;
}

// The group's font decides, then \deff. A number missing from the font table gives the document's
// page, so text without a table still decodes.
int RtfParser::textCodePage() const
{
    const int number = m_stack.back().chars.font >= 0 ? m_stack.back().chars.font : m_defaultFont;
    const auto it = m_fonts.find(number);
    return it == m_fonts.end() ? m_defaultCodePage : fontCodePage(it->second);
}

void RtfParser::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    const GroupState& g = top();
    if (g.destination == Destination::FontTable) {
        if (m_fontEntryOpen)
            m_fontEntry.name += text;
        return;
    }
    // Hidden text leaves before the pending paragraph is opened, so it cannot add an empty one at
    // the end.
    if (g.destination != Destination::Text || g.chars.hidden)
        return;
    if (m_paragraphPending) {
        m_paragraphs.emplace_back();
        m_paragraphPending = false;
    }
    std::vector<Run>& runs = m_paragraphs.back().runs;
    if (!runs.empty() && runs.back().props == g.chars)
        runs.back().text += text;
    else
        runs.push_back({text, g.chars});
}

// A paragraph mark closes the current paragraph; the next one opens only
// when something follows, so the mark that ends the last paragraph of the
// stream adds no empty paragraph.
void RtfParser::paragraphBreak()
{
    flushBytes();
    const GroupState& g = top();
    if (g.destination != Destination::Text)
        return;
    // A second mark in a row stands for an empty paragraph: a\par\par b gives a, an empty one and
    // b.
    if (m_paragraphPending)
        m_paragraphs.emplace_back();
    Paragraph& p = m_paragraphs.back();
    p.alignment = g.alignment;
    p.mark = g.chars;
    p.terminated = true;
    m_paragraphPending = true;
}

// Does nothing without an open entry, so the semicolon and the closing brace may both call it. A
// font number that occurs twice keeps its last entry.
void RtfParser::finishFontEntry()
{
    if (!m_fontEntryOpen)
        return;
    // Must run while the entry is open, because appendText() adds to the name only then.
    flushBytes();
    m_fontEntry.name = m_fontEntry.name.trimmed();
    m_fonts[m_fontNumber] = m_fontEntry;
    m_fontEntryOpen = false;
}

// Weight, slant, underline, strike-out and size are set even when off, so the text does not pick
// them up from the document's default font. Family and colours are set only when the tables supply
// them. 25 half-points become 12.5 points.
QTextCharFormat RtfParser::charFormat(const CharProps& p) const
{
    QTextCharFormat f;
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    f.setFontStrikeOut(p.strike);
    f.setFontPointSize(p.halfPoints / 2.0);
    const auto font = m_fonts.find(p.font >= 0 ? p.font : m_defaultFont);
    if (font != m_fonts.end() && !font->second.name.isEmpty())
        f.setFontFamilies({font->second.name});
    auto color = [this](int index) {
        // Number 0 stays automatic even if the table defines it, and numbers outside the table
        // count as no colour.
        return index > 0 && size_t(index) < m_colors.size() ? m_colors[size_t(index)] : QColor();
    };
    if (const QColor fg = color(p.foreground); fg.isValid())
        f.setForeground(fg);
    if (const QColor bg = color(p.background); bg.isValid())
        f.setBackground(bg);
    return f;
}

// The first paragraph flows into the block at the cursor, and each later one opens a block of its
// own. The edit block makes it all one undo step.
void RtfParser::insertInto(QTextCursor& cursor, bool wholeDocument) const
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        const Paragraph& p = m_paragraphs[i];
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(p.alignment);
        if (i > 0) {
            cursor.insertBlock(blockFormat, charFormat(p.mark));
        } else if (wholeDocument || p.terminated) {
            // A paste changes the alignment of the paragraph it lands in only if a mark ended the
            // stream's first paragraph, so pasting a few words leaves that paragraph as it was.
            cursor.mergeBlockFormat(blockFormat);
            if (wholeDocument)
                cursor.setBlockCharFormat(charFormat(p.mark));
        }
        for (const Run& run : p.runs)
            cursor.insertText(run.text, charFormat(run.props));
    }
    cursor.endEditBlock();
}

}  // namespace

bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QString* error)
{
    RtfParser parser(rtf);
    if (!parser.parse(error))
        return false;
    document->clear();
    QTextCursor cursor(document);
    parser.insertInto(cursor, true);
    return true;
}

bool InsertRtf(QByteArrayView rtf, QTextCursor& cursor, QString* error)
{
    RtfParser parser(rtf);
    if (!parser.parse(error))
        return false;
    // Passing false keeps the character format of the target block itself.
    parser.insertInto(cursor, false);
    return true;
}

}  // namespace platform
