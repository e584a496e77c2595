/*
 * Checks that all 256 bytes survive decoding and encoding, and that characters outside the code
 * page are replaced and reported as a loss.
 */
#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Windows1252, DecodesEveryByteAndRoundTrips)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = fromWindows1252(all);
    // One character per byte, which the table below relies on when it uses the byte as an index.
    ASSERT_EQ(text.size(), 256);

    struct Case {
        int byte;
        char16_t unicode;
    };
    // Bytes such as 0x81 and 0x8D, which have no character in the code page, become the control
    // character of the same number and so can be written back.
    const Case cases[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192},
        {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x91, 0x2018}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text[c.byte].unicode(), c.unicode) << std::hex << c.byte;

    // Starts at the opposite of the expected result, so the call has to set it.
    bool lossless = false;
    EXPECT_EQ(toWindows1252(text, &lossless), all);
    EXPECT_TRUE(lossless);

    // Through UTF-8 and back, as text travels between files and memory.
    EXPECT_EQ(toWindows1252(QString::fromUtf8(text.toUtf8())), all);
}

TEST(Windows1252, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    bool lossless = true;
    // U+1F600 takes two UTF-16 units but yields a single question mark.
    EXPECT_EQ(toWindows1252(QString::fromUtf16(u"a\u4E2Db\U0001F600c\u0100"), &lossless), QByteArray("a?b?c?"));
    EXPECT_FALSE(lossless);
    EXPECT_EQ(toWindows1252(QString::fromUtf16(u"\u20AC\u00E9")), QByteArray("\x80\xE9"));
}
