/*
 * Runs the picture commands on a real document and view, through the command registry or by direct
 * calls, and checks the objects, pixels, titles and undo state that result. The flattening
 * commands replace canvas, picture and annotations with a canvas and one picture, so object counts
 * show whether a command or its undo took effect. Dialogs are answered by functions given to
 * SetPrompts and message boxes by scripted answers, so nothing waits for a user. WorkImageHost
 * takes part in handling results and records their depth and the confirmations asked.
 */
#include "annotation/AlphaImage.h"
#include "annotation/Callout.h"
#include "annotation/Canvas.h"
#include "annotation/DocImageCommands.h"
#include "annotation/DocumentLinks.h"
#include "annotation/FileNewDlg.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/tests/WorkImageHost.h"
#include "common/CommandIds.h"
#include "common/ImageFormats.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/GifPalette.h"
#include "imaging/XDialogScale.h"
#include "imaging/XDialogSizeReport.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/settings/SettingsStore.h"
#include "settings/FrameSettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

#include <gtest/gtest.h>

#include <vector>

using platform::LibraryBitmap;
using platform::Rect;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// A fresh document, window, view and registry for each test. Settings and capture buffers are
// process-wide, so the constructor resets those it depends on.
class DocImageCommandsTest : public ::testing::Test {
protected:
    DocImageCommandsTest()
    {
        // Settings are kept in memory, so a test can read back what a command stored without
        // touching the user's own settings.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        g_MyWorkOptions.autoSaveChanges = 0;
        ResetCaptureBuffers();
        window.resize(900, 700);
        view.setFixedSize(800, 600);
        window.show();
        // View and commands share one registry, which lets a test run an image command and then
        // undo it through the same execute call.
        view.RegisterCommands(registry);
        commands.Register(registry);
    }

    // A picture red on its left half and blue on its right.
    void NewPicture(int width, int height)
    {
        // Row by row, pixel (x, y) at y * width + x. With an odd width the middle column is blue:
        // for 101, columns 0 to 49 are red.
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = x < width / 2 ? kRed : kBlue;
        // A failed ASSERT leaves this helper alone, not the calling test.
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), width, height, "Shot", 96), 1);
    }
    // Makes the callout in the document, gives it its box, recomputes its bounds for the view and
    // then selects it as a new object, after which the view has something to undo. The document
    // keeps the callout; the pointer is for use while it is still there.
    CCallout* AddCallout(const Rect& box)
    {
        auto* callout = dynamic_cast<CCallout*>(doc.NewCallout(0));
        callout->SetOutlineRect(box);
        callout->RecalcBounds(&view);
        view.SelectNewObject(callout);
        return callout;
    }
    // Converted to one format so that QImage's comparison sees the colours and not a difference of
    // format or alpha. A failed flattening gives a null image.
    QImage Flattened()
    {
        std::unique_ptr<QImage> bitmap = doc.FlattenToBitmap();
        return bitmap ? bitmap->convertToFormat(QImage::Format_RGB32) : QImage();
    }

    platform::MessageRecorder messages;
    // Order matters here: members are built from top to bottom and destroyed in reverse. The view
    // and the commands refer to the document, and the view to the window, so those have to be
    // declared earlier to outlive them.
    CImgEditDoc doc;
    QWidget window;
    CImgEditView view{doc, &window};
    platform::CommandRegistry registry;
    DocImageCommands commands{doc, view};
    WorkImageHost host{doc};
};

