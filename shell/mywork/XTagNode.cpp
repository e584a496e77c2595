/*
 * Parses tag text into a tree of nodes by consuming a view from the front. Parse starts ParseFront
 * on the whole text; ParseFront cuts off one element, then runs on that element's content until
 * nothing is left, each child moving the view on to its next sibling. Both ParseFront and
 * ExtractTagElement use findElement, which pairs the first opening tag with the first closing one,
 * so an element can't contain another of its own name.
 */
#include "shell/mywork/XTagNode.h"

#include <limits>
#include <optional>

namespace {

// The index nests three deep; the bound keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 32;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

struct ElementSpan {
    qsizetype start;         // the opening tag's "<"
    qsizetype contentBegin;  // just after the opening tag
    qsizetype contentEnd;    // the closing tag's "<"
    qsizetype end;           // just after the closing tag
};

// For tag "a" in "<a>12</a>" the span is 0, 3, 5, 9. Both searches start at the front, so a stray
// "</a>" ahead of the opening tag fails the match.
std::optional<ElementSpan> findElement(QStringView text, QStringView tag)
{
    const QString open = u'<' + tag.toString() + u'>';
    const QString close = QStringLiteral("</") + tag.toString() + u'>';
    const qsizetype start = text.indexOf(open);
    const qsizetype closing = text.indexOf(close);
    if (start < 0 || closing < 0 || closing < start + open.size())
        return std::nullopt;
    return ElementSpan{start, start + open.size(), closing, closing + close.size()};
}

}  // namespace

bool ExtractTagElement(QString& text, QStringView tag, QString& out)
{
    const auto span = findElement(text, tag);
    if (!span)
        return false;
    // Copied with toString before the removal, because the view points into the text that the next
    // line changes.
    out = trimBlanks(QStringView(text).sliced(span->contentBegin, span->contentEnd - span->contentBegin)).toString();
    text.remove(span->start, span->end - span->start);
    return true;
}

bool XTagNode::Parse(QString& text)
{
    QStringView rest(text);
    const bool ok = ParseFront(rest, 0);
    // The text is shortened on failure too, by whatever was consumed until then.
    text = rest.toString();
    return ok;
}

// The opening tag is the text's own start, so cutting the element out is
// the same as moving past it: no copying of the rest for every element.
bool XTagNode::ParseFront(QStringView& text, int depth)
{
    m_strText.clear();
    m_children.clear();
    if (depth > kMaxDepth || !text.startsWith(u'<'))
        return false;
    const qsizetype gt = text.indexOf(u'>');
    if (gt < 0)
        return false;
    // Everything up to ">" is the name, so an attribute would become part of it and the closing
    // tag would have to repeat it.
    m_strTag = text.sliced(1, gt - 1).toString();
    const auto span = findElement(text, m_strTag);
    if (!span)
        return false;
    QStringView content = trimBlanks(text.sliced(span->contentBegin, span->contentEnd - span->contentBegin));
    // The view moves past the element before its children are parsed, so the caller continues
    // behind it.
    text = text.sliced(span->end);
    if (content.isEmpty())
        return true;
    // Content that doesn't begin with a tag is kept whole as text, even if tags follow in it.
    if (!content.startsWith(u'<')) {
        m_strText = content.toString();
        return true;
    }
    while (!content.isEmpty()) {
        auto child = std::make_unique<XTagNode>();
        if (!child->ParseFront(content, depth + 1))
            return false;
        m_children.push_back(std::move(child));
    }
    return true;
}

int32_t ParseLeadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    // One above the largest int32_t, so that -2147483648 can still be reached. Capping at every
    // digit keeps the 64-bit value from overflowing however long the number is: "3000000000" ends
    // as 2147483647.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), kLimit);
    if (negative)
        return int32_t(std::max(-value, int64_t(std::numeric_limits<int32_t>::min())));
    return int32_t(std::min(value, int64_t(std::numeric_limits<int32_t>::max())));
}
