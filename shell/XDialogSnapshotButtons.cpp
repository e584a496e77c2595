/*
 * Edits the settings of the snapshot button strip and rebuilds the strip while the dialog is still
 * open. The handlers of the controls record the new value and end in ApplyButtonChoices, which
 * copies the choices into g_SnapshotButtonSettings. m_bInitializing holds that step back while
 * code rather than the user sets the controls. EditSnapshotButtons is the entry point: it runs the
 * dialog, then saves the global settings after OK, or reloads and reapplies the stored ones
 * otherwise.
 */
#include "shell/XDialogSnapshotButtons.h"

#include "capture/CompositionQueries.h"
#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonTable.h"
#include "capture/SnapshotButtons.h"
#include "common/XEdit.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ColorButton.h"
#include "settings/ApplicationGlobals.h"
#include "settings/DisplayMetrics.h"
#include "settings/SettingsLoader.h"
#include "settings/SnapshotButtonSettings.h"
#include "shell/LoadedSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr uint32_t IDS_MARGIN_OVER_LIMIT = 3191;
constexpr uint32_t IDS_MORE_COLORS = 7181;
constexpr uint32_t IDS_AUTOMATIC_COLOR = 7182;
constexpr int kMaxMargin = 300;
// From this title-bar button width on, Reset picks the second size.
constexpr int kWideCaptionButton = 37;

// Entry i belongs with entry i of SnapshotButtonTable(), with SnapshotGlyph(i) and with the
// defaults in OnReset, so a change of order has to be made in all of them.
const char* const kButtonLabels[] = {"&Screen Capture",
                                     "&Window Capture",
                                     "&Object Capture",
                                     "&Region Capture",
                                     "&Freehand Capture",
                                     "&Document Auto-Scroll Capture",
                                     "&Interactive Scroll Capture"};

}  // namespace

XDialogSnapshotButtons::XDialogSnapshotButtons(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Snapshot Button Settings"));
    auto* layout = new QGridLayout(this);
    const auto& table = SnapshotButtonTable();
    for (int i = 0; i < kSnapshotButtonCount; ++i) {
        // The table holds pointers to members, so .* reaches the field of button i in the global
        // settings. ApplyButtonChoices writes back through the same pointers.
        m_buttons[size_t(i)] = g_SnapshotButtonSettings.*table[size_t(i)].setting;
        m_previews[size_t(i)] = new QLabel(this);
        m_buttonBoxes[size_t(i)] = new QCheckBox(QString::fromLatin1(kButtonLabels[i]), this);
        layout->addWidget(m_previews[size_t(i)], i, 0);
        layout->addWidget(m_buttonBoxes[size_t(i)], i, 1, 1, 3);
        connect(m_buttonBoxes[size_t(i)], &QCheckBox::toggled, this, &XDialogSnapshotButtons::ApplyButtonChoices);
    }
    int row = kSnapshotButtonCount;
    layout->addWidget(new QLabel(QStringLiteral("Button Size"), this), row, 0, 1, 2);
    m_size = new QComboBox(this);
    layout->addWidget(m_size, row, 2);
    m_color = new platform::ColorButton(this);
    layout->addWidget(m_color, row++, 3);
    m_hide = new QCheckBox(QStringLiteral("&Hide in Capture"), this);
    layout->addWidget(m_hide, row++, 0, 1, 4);
    m_nonStandard = new QCheckBox(QStringLiteral("Show on &non-standard captions"), this);
    layout->addWidget(m_nonStandard, row++, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Margin on right:"), this), row, 0, 1, 2);
    m_margin = new XEdit(this);
    layout->addWidget(m_margin, row, 2);
    m_spin = new QSpinBox(this);
    m_spin->setRange(0, kMaxMargin);
    m_spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    layout->addWidget(m_spin, row++, 3);
    auto* marginNote = new QLabel(
        QStringLiteral(
            "(number of padding pixels from the Minimize button or the window frame if no button is found.)"),
        this);
    marginNote->setWordWrap(true);
    layout->addWidget(marginNote, row++, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("To toggle the snapshot buttons on/off: Ctrl+Shift+Alt+O"), this),
                      row++, 0, 1, 4);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_reset = buttons->addButton(QStringLiteral("Reset"), QDialogButtonBox::ResetRole);
    layout->addWidget(buttons, row, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_reset, &QPushButton::clicked, this, &XDialogSnapshotButtons::OnReset);
    connect(m_margin, &QLineEdit::textChanged, this, &XDialogSnapshotButtons::OnMarginChanged);
    // The arrows act through the edit: its textChanged signal runs OnMarginChanged, which applies
    // the margin and sets the spin box in turn. The comparison ends that round trip, since with
    // "12" already in the edit the text is not set again.
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_margin->text() != QString::number(value))
            m_margin->setText(QString::number(value));
    });
    connect(m_color, &platform::ColorButton::colorChosen, this, &XDialogSnapshotButtons::OnColorChanged);
    connect(m_size, &QComboBox::currentIndexChanged, this, &XDialogSnapshotButtons::OnSizeChanged);

    BuildGlyphPreviews();
    m_bHideSnapshotButtons = g_SnapshotButtonSettings.hideSnapshotButtons;
    m_bShowNonStandard = g_SnapshotButtonSettings.showNonStandard;
    m_nButtonSize = g_SnapshotButtonSettings.buttonSize;
    m_crButtonColor = g_SnapshotButtonSettings.buttonColor;
    for (int i = 0; i < kSnapshotButtonCount; ++i)
        m_buttonBoxes[size_t(i)]->setChecked(m_buttons[size_t(i)] != 0);
    m_hide->setChecked(m_bHideSnapshotButtons != 0);
    m_nonStandard->setChecked(m_bShowNonStandard != 0);
    FillSizeCombo();
    m_margin->setText(QString::number(g_SnapshotButtonSettings.buttonMargin));
    m_spin->setValue(g_SnapshotButtonSettings.buttonMargin);
    m_color->enableAutomaticButton(platform::LoadString(IDS_AUTOMATIC_COLOR), platform::RGB(0, 0, 0));
    m_color->enableOtherButton(platform::LoadString(IDS_MORE_COLORS));
    m_color->setColor(m_crButtonColor);
    // Colour 0 stands for the automatic colour, both here and in OnColorChanged.
    m_color->setAutomatic(m_crButtonColor == 0);
    // From here on a change in a control counts as the user's and is applied at once.
    m_bInitializing = false;
}

