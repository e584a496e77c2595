#include "CaptureFixture.h"
#include "capture/BackgroundCaptureEffect.h"
#include "capture/Capture.h"
#include "capture/CaptureCompletion.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureReceiver.h"
#include "capture/ShutterSound.h"
#include "capture/SnapshotButtons.h"
#include "common/BackgroundSaves.h"
#include "common/PrintImageNow.h"
#include "common/tests/ScriptedPrinter.h"
#include "imaging/PixelOperations.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/MessageRecorder.h"
#include "platform/x11/OwnWindows.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/TestWindow.h"
#include "settings/FileNameSettings.h"
#include "settings/FrameSettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/SnapshotButtonSettings.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

using platform::Rect;

namespace {

// Notes the path of each sound instead of playing it. It holds only a reference to the fixture's
// list, so it must be uninstalled before that list is destroyed; TearDown sees to this.
class SoundRecorder : public ShutterSoundPlayer {
public:
    explicit SoundRecorder(QStringList& played) : m_played(played) {}
    void play(const QString& path) override { m_played.append(path); }

private:
    QStringList& m_played;
};

// A WAV file: the format chunk with the given tag, channels and bits, then
// the data chunk, whose stated size may claim more bytes than follow.
QByteArray waveFile(uint16_t tag = 1, uint16_t channels = 1, uint16_t bits = 16, uint32_t dataBytes = 64,
                    uint32_t statedDataBytes = 64)
{
    QByteArray bytes = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of
    // data header and the data, so 36 + 64 = 100 for the default file. It uses the real data
    // length even where the data chunk states another.
    platform::appendLE<uint32_t>(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    platform::appendLE<uint32_t>(bytes, 16);
    platform::appendLE<uint16_t>(bytes, tag);
    platform::appendLE<uint16_t>(bytes, channels);
    platform::appendLE<uint32_t>(bytes, 22050);
    // Bytes per second, then bytes per sample frame: 22050 * 1 * 16 / 8 = 44100 and 2 for the
    // default. Multiplying before dividing matters for 4-bit samples, where bits / 8 alone would
    // be 0 and the rate would be lost.
    platform::appendLE<uint32_t>(bytes, 22050u * channels * bits / 8);
    platform::appendLE<uint16_t>(bytes, uint16_t(channels * bits / 8));
    platform::appendLE<uint16_t>(bytes, bits);
    bytes += "data";
    platform::appendLE<uint32_t>(bytes, statedDataBytes);
    // Exactly dataBytes bytes follow, whatever the header stated, which is how a cut-off file is
    // made: 64 bytes present, 4096 claimed.
    return bytes + QByteArray(int(dataBytes), '\x10');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure. The file is closed when the function returns, so a caller
    // that gets true can let other code read it at once.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The ARGB pixel of the finished picture (rows top-down) as 0xRRGGBB.
uint32_t argbPixel(const uint32_t* pixels, int width, int x, int y)
{
    // The alpha byte is masked off, so tests that care about transparency read the pixel directly
    // instead. The index assumes rows without padding, which holds at four bytes a pixel.
    return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
}

// A copy of what the editor was last given. A later capture overwrites it, and empty pixels mean
// that the editor was not reached since the fixture was built.
struct EditorShot {
    int width = 0, height = 0, dpi = 0;
    QString title;
    std::vector<uint32_t> pixels;
};

// Every part the completion hands to, in one list of events.
class RecordingReceiver final : public CaptureReceiver, public NullSnapshotButtons {
public:
    // The pixels are copied because the picture belongs to this call and is gone after it.
    // Dividing the byte count by 4 gives one entry per pixel, which is right only for the 32-bit
    // format checked just before.
    int ShowPixelsInEditor(QImage picture, const QString& title, int dpi) override
    {
        events.append("editor");
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
        const auto* bits = reinterpret_cast<const uint32_t*>(picture.constBits());
        editor = {picture.width(), picture.height(), dpi, title,
                  std::vector<uint32_t>(bits, bits + picture.sizeInBytes() / 4)};
        return 1;
    }
    // Goes to its own list and not to events, so a test that compares the events does not see this
    // call.
    int ShowBitmapInEditor(const QImage& bitmap, const QString& title, int) override
    {
        bitmaps.append(QStringLiteral("%1 %2x%3").arg(title).arg(bitmap.width()).arg(bitmap.height()));
        return 1;
    }
    void AddToMyWork(const QString& text) override { events.append("mywork:" + text); }
    void ClearNewestMarks() override { events.append("clear marks"); }
    // The event is noted before the hook runs, so the order in the list stays right even if the
    // hook causes further events.
    void BringMainWindowToFront() override
    {
        events.append("front");
        if (onFront)
            onFront();
    }
    void NotifyExplorerFileSaved(const QString& path) override { events.append("explorer:" + path); }
    void ShowTrayIcon() override { events.append("tray"); }

    QStringList events;
    EditorShot editor;
    QStringList bitmaps;
    std::function<void()> onFront;
};

// Runs the event loop until the condition holds, at most ten seconds.
bool waitUntil(const std::function<bool()>& condition)
{
    // The condition is tested before any event is handled, so one that already holds returns at
    // once. Between tests events run for at most 5 ms, which keeps the condition checked often
    // even when many are queued.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The capture flash's window as the server lists it: ours, shown over the
// whole screen past the window manager; 0 when there is none.
platform::WindowId flashWindow()
{
    // Several facts together single out the flash: a window of this program that bypasses the
    // window manager, covers the virtual screen exactly and is viewable. A window may vanish
    // between the listing and the query, so missing facts only pass over that window.
    platform::X11Connection& x = platform::X11Connection::shared();
    for (const unsigned long window : platform::test::RootStackingOrder()) {
        const auto facts = platform::test::DescribeWindow(window);
        if (facts && facts->overrideRedirect && facts->rect == g_DisplayMetrics.virtualScreen &&
            platform::IsOwnWindow(x, window) && platform::IsWindowViewable(x, window))
            return window;
    }
    return 0;
}

}  // namespace

// The completion with real buffers: every destination recorded, no sound
// device, no on-screen effect unless a test asks for one.
class CompletionTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        // A grab started through the sources ends in the real completion. A test that wants to
        // look at the buffers first replaces this hook.
        sources.onComplete = [] { return CompleteCapture(); };
        g_CaptureSettings.soundEffect = 0;
        g_CaptureSettings.visualEffect = 0;
        g_CaptureSettings.bringTop = 0;
        g_ImageEffectSettings = ImageEffectSettings{};
        g_FrameSettings = FrameSettings{};
        g_MyWorkOptions = MyWorkOptions{};
        g_RunSettings = RunSettings{};
        g_SnapshotButtonSettings = SnapshotButtonSettings{};
        ASSERT_TRUE(folder.isValid());
        g_FileNameSettings.fileNameAutoSave = folder.filePath("SHOT0009.JPG");
        // The player that was installed before is kept, so that TearDown can put it back.
        m_previousPlayer = SetShutterSoundPlayer(std::make_unique<SoundRecorder>(played));
        // The printing flag is written into the event at the moment of the call. This is how a
        // test sees that it was 1 during printing, while a check after the completion sees that it
        // was cleared.
        printer.print = [this](XImage* image, int mode) {
            events.append(QStringLiteral("print %1 %2 printing=%3").arg(mode).arg(image->m_strTitle).arg(g_bPrinting));
            return 1;
        };
        printerInstalled.emplace(g_PrintingModule, printer);
    }

    void TearDown() override
    {
        SetShutterSoundPlayer(std::move(m_previousPlayer));
        printerInstalled.reset();
        CaptureTest::TearDown();
    }

    // A 40 x 30 grab: blue left half, yellow right half, the shape the
    // whole rectangle.
    void grabPicture(int32_t mode = CAPTURE_SCREEN, int width = 40, int height = 30)
    {
        // Leaves the globals as a finished grab would: mode, rectangle, title, filled buffers and
        // both busy flags set, which the completion must clear. For an odd width such as 41 the
        // blue part is 20 columns and the yellow 21. A failed assertion here ends only this
        // helper, not the test that called it.
        g_nCaptureMode = mode;
        g_rcCapture = {10, 10, 10 + width, 10 + height};
        g_pCaptureImage->m_nTitleId = CaptureModeTitleId(mode);
        ASSERT_TRUE(PrepareCaptureBuffers(width, height));
        FillDibRect(*g_pCaptureImage, {0, 0, width / 2, height}, colorRef(0x0000FF));
        FillDibRect(*g_pCaptureImage, {width / 2, 0, width, height}, colorRef(0xFFFF00));
        g_bGrabBusy = g_bCapturePending = true;
    }

    QTemporaryDir folder;
    QStringList played;
    // Must stay above the references and installations below: members are built in the order of
    // declaration and destroyed in reverse, so the receiver exists before it is wired in and
    // outlives its installations.
    RecordingReceiver receiver;
    QStringList& events = receiver.events;
    EditorShot& editor = receiver.editor;
    const platform::WireInstallation<CaptureReceiver> receiverInstalled{g_CaptureReceiver, receiver};
    const platform::WireInstallation<SnapshotButtons> buttonsInstalled{g_SnapshotButtons, receiver};
    std::unique_ptr<ShutterSoundPlayer> m_previousPlayer;
    ScriptedPrinter printer;
    // Optional so that it can be filled after the print function is set and emptied in TearDown,
    // ahead of the base class's own cleanup.
    std::optional<platform::WireInstallation<PrintingModule>> printerInstalled;
};

// The whole event list is compared, so an extra, missing or misplaced step fails. Saving comes
// first because its path becomes the title that the printer, the editor and My Work receive. The
// extension is written in lower case, and the stored name moves from SHOT0009 to SHOT0010.
TEST_F(CompletionTest, DestinationsInOrderAndTheEditorLastWithTheSavedPath)
{
    g_CaptureSettings.sendClip = 1;
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.sendPrinter = 1;
    g_CaptureSettings.fileOpt = 0;
    g_CaptureSettings.bringTop = 1;
    g_CaptureSettings.captureRes = 150;
    QGuiApplication::clipboard()->clear();
    grabPicture();

    EXPECT_EQ(CompleteCapture(), 1);

    const QString saved = folder.filePath("SHOT0009.jpg");
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, folder.filePath("SHOT0010.jpg"));
    EXPECT_EQ(events, (QStringList{"explorer:" + saved, "print 2 " + saved + " printing=1", "front", "editor",
                                   "mywork:" + saved, "tray"}));
    EXPECT_FALSE(g_bPrinting);
    // Another program reads the picture from the clipboard while this one serves it.
    QProcess xclip;
    // The clipboard's data is served from this process's event loop, so a plain blocking wait for
    // xclip would leave its request unanswered. The loop handles events until xclip ends or five
    // seconds pass; a timeout shows up below as a picture of the wrong size.
    xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    QElapsedTimer clock;
    clock.start();
    while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage copied = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    ASSERT_EQ(copied.size(), QSize(40, 30));
    EXPECT_EQ(copied.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);

