/*
 * Reduces a 24-bit picture in place to at most 256 colours learned from the picture itself.
 * ReducePixels runs the steps in a fixed order: reset the network to greys, learn from sampled
 * pixels, round to 8-bit colours, sort by green and index, then map each pixel to its nearest
 * entry. The steps share the member tables, so one object handles one picture at a time. Learning
 * works on values with 4 fraction bits, sorting and lookup on plain 0 to 255, so rounding has to
 * come between them.
 */
#include "imaging/NeuQuantizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int kFractionBits = 4;  // colours carry 4 fraction bits while learning
constexpr int kCycles = 100;      // learning-rate and radius updates per run
constexpr int kInitialAlpha = 1024;
constexpr int kInitialRadius = 2048;  // 32 neurons, 6 fraction bits
constexpr int kRadiusShift = 6;
constexpr int kRadiusDecrement = 30;
constexpr int kRadiusBias = 256;
// The starting alpha times the full radius weight, 1024 x 256; changing either factor means
// changing this product too.
constexpr int kAlphaRadiusBias = 262144;
constexpr int kBiasShift = 12;  // bias (16 fraction bits) to distance (4)
constexpr int kFrequencyShift = 10;
constexpr int kBeta = 64;
constexpr int kBetaGamma = 65536;

size_t paddedStride(int width)
{
    // Rounds the row up to a multiple of 4 bytes: width 5 holds 15 bytes of pixels, and (120 + 31)
    // / 32 x 4 gives 16.
    return (size_t(24) * size_t(width) + 31) / 32 * 4;
}

}  // namespace

size_t NeuQuantizer::SampleStep(uint64_t length)
{
    // A prime that does not divide the length shares no factor with the pixel count, so steps of 3
    // x prime reach every pixel once before one repeats. The factor 3 keeps each position on a
    // blue byte.
    if (length % 499 != 0)
        return 3 * 499;
    if (length % 491 != 0)
        return 3 * 491;
    if (length % 487 != 0)
        return 3 * 487;
    return 3 * 503;
}

void NeuQuantizer::InitNetwork()
{
    for (int i = 0; i < kNeurons; ++i) {
        // Neuron 1 starts at 4096 / 256 = 16, which is level 1 with the fraction bits, and neuron
        // 255 at 4080, level 255.
        const int grey = (i << (kFractionBits + 8)) / kNeurons;
        m_network[i][0] = m_network[i][1] = m_network[i][2] = grey;
        m_network[i][3] = 0;
        m_frequency[i] = 65536 / kNeurons;
        m_bias[i] = 0;
    }
}

// Weights fall with the square of the distance from the winner: for neighbourhood 32 and alpha
// 1024, distance 1 gets 1024 x 255 and distance 31 gets 1024 x 15. A neighbourhood of 0 skips the
// loop, and so the division by a zero square.
void NeuQuantizer::RebuildRadiusPowers(int neighbourhood, int alpha)
{
    const int square = neighbourhood * neighbourhood;
    for (int i = 0; i < neighbourhood; ++i)
        m_radiusPower[i] = alpha * (((square - i * i) * kRadiusBias) / square);
}

