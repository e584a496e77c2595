/*
 * Gathers the colours of a DIB in an octree and averages each leaf into a palette entry.
 * BuildFromDIB sends every pixel through InsertColor and merges nodes as soon as there are too
 * many leaves, so memory stays bounded whatever the picture's size. WritePalette comes afterwards
 * and only reads the tree. The tree hangs from m_root, while the m_reducible lists point into it
 * without owning anything.
 */
#include "imaging/Quantizer.h"

#include <cstring>
#include <new>
#include <vector>

// Sums are 64-bit: a single leaf may gather every pixel of a long scrolling
// capture, and 32-bit sums of 255 wrap after 16,843,009 pixels.
struct CQuantizer::Node {
    bool leaf = false;
    uint64_t pixelCount = 0;
    uint64_t redSum = 0;
    uint64_t greenSum = 0;
    uint64_t blueSum = 0;
    uint64_t alphaSum = 0;
    std::unique_ptr<Node> children[8];
    // Links the inner nodes of one level, newest first; leaves are in no list.
    Node* nextReducible = nullptr;
};

struct CQuantizer::PaletteEntry {
    uint8_t blue, green, red, alpha;
    uint64_t count;
};

namespace {

// Copying bytes avoids an unaligned read, since the header is only known as a byte pointer.
int32_t readInt32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t readUInt16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

// The tree may always grow to 16 leaves, even for a smaller request: with maxColors 6 it keeps up
// to 16, and WritePalette folds them into 6.
CQuantizer::CQuantizer(uint32_t maxColors, uint32_t colorBits)
    : m_maxLeaves(maxColors < 16 ? 16 : maxColors),
      m_requestedColors(maxColors),
      m_colorBits(colorBits > 7 ? 8 : colorBits)
{
}

CQuantizer::~CQuantizer() = default;

CQuantizer::Node* CQuantizer::NewNode(uint32_t level)
{
    Node* node = new (std::nothrow) Node;
    if (!node)
        return nullptr;
    // Nodes at the full depth are leaves from the start and are counted here; all others join
    // their level's list so that they can be merged later.
    if (level == m_colorBits) {
        node->leaf = true;
        ++m_leafCount;
    } else {
        node->nextReducible = m_reducible[level];
        m_reducible[level] = node;
    }
    return node;
}

// Walks down from the root, creating missing nodes, until it meets a leaf, which may be a merged
// node above the full depth. Only that leaf's sums change. One call adds at most one leaf.
bool CQuantizer::InsertColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (!m_root) {
        m_root.reset(NewNode(0));
        if (!m_root)
            return false;
    }
    Node* node = m_root.get();
    for (uint32_t level = 0; !node->leaf; ++level) {
        const int shift = 7 - int(level);
        // Each level takes one bit per channel, highest first. For r 200, g 100, b 50 the root
        // uses bits 1, 0, 0 and picks child 4; the next level uses 1, 1, 0 and picks child 6.
        const int index = (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
        std::unique_ptr<Node>& child = node->children[index];
        if (!child) {
            child.reset(NewNode(level + 1));
            if (!child)
                return false;
        }
        node = child.get();
    }
    ++node->pixelCount;
    node->redSum += r;
    node->greenSum += g;
    node->blueSum += b;
    node->alphaSum += a;
    return true;
}

void CQuantizer::MergeDeepestNode()
{
    int level = int(m_colorBits) - 1;
    if (level < 0)
        return;
    // At the deepest level that has an inner node, all children are leaves, so adding up their
    // sums loses no pixels.
    while (level > 0 && !m_reducible[level])
        --level;
    Node* node = m_reducible[level];
    if (!node)
        return;
    // The node leaves the list before it becomes a leaf; otherwise a later call would merge it
    // again.
    m_reducible[level] = node->nextReducible;

    uint32_t children = 0;
    for (std::unique_ptr<Node>& child : node->children) {
        if (!child)
            continue;
        node->pixelCount += child->pixelCount;
        node->redSum += child->redSum;
        node->greenSum += child->greenSum;
        node->blueSum += child->blueSum;
        node->alphaSum += child->alphaSum;
        child.reset();
        ++children;
    }
    node->leaf = true;
    // The children disappear and the node itself becomes a leaf: five children lower the count by
    // 4, a single child by 0.
    m_leafCount -= children - 1;
}

int CQuantizer::BuildFromDIB(const void* header, const void* bits)
{
    const auto* head = static_cast<const uint8_t*>(header);
    const int32_t width = readInt32(head + 4);
    const int32_t rawHeight = readInt32(head + 8);
    const uint16_t depth = readUInt16(head + 14);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        return 0;
    if (width <= 0 || rawHeight == 0)
        return 1;
    // Widening before the negation keeps the lowest 32-bit height from overflowing.
    const int64_t height = rawHeight < 0 ? -int64_t(rawHeight) : rawHeight;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits and take 16 bytes.
    const size_t stride = (size_t(depth) * size_t(width) + 31) / 32 * 4;
    const uint8_t* table = head + 40;
    const auto* pixels = static_cast<const uint8_t*>(bits);

    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + size_t(y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t r, g, b, a;
            if (depth == 24) {
                b = row[3 * size_t(x)];
                g = row[3 * size_t(x) + 1];
                r = row[3 * size_t(x) + 2];
                a = 0;
            } else {
                unsigned index;
                if (depth == 8)
                    index = row[x];
                else if (depth == 4)
                    index = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
                else
                    index = (row[x >> 3] >> (7 - (x & 7))) & 1;
                const uint8_t* entry = table + 4 * index;
                b = entry[0];
                g = entry[1];
                r = entry[2];
                a = entry[3];
            }
            if (!InsertColor(r, g, b, a))
                return 0;
            // One merge may not be enough, because merging a node with a single child frees no
            // leaf.
            while (m_leafCount > m_maxLeaves)
                MergeDeepestNode();
        }
    }
    return 1;
}

