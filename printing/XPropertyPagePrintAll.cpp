/*
 * Builds the controls around m_values, a copy of the stored print-all settings, and moves the
 * user's choices into it. The preview and the sheet are reached only through the handlers, which
 * are set after construction and tested before each call because they may be empty. Numbers are
 * taken while they are typed if they are valid, and Validate later reads them all again and
 * reports the first bad one. The printer choice and its properties bypass the copy and go straight
 * to XPrinterSettings.
 */
#include "printing/XPropertyPagePrintAll.h"

#include "imaging/SpinEdit.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "printing/PrintAllLayout.h"
#include "printing/PrinterComboBox.h"
#include "printing/XPrinterSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCountUpper = 9999;
constexpr uint32_t kEnterIntegerInRange = 61714;

// The number an edit holds, or nothing when it holds none.
std::optional<int> editNumber(const QLineEdit* edit)
{
    bool ok = false;
    // Spaces around the number are allowed, but the rest must be a whole number: " 12 " gives 12,
    // while an empty edit, "12a" and "1.5" give nothing.
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

XPropertyPagePrintAll::XPropertyPagePrintAll(XPrinterSettings& printers, int printCount, QWidget* parent)
    : QWidget(parent),
      m_printers(printers),
      m_values(g_PrintSettings.printAll),
      m_alignment(g_PrintSettings.printAll.align)
{
    setObjectName(QStringLiteral("printAllPage"));
    setWindowTitle(tr("Print"));
    // With 3 images and 5 stored columns the page starts at 3 columns; a stored 0 is raised to 1.
    // A print count of 0 counts as 1, so the limit never falls below the lower bound.
    const int offered = std::max(printCount, 1);
    m_values.column = std::max(std::min(offered, m_values.column), 1);
    m_values.rows = std::max(std::min(offered, m_values.rows), 1);

    m_showGrid = new QCheckBox(tr("Show &Grid"));
    m_showGrid->setObjectName(QStringLiteral("showGrid"));
    m_showGrid->setChecked(m_values.showGrid != 0);
    // Connected after setChecked, so the starting state does not reach the handler.
    connect(m_showGrid, &QCheckBox::toggled, this, [this](bool on) {
        m_values.showGrid = on ? 1 : 0;
        if (m_handlers.invalidatePreview)
            m_handlers.invalidatePreview();
    });

    // The builders return boxes without a parent; they become children of this page once their
    // columns join the layout set on it.
    auto* left = new QVBoxLayout;
    left->addWidget(buildPrinter());
    left->addWidget(buildNumbers(offered));
    left->addWidget(m_showGrid);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildOrientation());
    right->addWidget(buildPreviewSize());
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

QWidget* XPropertyPagePrintAll::buildPrinter()
{
    auto* box = new QGroupBox(tr("Printer"));
    m_printer = new QComboBox;
    m_printer->setObjectName(QStringLiteral("printer"));
    FillPrinterCombo(*m_printer, m_printers);
    // activated is sent when the user picks an item, so filling the combo above does not select a
    // printer.
    connect(m_printer, &QComboBox::activated, this, [this](int index) { printerChosen(index); });
    auto* properties = new QPushButton(tr("P&roperties"));
    properties->setObjectName(QStringLiteral("properties"));
    connect(properties, &QPushButton::clicked, this, [this] { m_printers.EditProperties(this); });
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(m_printer, 1);
    layout->addWidget(properties);
    return box;
}

QWidget* XPropertyPagePrintAll::buildNumbers(int printCount)
{
    // One row describes one number. spinUpper is the range offered to the spin control, editUpper
    // the limit that numberEdited and Validate apply, so a typed column count may exceed the
    // number of images. The pointer to member lets the same code read and write four different
    // settings.
    struct Row {
        const char* label;
        const char* name;
        int editUpper;
        int spinUpper;
        int32_t PrintAllSettings::*value;
        bool redraws;
    };
    const Row rows[] = {
        {QT_TR_NOOP("&Copies"), "copies", kCountUpper, kCountUpper, &PrintAllSettings::copy, false},
        {QT_TR_NOOP("&Scaling(%)"), "scaling", kCountUpper, kCountUpper, &PrintAllSettings::scale, true},
        {QT_TR_NOOP("Col&umns"), "columns", PrintAllLayout::kMaxColumns, printCount, &PrintAllSettings::column, true},
        {QT_TR_NOOP("Ro&ws"), "rows", PrintAllLayout::kMaxRows, printCount, &PrintAllSettings::rows, true},
    };
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const Row& row : rows) {
        // The clamp keeps the spin's upper bound from 1 to editUpper, whatever number of images is
        // passed: one image gives columns and rows a range of 1 to 1.
        auto* spin = new SpinEdit(1, std::clamp(row.spinUpper, 1, row.editUpper));
        spin->edit()->setObjectName(QString::fromLatin1(row.name));
        spin->edit()->setText(QString::number(m_values.*row.value));
        auto* label = new QLabel(tr(row.label));
        label->setBuddy(spin->edit());
        // Read once for both widgets: adding the label makes the grid grow, so a second call would
        // put the spin on the next row.
        const int at = grid->rowCount();
        grid->addWidget(label, at, 0);
        grid->addWidget(spin, at, 1);
        m_numbers.push_back({spin->edit(), 1, row.editUpper, row.value, row.redraws});
    }
    // The lambda holds its own copy of the field, so it does not depend on where the vector keeps
    // its elements.
    for (const NumberField& field : m_numbers)
        connect(field.edit, &QLineEdit::textEdited, this, [this, field] { numberEdited(field); });
    return box;
}

