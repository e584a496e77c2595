/*
 * Compares objects placed on the canvas with the ribbon gallery pictures they were chosen from.
 * For each item the test clicks through the ribbon, keeps a silhouette of the picture, places the
 * object with real mouse input and grabs it from the screen. Picture and grab are both reduced to
 * a coarse grid of covered cells and an average colour. Only when all items of a gallery are
 * placed are they compared, since each object must match its own picture better than the others.
 * The canvas is filled with the background colour that the silhouettes leave out, so the two have
 * to stay the same.
 */
#include "annotation/DocumentLinks.h"
#include "annotation/Drawable.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "shell/ApplicationDocumentHost.h"
#include "shell/XMainFrame.h"
#include "shell/mywork/XMyWorkStore.h"
#include "shell/ribbon/MainFrameRibbon.h"
#include "shell/ribbon/XRibbonPaletteButton.h"
#include "shell/tests/RealInput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Each channel is 0xE0, a value SilhouetteOf also has written out in its thresholds; change them
// together.
constexpr QRgb Background = 0xFFE0E0E0u;
constexpr int Grid = 16;

// Stops halfway so that the tool sees more than one move while the button is down.
void dragOnScreen(QPoint from, QPoint to)
{
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())});
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove"), QString::number((from.x() + to.x()) / 2),
             QString::number((from.y() + to.y()) / 2)});
    xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// What a picture shows over the canvas colour, reduced to what fonts cannot
// change: which cells of a grid over its drawn part are covered, and the
// average colour of the covered pixels.
struct Silhouette {
    std::array<bool, Grid * Grid> cells{};
    QColor colour;
};

// Finds the box around the clearly drawn pixels, then measures coverage inside it, so position and
// size drop out of the comparison. For an image with nothing drawn the box stays empty, the loops
// do not run, and the result has no covered cells and an invalid colour.
Silhouette SilhouetteOf(const QImage& shown)
{
    // Painting over the canvas colour makes transparent parts of a picture count as canvas.
    QImage image(shown.size(), QImage::Format_ARGB32);
    image.fill(Background);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, shown);
    }
    QRect drawn;
    // A pixel extends the box only if it is darker than grey 200 or its red or blue is more than
    // 24 away from 224. Faint edge pixels therefore do not stretch the box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 0xE0 - 24 || qAbs(qRed(image.pixel(x, y)) - 0xE0) > 24 ||
                qAbs(qBlue(image.pixel(x, y)) - 0xE0) > 24)
                drawn |= QRect(x, y, 1, 1);
    Silhouette s;
    std::array<int, Grid * Grid> hits{}, counts{};
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Stricter than the search for the box: inside it the slightest difference from the
            // canvas counts as drawn.
            const bool covered = p != Background;
            // The row is cut to a whole number before it is multiplied by Grid. In a box 32 pixels
            // high and wide, offset 20 down and 31 across gives row 10 and column 15, so cell 175.
            const int cell =
                (y - drawn.top()) * Grid / drawn.height() * Grid + (x - drawn.left()) * Grid / drawn.width();
            ++counts[size_t(cell)];
            if (!covered)
                continue;
            ++hits[size_t(cell)];
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    // A cell needs more than half of its pixels covered: 4 of 8 is not enough. A box under 16
    // pixels wide or high leaves some cells without pixels, and these stay uncovered.
    for (size_t i = 0; i < s.cells.size(); ++i)
        s.cells[i] = counts[i] > 0 && hits[i] * 2 > counts[i];
    if (n > 0)
        s.colour = QColor(int(r / n), int(g / n), int(b / n));
    return s;
}

// Counts cells that are covered in both or in neither, so the result runs from 0 to 256.
int Agreement(const Silhouette& a, const Silhouette& b)
{
    int same = 0;
    for (size_t i = 0; i < a.cells.size(); ++i)
        same += a.cells[i] == b.cells[i];
    return same;
}

class GalleryPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 display harness";
        // Saved before the changes below, as the tests share these globals with the rest of the
        // program.
        savedRun = g_RunSettings;
        savedSettings = g_AnnotationSettings;
        savedMyWork = g_MyWorkOptions;
        g_MyWorkOptions.autoSaveChanges = 0;
        // The tools ask the application's document host which shape to make.
        host = std::make_unique<ApplicationDocumentHost>(store, document, frame);
        // Puts the host in the global place for as long as the installation lives. TearDown ends
        // it while the host still exists, and the order of the members would do the same.
        hostInstalled.emplace(g_DocumentHost, *host);
        g_RunSettings.switchAnnoTab = 1;
        // Starts from default tool options, so nothing an earlier test chose can change the placed
        // objects.
        g_AnnotationToolState = AnnotationToolState();
        // Pictures show no shadow; the placed objects must not either.
        g_AnnotationToolState.labelShadow = 0;
        g_AnnotationToolState.calloutShadow = 0;
        g_AnnotationSettings.labelSize = 26;
        view = new CImgEditView(document);
        frame.SetEditorView(view);
        view->RegisterCommands(frame.commands());
        // Canvas in the background colour, so that only the placed object stands out in a grab.
        const std::vector<uint32_t> pixels(400 * 300, Background);
        ASSERT_EQ(document.NewFromPixels(pixels.data(), 400, 300, QStringLiteral("shot"), 96), 1);
        frame.DeselectRibbonTool(1);
        // Wide enough that no panel of the Annotation category is folded away.
        frame.resize(1900, 750);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // The keys xdotool sends go to the focused window, so the frame must be the active one.
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});
    }
    void TearDown() override
    {
        document.SetModifiedFlag(false);
        hostInstalled.reset();
        g_MyWorkOptions = savedMyWork;
        g_RunSettings = savedRun;
        g_AnnotationSettings = savedSettings;
        g_AnnotationToolState = AnnotationToolState();
    }

    // Clicks the tool button, then the item in the ribbon's gallery, scrolling
    // the gallery with its own button until the item shows.
    XRibbonPaletteButton* chooseItem(uint toolId, uint galleryId, int item)
    {
        // The gallery does not exist until its tool has been clicked, so the tool is clicked only
        // then; later items find it in place.
        if (frame.ribbon().gallery(galleryId) == nullptr) {
            QToolButton* tool = nullptr;
            if (!waitFor([&] { return (tool = commandButton(frame, toolId)) != nullptr; }))
                return nullptr;
            clickMiddleOf(*tool);
            if (!waitFor([&] { return frame.ribbon().gallery(galleryId) != nullptr; }))
                return nullptr;
        }
        XRibbonPaletteButton* gallery = frame.ribbon().gallery(galleryId);
        if (!waitFor([&] { return gallery->isVisible(); }))
            return nullptr;
        // An item out of sight has an empty rectangle. Waiting for the position to change after
        // each click keeps the clicks from running ahead of the gallery.
        while (gallery->itemRect(item).isEmpty() && gallery->scrollPosition() < gallery->scrollSteps()) {
            const int at = gallery->scrollPosition();
            QToolButton* down = gallery->scrollDownButton();
            clickMiddleOf(*down);
            if (!waitFor([&] { return gallery->scrollPosition() != at; }))
                return nullptr;
        }
        if (gallery->scrollPosition() > 0 && gallery->itemRect(item).isEmpty())
            return nullptr;
        while (gallery->itemRect(item).isEmpty() && gallery->scrollPosition() > 0) {
            const int at = gallery->scrollPosition();
            QToolButton* up = gallery->scrollUpButton();
            clickMiddleOf(*up);
            if (!waitFor([&] { return gallery->scrollPosition() != at; }))
                return nullptr;
        }
        // The rectangle is in the gallery's own coordinates, while the click needs screen
        // coordinates.
        clickAt(gallery->mapToGlobal(gallery->itemRect(item).center()));
        if (!waitFor([&] { return gallery->selectedItem() == item; }))
            return nullptr;
        return gallery;
    }

    QPoint onScreen(platform::Point point) const
    {
        return view->viewport()->mapToGlobal(view->DocumentToClient(point).toQPoint());
    }

    // The screen's pixels of a document rectangle.
    QImage shownOnScreen(const platform::Rect& r) const
    {
        // Takes the pixels from the screen itself, so whatever lies on top is included. The size
        // is used unscaled, which fits as long as one document pixel takes one screen pixel.
        const QPoint topLeft = onScreen({r.left, r.top});
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, topLeft.x(), topLeft.y(), r.width(), r.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }

    RunSettings savedRun;
    AnnotationSettings savedSettings;
    MyWorkOptions savedMyWork;
    platform::MessageRecorder messages;
    std::unique_ptr<platform::SettingsStore> settings = platform::SettingsStore::inMemory();
    // Needs *settings, so it stays declared below it.
    XMyWorkStore store{*settings, g_MyWorkOptions, nullptr};
    CImgEditDoc document;
    XMainFrame frame{&document};
    CImgEditView* view = nullptr;  // the frame owns it
    std::unique_ptr<ApplicationDocumentHost> host;
    std::optional<platform::WireInstallation<DocumentHost>> hostInstalled;
};

}  // namespace

