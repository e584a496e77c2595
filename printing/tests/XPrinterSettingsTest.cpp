#include "platform/print/PrintTarget.h"
#include "platform/settings/SettingsStore.h"
#include "printing/XPrinterSettings.h"
#include "printing/tests/FakeSpooler.h"

#include <QPainter>
#include <QPrinter>
#include <QSet>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::DevMode;
using platform::PrinterRecord;

const QString kGroup = QStringLiteral("Printer");

PrinterRecord record(const QString& name)
{
    return {name, name + " driver", "ipp://localhost/printers/" + name};
}

// A target that only keeps the device mode it was made for.
class RecordingTarget final : public platform::PrintTarget {
public:
    explicit RecordingTarget(DevMode mode) : mode(std::move(mode)) {}
    QSize PageSizePixels() const override { return {}; }
    int Resolution() const override { return 0; }
    bool Begin(const QString&) override { return false; }
    QPainter& Painter() override { return m_painter; }
    bool NewPage() override { return false; }
    void Abort() override {}
    int End() override { return platform::SP_ERROR; }
    DevMode mode;

private:
    QPainter m_painter;
};

class XPrinterSettingsTest : public ::testing::Test {
protected:
    XPrinterSettingsTest()
    {
        for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta")})
            m_spooler.addPrinter({record(name), FakeSpooler::defaultsFor(name)});
        m_spooler.addPrinter({record("A4Queue"), FakeSpooler::defaultsFor("A4Queue", 21000)});
        m_spooler.setInstalled({record("Alpha"), record("Beta"), record("A4Queue")});
    }

    std::unique_ptr<XPrinterSettings> make()
    {
        auto s = std::make_unique<XPrinterSettings>(m_spooler, *m_store);
        s->SetTargetFactory([](const DevMode& mode) { return std::make_unique<RecordingTarget>(mode); });
        return s;
    }

    QStringList names(const XPrinterSettings& s) const
    {
        QStringList out;
        for (int i = 0; i < s.GetPrinterCount(); ++i)
            out << s.GetPrinterNameAt(i);
        return out;
    }

    void storeChoice(const QString& name)
    {
        m_store->writeString(kGroup, "Printer", name);
        m_store->writeString(kGroup, "Driver", name + " driver");
        m_store->writeString(kGroup, "Port", "ipp://localhost/printers/" + name);
    }

    std::optional<DevMode> storedDevMode(const QString& printer) const
    {
        const auto bytes = m_store->readBinary(kGroup, "DevMode");
        if (!bytes || m_store->readInt(kGroup, "DevModeSize", 0) != bytes->size())
            return std::nullopt;
        return DevMode::fromBytes(*bytes, printer);
    }

    FakeSpooler m_spooler;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
};

// The installed pass keeps what the spooler reports, twice if it says so; the
// network pass adds only new names whose query succeeds.
TEST_F(XPrinterSettingsTest, ListsInstalledPrintersThenNewQueryableNetworkPrinters)
{
    m_spooler.setInstalled({record("Alpha "), record("Beta"), record("Beta")});
    m_spooler.addPrinter({record("Remote"), FakeSpooler::defaultsFor("Remote")});
    m_spooler.addPrinter({record("Broken"), FakeSpooler::defaultsFor("Broken")});
    m_spooler.setFailing({"Broken"});
    m_spooler.setNetwork({"ALPHA", "Remote", "Broken", "Gone"});
    const auto s = make();
    s->Refresh();
    EXPECT_EQ(names(*s).join(','), "Alpha,Beta,Beta,Remote");
    EXPECT_TRUE(s->IsListed("remote"));
    EXPECT_EQ(s->GetPrinterNameAt(4), "");
    EXPECT_EQ(s->GetPrinterNameAt(-1), "");
}

TEST_F(XPrinterSettingsTest, WithoutPrintersNothingIsChosenAndNoTargetIsMade)
{
    m_spooler.setInstalled({});
    storeChoice("Alpha");
    const auto s = make();
    s->Refresh();
    EXPECT_EQ(s->GetPrinterCount(), 0);
    EXPECT_EQ(s->GetPrinterName(), "");
    EXPECT_FALSE(s->GetDevMode().has_value());
    EXPECT_EQ(s->CreatePrinterDC(1, 1), nullptr);
}

