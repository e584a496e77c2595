#include "platform/imaging/MemoryBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using platform::MemoryBlock;

TEST(MemoryBlock, AllocatesZeroFilledAndRefusesImpossibleSizes)
{
    const MemoryBlock block = MemoryBlock::allocate(4096);
    ASSERT_TRUE(block);
    EXPECT_EQ(block.size(), 4096u);
    EXPECT_TRUE(std::all_of(block.data(), block.data() + block.size(), [](uint8_t b) { return b == 0; }));

    EXPECT_TRUE(MemoryBlock::allocate(0).isNull());
    EXPECT_TRUE(MemoryBlock::allocate(MemoryBlock::kMaxSize + 1).isNull());
    EXPECT_TRUE(MemoryBlock::allocateForOverwrite(MemoryBlock::kMaxSize + 1).isNull());
    EXPECT_EQ(MemoryBlock().size(), 0u);
}

TEST(MemoryBlock, ClearedBlocksReadAsZeroAfterDirtyBlocksWereLetGo)
{
    // Small blocks come from the heap, large ones are mapped and kept for
    // reuse once let go; neither may hand old bytes to a cleared block.
    for (const size_t size : {size_t(4096), size_t(3) << 20, (size_t(8) << 20) + 5}) {
        SCOPED_TRACE(size);
        for (int round = 0; round < 2; ++round) {
            MemoryBlock dirty = MemoryBlock::allocateForOverwrite(size);
            ASSERT_TRUE(dirty);
            EXPECT_EQ(dirty.size(), size);
            std::fill_n(dirty.data(), size, uint8_t(0xA5));
            dirty.reset();
        }
        const MemoryBlock cleared = MemoryBlock::allocate(size);
        ASSERT_TRUE(cleared);
        EXPECT_EQ(cleared.size(), size);
        EXPECT_TRUE(std::all_of(cleared.data(), cleared.data() + size, [](uint8_t b) { return b == 0; }));
    }
}

TEST(MemoryBlock, ReusedPagesNeverBelongToALiveBlock)
{
    const size_t size = size_t(4) << 20;
    MemoryBlock kept = MemoryBlock::allocateForOverwrite(size);
    MemoryBlock dropped = MemoryBlock::allocateForOverwrite(size);
    ASSERT_TRUE(kept && dropped);
    std::fill_n(kept.data(), size, uint8_t(1));
    MemoryBlock stillHeld = dropped;
    dropped.reset();
    // The bytes are still held through a copy of the handle: not reusable.
    MemoryBlock next = MemoryBlock::allocateForOverwrite(size);
    ASSERT_TRUE(next);
    EXPECT_NE(next.data(), stillHeld.data());
    EXPECT_NE(next.data(), kept.data());
    std::fill_n(next.data(), size, uint8_t(2));
    EXPECT_EQ(kept.data()[size - 1], 1);
}

TEST(MemoryBlock, TwoWrittenBlocksLetGoAreBothReused)
{
    // A scrolling capture lets go of two grabs of its area per step and
    // grabs two more: both should come with their pages present.
    const size_t size = size_t(5) << 20;
    for (int round = 0; round < 2; ++round) {
        MemoryBlock written[] = {MemoryBlock::allocateForOverwrite(size), MemoryBlock::allocateForOverwrite(size)};
        for (MemoryBlock& block : written) {
            ASSERT_TRUE(block);
            std::fill_n(block.data(), size, uint8_t(round));
        }
    }
    const MemoryBlock again[] = {MemoryBlock::allocateForOverwrite(size), MemoryBlock::allocateForOverwrite(size)};
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (const MemoryBlock& block : again) {
        ASSERT_TRUE(block);
        const auto start = reinterpret_cast<uintptr_t>(block.data()) / page * page;
        std::vector<unsigned char> present((reinterpret_cast<uintptr_t>(block.data()) + size - start + page - 1) /
                                           page);
        ASSERT_EQ(mincore(reinterpret_cast<void*>(start), present.size() * page, present.data()), 0);
        EXPECT_TRUE(std::all_of(present.begin(), present.end(), [](unsigned char p) { return p & 1; }));
    }
}

TEST(MemoryBlock, HandedOverBlockOutlivesItsFirstOwner)
{
    MemoryBlock first = MemoryBlock::allocate(16);
    first.data()[3] = 42;
    MemoryBlock second = first;
    EXPECT_EQ(first, second);

    // Either owner letting go leaves the bytes to the other: no double free,
    // no dangling pointer.
    first.reset();
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(second);
    EXPECT_EQ(second.data()[3], 42);
}

TEST(MemoryBlock, CloneHasBytesOfItsOwn)
{
    const MemoryBlock original = MemoryBlock::allocate(8);
    original.data()[0] = 7;
    const MemoryBlock copy = original.clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy.data()[0], 7);
    copy.data()[0] = 9;
    EXPECT_EQ(original.data()[0], 7);
    EXPECT_TRUE(MemoryBlock().clone().isNull());
}

TEST(MemoryBlock, OnlyTouchedPagesOfALargeClearedBlockMayHoldSetBytes)
{
    const size_t size = (size_t(6) << 20) + 5;
    const MemoryBlock cleared = MemoryBlock::allocate(size);
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared.possiblyNonZeroStretches().empty()) << "never touched";

    // Bytes written far apart, the last one in the block's final partial page.
    for (const size_t at : {size_t(3) << 20, size - 1})
        cleared.data()[at] = 0xFF;
    const std::vector<platform::ByteStretch> stretches = cleared.possiblyNonZeroStretches();
    ASSERT_FALSE(stretches.empty());
    size_t covered = 0, end = 0;
    for (const platform::ByteStretch& s : stretches) {
        EXPECT_GE(s.offset, end) << "in order, apart";
        end = s.offset + s.length;
        covered += s.length;
        EXPECT_LE(end, size);
    }
    for (const size_t at : {size_t(3) << 20, size - 1})
        EXPECT_TRUE(std::any_of(stretches.begin(), stretches.end(), [at](const platform::ByteStretch& s) {
            return s.offset <= at && at < s.offset + s.length;
        })) << at;
    EXPECT_LT(covered, size / 2) << "the untouched middle is left out";

    // A small block is one stretch: its heap pages may hold anything.
    const MemoryBlock small = MemoryBlock::allocate(100);
    const std::vector<platform::ByteStretch> whole = small.possiblyNonZeroStretches();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].offset, 0u);
    EXPECT_EQ(whole[0].length, 100u);
}