    EXPECT_EQ(editor.width, 40);
    EXPECT_EQ(editor.height, 30);
    EXPECT_EQ(editor.dpi, 150);
    EXPECT_EQ(editor.title, saved);
    EXPECT_EQ(argbPixel(editor.pixels.data(), 40, 0, 0), 0x0000FFu);
    EXPECT_EQ(argbPixel(editor.pixels.data(), 40, 39, 29), 0xFFFF00u);

    // The buffers are new and empty and the program is ready again.
    EXPECT_FALSE(g_pCaptureImage->HasDIB());
    EXPECT_FALSE(g_pCaptureMask->HasDIB());
    EXPECT_FALSE(g_bGrabBusy);
    EXPECT_FALSE(g_bCapturePending);
}

// With no file there is no path, so the mode's name serves as the title. The dialog setting turns
// the print mode from 2 into 1, and with automatic saving off My Work gets no entry but has its
// newest marks cleared, after the editor has the picture.
TEST_F(CompletionTest, UnsavedCaptureIsTitledWithItsModeAndPrintsUnderIt)
{
    g_CaptureSettings.sendPrinter = 1;
    g_CaptureSettings.usePrintDlg = 1;
    g_MyWorkOptions.autoSaveCapture = 0;
    grabPicture(CAPTURE_POINTER);
    CompleteCapture();
    EXPECT_EQ(events, (QStringList{"print 1 Pointer Capture printing=1", "editor", "clear marks", "tray"}));
    EXPECT_EQ(editor.title, "Pointer Capture");
}

