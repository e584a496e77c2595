/*
 * Turns a QTextDocument into an RTF byte string in one walk over its blocks and fragments. Each
 * fragment's format is reduced to RunProps and compared with the state last written, and only the
 * differences become control words in m_body. Font and colour numbers are handed out during that
 * walk, so compose() builds the body first and then puts the header with the finished tables in
 * front of it.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/core/Windows1252.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace platform {
namespace {

struct RunProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = 0;
    int halfPoints = 24;
    int foreground = 0;
    int background = 0;
};

// Good for a single compose() call, since the body is added to and not cleared.
class RtfComposer {
public:
    explicit RtfComposer(const QTextDocument& document);
    QByteArray compose();

private:
    RunProps propsOf(const QTextCharFormat& format);
    int fontIndex(const QString& family);
    int colorIndex(const QBrush& brush);
    void switchTo(const RunProps& props);
    void word(const char* name, int param);
    void word(const char* name);
    void text(QStringView text);
    void escapedText(QStringView text, QByteArray& out);

    const QTextDocument& m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QByteArray m_body;
    RunProps m_current;
    bool m_delimit = false;  // a control word waits for its delimiter
};

RtfComposer::RtfComposer(const QTextDocument& document) : m_doc(document)
{
    // The default font takes number 0, which \deff0 names.
    m_fonts.append(document.defaultFont().family());
}

int RtfComposer::fontIndex(const QString& family)
{
    const qsizetype at = m_fonts.indexOf(family);
    if (at >= 0)
        return int(at);
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

int RtfComposer::colorIndex(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QColor c = brush.color().toRgb();
    // Compares without alpha, because the table holds only red, green and blue; colours that
    // differ in alpha alone share an entry.
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].rgb() == c.rgb())
            return int(i + 1);
    m_colors.append(c);
    return int(m_colors.size());
}

// A property the format does not set comes from the document's default font. The call also
// registers the font and colours it meets, so it has to run before the tables are written.
RunProps RtfComposer::propsOf(const QTextCharFormat& f)
{
    const QFont& def = m_doc.defaultFont();
    RunProps p;
    p.bold = (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : def.weight()) >= QFont::Bold;
    p.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.italic();
    p.underline = f.hasProperty(QTextFormat::FontUnderline) || f.hasProperty(QTextFormat::TextUnderlineStyle)
                      ? f.fontUnderline()
                      : def.underline();
    p.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : def.strikeOut();
    QString family = def.family();
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            family = families.first();
    }
    p.font = fontIndex(family);
    double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF();
    // A default font sized in pixels reports -1 points and is written as 12.
    if (points <= 0)
        points = 12;
    // Rounds to the nearest half-point: 10.3 points give 21.
    p.halfPoints = std::max(1, int(std::lround(points * 2)));
    p.foreground = colorIndex(f.foreground());
    p.background = colorIndex(f.background());
    return p;
}

void RtfComposer::word(const char* name, int param)
{
    m_body += '\\';
    m_body += name;
    m_body += QByteArray::number(param);
    m_delimit = true;
}

void RtfComposer::word(const char* name)
{
    m_body += '\\';
    m_body += name;
    m_delimit = true;
}

// No braces are written around runs, so an effect that ends must be switched off by a word of its
// own. The state carries over between paragraphs, as \pard resets only paragraph formatting.
void RtfComposer::switchTo(const RunProps& p)
{
    RunProps& c = m_current;
    if (p.foreground != c.foreground)
        word("cf", p.foreground);
    if (p.background != c.background)
        word("highlight", p.background);
    if (p.bold != c.bold)
        p.bold ? word("b") : word("b", 0);
    if (p.italic != c.italic)
        p.italic ? word("i") : word("i", 0);
    if (p.underline != c.underline)
        p.underline ? word("ul") : word("ulnone");
    if (p.strike != c.strike)
        p.strike ? word("strike") : word("strike", 0);
    if (p.font != c.font)
        word("f", p.font);
    if (p.halfPoints != c.halfPoints)
        word("fs", p.halfPoints);
    c = p;
}

// Works on one UTF-16 unit at a time and writes only ASCII. Units below 0x20 are dropped.
void RtfComposer::escapedText(QStringView text, QByteArray& out)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            bool lossless = false;
            const QByteArray narrow = toWindows1252(QStringView(&ch, 1), &lossless);
            if (lossless && narrow.size() == 1) {
                out += "\\'";
                out += QByteArray::number(uint8_t(narrow[0]), 16).rightJustified(2, '0');
            } else {
                out += "\\u";
                out += QByteArray::number(int(int16_t(u)));
                out += '?';
            }
        }
    }
}

// Splits the text at tabs and separators, which become control words. The loop runs one step past
// the end to write the last piece: a, tab, b gives a\tab b.
void RtfComposer::text(QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar ch = end ? QChar() : text[i];
        if (!end && ch != QChar::LineSeparator && ch != u'\t' && ch != QChar::ParagraphSeparator)
            continue;
        if (i > start) {
            // Without the space, \b before old would read as \bold, and \fs20 before 5 as \fs205.
            // A following control word needs none, as its backslash ends the previous one.
            if (m_delimit)
                m_body += ' ';
            m_delimit = false;
            escapedText(text.sliced(start, i - start), m_body);
        }
        if (!end)
            word(ch == u'\t' ? "tab" : "line");
        start = i + 1;
    }
}

QByteArray RtfComposer::compose()
{
    // The run state starts from what the header's \deff0 and \fs24 imply.
    m_current = RunProps{};
    bool first = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Alignment holds until the next \pard, so it is written for the first block and at
        // changes only. Left has no word, as \pard implies it.
        if (first || a != alignment) {
            word("pard");
            if (a & Qt::AlignHCenter)
                word("qc");
            else if (a & Qt::AlignRight)
                word("qr");
            else if (a & Qt::AlignJustify)
                word("qj");
            alignment = a;
            first = false;
        }
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            empty = false;
            switchTo(propsOf(fragment.charFormat()));
            text(fragment.text());
        }
        // An empty paragraph has no fragment, so its format is written ahead of \par and travels
        // with the paragraph mark.
        if (empty)
            switchTo(propsOf(block.charFormat()));
        word("par");
        m_body += "\r\n";
        // The line break already ends \par, so text after it needs no space.
        m_delimit = false;
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        escapedText(m_fonts[i], out);
        out += ";}";
    }
    out += "}\r\n";
    if (!m_colors.isEmpty()) {
        // The empty first entry is number 0, so m_colors[0] becomes 1, the number colorIndex()
        // gave out.
        out += "{\\colortbl ;";
        for (const QColor& c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ';';
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1 \r\n";
    out += m_body;
    out += "}\r\n";
    return out;
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document)
{
    return RtfComposer(document).compose();
}

}  // namespace platform
