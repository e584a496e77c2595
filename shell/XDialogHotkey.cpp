/*
 * Edits a copy of the hotkey settings through a drawn keyboard. OnCellClicked changes the slot
 * that captureType selects and asks for repaints, and cellState answers how a cell looks from that
 * same slot. Cell numbers index the key table, the drawn places and m_cells alike, so the three
 * must keep one order. OK passes through ValidateHotkeys; after it EditCaptureHotkeys copies the
 * result to the global settings and saves them.
 */
#include "shell/XDialogHotkey.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/settings/SettingsStore.h"
#include "settings/KeyCellTable.h"
#include "shell/KeyCellWidget.h"
#include "shell/SettingsDialogRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// A key's place on the keyboard in dialog units.
struct CellPlace {
    int x, y, width, height;
};

constexpr int kKeyHeight = 16;
constexpr int kKeyWidth = 17;

// The keyboard in dialog units, row by row in cell order.
std::vector<CellPlace> CellPlaces()
{
    // The order of the calls fixes the cell numbers, and BuildKeyboard indexes the result without
    // a check. The rows hold 16, 21, 21, 16, 17 and 10 keys: 101, as many as m_cells.
    std::vector<CellPlace> places;
    const auto key = [&places](int x, int y, int width = kKeyWidth, int height = kKeyHeight) {
        places.push_back({x, y, width, height});
    };
    const auto run = [&key](int x, int y, int count) {
        for (int i = 0; i < count; ++i)
            key(x + i * kKeyWidth, y);
    };
    key(8, 10);  // Esc
    run(42, 10, 4);
    run(119, 10, 4);
    run(196, 10, 4);
    run(273, 10, 3);

    run(8, 34, 13);  // ` 1-0 - =
    key(230, 34, 34);
    run(273, 34, 3);
    run(333, 34, 4);

    key(8, 50, 24);  // Tab
    run(32, 50, 12);
    key(236, 50, 28);
    run(273, 50, 3);
    run(333, 50, 3);
    // Twice the key height, so it also covers the row below, which lists just three keypad keys.
    key(384, 50, kKeyWidth, 2 * kKeyHeight);  // keypad +

    key(8, 66, 31);  // Capslock
    run(39, 66, 11);
    key(226, 66, 38);
    run(333, 66, 3);

    key(8, 82, 42);  // Shift
    run(50, 82, 10);
    key(220, 82, 44);
    key(290, 82);
    run(333, 82, 3);
    key(384, 82, kKeyWidth, 2 * kKeyHeight);  // keypad Ent

    key(8, 98, 24);  // Ctrl
    key(55, 98, 22);
    key(77, 98, 115);
    key(192, 98, 22);
    key(240, 98, 24);
    run(273, 98, 3);
    key(333, 98, 34);
    key(367, 98);
    return places;
}

// The last key's far edge plus 8 units: 384 + 17 + 8 = 409 across, 98 + 16 + 8 = 122 down.
constexpr int kKeyboardWidth = 409;
constexpr int kKeyboardHeight = 122;

constexpr int kF1Cell = 1;
constexpr int kEscCell = 0;

// Which modifier flag a modifier cell stands for.
enum Modifier { kEsc, kShift, kCtrl, kAlt };
// Shift has cells 74 and 85, Ctrl 91 and 95, Alt 92 and 94. A modifier cell left out here would
// keep its old look after a toggle.
constexpr int kModifierCells[] = {0, 74, 85, 91, 92, 94, 95};

// Meant for modifier cells: whatever is not Esc, Shift or Ctrl comes out as Alt, so cellState and
// OnCellClicked test the table's modifier mark first.
Modifier ModifierOfCell(int cell)
{
    switch (cell) {
    case kEscCell:
        return kEsc;
    case 74:
    case 85:
        return kShift;
    case 91:
    case 95:
        return kCtrl;
    default:
        return kAlt;
    }
}

// The six slots whose keys the hooks tell apart by key alone.
constexpr int kCheckedSlots[] = {kHotkeyScreen, kHotkeyWindow,   kHotkeyRegion,
                                 kHotkeyMenu,   kHotkeyFreehand, kHotkeyPointer};

struct SlotButton {
    const char* text;
    int slot;
};
// The texts are only marked here and translated by tr in the constructor, so their context must
// stay the class name.
constexpr SlotButton kSlotButtons[] = {
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Screen"), kHotkeyScreen},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Window"), kHotkeyWindow},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Region"), kHotkeyRegion},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Title && Menu"), kHotkeyMenu},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Freehand"), kHotkeyFreehand},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Object"), kHotkeyObject},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Pointer"), kHotkeyPointer},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Document"), kHotkeyDocument},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "&Interactive"), kHotkeyInteractive},
    {QT_TRANSLATE_NOOP("XDialogHotkey", "Sessio&n"), kHotkeySession},
};
constexpr int kSlotsInFirstRow = 6;

constexpr uint32_t kConflictIntro = 3426;
constexpr uint32_t kFirstConflictPair = 3427;

