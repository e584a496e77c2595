/*
 * Checks that a gallery picture shows exactly what choosing it makes the editor place. Both sides
 * are reduced to a StoredStyle: one from the object a gallery item is drawn from, the other from
 * the object CImgEditDoc creates after a click on that item. The ribbon writes the choices to the
 * global g_AnnotationToolState, which the item objects read. SetUp therefore fills the globals
 * before it builds the ribbon, and TearDown puts the defaults back for later tests.
 */
#include "shell/ribbon/GalleryItemObjects.h"
#include "shell/ribbon/GalleryPictures.h"
#include "shell/ribbon/MainFrameRibbon.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "annotation/Drawable.h"
#include "annotation/DrawingObjectOutline.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/LabelOutline.h"
#include "annotation/LineCalloutOutline.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/ImageStrip.h"
#include "platform/ui/RibbonColorButton.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reporting an image is enough to enable the annotation commands; the other requests stay the base
// class's empty ones.
struct ImageEditor : RibbonEditorLink {
    bool HasImage() const override { return true; }
};

// What the editor stores of a placed object's look.
struct StoredStyle {
    QString objectClass;
    QString outlineClass;
    platform::COLORREF lineColor = 0;
    platform::COLORREF fillColor1 = 0;
    platform::COLORREF fillColor2 = 0;
    int32_t lineWidth = 0;
    int32_t lineEndStyle = 0;
    // Stays -1 for other outlines, so that a missing detail cannot pass for stamp 0.
    int32_t shapeDetail = -1;  // the label's stamp, a line callout's frame and leader count

    // The defaulted comparison covers every field, so a field added here is compared at once, but
    // StyleOf must also fill it.
    friend bool operator==(const StoredStyle&, const StoredStyle&) = default;
};

// Lets a failed EXPECT_EQ print both styles readably. Colours are in hexadecimal, and std::dec
// switches back before the width.
std::ostream& operator<<(std::ostream& out, const StoredStyle& s)
{
    return out << s.objectClass.toStdString() << '/' << s.outlineClass.toStdString() << " line " << std::hex
               << s.lineColor << " fill " << s.fillColor1 << ',' << s.fillColor2 << std::dec << " width " << s.lineWidth
               << " ends " << s.lineEndStyle << " detail " << s.shapeDetail;
}

// Copies everything it needs by value, so the result may outlive the object. The casts pick out
// details that only some outline classes have; for the others the defaults remain.
StoredStyle StyleOf(const CDrawable& object)
{
    const COutline* outline = object.GetOutline();
    StoredStyle s{QString::fromLatin1(object.GetRuntimeClass()->name),
                  QString::fromLatin1(outline->GetRuntimeClass()->name),
                  outline->GetLineColor(),
                  outline->GetFillColor1(),
                  outline->GetFillColor2(),
                  outline->GetLineWidth()};
    if (const auto* drawing = dynamic_cast<const CDrawingObjectOutline*>(outline))
        s.lineEndStyle = drawing->GetLineEndStyle();
    if (const auto* label = dynamic_cast<const CLabelOutline*>(outline))
        s.shapeDetail = label->GetLabelStyle();
    // Packs two numbers into one: frame style 2 with 3 leader segments gives 23. The packing is
    // unambiguous while there are fewer than 10 segments.
    if (const auto* line = dynamic_cast<const CLineCalloutOutline*>(outline))
        s.shapeDetail = line->GetFrameStyle() * 10 + line->GetLeaderSegments();
    return s;
}

// The ribbon over the editor's own tool state, as the program builds it, with
// non-default colours and widths so that a style taken from anywhere else shows.
struct GalleryItemsTest : ::testing::Test {
    platform::CommandRegistry registry;
    ImageEditor editor;
    RunSettings run;
    QWidget frame;
    CImgEditDoc doc;
    std::unique_ptr<MainFrameRibbon> ribbon;

    void SetUp() override
    {
        // Both globals start from their defaults, so nothing left by an earlier test reaches the
        // ribbon.
        g_AnnotationToolState = AnnotationToolState();
        g_AnnotationSettings = AnnotationSettings();
        g_AnnotationSettings.fillColor = 0x102030;
        g_AnnotationSettings.lineColor = 0x405060;
        AnnotationToolState& state = g_AnnotationToolState;
        state.drawLineColor = 0x0000C0;
        state.drawLineWidth = 4;
        state.calloutLineColor = 0x00A000;
        state.calloutFillColor1 = 0x00FFFF;
        state.calloutFillColor2 = 0xFF8000;
        state.calloutLineWidth = 3;
        state.calloutTailStyle = 4;
        state.labelLineColor = 0xC00000;
        state.labelLineWidth = 2;
        ribbon = std::make_unique<MainFrameRibbon>(registry, g_AnnotationToolState, editor, run, &frame);
        ASSERT_TRUE(ribbon->CreateRibbon());
        // With an image reported, this call builds the annotation category that holds the
        // galleries, and leaves no tool chosen.
        ribbon->DeselectRibbonTool(1);
    }
    void TearDown() override
    {
        // The ribbon goes first, while the state, registry and frame it was built on still exist.
        ribbon.reset();
        g_AnnotationToolState = AnnotationToolState();
        g_AnnotationSettings = AnnotationSettings();
    }
};

