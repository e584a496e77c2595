#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Blocks of bytes handed from one owner to another (clipboard data, packed
// images, attachments). nullopt when the memory cannot be had, so a huge
// stored length ends in "Insufficient memory!" rather than a crash.

// A new block of count bytes starting with the first count bytes of the
// source; bytes the source does not have are zero.
std::optional<QByteArray> CopyGlobalMemory(const QByteArray& block, qsizetype count);

// A new block holding a copy of the bytes.
std::optional<QByteArray> CopyToGlobalMemory(QByteArrayView bytes);