// A printer deleted since the last run falls back to the first listed one,
// and that choice is written back with its defaults.
TEST_F(XPrinterSettingsTest, AStoredPrinterThatIsGoneChoosesTheFirstListed)
{
    storeChoice("Deleted");
    const auto s = make();
    s->Refresh();
    EXPECT_EQ(s->GetPrinterName(), "Alpha");
    EXPECT_EQ(m_store->readString(kGroup, "Printer"), "Alpha");
    EXPECT_EQ(m_store->readString(kGroup, "Port"), "ipp://localhost/printers/Alpha");
    EXPECT_EQ(storedDevMode("Alpha"), FakeSpooler::defaultsFor("Alpha"));
}

TEST_F(XPrinterSettingsTest, AStoredDeviceModeComesBackAsItWasWritten)
{
    storeChoice("Beta");
    DevMode mode = FakeSpooler::defaultsFor("Beta");
    mode.copies = 7;
    mode.duplex = platform::DMDUP_HORIZONTAL;
    m_store->writeBinary(kGroup, "DevMode", mode.toBytes());
    m_store->writeInt(kGroup, "DevModeSize", int32_t(mode.toBytes().size()));
    const auto s = make();
    s->Refresh();
    EXPECT_EQ(s->GetPrinterName(), "Beta");
    EXPECT_EQ(s->GetDevMode(), mode);
    EXPECT_EQ(m_spooler.defaultsFetched(), 0);
}

// Whatever is stored under DevMode that is not our blob for the stored
// printer gives way to that printer's defaults.
TEST_F(XPrinterSettingsTest, AMissingOrForeignDeviceModeLoadsThePrintersDefaults)
{
    DevMode other = FakeSpooler::defaultsFor("Alpha");
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"no DevMode", std::nullopt},
        {"empty", QByteArray()},
        {"3 bytes", QByteArray("QVD")},
        {"another printer's", other.toBytes()},
        {"a Windows DEVMODE", QByteArray(220, '\x01')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_store = platform::SettingsStore::inMemory();
        storeChoice("A4Queue");
        m_store->writeInt(kGroup, "DevModeSize", 1);
        if (c.bytes)
            m_store->writeBinary(kGroup, "DevMode", *c.bytes);
        const auto s = make();
        s->Refresh();
        EXPECT_EQ(s->GetPrinterName(), "A4Queue");
        ASSERT_TRUE(s->GetDevMode().has_value());
        EXPECT_EQ(s->GetDevMode()->mediaName, "iso_a4_210x297mm");
    }
}

// Without defaults there is no device mode to store: nothing may be left
// that a later start could take for one.
TEST_F(XPrinterSettingsTest, SelectingAPrinterWithoutDefaultsStoresNoDeviceMode)
{
    const auto s = make();
    s->Refresh();
    ASSERT_TRUE(m_store->readBinary(kGroup, "DevMode").has_value());
    m_spooler.setFailing({"Beta"});
    s->SelectPrinter(1);
    EXPECT_EQ(s->GetPrinterName(), "Beta");
    EXPECT_EQ(m_store->readInt(kGroup, "DevModeSize", -1), 0);
    EXPECT_FALSE(m_store->hasValue(kGroup, "DevMode"));
    EXPECT_EQ(s->CreatePrinterDC(1, 1), nullptr);
}

// A property change belongs to the printer it was made on: switching starts
// the new printer from its own defaults; Cancel keeps everything.
TEST_F(XPrinterSettingsTest, PropertiesAreKeptOnOkAndDroppedWhenThePrinterChanges)
{
    const auto s = make();
    s->Refresh();
    s->SetPropertiesRunner([](QWidget*, const platform::PrinterCapabilities&, DevMode&) { return false; });
    EXPECT_EQ(s->EditProperties(nullptr), 2);
    EXPECT_EQ(s->GetDevMode(), FakeSpooler::defaultsFor("Alpha"));

    s->SetPropertiesRunner([](QWidget*, const platform::PrinterCapabilities& caps, DevMode& mode) {
        mode.duplex = platform::DMDUP_VERTICAL;
        mode.mediaName = caps.media[1].name;
        return true;
    });
    EXPECT_EQ(s->EditProperties(nullptr), 1);
    EXPECT_EQ(s->GetDevMode()->duplex, platform::DMDUP_VERTICAL);
    EXPECT_EQ(storedDevMode("Alpha")->mediaName, "iso_a4_210x297mm");

    s->SelectPrinter(1);
    EXPECT_EQ(s->GetDevMode(), FakeSpooler::defaultsFor("Beta"));
    EXPECT_EQ(storedDevMode("Beta"), FakeSpooler::defaultsFor("Beta"));

    m_spooler.setFailing({"Beta"});
    EXPECT_EQ(s->EditProperties(nullptr), 0);
}

