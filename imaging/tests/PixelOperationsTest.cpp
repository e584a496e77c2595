/*
 * Runs the pixel operations on small bitmaps built in memory and checks the pixels, depth, size
 * and title id of what comes out. A test builds a Dib, wraps it with imageOf, calls an operation
 * with a separate target XImage, and reads the pixels back through dibOf. A target without a DIB
 * means that the operation refused or failed. Some operations also read globals (capture image,
 * capture mask, effect and frame settings), so the tests that set these clean up after themselves.
 */
#include "imaging/CaptureBuffers.h"
#include "imaging/ImageEffects.h"
#include "imaging/ImageProgress.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"
#include "imaging/tests/DibBuilder.h"
#include "settings/FrameSettings.h"
#include "settings/ImageEffectSettings.h"

#include <QObject>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The two resolutions differ from each other, so a result that swaps them is noticed. The time and
// title are fixed values that the tests look for in the results.
std::unique_ptr<XImage> imageOf(Dib dib)
{
    auto image = std::make_unique<XImage>();
    TakeDib(*image, std::move(dib));
    image->m_nXResolution = 150;
    image->m_nYResolution = 120;
    image->m_tTime = 1700000000;
    image->m_strTitle = QStringLiteral("Capture");
    return image;
}

Dib dibOf(const XImage& image)
{
    // EXPECT is used because ASSERT cannot leave a function that returns a value. The 1 x 1
    // stand-by picture lets the caller go on after the failure.
    std::optional<Dib> dib = DibOf(image);
    EXPECT_TRUE(dib.has_value());
    return dib ? std::move(*dib) : makeDib(1, 1, 24);
}

// Counts the progress messages sent to it.
class ProgressWindow : public QObject {
public:
    std::vector<std::pair<int, int>> reports;

protected:
    void customEvent(QEvent* event) override
    {
        // The type must be checked first: the static_cast below is valid for this one event class
        // only.
        if (event->type() != platform::PrivateMessageEvent::eventType())
            return;
        const auto* message = static_cast<platform::PrivateMessageEvent*>(event);
        if (message->message() == WM_PROGRESS_EVENT)
            reports.emplace_back(int(message->wParam()), int(message->lParam()));
    }
};

// Puts the settings back as they were at the end of a test.
template <typename T>
class Restore {
public:
    // Holds a reference and a copy, so the setting must outlive this object. The destructor also
    // runs when an ASSERT leaves the test early.
    explicit Restore(T& value) : m_value(value), m_saved(value) {}
    ~Restore() { m_value = m_saved; }

private:
    T& m_value;
    T m_saved;
};

}  // namespace

TEST(PixelOperations, ResultsHaveBlocksOfTheirOwnAndTheirName)
{
    Dib dib = makeDib(4, 3, 24);
    setRgb(dib, 1, 2, {10, 200, 30});
    const auto src = imageOf(std::move(dib));
    ProgressWindow window;
    SetImageProgressWindow(&window);

    XImage grey;
    GrayscaleImage(&grey, src.get());
    // Detached before the first ASSERT that could leave the test, since the window is a local
    // object. The inversion further down therefore adds no reports.
    SetImageProgressWindow(nullptr);
    ASSERT_TRUE(grey.HasDIB());
    EXPECT_EQ(grey.m_nBitsPerPixel, 8);
    EXPECT_EQ(grey.m_nTitleId, IDS_GRAYSCALE);
    EXPECT_EQ(grey.m_nXResolution, 150);
    // The weighted grey of (10, 200, 30) is 0.299 x 10 + 0.587 x 200 + 0.114 x 30 = 123.8, stored
    // as 124.
    EXPECT_EQ(dibOf(grey).row(2)[1], 124);
    EXPECT_FALSE(grey.m_hDibBits == src->m_hDibBits);
    // One report for each of the three rows, counted from 0. The test runs no event loop itself,
    // so they must have arrived by the time the call returned.
    EXPECT_EQ(window.reports, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));

    XImage inverted;
    InvertImage(&inverted, src.get());
    ASSERT_TRUE(inverted.HasDIB());
    EXPECT_EQ(inverted.m_nTitleId, IDS_INVERT);
    EXPECT_FALSE(inverted.m_hDibBits == src->m_hDibBits);
    EXPECT_EQ(rgbAt(dibOf(inverted), 1, 2), Rgb(245, 55, 225));
    EXPECT_EQ(rgbAt(dibOf(*src), 1, 2), Rgb(10, 200, 30)) << "the source stays";

    // A depth outside the operation's row makes nothing.
    const auto oneBit = imageOf(makeDib(8, 2, 1));
    XImage none;
    GrayscaleImage(&none, oneBit.get());
    EXPECT_FALSE(none.HasDIB());
}