// The expected picture, drawn anew from the current state and cut as the gallery cuts it. The item
// must lie within the strip, as at() does no clamping.
QImage FreshCalloutPicture(int item)
{
    const QPixmap strip = CalloutStrip(g_AnnotationToolState);
    return platform::SplitImageStrip(strip, QSize(XRibbonPaletteButton::PictureWidth, strip.height()))
        .at(item)
        .toImage();
}

}  // namespace

TEST_F(GalleryItemsTest, EveryItemPlacesAnObjectOfExactlyItsPicturesStyle)
{
    struct Gallery {
        const char* name;
        uint toolId;
        uint galleryId;
        std::function<std::unique_ptr<CDrawable>(int)> itemObject;
        // Asks the ribbon for the shape code at the moment of the call, so it must run after the
        // click. A label takes no code; its stamp has to come from the stored choice.
        std::function<CDrawable*()> place;
    } const galleries[] = {
        {"Drawing", 32829, 2381, [](int i) { return DrawingItemObject(g_AnnotationToolState, i); },
         [this] { return doc.NewDrawing(ribbon->GetDrawingShapeCode()); }},
        {"Callout", 32780, 2393, [](int i) { return CalloutItemObject(g_AnnotationToolState, i); },
         [this] { return doc.NewCallout(ribbon->GetCalloutShapeCode()); }},
        {"Label", 32841, 2401, [](int i) { return LabelItemObject(g_AnnotationToolState, i); },
         [this] { return doc.NewLabel(40, 40); }},
    };
    for (const Gallery& g : galleries) {
        // Choosing the tool brings up the panel with its gallery. Each tool is executed just once
        // here, because a second time would drop it again.
        registry.execute(g.toolId);
        XRibbonPaletteButton* gallery = ribbon->gallery(g.galleryId);
        ASSERT_NE(gallery, nullptr) << g.name;
        ASSERT_GT(gallery->itemCount(), 0) << g.name;
        QSet<QString> shapes;
        // Chosen in reverse, so that no item passes by keeping its
        // predecessor's choice.
        for (int i = gallery->itemCount() - 1; i >= 0; --i) {
            SCOPED_TRACE(testing::Message() << g.name << " item " << i);
            gallery->clickItem(i);
            // The temporary object lives until the end of this statement, long enough for StyleOf
            // to copy from it.
            const StoredStyle shown = StyleOf(*g.itemObject(i));
            EXPECT_EQ(StyleOf(*g.place()), shown);
            shapes.insert(shown.outlineClass + QString::number(shown.shapeDetail) +
                          QString::number(shown.lineEndStyle));
        }
        // Guards against an empty success, where all items would produce one and the same object
        // and still match.
        EXPECT_GT(shapes.size(), 4) << g.name << ": the items differ in shape";
    }
}

// Item numbers are the stamp numbers 0 to 5. The fill comes from g_AnnotationSettings and the line
// from g_AnnotationToolState, so both sources are checked.
TEST_F(GalleryItemsTest, LabelItemsShowTheSixStampsInTheLabelsOwnColours)
{
    for (int item = 0; item < 6; ++item) {
        const StoredStyle s = StyleOf(*LabelItemObject(g_AnnotationToolState, item));
        EXPECT_EQ(s.shapeDetail, item);
        EXPECT_EQ(s.fillColor1, 0x102030u) << "the fill of a new label";
        EXPECT_EQ(s.lineColor, 0xC00000u);
    }
}

TEST_F(GalleryItemsTest, AChangedColourOrWidthRedrawsTheToolsPictures)
{
    registry.execute(32780);
    XRibbonPaletteButton* callouts = ribbon->gallery(2393);
    ASSERT_NE(callouts, nullptr);
    const QImage before = callouts->picture(2).toImage();

    ribbon->colorButton(2388)->setColor(0x0000FF);
    // Executing the button's command carries the new colour into the state. That is asserted
    // first, since the picture checks below mean nothing without it.
    registry.execute(2388);
    ASSERT_EQ(g_AnnotationToolState.calloutFillColor1, 0x0000FFu);
    const QImage after = callouts->picture(2).toImage();
    // The first check shows that the picture was redrawn, the second that it was redrawn from the
    // new state.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, FreshCalloutPicture(2));

    XRibbonPaletteButton* width = ribbon->gallery(2391);
    // Item 7 replaces the width of 3 from SetUp. The click runs the gallery's command by itself,
    // so no execute call follows.
    width->clickItem(7);
    EXPECT_EQ(callouts->picture(2).toImage(), FreshCalloutPicture(2));
    EXPECT_NE(callouts->picture(2).toImage(), after);
}