// Each item, chosen with real clicks in the ribbon, places an object that
// looks like its picture: of all the items tried, its own picture is the one
// whose silhouette the placed object matches best, and its colour is the
// picture's colour.
TEST_F(GalleryPlacementTest, PlacedObjectsLookLikeTheirGalleryPictures)
{
    struct Case {
        const char* gallery;
        uint toolId;
        uint galleryId;
        std::vector<int> items;
        int row;
        bool drag;
    } const cases[] = {
        {"Label", 32841, 2401, {0, 1, 2, 3}, 60, false},
        {"Callout", 32780, 2393, {0, 2, 4, 5}, 180, true},
    };
    for (const Case& c : cases) {
        // Both grow by one per item and share its index. The size of placed also sets the
        // position: x runs 30, 120, 210, 300, and the last callout, dragged 44 further, ends at
        // 344 on a canvas 400 wide.
        std::vector<Silhouette> pictures, placed;
        for (int item : c.items) {
            // Each object goes to a place of its own, clear of the others.
            const platform::Point place{30 + int(placed.size()) * 90, c.row};
            SCOPED_TRACE(testing::Message() << c.gallery << " item " << item);
            XRibbonPaletteButton* gallery = chooseItem(c.toolId, c.galleryId, item);
            ASSERT_NE(gallery, nullptr);
            pictures.push_back(SilhouetteOf(gallery->picture(item).toImage()));

            // The new object is looked up at this index, which relies on new objects going to the
            // end of the list.
            const int before = document.GetObjects().GetSize();
            QPoint at = onScreen(place);
            // Aims only after two readings 200 ms apart agree, since a layout that is still moving
            // would send the click to the wrong spot.
            ASSERT_TRUE(waitFor([&] {
                const QPoint was = at;
                QTest::qWait(200);
                at = onScreen(place);
                return at == was;
            }));
            if (c.drag)
                dragOnScreen(at, onScreen({place.x + 44, place.y + 20}));
            else
                clickAt(at);
            ASSERT_TRUE(waitFor([&] { return document.GetObjects().GetSize() == before + 1; }));
            CDrawable* made = document.GetObjects().GetAt(before);
            // Selection and focus are taken away so that their marks do not end up in the grab;
            // the repaint and the pause let the screen catch up.
            made->Select(false, 0);
            view->FocusObject(nullptr);
            view->viewport()->repaint();
            QTest::qWait(300);
            platform::Rect bounds = made->GetOutline()->GetBounds(true);
            // Leaves room for pixels drawn just outside the outline. The extra canvas does no
            // harm, as SilhouetteOf trims it off.
            bounds.inflate(3, 3);
            placed.push_back(SilhouetteOf(shownOnScreen(bounds)));
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.gallery << " item " << c.items[i]);
            // Must beat every other picture outright; a tie fails.
            const int own = Agreement(placed[i], pictures[i]);
            for (size_t j = 0; j < pictures.size(); ++j) {
                if (j != i) {
                    EXPECT_GT(own, Agreement(placed[i], pictures[j])) << "looks more like item " << c.items[j];
                }
            }
            // 256 * 8 / 10 is 204 in whole numbers, so at least 205 cells have to agree.
            EXPECT_GT(own, Grid * Grid * 8 / 10);
            const QColor a = placed[i].colour, b = pictures[i].colour;
            // The differences of the three channels are added up: 30 in each makes 90 and fails,
            // 29 in each passes.
            EXPECT_LT(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()), 90)
                << a.name().toStdString() << " placed, " << b.name().toStdString() << " in the picture";
        }
    }
}
