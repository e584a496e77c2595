#pragma once

#include "platform/print/DevMode.h"
#include "platform/print/Spooler.h"

#include <QDialog>

class QComboBox;

// The printer's document properties: page size, sides, colour and
// resolution, among what the printer reports it can do.
class PrinterPropertiesDialog final : public QDialog {
public:
    PrinterPropertiesDialog(QWidget* parent, const platform::PrinterCapabilities& caps, const platform::DevMode& mode);

    // The device mode with the dialog's choices put in.
    platform::DevMode result() const;

private:
    platform::PrinterCapabilities m_caps;
    platform::DevMode m_mode;
    QComboBox* m_media;
    QComboBox* m_duplex;
    QComboBox* m_color;
    QComboBox* m_resolution;
};

// The properties runner the printer settings use outside tests.
bool RunPrinterPropertiesDialog(QWidget* parent, const platform::PrinterCapabilities& caps, platform::DevMode& mode);
