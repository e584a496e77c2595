#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace platform {

// The text of a string id from the program's string table; empty when the
// table has no such id.
QString LoadString(uint32_t id);

// Whether the table holds the id.
bool HasString(uint32_t id);

// The ids in table order, so tests can check the table stays sorted.
QList<uint32_t> stringTableIds();

}  // namespace platform