// The first capture takes SHOT0000. SHOT0001 is occupied, so the second goes to SHOT0002 and the
// stored name ends at SHOT0003. The occupied file need not be a picture; its content is compared
// to show that it was left alone.
TEST_F(CompletionTest, NumberedCapturesStepOverFilesThatExist)
{
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    g_FileNameSettings.fileNameAutoSave = folder.filePath("SHOT0000.JPG");
    QFile existing(folder.filePath("SHOT0001.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("not a picture");
    existing.close();

    for (int i = 0; i < 2; ++i) {
        grabPicture();
        CompleteCapture();
    }
    EXPECT_TRUE(QFile::exists(folder.filePath("SHOT0000.jpg")));
    EXPECT_TRUE(QFile::exists(folder.filePath("SHOT0002.jpg")));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "not a picture");
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, folder.filePath("SHOT0003.jpg"));
    EXPECT_TRUE(run("identify -format '%m %wx%h' " + folder.filePath("SHOT0002.jpg").toStdString() +
                    " | grep -q 'JPEG 40x30'"));
}

// Another user who can write the shots folder plants links under the next
// names: a dangling one to a file of theirs elsewhere, and one to a file of
// the user's. No capture writes through either; each name is stepped over.
TEST_F(CompletionTest, CapturesNeverWriteThroughALinkOfTheNextName)
{
    QTemporaryDir elsewhere;
    const QString planted = elsewhere.filePath("planted.jpg");
    const QString victim = elsewhere.filePath("victim.jpg");
    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
    victimFile.write("keep me");
    victimFile.close();
    // QFileInfo::exists follows links and answers false for a dangling one, so a name check by
    // that alone would take SHOT0001 as free and the write would create the planted file.
    ASSERT_TRUE(QFile::link(planted, folder.filePath("SHOT0001.jpg")));
    ASSERT_TRUE(QFile::link(victim, folder.filePath("SHOT0002.jpg")));
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    g_FileNameSettings.fileNameAutoSave = folder.filePath("SHOT0001.JPG");

    grabPicture();
    CompleteCapture();

    EXPECT_FALSE(QFileInfo::exists(planted)) << "nothing was written outside the folder";
    ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(victimFile.readAll(), "keep me");
    // isFile follows links too, so it takes the second check to show that the capture made a file
    // of its own.
    EXPECT_TRUE(QFileInfo(folder.filePath("SHOT0003.jpg")).isFile());
    EXPECT_FALSE(QFileInfo(folder.filePath("SHOT0003.jpg")).isSymLink());
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, folder.filePath("SHOT0004.jpg"));
}

