#include "platform/core/PathBytes.h"

#include <gtest/gtest.h>

using platform::DisplayPath;
using platform::PathBytes;
using platform::PathFromBytes;

TEST(PathBytes, EveryNameComesBackAsTheSameBytes)
{
    const QByteArray names[] = {
        "/tmp/plain.png",
        "/tmp/caf\xc3\xa9 \xf0\x9f\x98\x80.png",  // valid UTF-8 with a character beyond the BMP
        "/tmp/bad\xff\xfe.png",                   // bytes that are never UTF-8
        "/tmp/cut\xc3",                           // a sequence cut short at the end
        "/tmp/over\xc0\xaflong",                  // an overlong "/"
        "/tmp/sur\xed\xa0\x80rogate",             // an encoded surrogate
        "/tmp/\xf0\x90\x80\x80\x80",              // a valid 4-byte sequence, then a stray byte
        "/tmp/\xf4\x90\x80\x80",                  // past U+10FFFF
    };
    for (const QByteArray& bytes : names)
        EXPECT_EQ(PathBytes(PathFromBytes(bytes)), bytes) << bytes.toHex().constData();
}

TEST(PathBytes, ValidNamesReadAsUtf8AndOthersShowReplacementCharacters)
{
    EXPECT_EQ(PathFromBytes("/tmp/caf\xc3\xa9.png"), QStringLiteral("/tmp/café.png"));
    EXPECT_EQ(PathBytes(QStringLiteral("/tmp/café 😀.png")), QByteArray("/tmp/caf\xc3\xa9 \xf0\x9f\x98\x80.png"));
    EXPECT_EQ(DisplayPath(PathFromBytes("bad\xff\xfe.png")), QStringLiteral("bad\uFFFD\uFFFD.png"));
    EXPECT_EQ(DisplayPath(QStringLiteral("ok 😀.png")), QStringLiteral("ok 😀.png"));
}
