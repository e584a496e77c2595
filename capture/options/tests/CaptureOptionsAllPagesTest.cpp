/*
 * Tests the capture settings sheet across all ten pages: their order, the record after OK from
 * each of them, and the hotkey panels of the four later mode pages. The tests work on the global
 * settings records, and the fixture supplies the runners and collects messages and hotkey
 * requests. Saved settings are compared as maps from "Group/Name" to value, so one comparison
 * covers every stored entry.
 */
#include "capture/CompositionQueries.h"
#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonTable.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "capture/options/XPropertyPage.h"
#include "capture/options/XPropertySheetCaptureOptions.h"
#include "capture/options/tests/CaptureSheetFixture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/ApplicationGlobals.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <map>
#include <string>

namespace {

class CaptureOptionsAllPagesTest : public CaptureSheetFixture {
protected:
    static std::map<std::string, std::string> savedPages()
    {
        // A store in memory keeps the test away from real settings, and its dump shows what would
        // be stored, not just the fields of the record.
        auto store = platform::SettingsStore::inMemory();
        SaveCapturePages(*store);
        return settings_test::dump(*store);
    }
    // The stored pages of fillRecord, one "Group/Name=value" a line.
    static std::map<std::string, std::string> golden()
    {
        QFile file(QStringLiteral(QV_TEST_DATA_DIR "/capture-pages-filled.txt"));
        // A file that cannot be opened is reported here, but the function goes on and returns an
        // empty map.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        std::map<std::string, std::string> values;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Splits at the first equals sign, so a value may contain more of them. Lines with no
            // name before the sign are skipped, as is the empty piece after a final line break,
            // where the index is -1.
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                values[line.left(equals).toStdString()] = line.mid(equals + 1).toStdString();
        }
        return values;
    }
};

TEST_F(CaptureOptionsAllPagesTest, TheSheetHoldsItsTenPagesInOrder)
{
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    QStringList captions;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        captions.append(sheet.GetPage(i)->caption());
        EXPECT_EQ(sheet.navigation()->item(i)->text(), captions.last());
    }
    // One joined string makes a missing, extra or moved page show up in a single comparison.
    EXPECT_EQ(captions.join(u','), QStringLiteral("Capture,Screen,Window,Object,Region,Title & Menu,Freehand,"
                                                  "Document,Interactive,Notification"));
}

// Whichever page is in front at OK, its index is stored and every page
// writes back what it was built with.
TEST_F(CaptureOptionsAllPagesTest, OkFromEachPageStoresItsIndexAndWritesEveryPageBack)
{
    for (int index = 0; index < 10; ++index) {
        fillRecord(g_CaptureSettings);
        g_CaptureSettings.currentPage = index;
        XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
        ASSERT_EQ(sheet.GetActiveIndex(), index);
        // Wiped after the pages have taken their copies, so a value other than the default can
        // come back only through the write-back. A page that left out one of its fields would
        // leave the default there. Assigning keeps the object itself, so the sheet's reference
        // stays valid.
        g_CaptureSettings = CaptureSettings();
        sheet.buttons()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(sheet.result(), QDialog::Accepted) << index;
        auto expected = golden();
        // The file holds one fixed page index, so this entry is replaced by the index under test.
        expected["SendtoPage/CurrentPage"] = std::to_string(index);
        EXPECT_EQ(savedPages(), expected) << "OK on page " << index;
        EXPECT_TRUE(m_messages.requests().isEmpty());
    }
}

TEST_F(CaptureOptionsAllPagesTest, TheLaterModePagesShowTheirButtonAndHotkeyAndChangeIt)
{
    // The expected labels come from a fresh HotkeySettings, so the global has to hold the defaults
    // too.
    g_HotkeySettings = HotkeySettings();
    const struct {
        int page;
        int slot;
        // Where there is a button, its number is two less than the page index, as in page 6 with
        // button 4.
        int button;  // -1: the mode has none
        const char* change;
    } cases[] = {{5, kHotkeyMenu, -1, "Change &Hotkey..."},
                 {6, kHotkeyFreehand, 4, "Change &Hotkey..."},
                 {7, kHotkeyDocument, 5, "Change &Hotkey..."},
                 {8, kHotkeyInteractive, 6, "&Change Hotkey..."}};
    // The expected image is drawn from the current composition state, caption button width and
    // image folder, so it follows the setup the test runs in.
    const SnapshotImageStyle style{IsCompositionEnabled(), g_DisplayMetrics.captionButtonWidth,
                                   g_szModuleFolder + QStringLiteral("/controlsbmp")};
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, m_runners);
    for (const auto& c : cases) {
        SnapshotHotkeyPanel* panel = sheet.GetPage(c.page)->findChild<SnapshotHotkeyPanel*>();
        ASSERT_NE(panel, nullptr) << c.page;
        if (c.button < 0)
            EXPECT_TRUE(panel->preview().isNull());
        else
            EXPECT_EQ(panel->preview(), DrawSnapshotButtonSkin(SnapshotGlyph(c.button), -1, kStateNormal, style))
                << c.page;
        EXPECT_EQ(panel->hotkeyLabel()->text(), HotkeyText(HotkeySettings().hotkeys[size_t(c.slot)]));
        EXPECT_EQ(panel->changeButton()->text(), QString::fromUtf8(c.change));
        // Emptied for each case, so the list shows that this one click asked for this one slot and
        // no other.
        m_hotkeySlots.clear();
        panel->changeButton()->click();
        EXPECT_EQ(m_hotkeySlots, QList<int>{c.slot});
        // The label has to follow the new hotkey at once, without a click on OK.
        EXPECT_EQ(panel->hotkeyLabel()->text(), QStringLiteral("Hotkey: Shift + Alt + A"));
    }
}

}  // namespace
