#include "platform/print/CupsSpooler.h"
#include "platform/settings/SettingsStore.h"
#include "printing/XPrinterSettings.h"

#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kAnswerWait = 100ms;
// What one spooler call may cost against a silent server: two waits, each
// with the library's second.
constexpr auto kBound = 2 * (kAnswerWait + 1s) + 500ms;

void useServer(const QString& server)
{
    qputenv("CUPS_SERVER", server.toUtf8());
    // The client library keeps the server it found for the thread.
    cupsSetServer(nullptr);
}

// A socket that takes connections into its backlog and never answers them.
class SilentListener {
public:
    explicit SilentListener(const QString& path)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toUtf8();
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        m_ok = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               listen(m_fd, 16) == 0;
    }
    ~SilentListener()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    bool ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};

// Without a server that answers there are no printers, and neither the GUI
// thread's refresh nor the start-up worker waits longer than the bound.
void expectNoPrinterWithinTheBound()
{
    platform::CupsSpooler spooler(kAnswerWait);
    const auto store = platform::SettingsStore::inMemory();
    store->writeString("Printer", "Printer", "QvIpp");
    XPrinterSettings settings(spooler, *store);

    auto started = Clock::now();
    settings.Refresh();
    EXPECT_LT(Clock::now() - started, kBound);
    EXPECT_EQ(settings.GetPrinterCount(), 0);
    EXPECT_EQ(settings.GetPrinterName(), "");
    EXPECT_EQ(settings.CreatePrinterDC(1, 1), nullptr);

    started = Clock::now();
    {
        std::jthread worker([&settings](std::stop_token stop) { settings.EnumerationThread(stop); });
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(Clock::now() - started, kBound) << "a stopped worker ends within the bound";
    EXPECT_EQ(settings.GetPrinterCount(), 0);
}

TEST(CupsUnreachableTest, NoServerMeansNoPrinter)
{
    QTemporaryDir dir;
    useServer(dir.filePath("cups.sock"));
    expectNoPrinterWithinTheBound();
}

TEST(CupsUnreachableTest, AServerThatNeverAnswersMeansNoPrinter)
{
    QTemporaryDir dir;
    const SilentListener listener(dir.filePath("cups.sock"));
    ASSERT_TRUE(listener.ok());
    useServer(dir.filePath("cups.sock"));
    expectNoPrinterWithinTheBound();
}

}  // namespace
