/*
 * Keeps two number edits and a pixel size in step while the user types a new image size. Until OK,
 * m_nNewWidth and m_nNewHeight hold pixels in both units, and m_nUnit (1 for percent, 0 for
 * pixels) decides how the edits are read and filled. A change in one edit updates its own size
 * and, when proportions are kept, writes the other edit and reads it back. m_bUpdating stops that
 * write from setting off the other edit's handler. On OK the two sizes are replaced by the numbers
 * in the edits.
 */
#include "imaging/XDialogScale.h"

#include "imaging/SpinEdit.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr int kSpinLower = 1;
constexpr int kSpinUpper = 9999;
constexpr int32_t kSizeLower = 1;
constexpr int32_t kSizeUpper = 65535;
constexpr uint32_t kEnterInteger = 61712;
constexpr uint32_t kEnterIntegerInRange = 61714;

// What the edit holds as an unsigned number; text that is not one counts as 0,
// so a half-typed value never stops the other edit from following.
uint64_t editValue(const QLineEdit* edit)
{
    bool ok = false;
    // Negative numbers and mixed text such as "12a" fail to parse and so become 0, which accept
    // later refuses as a size.
    const uint value = edit->text().trimmed().toUInt(&ok);
    return ok ? value : 0;
}

// Caps rather than wraps: 5000000000 becomes 2147483647, which is still above kSizeUpper and so is
// refused by sizeInRange.
int32_t toSize(uint64_t value)
{
    return int32_t(std::min<uint64_t>(value, uint64_t(std::numeric_limits<int32_t>::max())));
}

// Rounds down: 333 of 1000 gives 33. A negative size counts as 0, and whole must be at least 1,
// which the constructor ensures for both original sizes.
uint64_t percentOf(int32_t size, int32_t whole)
{
    return uint64_t(std::max(size, 0)) * 100 / uint64_t(whole);
}

void showMessage(uint32_t id, const QString& text, QObject* owner)
{
    platform::currentMessageService().show(
        {.id = id, .text = text, .type = platform::MB_OK | platform::MB_ICONEXCLAMATION, .owner = owner});
}

}  // namespace

