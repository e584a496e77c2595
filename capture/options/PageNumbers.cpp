/*
 * Reads typed numbers from page edits. Both readers parse the trimmed text, then share one range
 * check; each failure goes through one refusal step that shows the message and returns false, so a
 * caller can simply stop.
 */
#include "capture/options/PageNumbers.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

#include <QLineEdit>

namespace {

constexpr uint32_t kEnterInteger = 61712;
constexpr uint32_t kEnterIntegerInRange = 61714;
constexpr uint32_t kEnterPositiveInteger = 61719;

bool refuse(QLineEdit& edit, uint32_t id, const QString& text)
{
    platform::currentMessageService().show(
        {.id = id, .text = text, .type = platform::MB_OK | platform::MB_ICONEXCLAMATION, .owner = &edit});
    edit.setFocus();
    // The rejected text is selected, so typing replaces it.
    edit.selectAll();
    return false;
}

bool takeInRange(QLineEdit& edit, qint64 number, int32_t low, int32_t high, int32_t& value)
{
    if (number < low || number > high)
        return refuse(edit, kEnterIntegerInRange, platform::LoadString(kEnterIntegerInRange).arg(low).arg(high));
    // The narrowing loses nothing, since the number lies between two int32_t bounds.
    value = int32_t(number);
    return true;
}

}  // namespace

bool ReadPageInteger(QLineEdit& edit, int32_t low, int32_t high, int32_t& value)
{
    bool parsed = false;
    // Parsed as 64 bits, so 3000000000 is refused as out of range, not as no integer.
    const qint64 number = edit.text().trimmed().toLongLong(&parsed);
    if (!parsed)
        return refuse(edit, kEnterInteger, platform::LoadString(kEnterInteger));
    return takeInRange(edit, number, low, high, value);
}

bool ReadPageUnsigned(QLineEdit& edit, int32_t& value, int32_t low, int32_t high)
{
    bool parsed = false;
    const QString text = edit.text().trimmed();
    // A leading minus skips the parsing and leaves parsed false, so even "-0" is refused as not
    // positive.
    const qint64 number = text.startsWith(u'-') ? 0 : text.toLongLong(&parsed);
    if (!parsed)
        return refuse(edit, kEnterPositiveInteger, platform::LoadString(kEnterPositiveInteger));
    return takeInRange(edit, number, low, high, value);
}
