#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include <memory>

class OpenPrintPreviewRegistration;
class QTabWidget;
class XImage;
class XPrinterSettings;
class XPropertyPageFooter;
class XPropertyPageHeader;
class XPropertyPageMacro;
class XPropertyPageNotepad;
class XPropertyPagePrintOne;
class XWndPrintOnePreview;
class XWndPrintPageNum;

namespace platform {
class CommandRegistry;
class SettingsStore;
}  // namespace platform

// The sheet before printing one image, or the print list one image at a time
// (all images), or, without an image, the print options alone. Beside its
// pages sit a live preview of the page and the page count. OK stores the
// pages' values and writes the edited notes into their images; Cancel keeps
// only what takes effect at once: orientation, the two scaling switches, the
// printer and the fonts.
class XPropertySheetPrintOne final : public QDialog {
public:
    // The sheet's widths beside the pages for each preview size.
    static constexpr int kPreviewExtra[] = {14, 160, 282};

    XPropertySheetPrintOne(XPrinterSettings& printers, platform::SettingsStore& store,
                           platform::CommandRegistry* commands, bool allImages, QWidget* parent = nullptr);
    ~XPropertySheetPrintOne() override;

    // Gives the preview the chosen printer; false when there is none, and the
    // sheet is then not to be shown.
    bool CreatePrinterDC();
    // Puts the preview and the page count beside the pages for preview size
    // 0 (none), 1 (small) or 2 (large); the sheet keeps its height.
    void ArrangePreview(int size);
    // After a change of orientation or printer.
    void UpdatePageMetrics();
    void InvalidatePreview();

    // The note of the image being previewed, with its edit when it has one.
    QString NoteCopy() const;
    void SetNoteCopy(const QString& note);
    // After the preview moved to another image of the list.
    void ShowNoteOfCurrentImage();

    XPropertyPagePrintOne& PrintOnePage() const { return *m_pPrintOne; }
    // Null while the sheet edits settings only.
    XPropertyPageNotepad* NotepadPage() const { return m_pNotepad; }
    XPropertyPageHeader& HeaderPage() const { return *m_pHeader; }
    XPropertyPageFooter& FooterPage() const { return *m_pFooter; }
    QTabWidget& Pages() const { return *m_pPages; }
    XWndPrintOnePreview& Preview() const { return *m_pPreview; }
    XWndPrintPageNum& PageCounter() const { return *m_pCounter; }
    int BaseWidth() const { return m_nBaseWidth; }

    void accept() override;

private:
    XPrinterSettings& m_printers;
    platform::SettingsStore& m_store;
    QTabWidget* m_pPages;
    XPropertyPagePrintOne* m_pPrintOne;
    XPropertyPageNotepad* m_pNotepad = nullptr;
    XPropertyPageHeader* m_pHeader;
    XPropertyPageFooter* m_pFooter;
    XPropertyPageMacro* m_pMacro;
    XWndPrintOnePreview* m_pPreview;
    XWndPrintPageNum* m_pCounter;
    int m_nBaseWidth = 0;
    // Each image's edited note, written into it on OK only.
    QHash<XImage*, QString> m_pendingNotes;
    std::unique_ptr<OpenPrintPreviewRegistration> m_pRegistration;
};
