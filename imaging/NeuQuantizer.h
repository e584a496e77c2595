#pragma once

#include <cstddef>
#include <cstdint>

// Colour reduction by a self-organising network of 256 neurons (NeuQuant,
// Dekker 1994): learns 256 colours from a sample of the picture and replaces
// every pixel by the nearest of them. Deterministic: the sample order is fixed
// by prime steps, and every call starts from the same grey network.
class NeuQuantizer {
public:
    NeuQuantizer() = default;

    // pixels: 24-bit rows (blue, green, red), changed in place. With paddedRows
    // each row takes (24 x width + 31) / 32 x 4 bytes, else width x 3.
    // samplingFactor 1 learns from every pixel, n from about every n-th.
    void ReducePixels(uint8_t* pixels, int width, int height, bool paddedRows, int samplingFactor);

    // The step between sampled pixels, in bytes, for a block of length bytes.
    static size_t SampleStep(uint64_t length);

private:
    static constexpr int kNeurons = 256;

    void InitNetwork();
    void Learn(const uint8_t* block, uint64_t length);
    int FindBestNeuron(int b, int g, int r);
    void MoveNeuron(int alpha, int j, int b, int g, int r);
    void MoveNeighbours(int n, int j, int b, int g, int r);
    void RebuildRadiusPowers(int neighbourhood, int alpha);
    void FinishNetwork();
    void BuildGreenIndex();
    int FindNearestColor(int b, int g, int r) const;

    int m_samplingFactor = 1;
    int m_alphaDecrement = 30;
    int32_t m_network[kNeurons][4] = {};
    int32_t m_greenIndex[256] = {};
    int32_t m_bias[kNeurons] = {};
    int32_t m_frequency[kNeurons] = {};
    int32_t m_radiusPower[32] = {};
};
