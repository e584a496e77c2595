#pragma once

#include "platform/settings/SettingsStore.h"
#include "printing/XPrinterSettings.h"
#include "printing/tests/FakeSpooler.h"

#include <QColor>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class XImage;
class XPropertySheetPrintAll;

// A print list of solid-colour images offered to the print-all sheet, one
// Letter printer at 600 dpi, fresh print settings and an in-memory store.
// The images stay the fixture's, as they stay the caller's of the sheet.
class PrintAllSheetFixture : public ::testing::Test {
protected:
    PrintAllSheetFixture();
    ~PrintAllSheetFixture() override;

    // `count` images of 600 x 400 pixels in distinct colours, all offered.
    void offerImages(int count);
    QColor colorOf(int image) const;
    // The sheet, shown without waiting on it, for the images offered.
    std::unique_ptr<XPropertySheetPrintAll> openSheet();

    FakeSpooler m_spooler;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
    std::unique_ptr<XPrinterSettings> m_printers;
    std::vector<std::unique_ptr<XImage>> m_images;
};
