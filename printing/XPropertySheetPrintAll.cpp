/*
 * Lets the user set up a page of several images beside a live preview, then takes the choices over
 * into the global print settings. The constructor builds the tabbed pages, measures them for the
 * base width and wires them to the preview; later changes on the print-all page come back through
 * handlers and end up as preview calls. The runner fills the global print state first, since the
 * sheet reads it while being built, and shows the dialog only once the preview has a printer page.
 */
#include "printing/XPropertySheetPrintAll.h"

#include "platform/core/StringTable.h"
#include "printing/PrintDialogRunner.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPropertyPageFooter.h"
#include "printing/XPropertyPageHeader.h"
#include "printing/XPropertyPageMacro.h"
#include "printing/XPropertyPagePrintAll.h"
#include "printing/XWndPrintAllPreview.h"
#include "printing/XWndPrintPageNum.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kSheetCaption = 4332;
const QString kProgramTitle = QStringLiteral("Quorvane");

// Where the preview and the page counter go for each preview size, beside
// the pages (x from the sheet's base width).
struct PreviewPlace {
    int sheetExtra;
    int side;
    int left;
    int top;
    int counterLeft;
    int counterTop;
    int counterWidth;
};
// The numbers belong together: 4 + 146 + 10 gives the extra width 160, and 4 + 268 + 10 gives 282.
// The counter sits 10 below the preview, as in 90 + 146 + 10 = 246, so a new side length means
// changing the others too.
constexpr PreviewPlace kPlaces[] = {
    {14, 0, 0, 0, 0, 10, 0},
    {160, 146, 4, 90, 4, 246, 146},
    {282, 268, 4, 6, 4, 284, 268},
};
constexpr int kCounterHeight = 25;
// Any kind but the print-one sheet's 1: the page counter counts this preview's pages.
constexpr int kPrintAllSheetKind = 2;

}  // namespace