QWidget* XPropertyPagePrintAll::buildOrientation()
{
    auto* box = new QGroupBox(tr("Orientation"));
    m_orientation = new QButtonGroup(this);
    auto* portrait = new QRadioButton(tr("P&ortrait"));
    auto* landscape = new QRadioButton(tr("Lan&dscape"));
    portrait->setObjectName(QStringLiteral("portrait"));
    landscape->setObjectName(QStringLiteral("landscape"));
    m_orientation->addButton(portrait, 0);
    m_orientation->addButton(landscape, 1);
    // The button ids double as the stored values, and any nonzero orientation selects landscape.
    m_orientation->button(m_values.orient != 0 ? 1 : 0)->setChecked(true);
    connect(m_orientation, &QButtonGroup::idClicked, this, [this](int id) { orientationChosen(id); });

    m_portraitBoxes = m_alignment.CreateGrid(false, box);
    m_landscapeBoxes = m_alignment.CreateGrid(true, box);
    auto* layout = new QGridLayout(box);
    layout->addWidget(portrait, 0, 0);
    layout->addWidget(landscape, 1, 0);
    // Both grids occupy the same cell beside the two radios; showAlignmentGrid keeps just one of
    // them visible.
    layout->addWidget(m_portraitBoxes, 0, 1, 2, 1, Qt::AlignCenter);
    layout->addWidget(m_landscapeBoxes, 0, 1, 2, 1, Qt::AlignCenter);
    showAlignmentGrid();
    return box;
}

QWidget* XPropertyPagePrintAll::buildPreviewSize()
{
    auto* box = new QGroupBox(tr("Preview"));
    m_previewSize = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(box);
    const char* names[] = {"previewNo", "previewSmall", "previewLarge"};
    const QString texts[] = {tr("&No"), tr("S&mall"), tr("&Large")};
    for (int size = 0; size < 3; ++size) {
        auto* radio = new QRadioButton(texts[size]);
        radio->setObjectName(QString::fromLatin1(names[size]));
        m_previewSize->addButton(radio, size);
        layout->addWidget(radio);
    }
    // The clamp only picks the radio: a stored 7 checks Large and -1 checks No, while
    // m_values.preview keeps its number until another size is clicked.
    m_previewSize->button(std::clamp(m_values.preview, 0, 2))->setChecked(true);
    connect(m_previewSize, &QButtonGroup::idClicked, this, [this](int id) { previewSizeChosen(id); });
    return box;
}

void XPropertyPagePrintAll::numberEdited(const NumberField& field)
{
    const std::optional<int> value = editNumber(field.edit);
    // Half-typed text is normal here, so an empty or out-of-range edit is passed over silently and
    // the last good value stays. Typing 150 copies takes 1, then 15, then 150.
    if (!value || *value < field.lower || *value > field.upper || *value == m_values.*field.value)
        return;
    m_values.*field.value = *value;
    // The number of copies does not alter the drawing, so that field is stored without a redraw.
    if (field.redraws && m_handlers.invalidatePreview)
        m_handlers.invalidatePreview();
}

bool XPropertyPagePrintAll::Validate()
{
    for (const NumberField& field : m_numbers) {
        // The edits are read again because textEdited says nothing of text set by code, and
        // because numberEdited skips bad input, leaving an older value in m_values. Fields ahead
        // of a bad one have already been taken when this returns false.
        const std::optional<int> value = editNumber(field.edit);
        if (value && *value >= field.lower && *value <= field.upper) {
            m_values.*field.value = *value;
            continue;
        }
        platform::currentMessageService().show(
            {.id = kEnterIntegerInRange,
             .text = platform::LoadString(kEnterIntegerInRange).arg(field.lower).arg(field.upper),
             .type = platform::MB_OK | platform::MB_ICONEXCLAMATION,
             .owner = this});
        // With the bad text selected, the next key typed replaces it.
        field.edit->setFocus();
        field.edit->selectAll();
        return false;
    }
    return true;
}

void XPropertyPagePrintAll::orientationChosen(int orient)
{
    // Compared as portrait or landscape, not as numbers: with a stored 2, a click on landscape, id
    // 1, changes nothing and causes no redraw.
    if ((orient != 0) == (m_values.orient != 0))
        return;
    // Must be set first, since showAlignmentGrid reads it to decide which grid to show.
    m_values.orient = orient;
    showAlignmentGrid();
    if (m_handlers.invalidatePreview)
        m_handlers.invalidatePreview();
}

void XPropertyPagePrintAll::showAlignmentGrid()
{
    m_portraitBoxes->setVisible(m_values.orient == 0);
    m_landscapeBoxes->setVisible(m_values.orient != 0);
}

void XPropertyPagePrintAll::previewSizeChosen(int size)
{
    if (size == m_values.preview)
        return;
    m_values.preview = size;
    if (m_handlers.arrangePreview)
        m_handlers.arrangePreview(size);
}

void XPropertyPagePrintAll::printerChosen(int index)
{
    // The list index comes from the item's data, not from its row in the combo. The choice is made
    // before the handler runs, so the handler finds the new printer selected.
    m_printers.SelectPrinter(m_printer->itemData(index).toInt());
    if (m_handlers.printerChanged)
        m_handlers.printerChanged();
}
