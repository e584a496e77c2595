/*
 * Shows one snapshot button's picture and hotkey with a push button to change the hotkey. The
 * panel holds only the slot number; the hotkey itself stays in the global settings and is read
 * again each time the text is drawn up, first at construction and then after every click on the
 * change button.
 */
#include "capture/options/SnapshotHotkeyPanel.h"

#include "capture/CompositionQueries.h"
#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonTable.h"
#include "capture/options/CaptureSheetRunners.h"
#include "platform/core/StringTable.h"
#include "settings/ApplicationGlobals.h"
#include "settings/DisplayMetrics.h"
#include "settings/HotkeySettings.h"
#include "settings/KeyCellTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr uint32_t IDS_HOTKEY_PREFIX = 7146;

}  // namespace

QString HotkeyText(const HotkeySlot& slot)
{
    // Modifiers come in a fixed order, and only a flag of exactly 1 counts. With ctrl and shift
    // set and a key cell labelled A, the prefix is followed by "Ctrl + Shift + A".
    QString text = platform::LoadString(IDS_HOTKEY_PREFIX);
    if (slot.esc == 1)
        text += QStringLiteral("Esc + ");
    if (slot.ctrl == 1)
        text += QStringLiteral("Ctrl + ");
    if (slot.shift == 1)
        text += QStringLiteral("Shift + ");
    if (slot.alt == 1)
        text += QStringLiteral("Alt + ");
    // A key without a cell adds nothing, so the text ends after the modifiers.
    if (const KeyCell* cell = FindKeyCell(slot.keyCell))
        text += QString::fromLatin1(cell->label);
    return text;
}

QImage SnapshotButtonPreview(int button)
{
    const SnapshotImageStyle style{IsCompositionEnabled(), g_DisplayMetrics.captionButtonWidth,
                                   g_szModuleFolder + QStringLiteral("/controlsbmp")};
    return DrawSnapshotButtonSkin(SnapshotGlyph(button), -1, kStateNormal, style);
}

SnapshotHotkeyPanel::SnapshotHotkeyPanel(int slot, int button, const QString& changeText,
                                         const CaptureSheetRunners& runners, QWidget* parent)
    : QWidget(parent),
      m_runners(runners),
      m_slot(slot),
      m_hotkey(new QLabel(this)),
      m_change(new QPushButton(changeText, this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative number means that no button is defined; the text then takes both columns and
    // m_preview is not filled.
    if (button >= 0) {
        m_preview = SnapshotButtonPreview(button);
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap::fromImage(m_preview));
        picture->setFixedSize(m_preview.size());
        layout->addWidget(new QLabel(QStringLiteral("Snapshot Button:"), this), 0, 0);
        layout->addWidget(picture, 0, 1, Qt::AlignLeft);
    } else {
        layout->addWidget(new QLabel(QStringLiteral("Snapshot Button: Not Defined"), this), 0, 0, 1, 2);
    }
    layout->addWidget(m_hotkey, 1, 0, 1, 2);
    layout->addWidget(m_change, 1, 2);
    // The middle column takes the spare width, which keeps the change button at the right edge.
    layout->setColumnStretch(1, 1);
    connect(m_change, &QPushButton::clicked, this, &SnapshotHotkeyPanel::OnChangeHotkey);
    ShowHotkeyText();
}

void SnapshotHotkeyPanel::ShowHotkeyText()
{
    // The slot is not checked here, so the creator must pass a valid index into the hotkeys.
    m_hotkey->setText(HotkeyText(g_HotkeySettings.hotkeys[size_t(m_slot)]));
}

void SnapshotHotkeyPanel::OnChangeHotkey()
{
    // The runner may be empty, and a click then only refreshes the text. The top-level window is
    // the parent, so a dialog belongs to the whole sheet.
    if (m_runners.editHotkeys)
        m_runners.editHotkeys(window(), m_slot);
    // The runner returns no result, so the text is read again whether or not the hotkey changed.
    ShowHotkeyText();
}