// A name built from the time has a resolution of one second, so two quick captures can ask for the
// same one. The editor's title is the saved path, which lets the test find the files without
// knowing the time.
TEST_F(CompletionTest, TimeStampedCapturesInTheSameSecondGetTheirOwnFiles)
{
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 2;
    g_FileNameSettings.fileNameAutoSave = folder.filePath("SHOT0000.PNG");
    QStringList titles;
    for (int i = 0; i < 2; ++i) {
        grabPicture();
        CompleteCapture();
        titles.append(editor.title);
    }
    ASSERT_EQ(titles.size(), 2);
    // The second capture may fall in the next second; when it does not, it
    // takes " (2)".
    EXPECT_NE(titles[0], titles[1]);
    for (const QString& title : titles) {
        EXPECT_TRUE(title.endsWith(".png")) << title.toStdString();
        EXPECT_TRUE(QFile::exists(title)) << title.toStdString();
    }
}

// The folder "gone" does not exist, so the write fails. The capture still counts as completed: the
// picture goes on under its mode's name, and the stored name stays exactly as it was, down to its
// upper-case extension, so no number is used up.
TEST_F(CompletionTest, FailedAutomaticSaveKeepsTitleAndNumber)
{
    platform::MessageRecorder messages;
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    const QString missing = folder.filePath("gone/SHOT0004.JPG");
    g_FileNameSettings.fileNameAutoSave = missing;
    grabPicture();
    EXPECT_EQ(CompleteCapture(), 1);
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, missing);
    EXPECT_EQ(editor.title, "Screen Capture");
    EXPECT_FALSE(messages.requests().isEmpty());
    EXPECT_EQ(events.filter("mywork:").value(0), "mywork:Screen Capture");
}

// With the saves in the background the editor and My Work have each capture
// before its file is written; the files follow in capture order, and one
// that cannot be written is reported, removed from the explorer's view and
// gives its number back.
TEST_F(CompletionTest, BackgroundFileSavesFollowTheEditorInCaptureOrder)
{
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    for (const bool secondFails : {false, true}) {
        SCOPED_TRACE(secondFails ? "second fails" : "both written");
        platform::MessageRecorder messages;
        events.clear();
        g_FileNameSettings.fileNameAutoSave = folder.filePath("SHOT0009.JPG");
        const QString first = folder.filePath("SHOT0009.jpg"), second = folder.filePath("SHOT0010.jpg");
        // Both names must be free at the start of each pass. With the first pass's files left
        // behind, the captures of the second would step over them to later numbers.
        QFile::remove(first);
        QDir(second).removeRecursively();
        QFile::remove(second);
        g_BackgroundSaves().Start();
        // An earlier capture's files still being written.
        std::atomic<bool> release = false;
        // This job holds up the queue until release is set, so both captures are completed while
        // neither file can have been written. It refers to the local flag, which is why Finish
        // must return before the pass ends.
        g_BackgroundSaves().Queue(
            [&] {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return true;
            },
            {});
        for (int i = 0; i < 2; ++i) {
            grabPicture();
            EXPECT_EQ(CompleteCapture(), 1);
        }
        EXPECT_EQ(events.filter("mywork:"), (QStringList{"mywork:" + first, "mywork:" + second}));
        EXPECT_TRUE(events.filter("explorer:").isEmpty()) << "no file is complete yet";
        EXPECT_EQ(QFileInfo(second).size(), 0) << "the name is held by an empty file";
        EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, folder.filePath("SHOT0011.jpg"));
        // A folder in place of the held file makes the pending write fail, after the completion
        // has already promised this name to the editor and My Work.
        if (secondFails) {
            ASSERT_TRUE(QFile::remove(second));
            ASSERT_TRUE(QDir().mkdir(second));
        }
        // Finish must come after the release, or it would wait for a job that never ends. Only
        // after it returns are the files and the explorer events final.
        release = true;
        g_BackgroundSaves().Finish();
        EXPECT_EQ(QImageReader(first).size(), QSize(40, 30));
        if (secondFails) {
            EXPECT_EQ(events.filter("explorer:"), QStringList{"explorer:" + first});
            EXPECT_EQ(messages.requests().size(), 1);
            EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, second) << "the failed name is given back";
        } else {
            EXPECT_EQ(events.filter("explorer:"), (QStringList{"explorer:" + first, "explorer:" + second}));
            EXPECT_EQ(QImageReader(second).size(), QSize(40, 30));
            EXPECT_TRUE(messages.requests().isEmpty());
        }
    }
}

// Without grabPicture there is no picture and no error id, which means a grab that gave nothing.
// The sound is turned on to show that it stays silent then, and no destination is reached, but the
// flags must still be cleared or no further capture could start.
TEST_F(CompletionTest, EmptyGrabIsDroppedAndTheProgramIsReady)
{
    g_SnapshotButtonSettings.hideSnapshotButtons = 1;
    g_CaptureSettings.soundEffect = 1;
    g_nCaptureMode = CAPTURE_REGION;
    g_bGrabBusy = g_bCapturePending = true;
    EXPECT_EQ(CompleteCapture(), 0);
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(events, QStringList{"tray"});
    EXPECT_FALSE(g_bGrabBusy);
    EXPECT_FALSE(g_bCapturePending);
}