// Visits leaves in child order, so entries from neighbouring branches follow each other. The
// divisions are sound because a leaf receives its first pixel in the same InsertColor call that
// creates it.
template <typename Visit>
void CQuantizer::VisitLeaves(const Node* node, Visit&& visit)
{
    if (!node)
        return;
    if (node->leaf) {
        visit(PaletteEntry{uint8_t(node->blueSum / node->pixelCount), uint8_t(node->greenSum / node->pixelCount),
                           uint8_t(node->redSum / node->pixelCount), uint8_t(node->alphaSum / node->pixelCount),
                           node->pixelCount});
        return;
    }
    for (const std::unique_ptr<Node>& child : node->children)
        VisitLeaves(child.get(), visit);
}

void CQuantizer::WritePalette(platform::RGBQUAD* table) const
{
    auto put = [](platform::RGBQUAD* at, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
        *at = platform::RGBQUAD{b, g, r, a};
    };
    if (m_requestedColors >= 16) {
        platform::RGBQUAD* at = table;
        VisitLeaves(m_root.get(), [&](const PaletteEntry& e) { put(at++, e.blue, e.green, e.red, e.alpha); });
        return;
    }

    // At most 16 leaves here: fold them into the requested count by
    // pixel-weighted averages of consecutive runs.
    std::vector<PaletteEntry> leaves;
    leaves.reserve(16);
    VisitLeaves(m_root.get(), [&](const PaletteEntry& e) { leaves.push_back(e); });
    const uint64_t L = leaves.size();
    const uint64_t n = m_requestedColors;
    if (L <= n) {
        for (uint64_t k = 0; k < L; ++k)
            put(table + k, leaves[k].blue, leaves[k].green, leaves[k].red, leaves[k].alpha);
        return;
    }
    for (uint64_t j = 0; j < n; ++j) {
        uint64_t r = 0, g = 0, b = 0, a = 0, total = 0;
        // With L above n, each run holds at least one leaf, so total is not 0. For 16 leaves and 6
        // colours the runs start at 0, 2, 5, 8, 10 and 13.
        for (uint64_t k = j * L / n; k < (j + 1) * L / n; ++k) {
            const PaletteEntry& e = leaves[k];
            r += e.red * e.count;
            g += e.green * e.count;
            b += e.blue * e.count;
            a += e.alpha * e.count;
            total += e.count;
        }
        put(table + j, uint8_t(b / total), uint8_t(g / total), uint8_t(r / total), uint8_t(a / total));
    }
}
