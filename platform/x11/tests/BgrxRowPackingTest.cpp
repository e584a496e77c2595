#include "platform/x11/BgrxRowPacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr uint8_t kGuard = 0xA5;

// The meaning of packing, one byte at a time.
std::vector<uint8_t> packedByDefinition(const uint8_t* src, int width)
{
    std::vector<uint8_t> packed;
    for (int x = 0; x < width; ++x)
        packed.insert(packed.end(), src + 4 * x, src + 4 * x + 3);
    return packed;
}

}  // namespace

// Each packer this processor runs, against the definition: widths on both
// sides of every packer's step (odd ones included), and destinations at
// every offset within a 32-byte line, since the fast packers pack pixels one
// by one until they reach an aligned address. Guard bytes around the row
// catch a store past either end.
TEST(BgrxRowPacking, EveryPackerGivesTheBytesOfTheDefinition)
{
    std::mt19937 random(11);
    for (int width : {0, 1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 97, 129, 1919, 1921}) {
        std::vector<uint8_t> src(size_t(width) * 4 + 4);
        for (auto& byte : src)
            byte = uint8_t(random());
        for (int offset = 0; offset < 32; ++offset) {
            // Sources of a grab are word-aligned; shift them too.
            const uint8_t* row = src.data() + 4 * (offset % 2);
            const std::vector<uint8_t> expected = packedByDefinition(row, width);
            std::vector<uint8_t> buffer(size_t(width) * 3 + 128, kGuard);
            const auto misalignment = reinterpret_cast<uintptr_t>(buffer.data()) % 32;
            const size_t start = (32 - misalignment) % 32 + size_t(offset) + 32;
            for (const platform::BgrxRowPacking& packer : platform::AvailableBgrxRowPackers()) {
                SCOPED_TRACE(testing::Message() << packer.name << ", width " << width << ", offset " << offset);
                std::fill(buffer.begin(), buffer.end(), kGuard);
                packer.pack(row, buffer.data() + start, width);
                const auto first = buffer.begin() + std::ptrdiff_t(start);
                ASSERT_EQ(std::vector<uint8_t>(first, first + 3 * width), expected);
                const auto last = first + 3 * width;
                ASSERT_EQ(std::count(buffer.begin(), first, kGuard), first - buffer.begin())
                    << "written before the row";
                ASSERT_EQ(std::count(last, buffer.end(), kGuard), buffer.end() - last) << "written past the row";
            }
        }
    }
}
