#include "platform/imaging/MemoryBlock.h"

#include <gtest/gtest.h>

#include <algorithm>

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
