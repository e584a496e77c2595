/*
 * Edits the PDF page options beside a live preview of the picture on the page. A changed control
 * runs ReadControls and queues a repaint; the paint calls DrawPreview, which works out scale, size
 * and position through UpdatePreview and then draws. Picture and paper are measured in points, and
 * m_fPreviewFactor turns points into preview pixels. The fitted scale is thus computed during
 * painting and written back to both m_settings and the scale edit.
 */
#include "shell/XDialogPDF.h"

#include "imaging/XImage.h"
#include "platform/pdf/PdfPageLayout.h"
#include "platform/settings/SettingsStore.h"
#include "shell/SettingsDialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 9999;
constexpr int kPageGap = 10;
constexpr int kPortrait = 1;
// The preview's side in lines of the dialog's font.
constexpr int kPreviewLines = 16;

}  // namespace

// A plain canvas that hands its painting to the dialog, which holds the geometry. It keeps a
// reference to the dialog and must not outlive it; as a child widget it does not.
class XDialogPDF::Preview : public QWidget {
public:
    Preview(XDialogPDF& dialog, int side) : m_dialog(dialog) { setFixedSize(side, side); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_dialog.DrawPreview(painter);
    }

private:
    XDialogPDF& m_dialog;
};

XDialogPDF::XDialogPDF(XImage& image, const PdfSettings& settings, QWidget* parent)
    : QDialog(parent), m_image(image), m_settings(settings)
{
    setWindowTitle(tr("PDF"));
    m_settings.scale = std::clamp(m_settings.scale, kMinScale, kMaxScale);

    // A picture that states no resolution is written at the fallback one, so it is shown so too.
    const int dpi = image.m_nXResolution >= 1 ? image.m_nXResolution : platform::kPdfFallbackDpi;
    // Pixels to points: 960 pixels at 96 dpi are 960 * 72 / 96 = 720 points. The horizontal
    // resolution serves both directions.
    const float factor = 72.0f / float(dpi);
    m_fImageWidth = float(image.GetWidth()) * factor;
    m_fImageHeight = float(image.GetHeight()) * factor;

    m_orientationList = new QComboBox;
    m_orientationList->addItems({tr("Landscape"), tr("Portrait")});
    m_orientationList->setCurrentIndex(m_settings.orientation == kPortrait ? 1 : 0);
    m_paperList = new QComboBox;
    m_paperList->addItems({tr("A4"), tr("Legal"), tr("Letter")});
    // A paper number other than 0 or 1 is shown as Letter, and ReadControls then stores it as 2.
    m_paperList->setCurrentIndex(m_settings.paper == 0 || m_settings.paper == 1 ? m_settings.paper : 2);
    m_scaleEdit = new QSpinBox;
    m_scaleEdit->setRange(kMinScale, kMaxScale);
    m_scaleEdit->setSuffix(QStringLiteral(" %"));
    m_scaleEdit->setValue(m_settings.scale);
    m_fitBox = new QCheckBox(tr("&Fit to Page"));
    m_fitBox->setChecked(m_settings.fitPage != 0);
    m_centerBox = new QCheckBox(tr("&Center"));
    m_centerBox->setChecked(m_settings.center != 0);

    auto* form = new QFormLayout;
    form->addRow(tr("Orientation:"), m_orientationList);
    form->addRow(tr("Paper:"), m_paperList);
    form->addRow(tr("Scale:"), m_scaleEdit);
    form->addRow(m_fitBox);
    form->addRow(m_centerBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* controls = new QVBoxLayout;
    controls->addLayout(form);
    controls->addStretch(1);
    controls->addWidget(buttons);

    m_nSide = kPreviewLines * fontMetrics().height();
    m_preview = new Preview(*this, m_nSide);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_preview, 0, Qt::AlignTop);
    layout->addLayout(controls);

    // Connected after the controls have their values and the preview exists: the handlers read
    // every control and use m_preview.
    connect(m_orientationList, &QComboBox::currentIndexChanged, this, [this] { OnLayoutOptionChanged(); });
    connect(m_scaleEdit, &QSpinBox::valueChanged, this, [this] { OnLayoutOptionChanged(); });
    connect(m_centerBox, &QCheckBox::clicked, this, [this] { OnLayoutOptionChanged(); });
    connect(m_fitBox, &QCheckBox::clicked, this, [this] { OnFitToPage(); });
    connect(m_paperList, &QComboBox::currentIndexChanged, this, [this] { OnPaperChanged(); });

    // Needs m_nSide, set above. OnFitToPage then gives the scale edit its enabled state.
    LayoutPreviewPage();
    OnFitToPage();
}