// Two winners are tracked: the plain nearest neuron is charged for the win, but the one nearest
// after bias is returned and moved. Frequent winners are held back this way, so the other neurons
// also get to learn.
int NeuQuantizer::FindBestNeuron(int b, int g, int r)
{
    int bestDistance = 0x7FFFFFFF;
    int bestBiasedDistance = bestDistance;
    int best = 0;
    int bestBiased = 0;
    for (int i = 0; i < kNeurons; ++i) {
        const int32_t* n = m_network[i];
        const int distance = std::abs(n[0] - b) + std::abs(n[1] - g) + std::abs(n[2] - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
        // One win leaves a bias of -65536, which shifts to -16: the neuron then looks 16 units,
        // one colour level, farther away.
        const int biasedDistance = distance - (m_bias[i] >> kBiasShift);
        if (biasedDistance < bestBiasedDistance) {
            bestBiasedDistance = biasedDistance;
            bestBiased = i;
        }
        // What a frequency loses is credited to the bias, so a neuron that stops winning slowly
        // recovers. Below 1024 the shift gives 0 and nothing changes.
        const int32_t decay = m_frequency[i] >> kFrequencyShift;
        m_frequency[i] -= decay;
        m_bias[i] += decay << kFrequencyShift;
    }
    m_frequency[best] += kBeta;
    m_bias[best] -= kBetaGamma;
    return bestBiased;
}

void NeuQuantizer::MoveNeuron(int alpha, int j, int b, int g, int r)
{
    int32_t* n = m_network[j];
    n[0] -= (alpha * (n[0] - b)) / kInitialAlpha;
    n[1] -= (alpha * (n[1] - g)) / kInitialAlpha;
    n[2] -= (alpha * (n[2] - r)) / kInitialAlpha;
}

void NeuQuantizer::MoveNeighbours(int n, int j, int b, int g, int r)
{
    // Both bounds are exclusive and clipped to the table: j = 0 with n = 32 moves neurons 1 to 31
    // and none below.
    const int low = std::max(j - n, -1);
    const int high = std::min(j + n, kNeurons);
    int up = j + 1;
    int down = j - 1;
    int m = 0;
    auto move = [&](int k, int power) {
        int32_t* p = m_network[k];
        p[0] -= (power * (p[0] - b)) / kAlphaRadiusBias;
        p[1] -= (power * (p[1] - g)) / kAlphaRadiusBias;
        p[2] -= (power * (p[2] - r)) / kAlphaRadiusBias;
    };
    while (up < high || down > low) {
        // Weight 0 belongs to the winner, which MoveNeuron has already moved; m ends at n - 1 at
        // most, the last weight built.
        const int power = m_radiusPower[++m];
        if (up < high)
            move(up++, power);
        if (down > low)
            move(down--, power);
    }
}

void NeuQuantizer::Learn(const uint8_t* block, uint64_t length)
{
    m_alphaDecrement = 30 + (m_samplingFactor - 1) / 3;
    const uint64_t samples = length / (3 * uint64_t(m_samplingFactor));
    // Fewer than 100 samples would make this 0, and the modulo in the loop would divide by zero.
    const uint64_t interval = std::max<uint64_t>(samples / kCycles, 1);
    int alpha = kInitialAlpha;
    int radius = kInitialRadius;
    int neighbourhood = radius >> kRadiusShift;
    if (neighbourhood <= 1)
        neighbourhood = 0;
    RebuildRadiusPowers(neighbourhood, alpha);

    const uint64_t step = SampleStep(length);
    uint64_t position = 0;
    for (uint64_t i = 0; i < samples;) {
        const uint8_t* p = block + position;
        const int b = p[0] << kFractionBits;
        const int g = p[1] << kFractionBits;
        const int r = p[2] << kFractionBits;
        const int j = FindBestNeuron(b, g, r);
        MoveNeuron(alpha, j, b, g, r);
        if (neighbourhood)
            MoveNeighbours(neighbourhood, j, b, g, r);

        // A block shorter than the step would otherwise send the position
        // past its end after one subtraction.
        position = (position + step) % length;

        ++i;
        if (i % interval == 0) {
            // The first update takes alpha from 1024 to 990 and the radius from 2048 to 1980, a
            // neighbourhood of 30. Once the radius is below 128, only the winner moves.
            alpha -= alpha / m_alphaDecrement;
            radius -= radius / kRadiusDecrement;
            neighbourhood = radius >> kRadiusShift;
            if (neighbourhood <= 1)
                neighbourhood = 0;
            RebuildRadiusPowers(neighbourhood, alpha);
        }
    }
}

void NeuQuantizer::FinishNetwork()
{
    for (int i = 0; i < kNeurons; ++i) {
        // Adding 8 before the shift rounds to nearest: 24 becomes 2 and 4080 becomes 255. Green
        // must end within 0 to 255 because it indexes m_greenIndex.
        for (int c = 0; c < 3; ++c)
            m_network[i][c] = std::min((m_network[i][c] + (1 << (kFractionBits - 1))) >> kFractionBits, 255);
        m_network[i][3] = i;
    }
}

// Selection sort and indexing share one pass, as position i is final after its swap. A green that
// occurs maps to the middle of its run, a missing one to the next higher entry: sorted greens 5,
// 5, 5, 9 give index 1 for 5 and index 3 for 6 to 8.
void NeuQuantizer::BuildGreenIndex()
{
    int previousGreen = 0;
    int runStart = 0;
    for (int i = 0; i < kNeurons; ++i) {
        int smallest = i;
        for (int j = i + 1; j < kNeurons; ++j) {
            if (m_network[j][1] < m_network[smallest][1])
                smallest = j;
        }
        if (smallest != i)
            std::swap(m_network[i], m_network[smallest]);
        const int green = m_network[i][1];
        if (green != previousGreen) {
            m_greenIndex[previousGreen] = (runStart + i) >> 1;
            for (int k = previousGreen + 1; k < green; ++k)
                m_greenIndex[k] = i;
            previousGreen = green;
            runStart = i;
        }
    }
    m_greenIndex[previousGreen] = (runStart + kNeurons - 1) >> 1;
    for (int k = previousGreen + 1; k < 256; ++k)
        m_greenIndex[k] = kNeurons - 1;
}

int NeuQuantizer::FindNearestColor(int b, int g, int r) const
{
    // Above the largest possible distance, 3 x 255 = 765, so the first entry considered is
    // accepted.
    int bestDistance = 1000;
    int best = 0;
    int up = m_greenIndex[g];
    int down = up - 1;
    auto consider = [&](int k, int greenDifference) {
        const int32_t* p = m_network[k];
        // The difference is negative when g exceeds every green in the table and the search starts
        // at the last entry.
        int distance = std::abs(greenDifference) + std::abs(p[0] - b);
        if (distance >= bestDistance)
            return;
        distance += std::abs(p[2] - r);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    };
    while (up < kNeurons || down >= 0) {
        if (up < kNeurons) {
            const int difference = m_network[up][1] - g;
            // Entries are sorted by green, so those farther on differ at least as much and this
            // direction can end.
            if (difference >= bestDistance) {
                up = kNeurons;
            } else {
                consider(up, difference);
                ++up;
            }
        }
        if (down >= 0) {
            const int difference = g - m_network[down][1];
            if (difference >= bestDistance) {
                down = -1;
            } else {
                consider(down, difference);
                --down;
            }
        }
    }
    return best;
}

void NeuQuantizer::ReducePixels(uint8_t* pixels, int width, int height, bool paddedRows, int samplingFactor)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    m_samplingFactor = std::max(samplingFactor, 1);
    InitNetwork();

    const size_t rowBytes = size_t(width) * 3;
    const size_t stride = paddedRows ? paddedStride(width) : rowBytes;
    const uint64_t length = uint64_t(rowBytes) * uint64_t(height);

    // Padding bytes would shift the 3-byte sampling off the pixel starts, so learning gets a copy
    // without them.
    if (paddedRows && stride != rowBytes) {
        std::vector<uint8_t> block;
        try {
            block.resize(length);
        } catch (const std::bad_alloc&) {
            // Nothing has been written yet, so the picture keeps its colours.
            return;
        }
        for (int y = 0; y < height; ++y)
            std::memcpy(block.data() + size_t(y) * rowBytes, pixels + size_t(y) * stride, rowBytes);
        Learn(block.data(), length);
    } else {
        Learn(pixels, length);
    }

    FinishNetwork();
    BuildGreenIndex();

    for (int y = 0; y < height; ++y) {
        uint8_t* p = pixels + size_t(y) * stride;
        for (int x = 0; x < width; ++x, p += 3) {
            const int32_t* n = m_network[FindNearestColor(p[0], p[1], p[2])];
            p[0] = uint8_t(n[0]);
            p[1] = uint8_t(n[1]);
            p[2] = uint8_t(n[2]);
        }
    }
}
