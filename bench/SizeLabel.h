#pragma once

#include <string>

// A benchmark's label for the size of a screen or picture: WIDTHxHEIGHT.
inline std::string SizeLabel(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}
