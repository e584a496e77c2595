#include "common/TextCoding.h"

#include <QStringDecoder>

QByteArray CopyTextToGlobalUtf8(const QString& text)
{
    return text.toUtf8();
}

qint64 WriteUtf8Text(const QString& text, QIODevice& file)
{
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() ? bytes.size() : -1;
}

QString Utf8ToText(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    // A leading byte-order mark is a character like any other here: readers
    // that refuse one must get to see it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(end < 0 ? bytes : bytes.first(end));
}

void EscapeXml(QString& text)
{
    text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

void UnescapeXml(QString& text)
{
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