void ShowHotkeyConflict(uint32_t first, uint32_t second)
{
    platform::messageBox(platform::LoadString(first) + platform::LoadString(second), platform::MB_OK);
}

}  // namespace

XDialogHotkey::XDialogHotkey(const HotkeySettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_cellFont(QStringLiteral("Arial"))
{
    setWindowTitle(tr("Hotkey Settings"));
    // currentSlot indexes with captureType and a radio button is looked up by it below, so an
    // out-of-range value must be replaced first.
    if (m_settings.captureType < 0 || m_settings.captureType >= kHotkeySlotCount)
        m_settings.captureType = kHotkeyScreen;
    m_cellFont.setPixelSize(9);

    auto* slotBox = new QGroupBox(tr("Capture Type"));
    auto* slotGrid = new QGridLayout(slotBox);
    m_slots = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kSlotButtons)); ++i) {
        auto* button = new QRadioButton(tr(kSlotButtons[i].text));
        m_slots->addButton(button, kSlotButtons[i].slot);
        // Rows of six: Pointer, with i = 6, lands in row 1, column 0.
        slotGrid->addWidget(button, i / kSlotsInFirstRow, i % kSlotsInFirstRow);
    }
    m_slots->button(m_settings.captureType)->setChecked(true);
    connect(m_slots, &QButtonGroup::idClicked, this, [this] { OnCaptureTypeChanged(); });

    m_sleep = new QCheckBox(tr("T&urn off all hotkeys (Sleep Mode)"));
    m_sleep->setChecked(m_settings.hotkeySleep != 0);
    connect(m_sleep, &QCheckBox::clicked, this, [this] { OnSleepMode(); });

    auto* buttons = new QDialogButtonBox(Qt::Vertical);
    buttons->addButton(QDialogButtonBox::Ok);
    m_reset = buttons->addButton(tr("Reset"), QDialogButtonBox::ResetRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // accept is virtual, so this reaches the override and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });

    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(slotBox);
    left->addWidget(m_sleep);
    lower->addLayout(left, 1);
    lower->addWidget(buttons, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildKeyboard(), 0, Qt::AlignHCenter);
    layout->addLayout(lower);
    // Must follow BuildKeyboard, which fills m_cells; until then the pointers are null.
    EnableKeyControls();
}

XDialogHotkey::~XDialogHotkey() = default;

QWidget* XDialogHotkey::BuildKeyboard()
{
    // Dialog units follow the dialog's font, as the key positions were drawn for it.
    const QFontMetrics metrics = fontMetrics();
    // The average letter width, rounded: 364 pixels for the 52 letters give 364 / 26 = 14, then
    // (14 + 1) / 2 = 7.
    const int baseX =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) /
        2;
    const int baseY = metrics.height();
    const auto px = [baseX](int units) { return units * baseX / 4; };
    const auto py = [baseY](int units) { return units * baseY / 8; };

    auto* keyboard = new QWidget;
    keyboard->setFixedSize(px(kKeyboardWidth), py(kKeyboardHeight));
    const std::vector<CellPlace> places = CellPlaces();
    for (int i = 0; i < kKeyCellCount; ++i) {
        const CellPlace& place = places[size_t(i)];
        auto* cell = new KeyCellWidget(*this, i, keyboard);
        // Both edges are scaled and then subtracted, so neighbours share an edge. With baseX 7 the
        // cell at 42 runs from 73 to 103 and the next starts at 103; scaling the width 17 alone
        // gives 29 and leaves a gap.
        cell->setGeometry(px(place.x), py(place.y), px(place.x + place.width) - px(place.x),
                          py(place.y + place.height) - py(place.y));
        m_cells[size_t(i)] = cell;
    }
    return keyboard;
}

QAbstractButton* XDialogHotkey::slotButton(int slot) const
{
    return m_slots->button(slot);
}

// Returns a reference into the given slot, so ToggleModifier can write through it. The left and
// right cells of a modifier reach the same flag.
int& XDialogHotkey::modifierFlag(HotkeySlot& slot, int cell) const
{
    switch (ModifierOfCell(cell)) {
    case kEsc:
        return slot.esc;
    case kShift:
        return slot.shift;
    case kCtrl:
        return slot.ctrl;
    case kAlt:
        break;
    }
    return slot.alt;
}

int XDialogHotkey::modifierFlag(int cell) const
{
    // The copy lets this const method use the overload that wants a mutable slot.
    HotkeySlot slot = currentSlot();
    return modifierFlag(slot, cell);
}

XDialogHotkey::CellState XDialogHotkey::cellState(int cell) const
{
    if (KeyCellTable()[size_t(cell)].modifier)
        return modifierFlag(cell) != 0 ? CellState::ModifierHeld : CellState::ModifierFree;
    return currentSlot().keyCell == cell ? CellState::Chosen : CellState::Plain;
}

