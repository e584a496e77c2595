/*
 * Appends elements to one string in call order; nesting isn't checked, so callers pair the tags
 * themselves and call Reset before a new element.
 */
#include "shell/mywork/XTagWriter.h"

#include "common/TextCoding.h"

void XTagWriter::Reset()
{
    m_strBuffer.clear();
}

void XTagWriter::OpenTag(const QString& tag)
{
    if (!tag.isEmpty())
        m_strBuffer += u'<' + tag + u'>';
}

void XTagWriter::CloseTag(const QString& tag)
{
    if (!tag.isEmpty())
        m_strBuffer += QStringLiteral("</") + tag + u'>';
}

void XTagWriter::WriteInt(const QString& tag, int32_t value)
{
    // OpenTag and CloseTag skip only themselves, so without this check a bare number would remain.
    if (tag.isEmpty())
        return;
    OpenTag(tag);
    m_strBuffer += QString::number(value);
    CloseTag(tag);
}

void XTagWriter::WriteText(const QString& tag, const QString& text, bool escape)
{
    if (tag.isEmpty() || text.isEmpty())
        return;
    QString content = text;
    if (escape)
        EscapeXml(content);
    OpenTag(tag);
    m_strBuffer += content;
    CloseTag(tag);
}