TEST(PixelOperations, FailedReductionsLeaveNoBlocksAndTheirReason)
{
    Dib rgb = makeDib(20, 20, 24);
    fill(rgb, [](int x, int y) { return Rgb(x, y, 0); });  // 400 colours
    const auto many = imageOf(std::move(rgb));
    XImage eight;
    ReduceTo256Colors(&eight, many.get());
    EXPECT_FALSE(eight.HasDIB());
    EXPECT_FALSE(bool(eight.m_hDibHeader));
    EXPECT_EQ(eight.m_nErrorId, IDS_MORE_THAN_256_COLORS);

    Dib indexed = makeDib(20, 1, 8);
    // The 20 pixels use 20 different indices, four more than a 4-bit palette can hold.
    fill(indexed, [](int x, int) { return x; });
    const auto used20 = imageOf(std::move(indexed));
    XImage four;
    ReduceTo16Colors(&four, used20.get());
    EXPECT_FALSE(four.HasDIB());
    EXPECT_EQ(four.m_nErrorId, IDS_MORE_THAN_16_COLORS);

    Dib few = makeDib(6, 2, 24);
    fill(few, [](int x, int) { return x < 3 ? Rgb(1, 2, 3) : Rgb(4, 5, 6); });
    const auto twoColours = imageOf(std::move(few));
    // Two colours fit the 1-bit depth. For the 400-colour picture the same call returns null, as
    // checked below.
    std::unique_ptr<XImage> smallest = ReduceToSmallestDepth(twoColours.get());
    ASSERT_TRUE(smallest);
    EXPECT_EQ(smallest->m_nBitsPerPixel, 1);
    EXPECT_EQ(smallest->m_nXResolution, 150);
    EXPECT_FALSE(ReduceToSmallestDepth(many.get()));
}

TEST(ReplaceColorInCaptureImage, KeepsToTheCropMargins)
{
    Dib dib = makeDib(8, 6, 24);
    fill(dib, [](int, int) { return Rgb(1, 2, 3); });
    g_pCaptureImage = imageOf(std::move(dib));
    g_pCaptureImage->m_bCropped = true;
    g_pCaptureImage->m_rcCropMargins = platform::Rect{1, 2, 3, 1};  // left, top, right, bottom
    ReplaceColorInCaptureImage(platform::RGB(1, 2, 3), platform::RGB(9, 8, 7));
    const Dib result = dibOf(*g_pCaptureImage);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows count from the bottom of the picture, so the bottom margin of 1 cuts off row 0
            // and the top margin of 2 cuts off rows 4 and 5. Columns 1 to 4 and rows 1 to 3
            // remain, 12 pixels that change colour.
            const bool inside = x >= 1 && x < 8 - 3 && y >= 1 && y < 6 - 2;
            ASSERT_EQ(rgbAt(result, x, y), inside ? Rgb(9, 8, 7) : Rgb(1, 2, 3)) << x << "," << y;
        }
    ResetCaptureBuffers();
}

