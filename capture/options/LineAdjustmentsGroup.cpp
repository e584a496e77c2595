/*
 * Shows the four edge adjustments of a scrolling capture as number edits and reads them back on
 * request. The constructor only copies the given values into the edits; nothing typed reaches the
 * settings until Read succeeds.
 */
#include "capture/options/LineAdjustmentsGroup.h"

#include "capture/options/PageControls.h"
#include "capture/options/PageNumbers.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

QLineEdit* numberEdit(QWidget* parent, int32_t value)
{
    auto* edit = new QLineEdit(parent);
    SetEditNumber(*edit, value);
    edit->setMaximumWidth(64);
    return edit;
}

}  // namespace

// The edits are created as children of the group, which deletes them with itself; the layouts only
// arrange them.
LineAdjustmentsGroup::LineAdjustmentsGroup(const ScrollPageSettings& values, QWidget* parent)
    : QGroupBox(QStringLiteral("Line Adjustments"), parent),
      m_left(numberEdit(this, values.leftAdjust)),
      m_right(numberEdit(this, values.rightAdjust)),
      m_top(numberEdit(this, values.topAdjust)),
      m_bottom(numberEdit(this, values.bottomAdjust))
{
    auto* leftColumn = new QFormLayout;
    leftColumn->addRow(QStringLiteral("&Left:"), m_left);
    leftColumn->addRow(QStringLiteral("&Right:"), m_right);
    auto* rightColumn = new QFormLayout;
    rightColumn->addRow(QStringLiteral("&Top:"), m_top);
    rightColumn->addRow(QStringLiteral("&Bottom:"), m_bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(leftColumn);
    layout->addLayout(rightColumn);
    layout->addStretch(1);
}

bool LineAdjustmentsGroup::Read(ScrollPageSettings& values) const
{
    const platform::Rect& screen = g_DisplayMetrics.virtualScreen;
    // Works on a copy, so a refusal at the third edit does not leave the first two changed, and
    // the fields this group does not show keep their values.
    ScrollPageSettings read = values;
    // The chain stops at the first refusal, so the user gets one message at a time. On a screen
    // 1920 wide, left and right each take 0 to 1920.
    if (!ReadPageInteger(*m_left, 0, screen.width(), read.leftAdjust) ||
        !ReadPageInteger(*m_right, 0, screen.width(), read.rightAdjust) ||
        !ReadPageInteger(*m_top, 0, screen.height(), read.topAdjust) ||
        !ReadPageInteger(*m_bottom, 0, screen.height(), read.bottomAdjust))
        return false;
    values = read;
    return true;
}