// The originals are raised to at least 1 because they are divisors, here and in percentOf.
// m_dRatio is computed from them, so they must stay declared before it in the class.
XDialogScale::XDialogScale(QWidget* parent, int32_t unit, int32_t width, int32_t height)
    : QDialog(parent),
      m_nNewWidth(width),
      m_nOrigWidth(std::max(width, 1)),
      m_nNewHeight(height),
      m_nOrigHeight(std::max(height, 1)),
      m_dRatio(double(m_nOrigWidth) / m_nOrigHeight),
      m_nUnit(unit),
      m_pixels(new QRadioButton(tr("New size in &pixels"))),
      m_percentage(new QRadioButton(tr("New size in per&centage"))),
      m_horizontal(nullptr),
      m_vertical(nullptr),
      m_constrain(new QCheckBox(tr("Constrain Proportions")))
{
    setWindowTitle(tr("Scale"));
    auto* horizontalSpin = new SpinEdit(kSpinLower, kSpinUpper);
    auto* verticalSpin = new SpinEdit(kSpinLower, kSpinUpper);
    m_horizontal = horizontalSpin->edit();
    m_vertical = verticalSpin->edit();
    m_pixels->setObjectName(QStringLiteral("pixels"));
    m_percentage->setObjectName(QStringLiteral("percentage"));
    m_horizontal->setObjectName(QStringLiteral("horizontal"));
    m_vertical->setObjectName(QStringLiteral("vertical"));
    m_constrain->setObjectName(QStringLiteral("constrain"));

    auto* fields = new QFormLayout;
    fields->addRow(tr("&Horizontal:"), horizontalSpin);
    fields->addRow(tr("&Vertical:"), verticalSpin);
    auto* group = new QGroupBox(tr("New Dimensions"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pixels);
    groupLayout->addWidget(m_percentage);
    groupLayout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_constrain);
    layout->addWidget(buttons);

    m_bUpdating = true;
    (m_nUnit == 1 ? m_percentage : m_pixels)->setChecked(true);
    m_constrain->setChecked(m_bConstrain != 0);
    if (m_nUnit == 1) {
        showPercentages();
    } else {
        m_horizontal->setText(QString::number(m_nNewWidth));
        m_vertical->setText(QString::number(m_nNewHeight));
    }
    m_bUpdating = false;

    // The clicked signal comes from the user's clicks and not from setChecked, so setting the
    // buttons from code does not run these handlers.
    connect(m_pixels, &QRadioButton::clicked, this, [this] { onPixels(); });
    connect(m_percentage, &QRadioButton::clicked, this, [this] { onPercentage(); });
    connect(m_constrain, &QCheckBox::clicked, this, [this] { onConstrain(); });
    connect(m_horizontal, &QLineEdit::textChanged, this, [this] { onHorizontalChanged(); });
    connect(m_vertical, &QLineEdit::textChanged, this, [this] { onVerticalChanged(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void XDialogScale::setEditValue(QLineEdit* edit, uint64_t value)
{
    // The earlier state is restored instead of simply clearing the flag: the change handlers call
    // this with the flag already set and need it to stay set until they end.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    edit->setText(QString::number(value));
    m_bUpdating = updating;
}

void XDialogScale::showPercentages()
{
    setEditValue(m_horizontal, percentOf(m_nNewWidth, m_nOrigWidth));
    setEditValue(m_vertical, percentOf(m_nNewHeight, m_nOrigHeight));
}

// No conversion is needed, as the sizes were kept in pixels while percentages were shown.
void XDialogScale::onPixels()
{
    m_nUnit = 0;
    setEditValue(m_horizontal, uint64_t(std::max(m_nNewWidth, 0)));
    setEditValue(m_vertical, uint64_t(std::max(m_nNewHeight, 0)));
}

void XDialogScale::onPercentage()
{
    m_nUnit = 1;
    showPercentages();
    // Rounding can make the two percentages differ although the proportions are kept. For an image
    // of 1000 x 333 with the width set to 500, the height becomes 166, which shows as 49 beside
    // 50; the width's percentage is therefore written to both edits.
    if (m_bKeepProportions)
        setEditValue(m_vertical, percentOf(m_nNewWidth, m_nOrigWidth));
}

// The ratio is taken from the current sizes, not the original ones. With 400 x 100 entered freely,
// ticking the box fixes a ratio of 4, and a width of 800 then gives a height of 200.
void XDialogScale::onConstrain()
{
    // A size of 0 gives no proportion to keep: the last sound one stays.
    if (m_nNewWidth > 0 && m_nNewHeight > 0)
        m_dRatio = double(m_nNewWidth) / double(m_nNewHeight);
    m_bKeepProportions = m_constrain->isChecked() ? 1 : 0;
}

void XDialogScale::onHorizontalChanged()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    const uint64_t value = editValue(m_horizontal);
    if (m_nUnit == 1) {
        // Multiplying before dividing keeps the fraction until the end: 50 percent of 801 gives
        // 400. The product of a 32-bit entry and a 32-bit size fits in 64 bits.
        m_nNewWidth = toSize(value * uint64_t(m_nOrigWidth) / 100);
        if (m_bKeepProportions) {
            // In percent, equal numbers keep the original proportions, so m_dRatio plays no part
            // in this branch.
            setEditValue(m_vertical, value);
            m_nNewHeight = toSize(editValue(m_vertical) * uint64_t(m_nOrigHeight) / 100);
        }
    } else {
        m_nNewWidth = toSize(value);
        if (m_bKeepProportions) {
            // The result is cut to whole pixels: with a ratio of 2, a width of 301 gives a height
            // of 150. The size is then read back from the edit so that it agrees with the text
            // shown.
            setEditValue(m_vertical, uint64_t(double(value) / m_dRatio));
            m_nNewHeight = toSize(editValue(m_vertical));
        }
    }
    m_bUpdating = false;
}

void XDialogScale::onVerticalChanged()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    const uint64_t value = editValue(m_vertical);
    if (m_nUnit == 1) {
        m_nNewHeight = toSize(value * uint64_t(m_nOrigHeight) / 100);
        if (m_bKeepProportions) {
            setEditValue(m_horizontal, value);
            m_nNewWidth = toSize(editValue(m_horizontal) * uint64_t(m_nOrigWidth) / 100);
        }
    } else {
        m_nNewHeight = toSize(value);
        if (m_bKeepProportions) {
            // The ratio is width over height, so this direction multiplies: with a ratio of 2, a
            // height of 150 gives a width of 300.
            setEditValue(m_horizontal, uint64_t(m_dRatio * double(value)));
            m_nNewWidth = toSize(editValue(m_horizontal));
        }
    }
    m_bUpdating = false;
}

// Checks a size in pixels in either unit and shows the message itself on failure. One percent of a
// width of 50 is 0 pixels, so it is refused although the edit holds 1.
bool XDialogScale::sizeInRange(int32_t size)
{
    if (size >= kSizeLower && size <= kSizeUpper)
        return true;
    showMessage(kEnterIntegerInRange, platform::LoadString(kEnterIntegerInRange).arg(kSizeLower).arg(kSizeUpper), this);
    return false;
}

void XDialogScale::accept()
{
    // Both sizes count: a height of 0 would give an empty image as surely as
    // a width of 0.
    if (!sizeInRange(m_nNewWidth) || !sizeInRange(m_nNewHeight))
        return;
    bool widthOk = false;
    bool heightOk = false;
    const int width = m_horizontal->text().trimmed().toInt(&widthOk);
    const int height = m_vertical->text().trimmed().toInt(&heightOk);
    if (!widthOk || !heightOk) {
        showMessage(kEnterInteger, platform::LoadString(kEnterInteger), this);
        (widthOk ? m_vertical : m_horizontal)->setFocus();
        return;
    }
    // From here the sizes carry the edits' numbers instead of pixels. For an 800 pixel wide image
    // at 50 percent, m_nNewWidth goes from 400 to 50, so a caller has to look at m_nUnit before
    // using it.
    m_nNewWidth = width;
    m_nNewHeight = height;
    m_nUnit = m_percentage->isChecked() ? 1 : 0;
    m_bConstrain = m_constrain->isChecked() ? 1 : 0;
    QDialog::accept();
}