void XDialogHotkey::EnableKeyControls()
{
    // The sleep box and Reset stay enabled, as they lead back out of sleep mode.
    const bool awake = m_settings.hotkeySleep == 0;
    for (KeyCellWidget* cell : m_cells)
        cell->setEnabled(awake);
    for (QAbstractButton* button : m_slots->buttons())
        button->setEnabled(awake);
}

void XDialogHotkey::RepaintModifierCells()
{
    for (int cell : kModifierCells)
        m_cells[size_t(cell)]->update();
}

void XDialogHotkey::OnCellClicked(int cell)
{
    if (cell == kF1Cell)
        platform::messageBox(3423, platform::MB_OK, this);
    else if (KeyCellTable()[size_t(cell)].modifier)
        ToggleModifier(cell);
    else
        AssignKeyCell(cell);
}

void XDialogHotkey::ToggleModifier(int cell)
{
    int& flag = modifierFlag(currentSlot(), cell);
    // Any nonzero value counts as held, so after a click the flag is exactly 0 or 1.
    flag = flag != 0 ? 0 : 1;
    RepaintModifierCells();
}

void XDialogHotkey::AssignKeyCell(int cell)
{
    // Looked up before the slot changes, so the old cell is repainted too. The distance from the
    // table's start is the cell number; null means there is no old cell to repaint.
    const KeyCell* previous = FindKeyCell(currentSlot().keyCell);
    currentSlot().keyCell = cell;
    if (previous)
        m_cells[size_t(previous - KeyCellTable().data())]->update();
    m_cells[size_t(cell)]->update();
}

void XDialogHotkey::OnCaptureTypeChanged()
{
    // The old slot's key must be found before captureType moves. update() just queues a paint, so
    // both cells are drawn from the new slot.
    if (const KeyCell* previous = FindKeyCell(currentSlot().keyCell))
        m_cells[size_t(previous - KeyCellTable().data())]->update();
    m_settings.captureType = m_slots->checkedId();
    if (const KeyCell* chosen = FindKeyCell(currentSlot().keyCell))
        m_cells[size_t(chosen - KeyCellTable().data())]->update();
    RepaintModifierCells();
}

void XDialogHotkey::OnSleepMode()
{
    m_settings.hotkeySleep = m_sleep->isChecked() ? 1 : 0;
    EnableKeyControls();
}

void XDialogHotkey::OnReset()
{
    m_sleep->setChecked(false);
    // Set directly, because setChecked does not emit the clicked signal that leads to OnSleepMode.
    // captureType is left alone, so the same slot stays selected.
    m_settings.hotkeySleep = 0;
    const HotkeySettings defaults;
    for (int i = 0; i < kHotkeySlotCount; ++i)
        m_settings.hotkeys[size_t(i)] = defaults.hotkeys[size_t(i)];
    EnableKeyControls();
    for (KeyCellWidget* cell : m_cells)
        cell->update();
}

bool XDialogHotkey::ValidateHotkeys()
{
    const auto& keys = m_settings.hotkeys;
    bool anyShift = false;
    // Shift in any slot counts, even outside the six checked ones, and then bars keypad keys from
    // those six.
    for (const HotkeySlot& slot : keys)
        anyShift = anyShift || slot.shift != 0;
    if (anyShift) {
        for (int slot : kCheckedSlots) {
            if (IsKeypadCell(keys[size_t(slot)].keyCell)) {
                platform::messageBox(3424, platform::MB_OK, this);
                return false;
            }
        }
    }
    // The menu slot may ask for Shift or Ctrl, but not for Esc or Alt.
    const HotkeySlot& menu = keys[kHotkeyMenu];
    if (menu.esc != 0 || menu.alt != 0) {
        platform::messageBox(3425, platform::MB_OK, this);
        return false;
    }
    // The pairs' texts run in pair order, one id left free after each first slot.
    uint32_t pair = kFirstConflictPair;
    // Modifiers do not count here: one key with Shift in one slot and Ctrl in another still
    // conflicts. Screen with Window takes text 3427, Screen with Pointer 3431; 3432 is passed over
    // and Window with Region takes 3433.
    for (size_t a = 0; a < std::size(kCheckedSlots); ++a) {
        for (size_t b = a + 1; b < std::size(kCheckedSlots); ++b, ++pair) {
            if (keys[size_t(kCheckedSlots[a])].keyCell == keys[size_t(kCheckedSlots[b])].keyCell) {
                ShowHotkeyConflict(kConflictIntro, pair);
                return false;
            }
        }
        ++pair;
    }
    return true;
}

void XDialogHotkey::accept()
{
    if (ValidateHotkeys())
        QDialog::accept();
}

void EditCaptureHotkeys(QWidget* parent, int slot)
{
    // Setting the slot on a copy keeps the global captureType unchanged on Cancel.
    HotkeySettings start = g_HotkeySettings;
    start.captureType = slot;
    XDialogHotkey dialog(start, parent);
    if (RunSettingsDialog(dialog) != QDialog::Accepted)
        return;
    g_HotkeySettings = dialog.values();
    SaveHotkeySettings(platform::userSettings());
}
