/*
 * Checks SettingsTable, which ties stored names to the fields of a record, each with a kind and in
 * some cases a range. Both tests share one table over Sample: load fills the record from the
 * store, converting and limiting by kind, and save writes the rows back under their names.
 * Sample's own initial values serve as defaults unless the caller passes a defaults record.
 */
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/SettingsConversions.h"
#include "settings/SettingsTable.h"

#include <gtest/gtest.h>

using settings_test::dump;

namespace {

struct Part {
    int32_t depth = 4;
};

struct Sample {
    int32_t count = 7;
    uint8_t byte = 0x20;
    uint32_t colour = 0xFF000000;
    uint8_t on = 1;
    float share = 0.5f;
    float angle = AngleToRadians(90);
    QString name = QStringLiteral("plain");
    Part parts[2];
};

const SettingsTable<Sample>& table()
{
    // Built on the first call and then shared, as it describes fields and holds no values. Depth1
    // goes through a lambda because a member pointer cannot name a field inside an array element.
    static const auto t = SettingsTable<Sample>("Sample")
                              .integer("Count", &Sample::count, 0, 10)
                              .integer("Byte", &Sample::byte)
                              .integer("Colour", &Sample::colour)
                              .flag("On", &Sample::on)
                              .percent("Share", &Sample::share, 1, 100)
                              .degrees("Angle", &Sample::angle, 0, 360)
                              .text("Name", &Sample::name)
                              .integer(
                                  "Depth1", [](auto& s) -> auto& { return s.parts[1].depth; }, 0, 9);
    return t;
}

}  // namespace

TEST(SettingsTable, MissingValuesTakeTheDefaultsRecordAndSaveUnderTheirNames)
{
    auto store = platform::SettingsStore::inMemory();
    Sample defaults;
    defaults.count = 3;
    defaults.name = "from the caller";
    Sample s;
    // These differ from the defaults, so the checks show that a missing value overwrites what the
    // record held: count goes from 9 to 3.
    s.count = 9;
    s.on = 0;
    s.parts[1].depth = 8;
    EXPECT_FALSE(table().isStored(*store));
    table().load(*store, s, defaults);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.on, 1);
    EXPECT_EQ(s.name, "from the caller");
    EXPECT_EQ(s.parts[1].depth, 4);

    table().save(*store, s);
    EXPECT_TRUE(table().isStored(*store));
    // Colour is stored as the signed number with the same 32 bits, -16777216 for 0xFF000000. Share
    // and Angle are stored as whole percents and degrees.
    const std::map<std::string, std::string> expected{
        {"Sample/Count", "3"},
        {"Sample/Byte", "32"},
        {"Sample/Colour", std::to_string(int32_t(0xFF000000))},
        {"Sample/On", "1"},
        {"Sample/Share", "50"},
        {"Sample/Angle", "90"},
        {"Sample/Name", "from the caller"},
        {"Sample/Depth1", "4"},
    };
    EXPECT_EQ(dump(*store), expected);
}

TEST(SettingsTable, StoredValuesAreClampedAndConvertedByTheirKind)
{
    auto store = platform::SettingsStore::inMemory();
    store->writeInt("sample", "count", 11);  // names match without regard to case
    store->writeInt("Sample", "Byte", 0x1FF);
    // An integer row also accepts a number stored as hexadecimal text.
    store->writeString("Sample", "Colour", "0xFF00FF00");
    // A flag is not brought to the nearer bound, which would give 0 here; -3 reads as 1.
    store->writeInt("Sample", "On", -3);
    // Limits apply in stored units, before conversion: 0 percent is raised to 1 and becomes 0.01,
    // and 400 degrees is cut to 360.
    store->writeInt("Sample", "Share", 0);
    store->writeInt("Sample", "Angle", 400);
    store->writeString("Sample", "Name", "");
    store->writeInt("Sample", "Depth1", -1);
    Sample s;
    table().load(*store, s);
    EXPECT_EQ(s.count, 10);
    EXPECT_EQ(s.byte, 0xFF);
    EXPECT_EQ(s.colour, 0xFF00FF00u);
    EXPECT_EQ(s.on, 1);
    EXPECT_FLOAT_EQ(s.share, 0.01f);
    EXPECT_EQ(RadiansToDegrees(s.angle), 360);
    EXPECT_EQ(s.name, "") << "an empty text is a stored value, not a missing one";
    EXPECT_EQ(s.parts[1].depth, 0);
    EXPECT_EQ(s.parts[0].depth, 4) << "a value without a row is left alone";
}
