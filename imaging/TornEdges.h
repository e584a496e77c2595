#pragma once

#include <cstdint>
#include <functional>

// Source of the tear's randomness: integers from 0 to at least 32767.
// Tests inject a fixed sequence; the program uses the C library generator,
// seeded once at start-up.
using TearRandom = std::function<int()>;
int SystemTearRandom();

// Fills count values wandering between trunc(extent x min) and
// trunc(extent x max) in steps of 1: a regular zigzag of teeth size values
// long when uniform, otherwise reversing with probability 1 / size.
// Returns the largest value (at least 0).
int TearProfile(int* values, int count, int extent, float max, float min, float slope, int size, bool uniform,
                const TearRandom& random = SystemTearRandom);

// Side bits of ApplyTornEdges.
enum TearSide : int {
    TearBottom = 1,
    TearTop = 2,
    TearRight = 4,
    TearLeft = 8,
};

// Clears the alpha of every pixel beyond a tear line on each side in sides
// (TearSide bits), in the order bottom, top, right, left; red, green and
// blue stay.
void ApplyTornEdges(uint32_t* pixels, int width, int height, float max, float min, float slope, int size, bool uniform,
                    int sides, const TearRandom& random = SystemTearRandom);