// The exception is caught inside the completion, which then returns 0. The editor comes after the
// printer and so gets nothing, while the printing flag, the busy flags and the buffers must be
// reset on this path as well.
TEST_F(CompletionTest, FailureInADestinationStillEndsTheCapture)
{
    g_CaptureSettings.sendPrinter = 1;
    printer.print = [](XImage*, int) -> int { throw std::runtime_error("printer gone"); };
    grabPicture();
    EXPECT_EQ(CompleteCapture(), 0);
    EXPECT_TRUE(editor.pixels.empty());
    EXPECT_FALSE(g_bPrinting);
    EXPECT_FALSE(g_bGrabBusy);
    EXPECT_FALSE(g_pCaptureImage->HasDIB());
}

// Differs from an empty grab only in the error id left on the image: with one set, the completion
// reports it to the user before it ends the capture.
TEST_F(CompletionTest, FailedGrabSaysWhy)
{
    platform::MessageRecorder messages;
    grabPicture();
    g_pCaptureImage->FreeDIB();
    g_pCaptureImage->m_nErrorId = IDS_SCREEN_GRAB_UNAVAILABLE;
    EXPECT_EQ(CompleteCapture(), 0);
    EXPECT_EQ(messages.ids(), QList<uint32_t>{IDS_SCREEN_GRAB_UNAVAILABLE});
    EXPECT_TRUE(editor.pixels.empty());
}

TEST_F(CompletionTest, ShutterSoundByValue)
{
    // Sounds are looked up in the "sounds" folder under the module folder. Real, playable files
    // are needed even though nothing is heard, because a file is judged before the player is
    // called.
    g_szModuleFolder = folder.path();
    ASSERT_TRUE(QDir(folder.path()).mkpath("sounds"));
    for (const char* name : {"CAMERA.WAV", "camera1.WAV", "camera2.WAV", "IMCHI.WAV"})
        ASSERT_TRUE(writeFile(folder.filePath(QStringLiteral("sounds/") + name), waveFile()));
    // Values 1 to 4 each name a file. The numbers just outside, 5 and -1, stand for damaged
    // settings and must act like 0, not index past the names.
    const struct {
        int value;
        const char* file;
    } cases[] = {{0, nullptr},     {1, "CAMERA.WAV"}, {2, "camera1.WAV"}, {3, "camera2.WAV"},
                 {4, "IMCHI.WAV"}, {5, nullptr},      {-1, nullptr}};
    for (const auto& c : cases) {
        played.clear();
        g_CaptureSettings.soundEffect = c.value;
        grabPicture();
        CompleteCapture();
        if (c.file)
            EXPECT_EQ(played, QStringList{folder.filePath(QStringLiteral("sounds/") + c.file)}) << c.value;
        else
            EXPECT_TRUE(played.isEmpty()) << c.value;
    }
}

// A sound file that cannot be played is passed over at capture time without
// a message; the settings dialog's check names the file and the reason.
TEST_F(CompletionTest, UnplayableShutterSoundIsSkippedSilentlyAndReportedByTheCheck)
{
    g_szModuleFolder = folder.path();
    ASSERT_TRUE(QDir(folder.path()).mkpath("sounds"));
    const QString path = folder.filePath("sounds/CAMERA.WAV");
    enum Kind { Missing, Folder, Bytes };
    const struct {
        const char* what;
        Kind kind;
        QByteArray bytes;
        bool playable;
    } cases[] = {
        {"playable mono 16-bit", Bytes, waveFile(), true},
        {"playable stereo 8-bit", Bytes, waveFile(1, 2, 8), true},
        {"missing", Missing, {}, false},
        {"a folder", Folder, {}, false},
        {"empty", Bytes, {}, false},
        {"text", Bytes, "not a sound at all, just some words", false},
        {"compressed (ADPCM)", Bytes, waveFile(2, 1, 4), false},
        {"24-bit", Bytes, waveFile(1, 1, 24), false},
        {"data chunk cut off", Bytes, waveFile(1, 1, 16, 64, 4096), false},
        {"no data", Bytes, waveFile(1, 1, 16, 0, 0), false},
    };
    g_CaptureSettings.soundEffect = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // QFile::remove does not delete a folder, and one case leaves a folder at this path, so
        // both kinds of removal are needed before the next case.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.kind == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.kind != Missing) {
            ASSERT_TRUE(writeFile(path, c.bytes));
        }
        platform::MessageRecorder messages;
        played.clear();
        grabPicture();
        CompleteCapture();
        EXPECT_TRUE(messages.ids().isEmpty());
        EXPECT_EQ(played.size(), c.playable ? 1 : 0);
        // The check takes the sound's value as an argument and not from the settings. It must
        // agree with the capture on every case: an empty answer exactly when the sound was played.
        const QString problem = ShutterSoundProblem(1);
        EXPECT_EQ(problem.isEmpty(), c.playable) << problem.toStdString();
        if (!c.playable) {
            EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        }
    }
    EXPECT_TRUE(ShutterSoundProblem(0).isEmpty()) << "no sound chosen, nothing to report";
}

