#pragma once

#include "platform/core/DibHeaders.h"

#include <cstdint>
#include <memory>

// Octree colour quantiser: builds a tree of at most "maximum leaves" colours
// from a packed DIB and writes their averages as a palette. Used after the
// network quantiser has already brought a picture down to 256 colours, to turn
// the colours that remain into a palette table.
class CQuantizer {
public:
    // colorBits above 7 become 8 (the depth of the tree).
    CQuantizer(uint32_t maxColors, uint32_t colorBits);
    virtual ~CQuantizer();

    CQuantizer(const CQuantizer&) = delete;
    CQuantizer& operator=(const CQuantizer&) = delete;

    // header: a 40-byte BITMAPINFOHEADER followed by its colour table;
    // bits: the pixel rows as stored (each padded to 4 bytes).
    // 1 when the picture was added; 0 for depths other than 1, 4, 8 and 24,
    // or when a node could not be allocated.
    int BuildFromDIB(const void* header, const void* bits);

    // Writes the palette into table (the alpha average in the reserved byte),
    // which has room for GetLeafCount() entries when 16 or more colours were
    // requested, else for the requested count.
    void WritePalette(platform::RGBQUAD* table) const;

    uint32_t GetLeafCount() const { return m_leafCount; }

private:
    struct Node;
    struct PaletteEntry;

    Node* NewNode(uint32_t level);
    bool InsertColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void MergeDeepestNode();
    template <typename Visit>
    static void VisitLeaves(const Node* node, Visit&& visit);

    std::unique_ptr<Node> m_root;
    uint32_t m_leafCount = 0;
    Node* m_reducible[9] = {};
    uint32_t m_maxLeaves;
    uint32_t m_requestedColors;
    uint32_t m_colorBits;
};
