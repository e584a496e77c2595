/*
 * Keeps the printer list and the chosen printer with its device mode, loads and saves the choice,
 * and makes print targets from it. m_operation is held for a whole operation, such as a refresh or
 * a dialog; m_data is held only around access to the fields, so getters need not wait for the
 * spooler. Where both are needed, m_operation is taken first. Member functions with a lower-case
 * first letter rely on their caller for m_operation, and their capitalised twins take it.
 */
#include "printing/XPrinterSettings.h"

#include "platform/print/PrinterTarget.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrinterPropertiesDialog.h"
#include "settings/SettingsGroups.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

const QString kGroup = QString::fromLatin1(groups::kPrinter);
const QString kPrinter = QStringLiteral("Printer");
const QString kDriver = QStringLiteral("Driver");
const QString kPort = QStringLiteral("Port");
const QString kDevModeSize = QStringLiteral("DevModeSize");
const QString kDevMode = QStringLiteral("DevMode");

// Ignores case and takes no lock: for m_printers the caller must hold m_data.
bool listed(const std::vector<platform::PrinterRecord>& list, const QString& name)
{
    return std::any_of(list.begin(), list.end(), [&name](const platform::PrinterRecord& p) {
        return p.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The dialog changes the given printer in place, so after OK the caller reads the settings from
// it. Cancel gives nullopt, not an empty name.
std::optional<QString> runPrintSetupDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printer.printerName();
}

}  // namespace

XPrinterSettings::XPrinterSettings(platform::Spooler& spooler, platform::SettingsStore& store)
    : m_spooler(spooler),
      m_store(store),
      m_propertiesRunner(RunPrinterPropertiesDialog),
      m_printSetupRunner(runPrintSetupDialog),
      m_targetFactory([](const platform::DevMode& mode) { return platform::PrinterTarget::ForQueue(mode); })
{
}

XPrinterSettings::~XPrinterSettings() = default;

// Works on a local list, so nothing is visible to others until publish(). The stop request is
// tested between spooler calls and gives nullopt, which sets a cancelled run apart from an empty
// list.
std::optional<XPrinterSettings::PrinterList> XPrinterSettings::enumerate(const std::stop_token& stop)
{
    PrinterList list = m_spooler.InstalledPrinters();
    for (platform::PrinterRecord& p : list)
        p.name = p.name.trimmed();
    if (stop.stop_requested())
        return std::nullopt;
    for (const QString& found : m_spooler.NetworkPrinters()) {
        if (stop.stop_requested())
            return std::nullopt;
        const QString name = found.trimmed();
        // The list grows as the loop runs, so this skips installed printers found again on the
        // network and also repeated network names.
        if (listed(list, name))
            continue;
        // A network printer the spooler cannot describe is left out.
        if (auto info = m_spooler.QueryPrinterInfo(name))
            list.push_back({name, info->driver, info->port});
    }
    if (stop.stop_requested())
        return std::nullopt;
    return list;
}

// Drops the device mode under the same lock that swaps the list, so CreatePrinterDC() gives null
// until a mode is loaded for the new list.
void XPrinterSettings::publish(PrinterList list)
{
    const std::lock_guard data(m_data);
    m_devMode.reset();
    m_printers = std::move(list);
}

void XPrinterSettings::EnumerationThread(std::stop_token stop)
{
    const std::lock_guard operation(m_operation);
    // The wait for m_operation may have been long, so the stop request is tested before any work.
    if (stop.stop_requested())
        return;
    auto list = enumerate(stop);
    if (!list)
        return;
    publish(std::move(*list));
    if (!stop.stop_requested())
        loadFromRegistry();
}

void XPrinterSettings::Refresh()
{
    const std::lock_guard operation(m_operation);
    // A default stop token can never be stopped, so enumerate() returns a list here and the
    // dereference holds.
    publish(*enumerate(std::stop_token()));
    loadFromRegistry();
}

int XPrinterSettings::GetPrinterCount() const
{
    const std::lock_guard data(m_data);
    return int(m_printers.size());
}

QString XPrinterSettings::GetPrinterName() const
{
    const std::lock_guard data(m_data);
    return m_deviceName;
}

QString XPrinterSettings::GetDriverName() const
{
    const std::lock_guard data(m_data);
    return m_driverName;
}

QString XPrinterSettings::GetPortName() const
{
    const std::lock_guard data(m_data);
    return m_portName;
}

QString XPrinterSettings::GetPrinterNameAt(int index) const
{
    const std::lock_guard data(m_data);
    if (index < 0 || size_t(index) >= m_printers.size())
        return {};
    return m_printers[size_t(index)].name;
}

bool XPrinterSettings::IsListed(const QString& name) const
{
    const std::lock_guard data(m_data);
    return listed(m_printers, name);
}

std::optional<platform::DevMode> XPrinterSettings::GetDevMode() const
{
    const std::lock_guard data(m_data);
    return m_devMode;
}

// The name must be set first, as the default mode is fetched for it, and saving comes last. An
// index out of range keeps the printer but still replaces its mode with the default.
void XPrinterSettings::SelectPrinter(int index)
{
    const std::lock_guard operation(m_operation);
    setCurrentFromList(index);
    fetchDefaultDevMode(GetPrinterName());
    writeRegistry();
}

// Returns 0 without a printer or its capabilities, 2 on Cancel and 1 once the mode is stored.
// m_operation stays held while the dialog is open, but m_data does not, so getters keep answering.
int XPrinterSettings::EditProperties(QWidget* parent)
{
    const std::lock_guard operation(m_operation);
    const QString name = GetPrinterName();
    const auto caps = name.isEmpty() ? std::nullopt : m_spooler.Capabilities(name);
    if (!caps)
        return 0;
    // Starts from the current mode, else the printer's default, else a blank one.
    platform::DevMode mode = GetDevMode().value_or(m_spooler.DefaultDevMode(name).value_or(platform::DevMode()));
    mode.printerName = name;
    if (!m_propertiesRunner(parent, *caps, mode))
        return 2;
    const QByteArray bytes = mode.toBytes();
    {
        const std::lock_guard data(m_data);
        m_devMode = mode;
    }
    // The printer itself has not changed, so only the mode and its size are written.
    m_store.writeBinary(kGroup, kDevMode, bytes);
    m_store.writeInt(kGroup, kDevModeSize, int32_t(bytes.size()));
    m_store.sync();
    return 1;
}

void XPrinterSettings::PrintSetup()
{
    const std::lock_guard operation(m_operation);
    const std::optional<platform::DevMode> previous = GetDevMode();
    const QString previousName = GetPrinterName();
    QPrinter printer(QPrinter::HighResolution);
    // Shows the dialog with the current settings; without a mode, QPrinter starts with its own.
    if (previous) {
        printer.setPrinterName(previous->printerName);
        platform::ApplyDevMode(printer, *previous);
    }
    const std::optional<QString> accepted = m_printSetupRunner(printer);
    const QString name = accepted.value_or(QString()).trimmed();
    // Cancel and a blank name both end here, with the choice and the store untouched.
    if (name.isEmpty())
        return;
    const bool changed = name.compare(previousName, Qt::CaseInsensitive) != 0;
    // If the query fails the printer is still taken, with empty driver and port.
    const platform::PrinterRecord chosen =
        m_spooler.QueryPrinterInfo(name).value_or(platform::PrinterRecord{name, {}, {}});
    platform::DevMode mode = platform::ReadDevMode(printer);
    mode.printerName = name;
    // The copies are the sheets' to set, not this dialog's.
    mode.copies = previous ? previous->copies : 1;
    // A different printer starts at high resolution, since the old value belonged to another
    // device. The same printer keeps its earlier resolution, and without an earlier mode the value
    // read from the dialog stands.
    if (changed)
        mode.resolution = platform::DMRES_HIGH;
    else if (previous)
        mode.resolution = previous->resolution;
    {
        const std::lock_guard data(m_data);
        // Adds a printer missing from the list, so the chosen one is found by IsListed().
        if (!listed(m_printers, name))
            m_printers.push_back({name, chosen.driver, chosen.port});
        m_deviceName = name;
        m_driverName = chosen.driver;
        m_portName = chosen.port;
        m_devMode = mode;
    }
    writeRegistry();
}

// Takes only m_data, so it does not wait for a running enumeration. Gives null while the list, the
// mode or the name is missing. Orientation and copies are put into the kept mode as well, so
// GetDevMode() and a later save carry them.
std::unique_ptr<platform::PrintTarget> XPrinterSettings::CreatePrinterDC(int orientation, int copies)
{
    platform::DevMode mode;
    {
        const std::lock_guard data(m_data);
        if (m_printers.empty() || !m_devMode || m_deviceName.isEmpty())
            return nullptr;
        m_devMode->orientation =
            orientation == platform::DMORIENT_LANDSCAPE ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
        // Zero or negative copies become 1, and the upper limit keeps the cast to 16 bits in
        // range.
        m_devMode->copies = int16_t(std::clamp(copies, 1, int(platform::DevMode::kMaxCopies)));
        mode = *m_devMode;
    }
    // Works on the copy, so m_data is not held while the target is made.
    return m_targetFactory(mode);
}

void XPrinterSettings::setCurrentFromList(int index)
{
    const std::lock_guard data(m_data);
    // An index out of range keeps the current printer.
    if (index < 0 || size_t(index) >= m_printers.size())
        return;
    const platform::PrinterRecord& p = m_printers[size_t(index)];
    m_deviceName = p.name;
    m_driverName = p.driver;
    m_portName = p.port;
}

void XPrinterSettings::SetCurrentFromList(int index)
{
    const std::lock_guard operation(m_operation);
    setCurrentFromList(index);
}

// Clears the old mode before asking the spooler, so the previous printer's mode is never paired
// with the new name during the query, which runs without m_data. False means that no mode is set
// now.
bool XPrinterSettings::fetchDefaultDevMode(const QString& name)
{
    {
        const std::lock_guard data(m_data);
        m_devMode.reset();
    }
    auto mode = name.isEmpty() ? std::nullopt : m_spooler.DefaultDevMode(name);
    const std::lock_guard data(m_data);
    m_devMode = std::move(mode);
    return m_devMode.has_value();
}

bool XPrinterSettings::FetchDefaultDevMode(const QString& name)
{
    const std::lock_guard operation(m_operation);
    return fetchDefaultDevMode(name);
}

void XPrinterSettings::selectDefault()
{
    {
        const std::lock_guard data(m_data);
        // Without printers the store is not written, so the saved choice is still there for a
        // later load.
        if (m_printers.empty()) {
            m_devMode.reset();
            m_deviceName.clear();
            return;
        }
    }
    // setCurrentFromList() locks m_data itself, so the block above has to end first.
    setCurrentFromList(0);
    fetchDefaultDevMode(GetPrinterName());
    writeRegistry();
}

void XPrinterSettings::SelectDefault()
{
    const std::lock_guard operation(m_operation);
    selectDefault();
}

void XPrinterSettings::loadFromRegistry()
{
    const QString name = m_store.readString(kGroup, kPrinter);
    const QString driver = m_store.readString(kGroup, kDriver);
    const QString port = m_store.readString(kGroup, kPort);
    // An incomplete record or a printer no longer listed is not used; selectDefault() then also
    // overwrites it in the store if any printer is listed.
    if (name.isEmpty() || driver.isEmpty() || port.isEmpty() || !IsListed(name)) {
        selectDefault();
        return;
    }
    std::optional<platform::DevMode> stored;
    // The size acts as a flag: writeRegistry() stores 0 when there is no mode, and the bytes are
    // then not read.
    if (m_store.readInt(kGroup, kDevModeSize, 0) != 0) {
        if (const auto bytes = m_store.readBinary(kGroup, kDevMode))
            stored = platform::DevMode::fromBytes(*bytes, name);
    }
    {
        const std::lock_guard data(m_data);
        m_deviceName = name;
        m_driverName = driver;
        m_portName = port;
        m_devMode = stored;
    }
    // Falls back in steps: the stored mode, the printer's own default, then the first printer in
    // the list.
    if (!stored && !fetchDefaultDevMode(name))
        selectDefault();
}

void XPrinterSettings::LoadFromRegistry()
{
    const std::lock_guard operation(m_operation);
    loadFromRegistry();
}

// Copies the fields under m_data and writes after releasing it, so getters do not wait for the
// store.
void XPrinterSettings::writeRegistry()
{
    QString name, driver, port;
    std::optional<QByteArray> bytes;
    {
        const std::lock_guard data(m_data);
        name = m_deviceName;
        driver = m_driverName;
        port = m_portName;
        if (m_devMode)
            bytes = m_devMode->toBytes();
    }
    m_store.writeString(kGroup, kPrinter, name);
    m_store.writeString(kGroup, kDriver, driver);
    m_store.writeString(kGroup, kPort, port);
    // Without a device mode nothing is stored that a later start could take
    // for one.
    if (bytes)
        m_store.writeBinary(kGroup, kDevMode, *bytes);
    else
        m_store.deleteValue(kGroup, kDevMode);
    m_store.writeInt(kGroup, kDevModeSize, bytes ? int32_t(bytes->size()) : 0);
    m_store.sync();
}

void XPrinterSettings::WriteRegistry()
{
    const std::lock_guard operation(m_operation);
    writeRegistry();
}

void XPrinterSettings::Clear()
{
    const std::lock_guard operation(m_operation);
    // Empties the list and the mode but leaves the chosen name and the store as they are.
    publish({});
}