TEST_F(CompletionTest, RegionShapeActsThroughTheMask)
{
    // For 41 x 31 the ellipse has its centre at (20, 15) and half-axes of 20 and 15. Pixel (0, 15)
    // is its leftmost point and lies on the outline, so it is white; (2, 15) is 18 from the centre
    // and inside, so it is black.
    g_CaptureSettings.shapeOption = 2;
    grabPicture(CAPTURE_REGION, 41, 31);
    ApplyRegionShape();
    const XImage& mask = *g_pCaptureMask;
    // Outside the ellipse and on its outline white, inside black.
    EXPECT_EQ(mask.GetPixel(0, 0), kWhiteRef);
    EXPECT_EQ(mask.GetPixel(40, 30), kWhiteRef);
    EXPECT_EQ(mask.GetPixel(0, 15), kWhiteRef);
    EXPECT_EQ(mask.GetPixel(20, 0), kWhiteRef);
    EXPECT_EQ(mask.GetPixel(20, 15), kBlackRef);
    EXPECT_EQ(mask.GetPixel(2, 15), kBlackRef);
    // The picture keeps the whole rectangle.
    EXPECT_EQ(g_pCaptureImage->GetPixel(0, 0), colorRef(0x0000FF));

    // This shape has cut corners: in a square of 100, (1, 1) falls outside and (10, 10) inside.
    // Row 0 is outline and stays white even in the middle, and row 1 is the first black one.
    g_CaptureSettings.shapeOption = 1;
    grabPicture(CAPTURE_REGION, 100, 100);
    ApplyRegionShape();
    EXPECT_EQ(g_pCaptureMask->GetPixel(1, 1), kWhiteRef);
    EXPECT_EQ(g_pCaptureMask->GetPixel(50, 0), kWhiteRef);
    EXPECT_EQ(g_pCaptureMask->GetPixel(50, 1), kBlackRef);
    EXPECT_EQ(g_pCaptureMask->GetPixel(10, 10), kBlackRef);

    // The finished region is transparent outside its shape.
    grabPicture(CAPTURE_REGION, 41, 31);
    g_CaptureSettings.shapeOption = 2;
    CompleteCapture();
    ASSERT_EQ(editor.width, 41);
    // The top byte is alpha. Index 15 * 41 + 20 = 635 is the centre, opaque, and index 0 the
    // corner, fully transparent. The buffers were made anew for this part, so the completion
    // itself must have applied the shape.
    EXPECT_EQ(editor.pixels[0] >> 24, 0u);
    EXPECT_EQ(editor.pixels[15 * 41 + 20] >> 24, 0xFFu);
}