TEST_F(DocImageCommandsTest, TurnsMergeTheCalloutIntoOneLockedPictureThatUndoTakesBack)
{
    struct Case {
        uint command;
        const char* title;
        // Computes the wanted result from the picture taken before the command, using Qt's own
        // mirroring and rotation as an independent reference.
        QImage (*expected)(const QImage&);
    };
    const Case cases[] = {
        {ID_FLIP_HORIZONTAL, "Flip Horizontal", [](const QImage& i) { return i.mirrored(true, false); }},
        {ID_FLIP_VERTICAL, "Flip Vertical", [](const QImage& i) { return i.mirrored(false, true); }},
        {ID_ROTATE_LEFT, "Rotate Left", [](const QImage& i) { return i.transformed(QTransform().rotate(-90)); }},
        {ID_ROTATE_RIGHT, "Rotate Right", [](const QImage& i) { return i.transformed(QTransform().rotate(90)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        NewPicture(120, 80);
        AddCallout({10, 10, 70, 50});
        // Canvas, picture and callout; after the turn the last two have become one picture at
        // index 1.
        ASSERT_EQ(doc.GetObjects().GetSize(), 3);
        ASSERT_TRUE(view.Selection().CanUndo());
        const QImage before = Flattened();

        ASSERT_TRUE(registry.execute(c.command));

        ASSERT_EQ(doc.GetObjects().GetSize(), 2);
        EXPECT_NE(dynamic_cast<CAlphaImage*>(doc.GetObjects().GetAt(1)), nullptr);
        EXPECT_TRUE(doc.GetObjects().GetAt(1)->IsLocked());
        EXPECT_EQ(doc.GetTitle(), QString::fromLatin1(c.title));
        const QImage result = Flattened();
        EXPECT_EQ(result, c.expected(before).convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(doc.IsModified()) << "nothing kept the result";

        // The callout's own undo step existed before the command, so the checks after undo, and
        // not this one, show that the turn was taken back.
        ASSERT_TRUE(view.Selection().CanUndo());
        ASSERT_TRUE(registry.execute(ID_EDIT_UNDO));
        ASSERT_EQ(doc.GetObjects().GetSize(), 3) << "the callout is an object again";
        EXPECT_NE(dynamic_cast<CCallout*>(doc.GetObjects().GetAt(2)), nullptr);
        EXPECT_EQ(Flattened(), before);
        ASSERT_TRUE(registry.execute(ID_EDIT_REDO));
        EXPECT_EQ(doc.GetObjects().GetSize(), 2);
        EXPECT_EQ(Flattened(), result);
        // Lets the next round's NewPicture replace an unmodified document, so the count of
        // confirmations after the loop speaks for the turns, undo and redo.
        doc.SetModifiedFlag(false);
    }
    EXPECT_EQ(host.confirmations, 0) << "a round trip never asks about the contents it replaces";
}

TEST_F(DocImageCommandsTest, EveryFlatteningCommandIsUndoneWholeAndRedone)
{
    for (const uint command : {ID_GRAYSCALE, ID_INVERT, ID_MERGE_OBJECTS, ID_REDUCE_COLORS}) {
        SCOPED_TRACE(command);
        NewPicture(120, 80);
        AddCallout({10, 10, 70, 50});
        AddCallout({60, 30, 110, 70});
        ASSERT_EQ(doc.GetObjects().GetSize(), 4);
        // As the view shows them: the canvas fitted to the objects.
        view.RecalcLayout();
        // The saved bytes are compared after undo as well as the picture, so a difference in an
        // object's state that does not show in the pixels is caught too.
        const QByteArray before = doc.ContentsBytes();
        const QImage pictureBefore = Flattened();
        // Queued for commands that may ask a question, such as the colour reduction; the others
        // leave it unused.
        messages.scriptAnswers({platform::IDYES});

        ASSERT_TRUE(registry.execute(command));
        ASSERT_EQ(doc.GetObjects().GetSize(), 2);
        const QImage result = Flattened();

        ASSERT_TRUE(registry.execute(ID_EDIT_UNDO));
        ASSERT_EQ(doc.GetObjects().GetSize(), 4);
        EXPECT_EQ(doc.ContentsBytes(), before);
        EXPECT_EQ(Flattened(), pictureBefore);
        // One undo brings back the four objects and empties the undo list: the earlier additions
        // of the callouts are not offered as further steps.
        EXPECT_FALSE(view.Selection().CanUndo());
        ASSERT_TRUE(registry.execute(ID_EDIT_REDO));
        ASSERT_EQ(doc.GetObjects().GetSize(), 2);
        EXPECT_EQ(Flattened(), result);
        EXPECT_FALSE(view.Selection().CanRedo());
        ASSERT_TRUE(registry.execute(ID_EDIT_UNDO));
        EXPECT_EQ(doc.GetObjects().GetSize(), 4) << "undo after redo";
    }
}

TEST_F(DocImageCommandsTest, NewMakesALoneCanvasOfTheDialogsSizeAndCancelKeepsThePicture)
{
    NewPicture(40, 30);
    // runDialog takes the place of showing a dialog, and its return value says whether the user
    // accepted. False is a cancel.
    commands.SetPrompts({.runDialog = [](QDialog&) { return false; }, .askSavePath = {}});
    commands.OnFileNew();
    EXPECT_EQ(doc.GetCanvas()->GetWidth(), 40) << "cancelled";

    commands.SetPrompts({.runDialog =
                             [](QDialog& dialog) {
                                 // The cast to a reference throws if the command opens a different
                                 // dialog, so the test cannot go on with the wrong one.
                                 auto& asked = dynamic_cast<CFileNewDlg&>(dialog);
                                 asked.m_title = QStringLiteral("Sketch");
                                 asked.m_width = 320;
                                 asked.m_height = 200;
                                 asked.m_resolution = 150;
                                 return true;
                             },
                         .askSavePath = {}});
    commands.OnFileNew();
    EXPECT_EQ(doc.GetCanvas()->GetWidth(), 320);
    EXPECT_EQ(doc.GetCanvas()->GetHeight(), 200);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Sketch"));
    EXPECT_EQ(doc.GetObjects().GetSize(), 1) << "the canvas alone";
}

TEST_F(DocImageCommandsTest, ScaleInPercentDividesWholePixelsAndRemembersTheChoice)
{
    NewPicture(101, 75);
    commands.SetPrompts({.runDialog =
                             [](QDialog& dialog) {
                                 auto& scale = dynamic_cast<XDialogScale&>(dialog);
                                 // Unit 1 means percent and unit 0 pixels. Here 101 * 50 / 100
                                 // gives 50 and 75 * 50 / 100 gives 37, both cut down to whole
                                 // pixels.
                                 scale.m_nUnit = 1;
                                 scale.m_nNewWidth = 50;
                                 scale.m_nNewHeight = 50;
                                 return true;
                             },
                         .askSavePath = {}});
    commands.OnScale();
    EXPECT_EQ(doc.GetCanvas()->GetWidth(), 50);
    EXPECT_EQ(doc.GetCanvas()->GetHeight(), 37);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Scale"));
    EXPECT_EQ(g_FrameSettings.scaleType, 1);
    EXPECT_EQ(g_FrameSettings.scaleHorz, 50);
    // The remembered value is the 50 percent that was entered, not the 37 pixels it produced. It
    // is read from the settings store, so it was saved and not just kept in g_FrameSettings.
    EXPECT_EQ(platform::userSettings().readInt(QStringLiteral("Frame"), QStringLiteral("ScaleVert"), 0), 50);

    EXPECT_EQ(DocImageCommands::ScaledSize(101, 75, 0, 30, 20), (platform::Size{30, 20})) << "pixels as given";
}

TEST_F(DocImageCommandsTest, ResultsTakenIntoMyWorkLeaveTheDocumentUnmodified)
{
    for (const bool taken : {false, true}) {
        NewPicture(40, 30);
        // Decides whether the host accepts the merged picture. A result it has taken is kept
        // elsewhere, so the document counts as unmodified; otherwise the document holds the sole
        // copy and stays modified.
        host.myWorkTakesResults = taken;
        commands.OnMergeObjects();
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("Annotation"));
        EXPECT_EQ(doc.IsModified(), !taken);
        doc.SetModifiedFlag(false);
    }
}

TEST_F(DocImageCommandsTest, CancelledOrFailedOperationsLeaveTheDocumentAlone)
{
    NewPicture(40, 30);
    AddCallout({5, 5, 30, 25});
    doc.SetModifiedFlag(false);
    // The serial changes when the contents are replaced, so an equal value shows that nothing was
    // swapped, not even for a picture that looks the same.
    const unsigned serial = doc.GetContentsSerial();
    commands.SetPrompts({.runDialog = [](QDialog&) { return false; }, .askSavePath = {}});
    commands.OnScale();
    commands.OnChangeResolution();
    EXPECT_EQ(doc.GetContentsSerial(), serial);
    EXPECT_EQ(doc.GetObjects().GetSize(), 3);
    EXPECT_FALSE(doc.IsModified());
}

// An image of the given depth whose pixels use `colors` distinct colours.
std::unique_ptr<XImage> ImageWithColors(int depth, int colors)
{
    // 800 pixels are enough to use each of up to 300 colours at least twice, as pixel i takes
    // colour i % colors.
    LibraryBitmap bitmap(40, 20, depth);
    if (depth == 8) {
        std::vector<platform::RGBQUAD> table(256);
        for (int i = 0; i < 256; ++i)
            table[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
        bitmap.setColorTable(table);
    }
    for (int i = 0; i < 40 * 20; ++i) {
        const int c = i % colors;
        // In 8 bits the value is an index into the table above, whose entries differ from each
        // other. In 24 bits it is the colour itself: 0x102030 for colour 0 and 0x112233 for colour
        // 1.
        bitmap.setPixelIndex(i % 40, i / 40, depth == 8 ? uint32_t(c) : uint32_t(c * 0x010203 + 0x102030));
    }
    auto image = std::make_unique<XImage>();
    image->m_pBitmap = std::make_unique<LibraryBitmap>(std::move(bitmap));
    // The bitmap has to be in place before UpdateInfo, which describes it, and before MakeDIB,
    // which works from it.
    image->UpdateInfo();
    image->m_nXResolution = image->m_nYResolution = 96;
    EXPECT_TRUE(image->MakeDIB());
    return image;
}

TEST_F(DocImageCommandsTest, ReduceColorsAsksOnlyWhenExactReductionIsImpossible)
{
    struct Case {
        int depth;
        int colors;
        int answer;
        const char* question;  // null: none asked
        int resultDepth;       // 0: the contents stay
    };
    // Up to 16 colours fit in 4 bits and up to 256 in 8, so 12 and 200 colours are reduced without
    // a question. Above 256 the user is asked, and No leaves the contents alone. An 8-bit image
    // with 20 colours asks about 16, and its result is still 8 bits deep.
    const Case cases[] = {
        {8, 12, platform::IDYES, nullptr, 4},
        {24, 200, platform::IDYES, nullptr, 8},
        {24, 300, platform::IDNO, "more than 256 colors", 0},
        {24, 300, platform::IDYES, "more than 256 colors", 8},
        {8, 20, platform::IDYES, "more than 16 colors", 8},
    };
    NewPicture(40, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, " << c.colors << " colours");
        // Drops the requests of the previous case, so the count below is for this one.
        messages.clear();
        messages.scriptAnswers({c.answer});
        // 0 means that no result has arrived, which is what the case answered with No expects to
        // find.
        host.lastDepth = 0;
        const unsigned serial = doc.GetContentsSerial();
        // Called directly with a built image, because one rendered from the document would not
        // have the chosen depth and number of colours. The temporary lives until the call returns.
        commands.ReduceColors(*ImageWithColors(c.depth, c.colors));

        if (c.question) {
            ASSERT_EQ(messages.requests().size(), 1);
            EXPECT_TRUE(messages.requests()[0].text.contains(QLatin1String(c.question)));
        } else {
            EXPECT_TRUE(messages.requests().isEmpty());
        }
        EXPECT_EQ(host.lastDepth, c.resultDepth);
        EXPECT_EQ(doc.GetContentsSerial() != serial, c.resultDepth != 0);
    }
}

TEST_F(DocImageCommandsTest, ClearAnnotationsKeepsCanvasAndPictureAndRestartsLabels)
{
    NewPicture(60, 40);
    doc.NewLabel(10, 10);
    doc.NewLabel(20, 20);
    AddCallout({5, 5, 40, 30});
    ASSERT_EQ(doc.m_labelsMade, 2);
    // Kept to check that the very same picture object survives, not a merged or copied one.
    CDrawable* picture = doc.GetObjects().GetAt(1);

    messages.scriptAnswers({platform::IDNO});
    commands.OnClearAnnotations();
    // Canvas, picture, two labels and the callout.
    EXPECT_EQ(doc.GetObjects().GetSize(), 5) << "No keeps everything";

    messages.scriptAnswers({platform::IDYES});
    commands.OnClearAnnotations();
    EXPECT_EQ(messages.ids().last(), 3586u);
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    EXPECT_EQ(doc.GetObjects().GetAt(1), picture);
    // Back to zero, so the next label starts the numbering again.
    EXPECT_EQ(doc.m_labelsMade, 0);
    EXPECT_TRUE(doc.IsModified());
    // Clearing cannot be undone, and with no annotations left the command itself is disabled.
    EXPECT_FALSE(view.Selection().CanUndo());
    EXPECT_FALSE(registry.query(ID_CLEAR_ANNOTATIONS).enabled());
}

TEST_F(DocImageCommandsTest, CompareSaveNameAppendsTheChosenExtension)
{
    struct Case {
        const char* title;
        int titleId;
        int type;
        const char* expected;
    };
    // With title id 0 the title is a file path and its extension is replaced, but a dot in a
    // folder name, as in my.shots, does not count. The titles with an id keep their text whole:
    // "Flip.Horizontal" gains .gif and does not lose ".Horizontal". Types 8, 4 and 3 give png, jpg
    // and gif.
    const Case cases[] = {
        {"/home/me/shots/picture.jpg", 0, 8, "/home/me/shots/picture.png"},
        {"/home/me/my.shots/picture", 0, 8, "/home/me/my.shots/picture.png"},
        {"Annotation", 4200, 4, "Annotation.jpg"},
        {"Flip.Horizontal", 7435, 3, "Flip.Horizontal.gif"},
    };
    for (const Case& c : cases) {
        XImage image;
        image.m_strTitle = QString::fromLatin1(c.title);
        image.m_nTitleId = c.titleId;
        EXPECT_EQ(DocImageCommands::CompareSaveName(image, c.type), QString::fromLatin1(c.expected)) << c.title;
    }
}

TEST_F(DocImageCommandsTest, CompareAndSaveAsGifWritesTheFileTheReportMade)
{
    // The GIF writer is ImageMagick's.
    ASSERT_TRUE(platform::InitializeImageLibrary(nullptr));
    NewPicture(120, 80);
    QTemporaryDir folder;
    const QString chosen = folder.filePath("shot.gif");
    commands.SetPrompts({.runDialog =
                             [](QDialog& dialog) {
                                 auto& report = dynamic_cast<XDialogSizeReport&>(dialog);
                                 // The sizes arrive while the event loop runs, so the wait keeps
                                 // it turning, for at most 60 seconds. The GIF row can be chosen
                                 // and accepted once they are known.
                                 EXPECT_TRUE(QTest::qWaitFor([&report] { return report.SizesKnown(); }, 60000));
                                 auto* table = report.findChild<QTableWidget*>(QStringLiteral("sizes"));
                                 for (int row = 0; row < table->rowCount(); ++row)
                                     if (table->item(row, 0)->data(Qt::UserRole).toInt() == IFT_GIF)
                                         report.m_nSmallest = row;
                                 // The row is found by the format stored in its first cell, not by
                                 // position, and has to be set before accept, since the command
                                 // reads the choice after the dialog closes.
                                 report.accept();
                                 return report.result() == QDialog::Accepted;
                             },
                         .askSavePath =
                             [&chosen](QString& path, const QString&) {
                                 path = chosen;
                                 return true;
                             }});
    // A running count, so the test compares the difference. One more means that saving wrote the
    // GIF the report had already made; a second quantisation would make it two.
    const uint64_t quantized = GifQuantizationCount();
    commands.OnCompareSave();
    EXPECT_EQ(GifQuantizationCount(), quantized + 1) << "the report's quantisation alone";

    XImage picture;
    ASSERT_TRUE(doc.RenderToImage(&picture));
    const QString fromWriter = folder.filePath("writer.gif");
    // Written after the count has been checked, because this makes a GIF of its own. The saved
    // file must match it byte for byte.
    ASSERT_EQ(picture.WriteFileAs(fromWriter, IFT_GIF), 0);
    QFile saved(chosen);
    QFile written(fromWriter);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), written.readAll());
}

TEST_F(DocImageCommandsTest, CtrlIInsideCalloutTextIsItalicNotInvert)
{
    int italics = 0;
    // A counting handler for the italic command, to see where the invert command is sent.
    registry.add(ID_TEXT_ITALIC, [&] { ++italics; });
    NewPicture(60, 40);
    CCallout* callout = AddCallout({5, 5, 50, 35});
    view.FocusObject(callout);
    callout->SetEditing(true);
    const unsigned serial = doc.GetContentsSerial();

    // The same command goes to italic while callout text is being edited and must leave the
    // contents alone. Once editing ends it inverts the picture.
    ASSERT_TRUE(registry.execute(ID_INVERT));
    EXPECT_EQ(italics, 1);
    EXPECT_EQ(doc.GetContentsSerial(), serial);

    callout->SetEditing(false);
    ASSERT_TRUE(registry.execute(ID_INVERT));
    EXPECT_EQ(italics, 1);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Invert"));
    // The callout starts at (5, 5), so (0, 0) shows the picture's red half, which becomes cyan.
    EXPECT_EQ(Flattened().pixel(0, 0), qRgb(0, 255, 255)) << "red inverted";
}

TEST_F(DocImageCommandsTest, ApplyEffectsKeepsTransparencyAndLeavesNoMask)
{
    g_ImageEffectSettings.enableFX = 1;
    SetStrokeEnabled(true);
    NewPicture(50, 40);
    // Marks the document modified beforehand, so the zero confirmations below show that applying
    // effects replaces even unsaved contents without asking.
    doc.SetModifiedFlag();
    ASSERT_TRUE(registry.query(ID_APPLY_EFFECTS).enabled());

    commands.OnApplyEffects();
    // The stroke switch outlives the test, so it is turned off before the checks, where a failed
    // ASSERT would return early.
    SetStrokeEnabled(false);

    // 32 bits leave room for the alpha channel, and the result is therefore held as a CAlphaImage.
    EXPECT_EQ(host.lastDepth, 32);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Modified Image"));
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    EXPECT_NE(dynamic_cast<CAlphaImage*>(doc.GetObjects().GetAt(1)), nullptr);
    EXPECT_FALSE(g_pCaptureMask->HasDIB());
    EXPECT_EQ(host.confirmations, 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocImageCommandsTest, PictureCommandsWaitForContents)
{
    // The document is still empty at this point. Printing stays available without a picture, while
    // the listed commands have nothing to work on.
    for (const uint id : {ID_SCALE, ID_INVERT, ID_FILE_SAVE_AS, ID_CLEAR_IMAGE, ID_MORE_TOOLS})
        EXPECT_FALSE(registry.query(id).enabled()) << id;
    EXPECT_TRUE(registry.query(ID_PRINT_ALL).enabled());
    NewPicture(20, 10);
    EXPECT_TRUE(registry.query(ID_SCALE).enabled());
    // Canvas and picture alone are already what a merge would give; the callout added next makes
    // the command available.
    EXPECT_FALSE(registry.query(ID_MERGE_OBJECTS).enabled()) << "nothing to merge";
    AddCallout({2, 2, 15, 8});
    EXPECT_TRUE(registry.query(ID_MERGE_OBJECTS).enabled());
}

}  // namespace