void XDialogSnapshotButtons::BuildGlyphPreviews()
{
    // The previews are drawn once, from the constructor, and later changes of size or colour do
    // not redraw them. Fixing each label to the size of its image keeps the layout from stretching
    // it.
    const SnapshotImageStyle style{IsCompositionEnabled(), g_DisplayMetrics.captionButtonWidth,
                                   g_szModuleFolder + QStringLiteral("/controlsbmp")};
    for (int i = 0; i < kSnapshotButtonCount; ++i) {
        m_previewImages[size_t(i)] = DrawSnapshotButtonSkin(SnapshotGlyph(i), -1, kStateNormal, style);
        m_previews[size_t(i)]->setPixmap(QPixmap::fromImage(m_previewImages[size_t(i)]));
        m_previews[size_t(i)]->setFixedSize(m_previewImages[size_t(i)].size());
    }
}

void XDialogSnapshotButtons::FillSizeCombo()
{
    for (int i = 1; i <= 5; ++i)
        m_size->addItem(QString::number(i));
    m_size->setCurrentIndex(m_nButtonSize >= 0 && m_nButtonSize <= 4 ? m_nButtonSize : 0);
}

// Reads the check boxes only. Size and colour reach their members through their own handlers, and
// the margin goes straight into the global settings.
void XDialogSnapshotButtons::ReadControls()
{
    for (int i = 0; i < kSnapshotButtonCount; ++i)
        m_buttons[size_t(i)] = m_buttonBoxes[size_t(i)]->isChecked() ? 1 : 0;
    m_bHideSnapshotButtons = m_hide->isChecked() ? 1 : 0;
    m_bShowNonStandard = m_nonStandard->isChecked() ? 1 : 0;
}

void XDialogSnapshotButtons::accept()
{
    // The Hide and non-standard boxes have no handler of their own, so a tick made there last
    // would be missed without this read. EditSnapshotButtons relies on the members being current.
    ReadControls();
    QDialog::accept();
}