XDialogPDF::~XDialogPDF() = default;

PdfSettings XDialogPDF::values() const
{
    return m_settings;
}

void XDialogPDF::ReadControls()
{
    // The margins have no control here, so they keep the values the dialog was given.
    m_settings.orientation = m_orientationList->currentIndex() == 1 ? kPortrait : 0;
    m_settings.paper = m_paperList->currentIndex();
    m_settings.scale = m_scaleEdit->value();
    m_settings.fitPage = m_fitBox->isChecked() ? 1 : 0;
    m_settings.center = m_centerBox->isChecked() ? 1 : 0;
}

void XDialogPDF::LayoutPreviewPage()
{
    // The paper's portrait shape; the landscape page is the same page turned.
    platform::PdfPageSettings paper;
    paper.paper = m_settings.paper;
    const platform::PdfSize page = platform::GetPdfPageSize(paper);
    m_fPageWidth = page.width;
    m_fPageHeight = page.height;

    // The page's height fills the preview less a gap at each end. With a side of 256 and a page of
    // 600 by 800 points, usable is 236, the factor 0.295, the width 177 and x0 39. The portrait
    // page is then 39, 10, 216, 246, and the landscape page has x and y exchanged.
    const int usable = m_nSide - 2 * kPageGap;
    m_fPreviewFactor = float(usable) / m_fPageHeight;
    m_nLeftMargin = int(m_fPreviewFactor * float(m_settings.leftMargin));
    m_nTopMargin = int(m_fPreviewFactor * float(m_settings.topMargin));
    const int width = int(float(usable) * m_fPageWidth / m_fPageHeight);
    const int x0 = (m_nSide - width - 2 * kPageGap) / 2 + kPageGap;
    m_portraitPage = {x0, kPageGap, x0 + width, m_nSide - kPageGap};
    m_landscapePage = {kPageGap, x0, m_nSide - kPageGap, x0 + width};
}

const platform::Rect& XDialogPDF::pageRect() const
{
    return m_settings.orientation == kPortrait ? m_portraitPage : m_landscapePage;
}

void XDialogPDF::ComputeFitScale()
{
    // A picture without pixels has no fitting scale: the current one stays.
    if (m_fImageWidth <= 0 || m_fImageHeight <= 0)
        return;
    // Each margin counts on both sides. Portrait, with a 600 by 800 page, margins of 50 and a
    // picture of 720 by 540 points: 500 across gives 69 percent, 700 down gives 129, and the
    // smaller, 69, is taken.
    const float left = 2.0f * float(m_settings.leftMargin);
    const float top = 2.0f * float(m_settings.topMargin);
    const bool portrait = m_settings.orientation == kPortrait;
    const float across = portrait ? m_fPageWidth - left : m_fPageHeight - top;
    const float down = portrait ? m_fPageHeight - top : m_fPageWidth - left;
    const int a = int(across * 100.0f / m_fImageWidth);
    const int b = int(down * 100.0f / m_fImageHeight);
    // The edit is off while fitting, so the fitted scale must be one OK accepts.
    m_settings.scale = std::clamp(std::min(a, b), kMinScale, kMaxScale);
    // Without the blocker setValue would emit valueChanged and run OnLayoutOptionChanged in the
    // middle of a paint.
    const QSignalBlocker quiet(m_scaleEdit);
    m_scaleEdit->setValue(m_settings.scale);
}

