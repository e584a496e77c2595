/*
 * These tests cover XML escaping, conversion to and from UTF-8, and copies of memory blocks. They
 * look mostly at the edges: text that already holds entities, zero bytes, byte order marks, and
 * copies shorter or longer than their source.
 */
#include "common/GlobalMemory.h"
#include "common/TextCoding.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(TextCoding, XmlEscapingRoundTrips)
{
    QString text = "a<b&c>";
    EscapeXml(text);
    EXPECT_EQ(text, "a&lt;b&amp;c&gt;");
    UnescapeXml(text);
    EXPECT_EQ(text, "a<b&c>");

    // Escaping turns the ampersand into an entity of its own, and unescaping must take off just
    // that one layer. Decoding the result a second time would lose the text the user typed.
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
    // The terminator lies just past the counted bytes, so the size can be written to a file as it
    // is.
    EXPECT_EQ(utf8.constData()[utf8.size()], '\0');

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_EQ(WriteUtf8Text(text, file), utf8.size());
    EXPECT_EQ(file.data(), utf8);

    EXPECT_EQ(Utf8ToText(utf8), text);
    // Decoding stops at the first zero byte, though five bytes were passed.
    EXPECT_EQ(Utf8ToText(QByteArray("ab\0cd", 5)), "ab");
    // A byte order mark is not stripped; it arrives as the first character.
    EXPECT_EQ(Utf8ToText("\xEF\xBB\xBF<DB>"), QStringLiteral("\uFEFF<DB>"));
}

TEST(GlobalMemory, CopiesAreBlocksOfTheirOwnPaddedWithZeros)
{
    const platform::MemoryBlock source = CopyToGlobalMemory("abcdef", 6);
    ASSERT_TRUE(source);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(source.data()), 6), "abcdef");

    const platform::MemoryBlock shorter = CopyGlobalMemory(source, 3);
    ASSERT_EQ(shorter.size(), 3u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shorter.data()), 3), "abc");

    const platform::MemoryBlock longer = CopyGlobalMemory(source, 8);
    ASSERT_EQ(longer.size(), 8u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(longer.data()), 8), QByteArray("abcdef\0\0", 8));
    EXPECT_FALSE(longer == source) << "a block of its own";

    // One byte over the limit yields an empty block, which tests as false.
    EXPECT_FALSE(CopyGlobalMemory(source, platform::MemoryBlock::kMaxSize + 1));
}
