/*
 * Runs one set of checks against the memory backend and the INI backend, so that the two cannot
 * drift apart in behaviour. The fixture builds a new store for each test from the factory in its
 * parameter, and the tests use nothing but the SettingsStore interface. The list at the end of the
 * file ties the factories to the tests; a further backend needs only another entry there.
 */
#include "platform/settings/IniSettingsBackend.h"
#include "platform/settings/MemorySettingsBackend.h"
#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using platform::SettingsStore;

namespace {

// Every behaviour of the store holds for both backends.
struct BackendCase {
    // Becomes the last part of the test's name, so it may hold only characters that GoogleTest
    // allows there, and it must differ between cases.
    const char* name;
    // Gets the test's temporary folder; the memory case ignores it.
    std::function<std::unique_ptr<SettingsStore>(const QString& dir)> make;
};

// GoogleTest finds this by its name and argument type, and prints the case as a word instead of as
// raw bytes.
void PrintTo(const BackendCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsStoreTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = GetParam().make(m_dir.path());
    }
    // Declared before the store so that it is destroyed after it: a QSettings object may still
    // write pending changes when it goes, and needs the folder then.
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

}  // namespace

TEST_P(SettingsStoreTest, MissingValuesReadAsTheDefault)
{
    EXPECT_EQ(m_store->readInt("CapturePage", "CaptureRes", 96), 96);
    EXPECT_EQ(m_store->readString("File", "FileNameOpen", "x"), "x");
    EXPECT_EQ(m_store->readString("File", "FileNameOpen"), "");
    EXPECT_FALSE(m_store->readBinary("Printer", "DevMode"));
    // The reads above must not have created the group as a side effect.
    EXPECT_FALSE(m_store->hasGroup("CapturePage"));
}

TEST_P(SettingsStoreTest, ValuesRoundTripByType)
{
    EXPECT_TRUE(m_store->writeInt("StrokePage", "Color", int32_t(0xFF000000)));
    EXPECT_TRUE(m_store->writeInt("Annotate", "Height", -18));
    EXPECT_TRUE(m_store->writeString("File", "FileNameAutoSave", "/home/u/Documents/SHOT0000.JPG"));
    // The commas and the double space must survive the file: an unquoted comma would split the
    // text into a list.
    EXPECT_TRUE(m_store->writeString("HeaderFooter", "FooterLeft", "$pathname,  $filetime - $filedate, $res"));
    EXPECT_TRUE(m_store->writeString("HeaderFooter", "HeaderLeft", ""));
    // The length is given because the block starts with a zero byte, where a plain C string would
    // end: four bytes and the eight characters of " DevMode" make 12.
    const QByteArray blob("\x00\x01\xFF\x7F DevMode", 12);
    EXPECT_TRUE(m_store->writeBinary("Printer", "DevMode", blob));
    ASSERT_TRUE(m_store->sync());

    EXPECT_EQ(uint32_t(m_store->readInt("StrokePage", "Color", 0)), 0xFF000000u);
    EXPECT_EQ(m_store->readInt("Annotate", "Height", 0), -18);
    EXPECT_EQ(m_store->readString("File", "FileNameAutoSave"), "/home/u/Documents/SHOT0000.JPG");
    EXPECT_EQ(m_store->readString("HeaderFooter", "FooterLeft"), "$pathname,  $filetime - $filedate, $res");
    // The default is not empty, so this tells a stored empty text from a missing value.
    EXPECT_EQ(m_store->readString("HeaderFooter", "HeaderLeft", "default"), "");
    EXPECT_TRUE(m_store->hasValue("HeaderFooter", "HeaderLeft"));
    EXPECT_EQ(m_store->readBinary("Printer", "DevMode"), blob);
}

TEST_P(SettingsStoreTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling)
{
    m_store->writeInt("RegionPage", "ShapeOptionr", 2);
    EXPECT_EQ(m_store->readInt("REGIONPAGE", "shapeoptionr", 0), 2);
    m_store->writeInt("regionpage", "SHAPEOPTIONR", 1);
    EXPECT_EQ(m_store->readInt("RegionPage", "ShapeOptionr", 0), 1);
    ASSERT_TRUE(m_store->sync());
    // One group in its first spelling shows that the write under "regionpage" changed the existing
    // entry and added none.
    EXPECT_EQ(m_store->groups(), QStringList{"RegionPage"});
    EXPECT_EQ(m_store->valueNames("REGIONpage"), QStringList{"ShapeOptionr"});
    // A near name is another value: the misspelling is the stored name.
    EXPECT_EQ(m_store->readInt("RegionPage", "ShapeOption", 7), 7);
}

TEST_P(SettingsStoreTest, AValueOfTheWrongTypeReadsAsTheDefault)
{
    m_store->writeString("CapturePage", "CaptureRes", "high");
    // Parses as a 64-bit number but lies above 4294967295, so it is no 32-bit integer.
    m_store->writeString("CapturePage", "ResType", "99999999999");
    // Four bytes that would make 1 as a little-endian integer; the default 0 below shows that they
    // are not taken for one.
    m_store->writeBinary("CapturePage", "HideMouse", QByteArray("\x01\x00\x00\x00", 4));
    m_store->writeBinary("File", "FileNameOpen", QByteArray("abc"));
    m_store->writeInt("Printer", "DevMode", 5);
    m_store->writeString("Printer", "Name", "abc");
    ASSERT_TRUE(m_store->sync());

    EXPECT_EQ(m_store->readInt("CapturePage", "CaptureRes", 96), 96);
    EXPECT_EQ(m_store->readInt("CapturePage", "ResType", 0), 0);
    EXPECT_EQ(m_store->readInt("CapturePage", "HideMouse", 0), 0);
    EXPECT_EQ(m_store->readString("File", "FileNameOpen", "dflt"), "dflt");
    EXPECT_FALSE(m_store->readBinary("Printer", "DevMode"));
    EXPECT_FALSE(m_store->readBinary("Printer", "Name"));
}

TEST_P(SettingsStoreTest, DeletingAValueOrAGroupLeavesTheRest)
{
    m_store->writeInt("TearPage", "Min", 95);
    m_store->writeInt("TearPage", "Max", 99);
    m_store->writeInt("Explorer", "Enabled", 1);
    ASSERT_TRUE(m_store->deleteValue("tearpage", "MIN"));
    // The default 1 comes back instead of 95, although the value was deleted under another
    // spelling.
    EXPECT_EQ(m_store->readInt("TearPage", "Min", 1), 1);
    EXPECT_EQ(m_store->readInt("TearPage", "Max", 0), 99);
    ASSERT_TRUE(m_store->deleteGroup("TEARPAGE"));
    // Deleting a group that does not exist succeeds.
    ASSERT_TRUE(m_store->deleteGroup("NoSuchGroup"));
    ASSERT_TRUE(m_store->sync());
    EXPECT_FALSE(m_store->hasGroup("TearPage"));
    EXPECT_EQ(m_store->readInt("TearPage", "Max", 0), 0);
    EXPECT_EQ(m_store->readInt("Explorer", "Enabled", 0), 1);
}

// Each of the five tests above runs once for each case, ten runs in all. The last function builds
// the suffix, as in "Backends/SettingsStoreTest.ValuesRoundTripByType/Ini".
INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStoreTest,
    ::testing::Values(
        BackendCase{"Memory", [](const QString&) { return SettingsStore::inMemory(); }},
        BackendCase{"Ini", [](const QString& dir) { return SettingsStore::openFile(dir + "/Zelmo/Quorvane.conf"); }}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return std::string(info.param.name); });