void XDialogPDF::ComputePreviewImageSize()
{
    const float k = float(m_settings.scale) * m_fPreviewFactor / 100.0f;
    m_nImageWidth = int(m_fImageWidth * k);
    m_nImageHeight = int(m_fImageHeight * k);
}

void XDialogPDF::PlacePreviewImage()
{
    const platform::Rect& page = pageRect();
    const int width = page.right - page.left;
    const int height = page.bottom - page.top;
    if (m_settings.center == 0) {
        m_nImageX = page.left + m_nLeftMargin;
        m_nImageY = page.top + m_nTopMargin;
        return;
    }
    // Centres on the whole page if the picture fits between the margins, otherwise starts at the
    // margin; each direction decides alone. On the page from 39 to 216 with a margin of 14, a
    // picture 146 wide fits into 149 and starts at 39 + 31 / 2 = 54.
    m_nImageX = width - 2 * m_nLeftMargin >= m_nImageWidth ? page.left + (width - m_nImageWidth) / 2
                                                           : page.left + m_nLeftMargin;
    m_nImageY =
        height - 2 * m_nTopMargin < m_nImageHeight ? page.top + m_nTopMargin : page.top + (height - m_nImageHeight) / 2;
}

platform::Rect XDialogPDF::previewImageRect() const
{
    return {m_nImageX, m_nImageY, m_nImageX + m_nImageWidth, m_nImageY + m_nImageHeight};
}

void XDialogPDF::UpdatePreview()
{
    if (m_settings.fitPage != 0)
        ComputeFitScale();
    ComputePreviewImageSize();
    const platform::Rect& page = pageRect();
    // A scale typed by the user that overflows the page, margins not counted, is replaced by the
    // fitting one, and the scale edit shows the new number. The size must then be computed again
    // before the picture is placed.
    if (m_nImageWidth > page.right - page.left || m_nImageHeight > page.bottom - page.top) {
        ComputeFitScale();
        ComputePreviewImageSize();
    }
    PlacePreviewImage();
}

void XDialogPDF::DrawPreview(QPainter& painter)
{
    // Comes first, since the rectangles drawn below depend on it.
    UpdatePreview();
    const platform::Rect& page = pageRect();
    painter.fillRect(m_preview->rect(), palette().color(QPalette::Dark));
    painter.fillRect(QRect(page.left, page.top, page.right - page.left, page.bottom - page.top), Qt::white);
    m_image.DrawInRect(painter, previewImageRect());
}

void XDialogPDF::OnLayoutOptionChanged()
{
    ReadControls();
    m_preview->update();
}

void XDialogPDF::OnFitToPage()
{
    ReadControls();
    // While fitting, the scale is computed, not typed; switching it off leaves the last fitted
    // scale to start from.
    m_scaleEdit->setEnabled(m_settings.fitPage == 0);
    m_preview->update();
}

void XDialogPDF::OnPaperChanged()
{
    // Must precede LayoutPreviewPage, which takes the paper from m_settings. Orientation needs no
    // new layout, as both page rectangles are kept ready.
    ReadControls();
    LayoutPreviewPage();
    m_preview->update();
}

int EditPdfOptions(XImage& image, QWidget* parent)
{
    XDialogPDF dialog(image, g_PdfSettings, parent);
    if (RunSettingsDialog(dialog) != QDialog::Accepted)
        return 0;
    const PdfSettings chosen = dialog.values();
    // Just the five options with a control are copied; the other global PDF settings stay as they
    // are.
    g_PdfSettings.orientation = chosen.orientation;
    g_PdfSettings.scale = chosen.scale;
    g_PdfSettings.paper = chosen.paper;
    g_PdfSettings.center = chosen.center;
    g_PdfSettings.fitPage = chosen.fitPage;
    SavePdfSettings(platform::userSettings());
    return 1;
}