XPropertySheetPrintAll::XPropertySheetPrintAll(XPrinterSettings& printers, platform::SettingsStore& store,
                                               platform::CommandRegistry* commands, QWidget* parent)
    : QDialog(parent),
      m_store(store),
      m_pages(new QTabWidget),
      m_pPrintAll(new XPropertyPagePrintAll(printers, g_PrintState.printCount)),
      m_pHeader(new XPropertyPageHeader(true, store)),
      m_pFooter(new XPropertyPageFooter(true, store)),
      m_pMacro(new XPropertyPageMacro(commands)),
      m_pPreview(new XWndPrintAllPreview(printers, this)),
      m_pCounter(new XWndPrintPageNum([] { return g_nPrintAllPages; }, this))
{
    setWindowTitle(platform::LoadString(kSheetCaption).arg(kProgramTitle));
    m_pages->setObjectName(QStringLiteral("pages"));
    for (QWidget* page : std::initializer_list<QWidget*>{m_pPrintAll, m_pHeader, m_pFooter, m_pMacro})
        m_pages->addTab(page, page->windowTitle());
    // The print-one sheet stores this index and can have five tabs, while this one has four: a
    // stored 4 falls back to the first page.
    const int current = g_PrintSettings.printOne.currentPage;
    m_pages->setCurrentIndex(current >= 0 && current < m_pages->count() ? current : 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* sheet = new QWidget(this);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    // The pages must be laid out before they are measured, because each later position is counted
    // from this width.
    sheet->adjustSize();
    m_nBaseWidth = sheet->width();
    m_nSmallWidth = m_nBaseWidth + kPlaces[1].sheetExtra;
    m_nLargeWidth = m_nBaseWidth + kPlaces[2].sheetExtra;
    const PreviewPlace& large = kPlaces[2];
    // The height already allows for the large preview, at least 284 + 25 + 6 = 315, so switching
    // sizes changes the width alone.
    setFixedHeight(std::max(sheet->height(), large.counterTop + kCounterHeight + 6));
    sheet->setGeometry(0, 0, m_nBaseWidth, height());

    // The preview needs its pages before the first paint; without them it would draw from the
    // stored settings instead of the values being edited.
    m_pPreview->SetPages(m_pPrintAll, m_pHeader, m_pFooter);
    m_pPreview->SetPageCounter(m_pCounter);
    m_pPrintAll->SetHandlers({
        .arrangePreview = [this](int size) { ArrangePreview(size); },
        .printerChanged = [this] { UpdatePageMetrics(); },
        .invalidatePreview = [this] { InvalidatePreview(); },
    });
    // Being a member, the registration is destroyed before the base class deletes the child
    // widgets, so it does not outlive the preview it refers to.
    m_registration = std::make_unique<OpenPrintPreviewRegistration>(true, *m_pPreview);
    g_PrintState.printAllSheet = this;
    ArrangePreview(g_PrintSettings.printAll.preview);
}

XPropertySheetPrintAll::~XPropertySheetPrintAll()
{
    // Cleared only while it still points here, so that another sheet entered there meanwhile is
    // kept.
    if (g_PrintState.printAllSheet == this)
        g_PrintState.printAllSheet = nullptr;
}

void XPropertySheetPrintAll::ArrangePreview(int size)
{
    // A stored size out of range is pulled to the nearest one: 7 gives the large preview, -1 none.
    const PreviewPlace& place = kPlaces[std::clamp(size, 0, 2)];
    setFixedWidth(m_nBaseWidth + place.sheetExtra);
    m_pPreview->setGeometry(m_nBaseWidth + place.left, place.top, place.side, place.side);
    m_pCounter->setGeometry(m_nBaseWidth + place.counterLeft, place.counterTop, place.counterWidth, kCounterHeight);
    m_pPreview->setVisible(place.side > 0);
    m_pCounter->setVisible(place.counterWidth > 0);
}

bool XPropertySheetPrintAll::CreatePrinterDC()
{
    return m_pPreview->CreatePrinterDC();
}

void XPropertySheetPrintAll::UpdatePageMetrics()
{
    m_pPreview->UpdatePageMetrics();
}

void XPropertySheetPrintAll::InvalidatePreview()
{
    m_pPreview->InvalidatePreview();
}

void XPropertySheetPrintAll::accept()
{
    // A failed check leaves the sheet open with no setting touched.
    if (!m_pPrintAll->Validate())
        return;
    const PrintAllSettings& values = m_pPrintAll->Values();
    PrintSettings& settings = g_PrintSettings;
    settings.printAll = values;
    // Has to follow the copy of the whole structure, which would overwrite the alignment code
    // again.
    settings.printAll.align = m_pPrintAll->Alignment().StoredCode();

    // The print-all printout draws the bands by these flags, as the preview
    // does; group "HeaderFooter" stays as it was.
    HeaderFooterTexts& texts = settings.headerFooter;
    texts.headerLeft = m_pHeader->LeftText();
    texts.headerCenter = m_pHeader->CenterText();
    texts.headerRight = m_pHeader->RightText();
    texts.footerLeft = m_pFooter->LeftText();
    texts.footerCenter = m_pFooter->CenterText();
    texts.footerRight = m_pFooter->RightText();
    // These two flags are kept with the print-one settings, so both sheets share them.
    settings.printOne.headerWithImage = m_pHeader->WithImage() ? 1 : 0;
    settings.printOne.footerWithImage = m_pFooter->WithImage() ? 1 : 0;

    SavePrintAllSettings(m_store);
    QDialog::accept();
}

PrintSheetAnswer RunPrintAllSheet(XPrinterSettings& printers, platform::SettingsStore& store,
                                  platform::CommandRegistry* commands, QWidget* parent)
{
    // The smaller of the two numbers counts: a count of 5 with an empty list still gives 0 and
    // cancels.
    if (std::min<int>(g_PrintState.printCount, int(g_PrintState.printList.size())) <= 0)
        return PrintSheetAnswer::Cancel;
    g_PrintState.printSheetKind = kPrintAllSheetKind;
    g_PrintState.printContext = kPrintContextImage;
    XPropertySheetPrintAll sheet(printers, store, commands, parent);
    // Returning here destroys the sheet unshown, and its destructor clears the global pointer to
    // it.
    if (!sheet.CreatePrinterDC())
        return PrintSheetAnswer::NoPrinter;
    return RunPrintDialog(sheet) == QDialog::Accepted ? PrintSheetAnswer::Ok : PrintSheetAnswer::Cancel;
}
