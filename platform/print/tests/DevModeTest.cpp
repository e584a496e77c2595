/*
 * Pins the stored form of a device mode: its exact bytes, the round trip, and the refusal of bytes
 * that break a rule of the format. Both tests start from sample(). The refusal cases spoil one
 * aspect of its blob, or encode a sample with one field out of range, and where the size changes
 * setLength corrects the length field, so that the length check does not hide the fault under
 * test. The last case is a foreign structure built from scratch.
 */
#include "platform/core/LittleEndian.h"
#include "platform/print/DevMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using platform::DevMode;

// Each field differs from its default, so one that is skipped in writing or reading shows up in
// the comparison.
DevMode sample()
{
    DevMode d;
    d.orientation = platform::DMORIENT_LANDSCAPE;
    d.copies = 3;
    d.duplex = platform::DMDUP_VERTICAL;
    d.color = platform::DMCOLOR_MONOCHROME;
    // A negative code, which also checks that the sign survives the 16-bit field.
    d.resolution = platform::DMRES_HIGH;
    d.paperWidth = 21000;
    d.paperLength = 29700;
    d.margins = {300, 400, 500, 600};
    d.mediaName = QStringLiteral("iso_a4_210x297mm");
    d.printerName = QStringLiteral("QvIpp");
    return d;
}

// The stored layout is read back by later versions of the program: its bytes
// must not drift.
TEST(DevMode, KeepsItsByteLayout)
{
    // Numbers are stored low byte first: 08520000 is 0x5208, or 21000. The four uncommented groups
    // are the margins 300, 400, 500 and 600. The strings carry a byte count and no terminator: 46
    // bytes up to and including the first count, 16 of media name, 2 of count and 5 of printer
    // name make 69.
    const QByteArray expected = QByteArray::fromHex(
                                    "5156444d"  // "QVDM"
                                    "0100"      // version 1
                                    "45000000"  // 69 bytes in all
                                    "0200"      // landscape
                                    "0300"      // 3 copies
                                    "0200"      // long-edge duplex
                                    "0100"      // monochrome
                                    "fcff"      // highest resolution
                                    "08520000"  // 210 mm
                                    "04740000"  // 297 mm
                                    "2c010000"
                                    "90010000"
                                    "f4010000"
                                    "58020000"
                                    "1000") +
                                "iso_a4_210x297mm" + QByteArray::fromHex("0500") + "QvIpp";
    // Compared as hex text, so that a mismatch prints readable bytes.
    ASSERT_EQ(sample().toBytes().toHex().toStdString(), expected.toHex().toStdString());
    // The lower-case name must still match, while the comparison with sample() demands that the
    // result keeps the spelling stored in the blob.
    const auto back = DevMode::fromBytes(expected, QStringLiteral("qvipp"));
    // Fatal on failure, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sample());
}

// Overwrites the total length in place, for cases that need it to agree or disagree with the real
// size.
void setLength(QByteArray& bytes, uint32_t length)
{
    QByteArray field;
    platform::appendLE<uint32_t>(field, length);
    // The field follows 4 bytes of magic and 2 of version. Four bytes replace four, so nothing
    // behind them moves.
    bytes.replace(6, 4, field);
}

// Stored bytes that are not our blob for this printer are no device mode: the
// printer's defaults are fetched instead, and nothing reads past the bytes.
TEST(DevMode, RefusesWhatIsNotItsOwnBlobForThePrinter)
{
    const QByteArray good = sample().toBytes();
    const QString printer = QStringLiteral("QvIpp");
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
        QString printer;
    };
    // The lambdas refer to the local blob and copy it before changing it, so the cases do not
    // affect one another. The case for another printer passes the blob unaltered, so only the name
    // can cause the refusal.
    const Case cases[] = {
        {"empty", [] { return QByteArray(); }, printer},
        {"3 bytes", [&] { return good.left(3); }, printer},
        {"wrong magic", [&] { return QByteArray(good).replace(0, 1, "X"); }, printer},
        {"version 2", [&] { return QByteArray(good).replace(4, 1, "\x02"); }, printer},
        {"length too large",
         [&] {
             QByteArray b = good;
             setLength(b, uint32_t(b.size() + 1));
             return b;
         },
         printer},
        {"length too small",
         [&] {
             QByteArray b = good;
             setLength(b, uint32_t(b.size() - 1));
             return b;
         },
         printer},
        {"cut short",
         [&] {
             // The total length agrees with the 67 bytes left, but the printer name still claims 5
             // bytes where 3 remain.
             QByteArray b = good.left(good.size() - 2);
             setLength(b, uint32_t(b.size()));
             return b;
         },
         printer},
        {"string past the end",
         [&] {
             QByteArray b = good;
             // Index 62 of 69 is the low byte of the name's count; the total length stays correct.
             b[b.size() - 7] = char(0x40);  // printer-name length 0x40 with 5 bytes left
             return b;
         },
         printer},
        {"trailing bytes",
         [&] {
             // The total length covers the two extra bytes, so only the end of the last string, at
             // 69, gives them away.
             QByteArray b = good + "xx";
             setLength(b, uint32_t(b.size()));
             return b;
         },
         printer},
        {"copies 0",
         [] {
             DevMode d = sample();
             d.copies = 0;
             return d.toBytes();
         },
         printer},
        {"copies 10000",
         [] {
             DevMode d = sample();
             // One above the limit, yet it fits int16_t, so the range check is tested and not a
             // wrapped number.
             d.copies = 10000;
             return d.toBytes();
         },
         printer},
        {"orientation 3",
         [] {
             DevMode d = sample();
             d.orientation = 3;
             return d.toBytes();
         },
         printer},
        {"duplex 4",
         [] {
             DevMode d = sample();
             d.duplex = 4;
             return d.toBytes();
         },
         printer},
        {"colour 0",
         [] {
             DevMode d = sample();
             d.color = 0;
             return d.toBytes();
         },
         printer},
        {"resolution -1",
         [] {
             DevMode d = sample();
             // Lies between the accepted codes -4 and 0, so a plain lower bound would not be
             // enough to refuse it.
             d.resolution = -1;
             return d.toBytes();
         },
         printer},
        {"negative margin",
         [] {
             DevMode d = sample();
             d.margins[2] = -1;
             return d.toBytes();
         },
         printer},
        {"another printer's", [&] { return good; }, QStringLiteral("Other")},
        {"a 220-byte Windows DEVMODE",
         [] {
             QByteArray b(220, '\0');
             // The explicit count of 10 is needed because the literal contains zero bytes. The
             // second byte is zero where the magic has V, so the start already differs.
             b.replace(0, 10, QByteArray("Q\0V\0I\0p\0p\0", 10));
             b[64] = char(220);  // dmSize
             return b;
         },
         printer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.bytes();
        // A copy of exactly the bytes read, so ASan sees any read past them.
        const std::unique_ptr<char[]> exact(new char[size_t(bytes.size()) + 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        EXPECT_FALSE(DevMode::fromBytes(QByteArrayView(exact.get(), bytes.size()), c.printer).has_value());
    }
}

}  // namespace