TEST(AddImageFrame, TakesTheSettingsOrItsArgumentsAndKeepsTheResolution)
{
    Restore<FrameSettings> restore(g_FrameSettings);
    g_FrameSettings.frameWidth = 2;
    g_FrameSettings.matWidth = 1;
    g_FrameSettings.frameColor = platform::RGB(255, 0, 0);
    g_FrameSettings.matColor = platform::RGB(0, 255, 0);
    const auto src = imageOf(makeDib(5, 4, 24));

    XImage framed;
    AddImageFrame(&framed, src.get());
    ASSERT_TRUE(framed.HasDIB());
    // Frame and mat lie on both sides: 5 + 2 x (2 + 1) = 11 wide and 4 + 2 x 3 = 10 high. The
    // frame covers pixels 0 and 1, so (2, 2) is the first mat pixel.
    EXPECT_EQ(framed.m_nWidth, 11);
    EXPECT_EQ(framed.m_nHeight, 10);
    EXPECT_EQ(framed.m_nTitleId, IDS_FRAME);
    EXPECT_EQ(framed.m_nXResolution, 150);
    EXPECT_EQ(framed.m_nYResolution, 120);
    EXPECT_EQ(rgbAt(dibOf(framed), 0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(rgbAt(dibOf(framed), 2, 2), Rgb(0, 255, 0));

    XImage given;
    // Explicit arguments win over the settings: a frame of 1 and no mat give 5 + 2 = 7.
    AddImageFrame(&given, src.get(), 1, 0, platform::RGB(0, 0, 255), 0);
    ASSERT_TRUE(given.HasDIB());
    EXPECT_EQ(given.m_nWidth, 7);
    EXPECT_EQ(rgbAt(dibOf(given), 0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(g_FrameSettings.frameWidth, 2) << "the settings stay";
}

TEST(ScaleImage, RefusesSizesBelowOne)
{
    const auto src = imageOf(makeDib(10, 10, 24));
    XImage scaled;
    ScaleImage(&scaled, src.get(), 0, 10);
    // A refused call leaves the target empty, which lets the same object serve all three calls.
    EXPECT_FALSE(scaled.HasDIB());
    ScaleImage(&scaled, src.get(), 10, 0);
    EXPECT_FALSE(scaled.HasDIB());
    ScaleImage(&scaled, src.get(), 3, 4);
    ASSERT_TRUE(scaled.HasDIB());
    EXPECT_EQ(scaled.m_nWidth, 3);
    EXPECT_EQ(scaled.m_nBitsPerPixel, 24);
}

TEST(MakeARGBImage, RefusesWhatItCannotConvertAndRoundTrips)
{
    Dib dib = makeDib(3, 2, 24);
    fill(dib, [](int x, int y) { return Rgb(x * 50, y * 90, 7); });
    const auto src = imageOf(std::move(dib));
    const auto eightBit = imageOf(makeDib(3, 2, 8));
    XImage argb;
    EXPECT_FALSE(MakeARGBImage(nullptr, src.get(), nullptr));
    // The target must not be the source. The other refusals are a null target and an 8-bit source.
    EXPECT_FALSE(MakeARGBImage(src.get(), src.get(), nullptr));
    EXPECT_FALSE(MakeARGBImage(&argb, eightBit.get(), nullptr));
    EXPECT_FALSE(argb.HasDIB());

    ASSERT_TRUE(MakeARGBImage(&argb, src.get(), nullptr));
    EXPECT_EQ(argb.m_nBitsPerPixel, 32);
    EXPECT_EQ(argb.m_strTitle, QStringLiteral("Capture"));
    EXPECT_EQ(argb.m_tTime, 1700000000);
    XImage flat;
    EXPECT_FALSE(FlattenARGBImage(&flat, src.get(), 0));
    ASSERT_TRUE(FlattenARGBImage(&flat, &argb, platform::RGB(255, 255, 255)));
    EXPECT_EQ(flat.m_nBitsPerPixel, 24);
    // None of the source pixels is white, so any transparency would let the white background show
    // and change the bits. Equality means that without a mask the pixels became opaque.
    EXPECT_TRUE(sameBits(dibOf(flat), dibOf(*src)));
}

TEST(ApplyImageEffects, PaletteSourcesWithTheirMaskAndTheDefaultShadow)
{
    Restore<ImageEffectSettings> restore(g_ImageEffectSettings);
    // Starts from the defaults so that no setting left by other code adds an effect; then only the
    // shadow is switched on.
    g_ImageEffectSettings = ImageEffectSettings();
    g_ImageEffectSettings.dropShadow.enabled = 1;

    // An 8-bit picture; its 8-bit mask marks the left column outside the shape.
    Dib picture = makeDib(100, 100, 8);
    setEntry(picture, 1, {200, 10, 10});
    fill(picture, [](int, int) { return 1; });
    Dib mask = makeDib(100, 100, 8);
    setEntry(mask, 1, {255, 255, 255});
    fill(mask, [](int x, int) { return x == 0 ? 1 : 0; });
    g_pCaptureMask = imageOf(std::move(mask));
    const auto src = imageOf(std::move(picture));

    XImage result;
    ApplyImageEffects(&result, src.get());
    ASSERT_TRUE(result.HasDIB());
    EXPECT_EQ(result.m_nWidth, 110);
    EXPECT_EQ(result.m_nHeight, 110);
    EXPECT_EQ(result.m_nBitsPerPixel, 32);
    const Dib out = dibOf(result);
    // Reads a pixel as one number with alpha in the top byte, then red, green and blue.
    auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(out.row(y))[x]; };
    // The shadow makes the picture 10 larger each way and the picture begins at (2, 2). Its column
    // 0 is masked, so the first visible pixel is at x = 3: alpha FF, then 200, 10, 10 as C8, 0A,
    // 0A.
    EXPECT_EQ(at(3, 2), 0xFFC80A0Au) << "the picture at (2, 2)";
    EXPECT_LT(at(2, 50) >> 24, 255u) << "the masked column shows the shadow";
    EXPECT_EQ(at(2, 50) & 0xFFFFFF, 0u);

    // With the master switch off: the picture's own size, no shadow.
    g_ImageEffectSettings.enableFX = 0;
    XImage plain;
    // The drop shadow is still enabled here and the mask still set; the switch alone must bring
    // back 100 x 100.
    ApplyImageEffects(&plain, src.get());
    ASSERT_TRUE(plain.HasDIB());
    EXPECT_EQ(plain.m_nWidth, 100);
    EXPECT_EQ(plain.m_nHeight, 100);
    ResetCaptureBuffers();
}
