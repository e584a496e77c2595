/*
 * Answers printer queries from data a test sets, so that code using a spooler runs without real
 * printers. Each query sleeps for the set stall and then reads under the mutex, so tests may
 * change the data while another thread asks. Queries by name go through find, whereas the
 * installed and network lists are separate and need not agree with the printers added.
 */
#include "printing/tests/FakeSpooler.h"

#include <thread>

void FakeSpooler::setInstalled(std::vector<platform::PrinterRecord> installed)
{
    const std::lock_guard lock(m_mutex);
    m_installed = std::move(installed);
}

void FakeSpooler::setNetwork(QStringList names)
{
    const std::lock_guard lock(m_mutex);
    m_network = std::move(names);
}

void FakeSpooler::addPrinter(const Printer& printer)
{
    const std::lock_guard lock(m_mutex);
    m_printers.append(printer);
}

void FakeSpooler::setFailing(QStringList names)
{
    const std::lock_guard lock(m_mutex);
    m_failing = std::move(names);
}

void FakeSpooler::setStall(std::chrono::milliseconds stall)
{
    const std::lock_guard lock(m_mutex);
    m_stall = stall;
}

int FakeSpooler::defaultsFetched() const
{
    const std::lock_guard lock(m_mutex);
    return m_defaultsFetched;
}

// Copies the stall under the lock but sleeps without it, so a slow query does not hold up setters
// or other queries.
void FakeSpooler::wait() const
{
    std::chrono::milliseconds stall;
    {
        const std::lock_guard lock(m_mutex);
        stall = m_stall;
    }
    std::this_thread::sleep_for(stall);
}

// Takes m_mutex itself, so callers must not hold it. A failing name wins over an added printer,
// and of two printers with the same name the first added is found.
std::optional<FakeSpooler::Printer> FakeSpooler::find(const QString& name) const
{
    const std::lock_guard lock(m_mutex);
    if (m_failing.contains(name, Qt::CaseInsensitive))
        return std::nullopt;
    for (const Printer& p : m_printers) {
        if (p.record.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

std::vector<platform::PrinterRecord> FakeSpooler::InstalledPrinters()
{
    wait();
    const std::lock_guard lock(m_mutex);
    return m_installed;
}

QStringList FakeSpooler::NetworkPrinters()
{
    wait();
    const std::lock_guard lock(m_mutex);
    return m_network;
}

std::optional<platform::PrinterRecord> FakeSpooler::QueryPrinterInfo(const QString& name)
{
    wait();
    const auto p = find(name);
    return p ? std::optional(p->record) : std::nullopt;
}

std::optional<platform::DevMode> FakeSpooler::DefaultDevMode(const QString& name)
{
    wait();
    {
        const std::lock_guard lock(m_mutex);
        // Counted before the lookup, so requests that find nothing count too.
        ++m_defaultsFetched;
    }
    const auto p = find(name);
    return p ? std::optional(p->defaults) : std::nullopt;
}

std::optional<platform::PrinterCapabilities> FakeSpooler::Capabilities(const QString& name)
{
    wait();
    const auto p = find(name);
    if (!p)
        return std::nullopt;
    platform::PrinterCapabilities caps;
    caps.media = {{QStringLiteral("na_letter_8.5x11in"), 21590, 27940},
                  {QStringLiteral("iso_a4_210x297mm"), 21000, 29700}};
    caps.duplex = true;
    caps.color = true;
    caps.resolutions = {300, 600};
    return caps;
}

platform::DevMode FakeSpooler::defaultsFor(const QString& name, int32_t paperWidth)
{
    platform::DevMode mode;
    mode.printerName = name;
    mode.paperWidth = paperWidth;
    // Any width other than 21000 gets the Letter name, even one that is not Letter's 21590.
    mode.mediaName = paperWidth == 21000 ? QStringLiteral("iso_a4_210x297mm") : QStringLiteral("na_letter_8.5x11in");
    return mode;
}
