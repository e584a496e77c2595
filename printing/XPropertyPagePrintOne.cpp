/*
 * Builds and runs the page for printing images one at a time. Copies, scaling and preview size are
 * held in members, while orientation, pixel perfect and fit to page are written to g_PrintSettings
 * as soon as they are chosen. Printer changes go to XPrinterSettings, after which the sheet is
 * told to update its page metrics. When all images are printed, the step buttons move the shared
 * g_PrintState to a neighbouring image, and the sheet's note and preview follow it.
 */
#include "printing/XPropertyPagePrintOne.h"

#include "platform/core/StringTable.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertySheetPrintOne.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kMaxCount = 9999;
constexpr uint32_t kPositionText = 4331;

QSpinBox* countBox(int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // The range has to come before the value: a new spin box stops at 99, so a stored 150 would be
    // cut. With the range set, 150 stays, 0 shows as 1 and 12000 as 9999.
    box->setRange(1, kMaxCount);
    box->setValue(value);
    return box;
}

}  // namespace

// The sheet and the printer settings are kept by reference and must outlive the page. The stored
// orientation is reduced to 0 or 1, so that setOrient can compare it directly: a stored 2 becomes
// 1, and a click on landscape then counts as no change.
XPropertyPagePrintOne::XPropertyPagePrintOne(XPropertySheetPrintOne& sheet, XPrinterSettings& printers, bool allImages)
    : m_sheet(sheet),
      m_printers(printers),
      m_bAllImages(allImages),
      m_nCopy(g_PrintSettings.printOne.copy),
      m_nScale(g_PrintSettings.printOne.scale),
      m_nColor(g_PrintSettings.printOne.color),
      m_nOrient(g_PrintSettings.printOne.orient != 0 ? 1 : 0),
      m_nPreview(g_PrintSettings.printOne.preview),
      m_alignment(g_PrintSettings.printOne.align)
{
    setWindowTitle(QStringLiteral("Print"));
    // Made in the order they show, which is the order Tab visits them.
    m_printer = new QComboBox(this);
    auto* properties = new QPushButton(QStringLiteral("P&roperties"), this);
    m_copies = countBox(m_nCopy, this);
    m_scale = countBox(m_nScale, this);
    auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
    auto* printerRow = new QHBoxLayout(printerBox);
    printerRow->addWidget(m_printer, 1);
    printerRow->addWidget(properties);

    auto* numbers = new QGridLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("&Copies:"), this);
    copiesLabel->setBuddy(m_copies);
    auto* scaleLabel = new QLabel(QStringLiteral("&Scaling (%):"), this);
    scaleLabel->setBuddy(m_scale);
    numbers->addWidget(copiesLabel, 0, 0);
    numbers->addWidget(m_copies, 0, 1);
    numbers->addWidget(scaleLabel, 1, 0);
    numbers->addWidget(m_scale, 1, 1);
    numbers->setColumnStretch(2, 1);

    auto* previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewRow = new QVBoxLayout(previewBox);
    auto* previewGroup = new QButtonGroup(this);
    const char* previewNames[] = {"&No", "S&mall", "&Large"};
    for (int size = 0; size < 3; ++size) {
        auto* radio = new QRadioButton(QString::fromLatin1(previewNames[size]), previewBox);
        radio->setObjectName(QStringLiteral("preview%1").arg(size));
        // The loop index is at once the preview size, the button id and the number in the object
        // name. A stored size outside 0 to 2 leaves all three radios unchecked.
        radio->setChecked(size == m_nPreview);
        previewGroup->addButton(radio, size);
        previewRow->addWidget(radio);
    }

    auto* orientBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientLayout = new QGridLayout(orientBox);
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), orientBox);
    auto* landscape = new QRadioButton(QStringLiteral("Lan&dscape"), orientBox);
    portrait->setObjectName(QStringLiteral("portrait"));
    landscape->setObjectName(QStringLiteral("landscape"));
    (m_nOrient != 0 ? landscape : portrait)->setChecked(true);
    // Both alignment grids are made once and share one layout cell, so changing the orientation
    // only swaps which of them is visible.
    m_portraitBoxes = m_alignment.CreateGrid(false, this);
    m_landscapeBoxes = m_alignment.CreateGrid(true, this);
    orientLayout->addWidget(portrait, 0, 0);
    orientLayout->addWidget(landscape, 1, 0);
    orientLayout->addWidget(m_portraitBoxes, 0, 1, 2, 1, Qt::AlignCenter);
    orientLayout->addWidget(m_landscapeBoxes, 0, 1, 2, 1, Qt::AlignCenter);
    orientLayout->setColumnStretch(1, 1);
    m_portraitBoxes->setVisible(m_nOrient == 0);
    m_landscapeBoxes->setVisible(m_nOrient != 0);

    auto* options = new QHBoxLayout;
    options->addWidget(previewBox);
    options->addWidget(orientBox, 1);

    m_prev = new QPushButton(this);
    m_position = new QLabel(this);
    m_next = new QPushButton(this);
    m_pixelPerfect = new QCheckBox(QStringLiteral("P&ixel Perfect Print (Round scaling factor for clarity)"), this);
    m_fitToPage = new QCheckBox(QStringLiteral("&Fit Image to Page"), this);
    m_printer->setObjectName(QStringLiteral("printer"));
    m_copies->setObjectName(QStringLiteral("copies"));
    m_scale->setObjectName(QStringLiteral("scale"));
    m_pixelPerfect->setObjectName(QStringLiteral("pixelPerfect"));
    m_fitToPage->setObjectName(QStringLiteral("fitToPage"));
    m_prev->setObjectName(QStringLiteral("prev"));
    m_next->setObjectName(QStringLiteral("next"));
    m_position->setObjectName(QStringLiteral("previewNumber"));

    auto* stepRow = new QHBoxLayout;
    m_prev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_next->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_prev->setToolTip(QStringLiteral("Prev"));
    m_next->setToolTip(QStringLiteral("Next"));
    stepRow->addWidget(m_prev);
    stepRow->addWidget(m_position, 1, Qt::AlignCenter);
    stepRow->addWidget(m_next);

    m_pixelPerfect->setChecked(g_PrintSettings.printOne.pixelPerfect != 0);
    m_fitToPage->setChecked(g_PrintSettings.printOne.fitToPage != 0);
    // Fitting the image to the page takes the place of manual scaling, so the scale and its
    // rounding option are disabled with it. This is done by hand here because toggled is not
    // connected yet.
    const bool fit = m_fitToPage->isChecked();
    m_scale->setEnabled(!fit);
    m_pixelPerfect->setEnabled(!fit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(numbers);
    layout->addLayout(options);
    layout->addLayout(stepRow);
    layout->addWidget(m_pixelPerfect);
    layout->addWidget(m_fitToPage);
    layout->addStretch();

    // showPosition uses the two buttons and the label, so it can only run once they exist. Without
    // the all-images mode they are still built, but hidden.
    if (m_bAllImages) {
        showPosition();
    } else {
        m_prev->hide();
        m_next->hide();
        m_position->hide();
    }
    fillPrinters();

    // Copies do not alter the drawing, so no redraw is asked for, unlike the scale below.
    connect(m_copies, &QSpinBox::valueChanged, this, [this](int value) { m_nCopy = value; });
    connect(m_scale, &QSpinBox::valueChanged, this, [this](int value) {
        if (value == m_nScale)
            return;
        m_nScale = value;
        invalidatePreview();
    });
    // clicked is used rather than toggled, which would also fire for the radio being switched off
    // and so report one choice twice.
    connect(portrait, &QRadioButton::clicked, this, [this] { setOrient(0); });
    connect(landscape, &QRadioButton::clicked, this, [this] { setOrient(1); });
    connect(previewGroup, &QButtonGroup::idClicked, this, &XPropertyPagePrintOne::setPreviewSize);
    // The combo is sorted, so its row is not the printer's place in the list; the item's data, set
    // in fillPrinters, is.
    connect(m_printer, &QComboBox::activated, this, [this](int item) {
        m_printers.SelectPrinter(m_printer->itemData(item).toInt());
        m_sheet.UpdatePageMetrics();
    });
    // The results 2, for Cancel, and 0, for a printer that cannot be queried, leave the page
    // metrics as they are.
    connect(properties, &QPushButton::clicked, this, [this] {
        // A new paper size changes the page the preview shows.
        if (m_printers.EditProperties(this) == 1)
            m_sheet.UpdatePageMetrics();
    });
    connect(m_pixelPerfect, &QCheckBox::toggled, this, [this](bool on) {
        g_PrintSettings.printOne.pixelPerfect = on ? 1 : 0;
        invalidatePreview();
    });
    // The scale and pixel perfect controls keep their values while disabled, so switching the fit
    // off brings the earlier choices back.
    connect(m_fitToPage, &QCheckBox::toggled, this, [this](bool on) {
        g_PrintSettings.printOne.fitToPage = on ? 1 : 0;
        m_scale->setEnabled(!on);
        m_pixelPerfect->setEnabled(!on);
        invalidatePreview();
    });
    connect(m_prev, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });
}