TEST_F(CompletionTest, PostProcessingByModeAndColourSetting)
{
    // A frame setting unlike the document frame, so that using or overwriting the user's values
    // would show.
    g_FrameSettings.frameWidth = 7;
    g_FrameSettings.frameColor = 0x123456;
    g_CaptureSettings.document.addFrame = 1;
    g_CaptureSettings.captureColor = 2;
    grabPicture(CAPTURE_DOCUMENT);
    ApplyCapturePostProcessing();
    ASSERT_TRUE(MakeEditorPicture());
    XImage& picture = *g_pCaptureImage;
    ASSERT_EQ(picture.m_nBitsPerPixel, 32);
    // A one-pixel frame, black before the inversion made it white.
    EXPECT_EQ(picture.m_nWidth, 42);
    EXPECT_EQ(picture.m_nHeight, 32);
    const auto pixel = [&picture](int x, int y) {
        return reinterpret_cast<const uint32_t*>(picture.GetDibRow(y))[x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(1, 1), 0xFFFF00u);    // blue inverted
    EXPECT_EQ(pixel(40, 30), 0x0000FFu);  // yellow inverted
    // The mask got the frame but not the inversion; the user's frame is untouched.
    EXPECT_EQ(g_pCaptureMask->m_nWidth, 42);
    EXPECT_EQ(g_pCaptureMask->GetPixel(0, 0), kBlackRef);
    EXPECT_EQ(g_pCaptureMask->GetPixel(5, 5), kBlackRef);
    EXPECT_EQ(g_FrameSettings.frameWidth, 7);
    EXPECT_EQ(g_FrameSettings.frameColor, 0x123456u);

    // Other modes get no frame; grey scale turns colours grey.
    g_CaptureSettings.captureColor = 1;
    // The document frame is still switched on here, so the unchanged width of 40 shows that the
    // mode decides.
    grabPicture(CAPTURE_SCREEN);
    ApplyCapturePostProcessing();
    ASSERT_TRUE(MakeEditorPicture());
    ASSERT_EQ(g_pCaptureImage->m_nWidth, 40);
    const uint32_t grey = reinterpret_cast<const uint32_t*>(g_pCaptureImage->GetDibRow(0))[0] & 0xFFFFFF;
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
}

// Without effects the saved picture skips the ARGB picture the editor gets:
// its files must keep the bytes that flattening that ARGB picture onto white
// gave, white where the mask is, for each writer, with padded rows (an odd
// width) and without, with white mask pixels and without (then the grabbed
// rows go to the file uncopied); the editor still gets the masked ARGB
// picture.
TEST_F(CompletionTest, SavedFilesKeepTheBytesOfTheFlattenedArgbPicture)
{
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    for (const char* name : {"SHOT0009.JPG", "SHOT0009.BMP", "SHOT0009.PNG"}) {
        for (const auto& [width, masked] : {std::pair{41, true}, {40, true}, {41, false}, {40, false}}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(width) + (masked ? " masked" : ""));
            QTemporaryDir each;
            g_FileNameSettings.fileNameAutoSave = each.filePath(name);
            events.clear();
            grabPicture(CAPTURE_SCREEN, width, 30);
            // Marks single pixels down a slope, from (3, 1) and (5, 2) to (29, 14), so white falls
            // on both the blue and the yellow half and on different rows.
            for (int x = 3; x < 30 && masked; x += 2)
                FillDibRect(*g_pCaptureMask, {x, x / 2, x + 1, x / 2 + 1}, kWhiteRef);

            // The reference is built before the completion runs, because that replaces the capture
            // buffers with empty ones. It takes the long way: merge picture and mask into ARGB,
            // flatten onto white, then write with the writer its extension selects.
            XImage argb;
            XImage expected;
            ASSERT_TRUE(MakeARGBImage(&argb, g_pCaptureImage.get(), g_pCaptureMask.get()));
            ASSERT_TRUE(FlattenARGBImage(&expected, &argb, kWhiteRef));
            ASSERT_TRUE(expected.BitmapFromDIB());
            // The resolution is stored in the file, so it must match the capture's for the bytes
            // to be equal.
            expected.m_nXResolution = expected.m_nYResolution = g_CaptureSettings.captureRes;
            const QString expectedPath = each.filePath(QStringLiteral("expected.") + QFileInfo(name).suffix());
            ASSERT_TRUE(expected.WriteFile(expectedPath));

            ASSERT_EQ(CompleteCapture(), 1);
            const QStringList saved = events.filter("explorer:");
            ASSERT_EQ(saved.size(), 1);
            // Cuts off "explorer:", which is 9 characters, and leaves the saved path.
            QFile ours(saved[0].mid(9)), theirs(expectedPath);
            ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
            EXPECT_EQ(ours.readAll(), theirs.readAll());
            const auto* argbPixels = reinterpret_cast<const uint32_t*>(argb.m_hDibBits.data());
            EXPECT_EQ(editor.pixels, std::vector<uint32_t>(argbPixels, argbPixels + size_t(width) * 30));
        }
    }
}

// A Screen capture for the editor alone is grabbed straight into the
// editor's rows: the editor gets the pixels, with the pointer drawn over
// them, that the 24-bit grab of a capture also copied to the clipboard gives.
TEST_F(CompletionTest, EditorAloneGetsThePixelsOfThe24BitGrab)
{
    // At three bytes a pixel an odd width of 121 gives 363 bytes, which a DIB row pads to 364,
    // while the 32-bit rows need no padding. A mix-up of row lengths between the two grabs would
    // shear one picture.
    constexpr int kWidth = 121, kHeight = 90;
    platform::test::TestWindow window(Rect::fromXYWH(300, 200, kWidth, kHeight), 0x3366CC);
    ASSERT_TRUE(window.isManaged());
    // The grab reads the screen, so any window still lying over this one would end up in the
    // picture.
    ASSERT_TRUE(window.waitUntilUncovered());
    const Rect client = window.clientRect();
    ASSERT_TRUE(
        run("xdotool mousemove --sync " + std::to_string(client.left + 40) + " " + std::to_string(client.top + 50)));
    // Half-transparent red with an opaque green row: the blend shows in
    // every channel, and rows in the wrong order would move the green.
    platform::CursorImage cursor;
    // In the premultiplied format (128, 0, 0, 128) is full red at half strength. Over 0x3366CC it
    // blends to roughly 0x993366, which changes all three channels.
    cursor.image = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
    cursor.image.fill(qRgba(128, 0, 0, 128));
    for (int x = 0; x < 8; ++x)
        cursor.image.setPixel(x, 1, qRgb(0, 255, 0));
    cursor.hotSpot = {2, 3};

    std::vector<std::vector<uint32_t>> shown;
    for (const int sendClip : {0, 1}) {
        SCOPED_TRACE(sendClip ? "copied too" : "editor alone");
        g_CaptureSettings.sendClip = sendClip;
        g_hCaptureCursor = cursor;
        g_nCaptureMode = CAPTURE_SCREEN;
        g_rcCapture = client;
        // The hook runs after the grab and before the completion, the one moment at which the
        // depth of the grabbed picture can be seen. Copying to the clipboard calls for the 24-bit
        // form, and the editor alone for 32 bits.
        sources.onComplete = [&] {
            EXPECT_EQ(g_pCaptureImage->m_nBitsPerPixel, sendClip ? 24 : 32);
            return CompleteCapture();
        };
        ASSERT_EQ(CaptureByType(sources), 1);
        ASSERT_EQ(editor.width, kWidth);
        ASSERT_EQ(editor.height, kHeight);
        shown.push_back(editor.pixels);
    }
    EXPECT_EQ(shown[0], shown[1]);
    const auto at = [&](int x, int y) { return shown[0][size_t(y) * kWidth + size_t(x)]; };
    EXPECT_EQ(at(0, 0), 0xFF3366CCu);
    // The pointer is at (40, 50) and its hot spot at (2, 3), so the cursor's top left corner lands
    // on (38, 47). Its green row is one below, at (38, 48), and hides the window's colour
    // completely.
    EXPECT_EQ(at(40 - 2, 50 - 3 + 1), 0xFF00FF00u);
    EXPECT_NE(at(40 - 2, 50 - 3), 0xFF3366CCu);
    // Blending a half-transparent pointer must not leave its alpha in the picture: the editor's
    // pixel stays opaque.
    EXPECT_EQ(at(40 - 2, 50 - 3) >> 24, 0xFFu);
}

