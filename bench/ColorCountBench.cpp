// Distinct colours of a 3840x2160 photo-like picture: GetColorCount against
// ImageMagick's count of the same pixels.
#include "imaging/XImage.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// ImageMagick reads the buffer as rows without gaps. DIB rows are padded to 4 bytes, and 3840 x 3
// = 11520 already divides by 4; a width of 3841 would add a padding byte to each row and shift the
// colours.
constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// Smooth gradients with sensor-like noise: many colours, most of them near
// their neighbours, as in a photograph.
std::unique_ptr<XImage> photoLikePicture()
{
    auto image = std::make_unique<XImage>();
    image->m_nWidth = kWidth;
    image->m_nHeight = kHeight;
    image->m_nBitsPerPixel = 24;
    image->AllocHeader();
    image->m_hDibBits = platform::MemoryBlock::allocate(size_t(image->GetBitsSize()));
    // The fixed seed gives the same noise on each run, so timings and counts can be compared.
    std::mt19937 random(1);
    std::normal_distribution<float> noise(0.f, 4.f);
    // Limits before rounding: -3.2 becomes 0 and 260.7 becomes 255, where a bare conversion to a
    // byte would wrap.
    const auto clamp = [](float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.f), 255.f))); };
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* p = image->GetDibRow(y);
        for (int x = 0; x < kWidth; ++x, p += 3) {
            const float fx = float(x) / kWidth;
            const float fy = float(y) / kHeight;
            // Stays between 0 and 1. At x = y = 0 it is 0.5, which gives blue 0, green about 166
            // and red 0 before noise.
            const float shade = 0.5f + 0.5f * std::sin(fx * 9.f + fy * 5.f);
            p[0] = clamp(255.f * fy * shade + noise(random));
            p[1] = clamp(255.f * (1.f - fx) * (0.3f + 0.7f * shade) + noise(random));
            p[2] = clamp(255.f * fx * (1.f - 0.5f * fy) + noise(random));
        }
    }
    return image;
}

XImage& picture()
{
    // Built on the first call and then shared, so both benchmarks count the same pixels and
    // neither times the building.
    static const std::unique_ptr<XImage> image = photoLikePicture();
    return *image;
}

void GetColorCount(benchmark::State& state)
{
    XImage& image = picture();
    int colors = 0;
    for (auto _ : state) {
        // Clears the stored count, so no round starts with the previous round's result.
        image.m_nColorCount = 0;
        colors = image.GetColorCount();
        benchmark::DoNotOptimize(colors);
    }
    state.counters["colors"] = colors;
}

void ImageMagickTotalColors(benchmark::State& state)
{
    XImage& image = picture();
    // The rows are bottom-up, which does not change the count.
    Magick::Image magick(kWidth, kHeight, "BGR", Magick::CharPixel, image.m_hDibBits.data());
    size_t colors = 0;
    for (auto _ : state) {
        colors = magick.totalColors();
        benchmark::DoNotOptimize(colors);
    }
    // Carries the same counter name as the other benchmark, so the two results can be checked
    // against each other.
    state.counters["colors"] = double(colors);
}

}  // namespace

BENCHMARK(GetColorCount)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageMagickTotalColors)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // ImageMagick has to be initialised before the first Magick::Image is made, hence a main of
    // its own here.
    Magick::InitializeMagick(*argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