void XPropertyPagePrintOne::fillPrinters()
{
    m_printer->clear();
    for (int index = 0; index < m_printers.GetPrinterCount(); ++index)
        m_printer->addItem(m_printers.GetPrinterNameAt(index), index);
    // Sorting moves the text and data of an item together, so the list index stays right: a list
    // of B, A becomes the items A with index 1 and B with index 0.
    m_printer->model()->sort(0);
    const QString current = m_printers.GetPrinterName();
    for (int item = 0; item < m_printer->count(); ++item) {
        // An empty current name is ruled out because every text starts with an empty one, which
        // would select the first item. An exact name sorts ahead of longer names that begin with
        // it, so it is found first. With no match the combo's current item is left alone.
        if (!current.isEmpty() && m_printer->itemText(item).startsWith(current)) {
            m_printer->setCurrentIndex(item);
            break;
        }
    }
}

void XPropertyPagePrintOne::setOrient(int orient)
{
    if (orient == m_nOrient)
        return;
    // The member, the global setting and the grids are all brought up to date before the sheet is
    // called, so it cannot find the old orientation in them.
    m_nOrient = orient;
    g_PrintSettings.printOne.orient = orient;
    m_portraitBoxes->setVisible(orient == 0);
    m_landscapeBoxes->setVisible(orient != 0);
    m_sheet.UpdatePageMetrics();
    invalidatePreview();
}