TEST_F(CompletionTest, WorkImageResultGoesBackToTheEditor)
{
    platform::MessageRecorder messages;
    const QStringList& shown = receiver.bitmaps;
    grabPicture();
    // A title id of 0 lets the text stand as the title; grabPicture had set the id of the capture
    // mode.
    g_pCaptureImage->m_nTitleId = 0;
    g_pCaptureImage->m_strTitle = "Grayscale";
    ApplyWorkImageResult();
    EXPECT_EQ(shown, QStringList{"Grayscale 40x30"});
    EXPECT_EQ(events.filter("mywork:"), QStringList{"mywork:Grayscale"});
    EXPECT_FALSE(g_pCaptureImage->HasDIB());

    // An operation that made nothing leaves its reason.
    g_pCaptureImage->m_nErrorId = 3139;
    // The first call took the picture out of the buffer, so this one finds none and reports the
    // error id instead.
    ApplyWorkImageResult();
    EXPECT_EQ(messages.ids(), QList<uint32_t>{3139});
}

TEST_F(CompletionTest, TheFlashPlaysOnWhileThePictureGoesToItsDestinations)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    platform::test::TestWindow mainWindow(Rect::fromXYWH(200, 200, 240, 160), 0x3366CC);
    ASSERT_TRUE(mainWindow.isManaged());
    // Activates a real window at the point where the completion brings the program forward, so
    // that the flash has a competitor for the top of the screen.
    receiver.onFront = [&] { platform::RequestActivation(x, mainWindow.id()); };
    g_CaptureSettings.visualEffect = 1;
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    g_CaptureSettings.bringTop = 1;
    grabPicture();
    // The flash covers the whole screen, so it outlasts the completion.
    g_rcCapture = g_DisplayMetrics.virtualScreen;

    EXPECT_EQ(CompleteCapture(), 1);
    const QString saved = folder.filePath("SHOT0009.jpg");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(saved) && editor.width == 40; }));
    // The window brought forward takes the focus under the flash, which
    // stays on top of it.
    ASSERT_TRUE(platform::test::WaitForActiveWindow(mainWindow.id()));
    // The id is kept because the next checks concern this very window: it must still be viewable
    // and reach the end of the stacking order, which runs from bottom to top. Another window may
    // be above it briefly, hence the wait.
    const platform::WindowId flash = flashWindow();
    ASSERT_NE(flash, 0u) << "the flash ended before the picture reached its destinations";
    EXPECT_TRUE(IsCaptureEffectOnScreen());
    EXPECT_TRUE(platform::IsWindowViewable(x, flash));
    EXPECT_TRUE(waitUntil([&] { return platform::test::RootStackingOrder().back() == flash; }));
    EXPECT_FALSE(g_bGrabBusy);

    // The flash ends by itself while events are handled. Its going must not move the focus, so the
    // main window is still the active one afterwards.
    ASSERT_TRUE(waitUntil([] { return !IsCaptureEffectOnScreen(); }));
    EXPECT_EQ(flashWindow(), 0u);
    EXPECT_EQ(platform::ActiveWindow(x), mainWindow.id());
}

TEST_F(CompletionTest, ThePrintSheetOpensOnlyOnceTheFlashHasEnded)
{
    g_CaptureSettings.visualEffect = 3;
    g_CaptureSettings.sendPrinter = 1;
    // A missed print call fails in either round: the first expects true and starts from false, the
    // second expects false and starts from the true of the first.
    bool flashAtPrint = false;
    printer.print = [&](XImage*, int) {
        flashAtPrint = IsCaptureEffectOnScreen();
        return 1;
    };
    // Printing straight to the printer asks nothing and goes on beside the
    // flash; the print sheet needs the screen the flash covers.
    for (const bool sheet : {false, true}) {
        g_CaptureSettings.usePrintDlg = sheet ? 1 : 0;
        grabPicture();
        g_rcCapture = g_DisplayMetrics.virtualScreen;
        ASSERT_EQ(CompleteCapture(), 1);
        EXPECT_EQ(flashAtPrint, !sheet) << "sheet " << sheet;
        // Lets the flash of this round end, so that it cannot be taken for the next round's or run
        // on into another test.
        WaitForCaptureEffect();
    }
}