void XDialogSnapshotButtons::ApplyButtonChoices()
{
    // The check has to come before ReadControls. When the constructor ticks the first box, the
    // others are still empty, and reading them now would overwrite the loaded choices in m_buttons
    // before the loop gets to them.
    if (m_bInitializing)
        return;
    ReadControls();
    const auto& table = SnapshotButtonTable();
    for (int i = 0; i < kSnapshotButtonCount; ++i)
        g_SnapshotButtonSettings.*table[size_t(i)].setting = m_buttons[size_t(i)];
    g_SnapshotButtonSettings.hideSnapshotButtons = m_bHideSnapshotButtons;
    g_SnapshotButtonSettings.showNonStandard = m_bShowNonStandard;
    g_SnapshotButtonSettings.buttonSize = m_nButtonSize;
    g_SnapshotButtonSettings.buttonColor = m_crButtonColor;
    // Comes last, so that the strip is rebuilt with all the new values in place.
    g_SnapshotButtons().Rebuild();
}

void XDialogSnapshotButtons::OnMarginChanged()
{
    if (m_bInitializing)
        return;
    // Runs for each change of the text, so partial input counts. Typing 350 applies 3, then 35,
    // and then shows the message for 350, leaving 35 in force. Empty or non-numeric text fails
    // toInt and also leaves the last accepted margin.
    bool ok = false;
    const int value = m_margin->text().toInt(&ok);
    if (!ok || value < 0)
        return;
    if (value > kMaxMargin) {
        platform::messageBox(IDS_MARGIN_OVER_LIMIT, platform::MB_OK | platform::MB_ICONWARNING, this);
        return;
    }
    // Written here because ApplyButtonChoices does not carry the margin.
    g_SnapshotButtonSettings.buttonMargin = value;
    m_spin->setValue(value);
    ApplyButtonChoices();
}

void XDialogSnapshotButtons::OnColorChanged()
{
    const uint32_t color = m_color->isAutomatic() ? 0 : m_color->color();
    // Picking the current colour again costs no rebuild.
    if (color == m_crButtonColor)
        return;
    m_crButtonColor = color;
    ApplyButtonChoices();
}

void XDialogSnapshotButtons::OnSizeChanged()
{
    // The index counts from 0 while the list shows 1 to 5, so the entry "3" is stored as size 2.
    const int32_t size = m_size->currentIndex();
    if (size == m_nButtonSize)
        return;
    m_nButtonSize = size;
    ApplyButtonChoices();
}

void XDialogSnapshotButtons::OnReset()
{
    // With the flag set, the calls below do not each rebuild the strip; the single
    // ApplyButtonChoices at the end does it once. The earlier value is put back instead of a plain
    // false, so the flag leaves as it came.
    const bool wasInitializing = m_bInitializing;
    m_bInitializing = true;
    const bool on[] = {true, true, true, true, false, true, false};
    for (int i = 0; i < kSnapshotButtonCount; ++i)
        m_buttonBoxes[size_t(i)]->setChecked(on[i]);
    m_hide->setChecked(true);
    m_nonStandard->setChecked(false);
    // OnMarginChanged returns early while the flag is set, so the setting is written directly.
    g_SnapshotButtonSettings.buttonMargin = 2;
    m_margin->setText(QStringLiteral("2"));
    m_spin->setValue(2);
    // A title-bar button 37 pixels wide gives index 1, shown as "2"; 36 pixels give index 0, shown
    // as "1". The member is set before the list so that OnSizeChanged finds no difference.
    m_nButtonSize = g_DisplayMetrics.captionButtonWidth >= kWideCaptionButton ? 1 : 0;
    m_size->setCurrentIndex(m_nButtonSize);
    m_crButtonColor = 0;
    m_color->setColor(0);
    m_color->setAutomatic(true);
    m_bInitializing = wasInitializing;
    ApplyButtonChoices();
}

void EditSnapshotButtons(QWidget* parent)
{
    XDialogSnapshotButtons dialog(parent);
    if (dialog.exec() == QDialog::Accepted) {
        // The button choices and the margin are not copied, because their handlers have already
        // put them into the global settings.
        g_SnapshotButtonSettings.hideSnapshotButtons = dialog.m_bHideSnapshotButtons;
        g_SnapshotButtonSettings.showNonStandard = dialog.m_bShowNonStandard;
        g_SnapshotButtonSettings.buttonSize = dialog.m_nButtonSize;
        g_SnapshotButtonSettings.buttonColor = dialog.m_crButtonColor;
        SaveSnapshotButtonSettings(platform::userSettings());
        return;
    }
    // Escape and the window's close button end here as well as Cancel. Reloading replaces the
    // values changed live, and applying them brings the strip back in line.
    ReloadSnapshotButtonSettings();
    ApplySnapshotButtonSettings();
}