void XPropertyPagePrintOne::setPreviewSize(int size)
{
    if (size == m_nPreview)
        return;
    // Set before the sheet rearranges, because invalidatePreview tests this member to tell whether
    // a preview is wanted.
    m_nPreview = size;
    m_sheet.ArrangePreview(size);
}

void XPropertyPagePrintOne::step(int delta)
{
    const int index = g_PrintState.printIndex + delta;
    // Both limits are checked, as the list may be shorter than the count and at() needs an index
    // inside it. With 3 images at index 2, a step of 1 gives 3 and returns with nothing changed.
    if (index < 0 || index >= g_PrintState.printCount || index >= g_PrintState.printList.size())
        return;
    // The index and the image must name the same entry, so both are set before the sheet is asked
    // for the note and the redraw.
    g_PrintState.printIndex = index;
    g_PrintState.printImage = g_PrintState.printList.at(index);
    m_sheet.ShowNoteOfCurrentImage();
    m_sheet.InvalidatePreview();
    showPosition();
}

void XPropertyPagePrintOne::showPosition()
{
    const int index = g_PrintState.printIndex;
    // The index counts from 0 and the label from 1. With 3 images, index 0 shows position 1, with
    // only Next enabled; at index 2 the test 3 < 3 fails and only Prev is enabled.
    m_prev->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < g_PrintState.printCount);
    // The loaded text serves as a printf format, so it has to take two integers, the position
    // first and then the total.
    m_position->setText(
        QString::asprintf(qPrintable(platform::LoadString(kPositionText)), index + 1, g_PrintState.printCount));
}

void XPropertyPagePrintOne::invalidatePreview()
{
    // Size 0 is the No choice, for which there is no preview to redraw.
    if (m_nPreview != 0)
        m_sheet.InvalidatePreview();
}