TEST_F(XPrinterSettingsTest, APrinterTargetLeavesOrientationAndCopiesInTheStoredDeviceMode)
{
    const auto s = make();
    s->Refresh();
    const auto target = s->CreatePrinterDC(platform::DMORIENT_LANDSCAPE, 3);
    ASSERT_NE(target, nullptr);
    const DevMode& made = static_cast<RecordingTarget&>(*target).mode;
    EXPECT_EQ(made.orientation, platform::DMORIENT_LANDSCAPE);
    EXPECT_EQ(made.copies, 3);
    s->WriteRegistry();
    const auto stored = storedDevMode("Alpha");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->orientation, platform::DMORIENT_LANDSCAPE);
    EXPECT_EQ(stored->copies, 3);
}

// A queue made after the last enumeration and chosen in Print Setup becomes
// selectable; the new printer prints at its highest resolution, and the
// dialog's copies never replace the sheets'.
TEST_F(XPrinterSettingsTest, PrintSetupAppendsAQueueTheListDidNotHave)
{
    const auto s = make();
    s->Refresh();
    s->CreatePrinterDC(1, 4);
    s->SetPrintSetupRunner([](QPrinter&) { return std::nullopt; });
    s->PrintSetup();
    EXPECT_EQ(s->GetPrinterCount(), 3);
    EXPECT_EQ(s->GetPrinterName(), "Alpha");

    m_spooler.addPrinter({record("Later"), FakeSpooler::defaultsFor("Later")});
    s->SetPrintSetupRunner([](QPrinter& printer) {
        printer.setCopyCount(9);
        return std::optional<QString>("Later");
    });
    s->PrintSetup();
    EXPECT_EQ(names(*s).join(','), "Alpha,Beta,A4Queue,Later");
    EXPECT_EQ(s->GetPrinterName(), "Later");
    EXPECT_EQ(s->GetPortName(), "ipp://localhost/printers/Later");
    ASSERT_TRUE(s->GetDevMode().has_value());
    EXPECT_EQ(s->GetDevMode()->resolution, platform::DMRES_HIGH);
    EXPECT_EQ(s->GetDevMode()->copies, 4);
    EXPECT_EQ(m_store->readString(kGroup, "Printer"), "Later");
    EXPECT_EQ(storedDevMode("Later"), s->GetDevMode());
}

// The start-up worker and Refresh on the GUI thread both rebuild the list:
// each reader sees every printer exactly once, and a worker told to stop
// during a slow spooler ends at the next step.
TEST_F(XPrinterSettingsTest, RefreshAgainstTheWorkerNeverListsAPrinterTwiceOrLosesOne)
{
    m_spooler.addPrinter({record("Remote"), FakeSpooler::defaultsFor("Remote")});
    m_spooler.setNetwork({"Remote", "Alpha"});
    const auto s = make();
    {
        std::jthread worker([&s](std::stop_token stop) {
            while (!stop.stop_requested())
                s->EnumerationThread(stop);
        });
        for (int i = 0; i < 200; ++i) {
            if (i % 2 == 0)
                s->Refresh();
            const QStringList seen = names(*s);
            if (seen.isEmpty())
                continue;
            ASSERT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), seen.size()) << seen.join(',').toStdString();
            ASSERT_EQ(seen.size(), 4) << seen.join(',').toStdString();
        }
    }
    EXPECT_EQ(names(*s).join(','), "Alpha,Beta,A4Queue,Remote");

    m_spooler.setStall(300ms);
    const auto started = std::chrono::steady_clock::now();
    {
        const auto slow = make();
        std::jthread worker([&slow](std::stop_token stop) { slow->EnumerationThread(stop); });
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

}  // namespace
