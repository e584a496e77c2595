/*
 * Checks the two functions behind the session's save path: one gives a path the extension of a
 * format, the other judges whether a path fits a format. Both are fed from tables of plain
 * strings, and no file is created.
 */
#include "capture/options/SessionSaveToPath.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPng = 3;
constexpr int kJpg = 2;

// A format change puts the format's extension on the file name only.
TEST(SessionSaveToPathTest, FormatChangeReplacesTheFileNamesExtension)
{
    // Only the last extension after the last slash is replaced, so run.tar.jpg becomes run.tar.png
    // and the dot in shots.d is left alone. A leading dot starts a name, not an extension, and
    // index 9 gives jpg.
    const struct {
        const char* path;
        int format;
        const char* expected;
    } cases[] = {
        {"/home/u/shots/run.jpg", kPng, "/home/u/shots/run.png"},
        {"/home/u/shots/run", kPng, "/home/u/shots/run.png"},
        {"/home/u/shots.d/run", kPng, "/home/u/shots.d/run.png"},
        {"/home/u/shots.d/run.tar.jpg", kPng, "/home/u/shots.d/run.tar.png"},
        {"/home/u/.hidden", kPng, "/home/u/.hidden.png"},
        {"run.bmp", 0, "run.qvd"},
        {"run.bmp", 5, "run.wmf"},
        {"run.bmp", 9, "run.jpg"},
        {"", kPng, ".png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithSessionFormatExtension(QString::fromUtf8(c.path), c.format), QString::fromUtf8(c.expected))
            << c.path;
}

TEST(SessionSaveToPathTest, APathNeedsAFileNameWhoseExtensionIsTheFormats)
{
    // A refusal of 0 means the path is accepted. Case does not matter, and format -1 accepts the
    // png path. A bare .jpg has no file name and gives 3192, while the empty extension of "run."
    // counts as a mismatch.
    const struct {
        const char* path;
        int format;
        int refusal;
    } cases[] = {
        {"/home/u/run.JPG", kJpg, 0},
        {"/home/u/run.png", kPng, 0},
        {"/home/u/run.png", kJpg, kSessionFormatMismatch},
        {"/home/u/run.png", -1, 0},
        {"", kJpg, 3192},
        {"/home/u/run", kJpg, 3192},
        {"/home/u/shots.jpg/run", kJpg, 3192},
        {"/home/u/.jpg", kJpg, 3192},
        {"/home/u/run.", kJpg, kSessionFormatMismatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckSessionSaveTo(QString::fromUtf8(c.path), c.format), c.refusal) << c.path << " " << c.format;
}

}  // namespace
