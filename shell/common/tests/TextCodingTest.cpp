/*
 * Pins down the text and block helpers by exact results: XML escaping and its reverse, UTF-8
 * output and input, and block copies that shorten, pad or refuse.
 */
#include "shell/common/GlobalMemory.h"
#include "shell/common/TextCoding.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(TextCoding, XmlEscapingRoundTrips)
{
    QString text = "a<b&c>";
    EscapeXml(text);
    EXPECT_EQ(text, "a&lt;b&amp;c&gt;");
    UnescapeXml(text);
    EXPECT_EQ(text, "a<b&c>");

    // Escaping gives "&amp;amp;lt;". Unescaping must take off one level only and not go on to "<".
    QString literal = "&amp;lt;";
    EscapeXml(literal);
    UnescapeXml(literal);
    EXPECT_EQ(literal, "&amp;lt;") << "an escaped entity in the text stays itself";
}

TEST(TextCoding, Utf8WithoutMarkOrTerminator)
{
    const QString text = QString::fromUtf16(u"Caf\u00E9 \u20AC \U0001F600");
    const QByteArray utf8 = CopyTextToGlobalUtf8(text);
    EXPECT_EQ(utf8, text.toUtf8());
    EXPECT_EQ(utf8.constData()[utf8.size()], '\0');

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_EQ(WriteUtf8Text(text, file), utf8.size());
    EXPECT_EQ(file.data(), utf8);

    EXPECT_EQ(Utf8ToText(utf8), text);
    // The explicit length keeps the bytes behind the embedded zero, so this shows decoding stops
    // there.
    EXPECT_EQ(Utf8ToText(QByteArray("ab\0cd", 5)), "ab");
}

TEST(GlobalMemory, CopiesArePaddedWithZeros)
{
    EXPECT_EQ(CopyGlobalMemory("abcdef", 3), "abc");
    EXPECT_EQ(CopyGlobalMemory("ab", 4), QByteArray("ab\0\0", 4));
    EXPECT_FALSE(CopyGlobalMemory("ab", -1));
    EXPECT_EQ(CopyToGlobalMemory("xyz"), "xyz");
}
