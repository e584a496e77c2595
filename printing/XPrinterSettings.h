#pragma once

#include "platform/print/DevMode.h"
#include "platform/print/PrintTarget.h"
#include "platform/print/Spooler.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {
class SettingsStore;
}

// The printers the spooler knows and the one the user has chosen, with its
// device mode; the choice survives restarts in group "Printer". The start-up
// worker and the GUI thread both enumerate: enumerations run one at a time,
// and every reader gets a copy taken under the lock. Nothing here shows a
// message; callers report a missing printer.
class XPrinterSettings {
public:
    // Runs the printer's properties dialog on `mode`; true on OK.
    using PropertiesRunner =
        std::function<bool(QWidget* parent, const platform::PrinterCapabilities&, platform::DevMode& mode)>;
    // Runs the print setup dialog on a printer set up from the device mode;
    // the chosen printer's name when the user accepts.
    using PrintSetupRunner = std::function<std::optional<QString>(QPrinter& printer)>;
    using TargetFactory = std::function<std::unique_ptr<platform::PrintTarget>(const platform::DevMode&)>;

    XPrinterSettings(platform::Spooler& spooler, platform::SettingsStore& store);
    ~XPrinterSettings();
    XPrinterSettings(const XPrinterSettings&) = delete;
    XPrinterSettings& operator=(const XPrinterSettings&) = delete;

    // The start-up worker's run: the three enumeration steps, stopping
    // between them when asked.
    void EnumerationThread(std::stop_token stop);
    void Refresh();

    int GetPrinterCount() const;
    QString GetPrinterName() const;
    QString GetDriverName() const;
    QString GetPortName() const;
    // Empty beyond the list.
    QString GetPrinterNameAt(int index) const;
    bool IsListed(const QString& name) const;
    std::optional<platform::DevMode> GetDevMode() const;

    void SelectPrinter(int index);
    // 1 on OK, 2 on Cancel, 0 when the printer cannot be queried.
    int EditProperties(QWidget* parent);
    void PrintSetup();
    // Null without a printer or device mode.
    std::unique_ptr<platform::PrintTarget> CreatePrinterDC(int orientation, int copies);

    void SetCurrentFromList(int index);
    bool FetchDefaultDevMode(const QString& name);
    void SelectDefault();
    void LoadFromRegistry();
    void WriteRegistry();
    void Clear();

    void SetPropertiesRunner(PropertiesRunner runner) { m_propertiesRunner = std::move(runner); }
    void SetPrintSetupRunner(PrintSetupRunner runner) { m_printSetupRunner = std::move(runner); }
    void SetTargetFactory(TargetFactory factory) { m_targetFactory = std::move(factory); }

private:
    using PrinterList = std::vector<platform::PrinterRecord>;

    // Runs both passes into a fresh list; nothing when asked to stop.
    std::optional<PrinterList> enumerate(const std::stop_token& stop);
    void publish(PrinterList list);
    void selectDefault();
    bool fetchDefaultDevMode(const QString& name);
    void loadFromRegistry();
    void writeRegistry();
    void setCurrentFromList(int index);

    platform::Spooler& m_spooler;
    platform::SettingsStore& m_store;
    PropertiesRunner m_propertiesRunner;
    PrintSetupRunner m_printSetupRunner;
    TargetFactory m_targetFactory;

    // Held for a whole operation that asks the spooler or changes the
    // choice, so two enumerations never interleave.
    std::mutex m_operation;
    // Held briefly for every read or write of the fields below.
    mutable std::mutex m_data;
    std::optional<platform::DevMode> m_devMode;
    QString m_deviceName;
    QString m_driverName;
    QString m_portName;
    PrinterList m_printers;
};
