/*
 * Keeps the four Title & Menu boxes consistent after a click and finds the sample picture for the
 * result. The combination is looked up in a fixed table, which yields a bitmap number and an
 * offset, and the number then selects the picture resource.
 */
#include "capture/options/TitleMenuSample.h"

#include <QString>

#include <array>

namespace {

struct SampleRow {
    TitleMenuParts parts;
    int bitmap;
    bool hasErasedForm;
    QPoint offset;
};

// The erased form of a picture is the number after it.
constexpr std::array<SampleRow, 10> kSamples{{
    {{true, true, true, true}, 625, true, {0, 0}},
    {{true, true, true, false}, 627, true, {0, 0}},
    {{true, true, false, false}, 629, false, {0, 0}},
    {{true, false, false, false}, 630, false, {0, 0}},
    {{false, false, true, true}, 631, true, {32, 22}},
    {{false, false, true, false}, 633, true, {32, 22}},
    {{false, false, false, true}, 635, false, {123, 84}},
    {{false, true, false, false}, 636, false, {3, 22}},
    {{false, true, true, false}, 637, true, {3, 22}},
    {{false, true, true, true}, 639, true, {3, 22}},
}};

}  // namespace

// Works on its own copy of the parts, which already include the click. Unticking the menu bar
// under a title bar with the pull-down on drops the title bar, while ticking the title bar over a
// lone pull-down adds the menu bar.
TitleMenuParts ApplyTitleMenuInterlock(TitleMenuParts p, TitleMenuBox clicked)
{
    switch (clicked) {
    case TitleMenuBox::TitleBar:
        if (!p.menuBar && p.titleBar && p.pulldown)
            p.menuBar = true;
        break;
    case TitleMenuBox::MenuBar:
        if (!p.menuBar && p.titleBar && p.pulldown)
            p.titleBar = false;
        break;
    case TitleMenuBox::Pulldown:
        if (p.menuBar && !p.pulldown && p.cascading)
            p.cascading = false;
        break;
    case TitleMenuBox::Cascading:
        if (p.menuBar && p.cascading)
            p.pulldown = true;
        if (p.titleBar && p.cascading) {
            p.menuBar = true;
            p.pulldown = true;
        }
        break;
    }
    return p;
}

// All four parts with erasing on give 625 + 1 = 626; title bar alone stays 630 because it has no
// erased form. A combination without a row gives bitmap 0.
TitleMenuSample ChooseTitleMenuSample(const TitleMenuParts& parts, bool eraseBackground)
{
    for (const SampleRow& row : kSamples) {
        if (row.parts == parts)
            return {row.bitmap + (row.hasErasedForm && eraseBackground ? 1 : 0), row.offset};
    }
    return {};
}

QImage TitleMenuSampleImage(int bitmap)
{
    // The upper bound is 640 because the last row, 639, has an erased form.
    if (bitmap < 625 || bitmap > 640)
        return {};
    return QImage(QStringLiteral(":/title-menu-samples/%1.png").arg(bitmap));
}
