/*
 * Copies byte blocks, turning a negative count or a failed allocation into nullopt.
 */
#include "shell/common/GlobalMemory.h"

#include <algorithm>
#include <new>

std::optional<QByteArray> CopyGlobalMemory(const QByteArray& block, qsizetype count)
{
    if (count < 0)
        return std::nullopt;
    try {
        QByteArray copy(count, '\0');
        // Bounded by the source as well: 2 bytes asked for as 4 leave the last two zero.
        std::copy_n(block.constData(), std::min(count, block.size()), copy.data());
        return copy;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> CopyToGlobalMemory(QByteArrayView bytes)
{
    try {
        return QByteArray(bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
