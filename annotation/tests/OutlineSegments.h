#pragma once

#include "annotation/Outline.h"

#include <vector>

// The outline's segments in order.
std::vector<CSegment> Segments(const COutline& outline);
