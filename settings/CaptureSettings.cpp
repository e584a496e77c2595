/*
 * Loads and saves the capture options and the settings of timed sessions, each through tables that
 * tie stored names to members. Tables check fixed ranges, but limits that depend on the monitors
 * or on several values together are applied after the table load, and sums derived from the loaded
 * values come last. Defaults that depend on the environment, such as the screen area and the
 * session's file path, are put into a temporary defaults object handed to the table.
 */
#include "settings/CaptureSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

#include <algorithm>

CaptureSettings g_CaptureSettings;
SessionCaptureSettings g_SessionCaptureSettings;

namespace {

using Table = SettingsTable<CaptureSettings>;

// Upper limit of both countdown times, for the screen and the window capture.
constexpr int32_t kMaxCountdown = 600;

// The Document and Interactive pages share their first five values. The
// adjustments are brought within the virtual screen after the load.
Table scrollPage(const char* group, ScrollPageSettings CaptureSettings::*page)
{
    // Joins two member pointers: the first picks the page within CaptureSettings, the second the
    // value within that page. Everything is captured by value because the accessors stay in a
    // static table after this function has returned. The auto& parameter lets the same accessor
    // read a const object and write a mutable one.
    const auto at = [page](int32_t ScrollPageSettings::*value) {
        return [ page, value ](auto& c) -> auto&
        {
            return (c.*page).*value;
        };
    };
    // Returned by value, so that each caller can append the value that is its page's own.
    return Table(group)
        .integer("AddFrame", at(&ScrollPageSettings::addFrame))
        .integer("LeftAdjust", at(&ScrollPageSettings::leftAdjust))
        .integer("TopAdjust", at(&ScrollPageSettings::topAdjust))
        .integer("RightAdjust", at(&ScrollPageSettings::rightAdjust))
        .integer("BottomAdjust", at(&ScrollPageSettings::bottomAdjust));
}

// Brings the adjustments between 0 and the virtual screen's size: with a width of 1920, a stored
// 2500 becomes 1920 and -5 becomes 0. The max with 0 guards std::clamp, whose behaviour is
// undefined when the upper bound is below the lower one.
void keepOnScreen(ScrollPageSettings& page, const platform::Rect& virtualScreen)
{
    const int32_t w = std::max(0, virtualScreen.width());
    const int32_t h = std::max(0, virtualScreen.height());
    page.leftAdjust = std::clamp(page.leftAdjust, 0, w);
    page.topAdjust = std::clamp(page.topAdjust, 0, h);
    page.rightAdjust = std::clamp(page.rightAdjust, 0, w);
    page.bottomAdjust = std::clamp(page.bottomAdjust, 0, h);
}

// The stored screen area is cut to the virtual screen; an area with nothing
// left on it (off the screen, inverted or empty) is the whole screen.
platform::Rect onScreen(const platform::Rect& area, const platform::Rect& virtualScreen)
{
    // The intersection of both rectangles. On a screen from 0 to 1920, an area from 1800 to 2200
    // is cut to 1800 to 1920; one from 2000 to 2500 would get left 2000 and right 1920, fails the
    // test below and gives the whole screen.
    const platform::Rect kept{std::max(area.left, virtualScreen.left), std::max(area.top, virtualScreen.top),
                              std::min(area.right, virtualScreen.right), std::min(area.bottom, virtualScreen.bottom)};
    return kept.left < kept.right && kept.top < kept.bottom ? kept : virtualScreen;
}

// Reaches an edge inside the nested screenArea, which a plain member pointer of CaptureSettings
// can't name.
auto screenEdge(int32_t platform::Rect::*edge)
{
    return [edge](auto& c) -> auto&
    {
        return c.screenArea.*edge;
    };
}

// The ten pages of the options sheet, one group each.
const std::vector<Table>& pageTables()
{
    // The stored names are what existing settings are found by, so they must stay even where they
    // differ from the members: CountdownScreen holds monitorChoice, MonitorSupport holds
    // screenCountdown, and ShapeOptionr holds shapeOption. CurrentPage runs from 0 to 9, one
    // number for each of the ten pages. Both load and save walk this list, so an entry added here
    // is covered by both.
    static const std::vector<Table> tables{
        Table(groups::kSendtoPage)
            .integer("CurrentPage", &CaptureSettings::currentPage, 0, 9)
            .integer("SendClip", &CaptureSettings::sendClip)
            .integer("SendPrinter", &CaptureSettings::sendPrinter)
            .integer("SendFile", &CaptureSettings::sendFile)
            .integer("FileOpt", &CaptureSettings::fileOpt, 0, 2)
            .integer("UsePrintDlg", &CaptureSettings::usePrintDlg),
        Table(groups::kCapturePage)
            .integer("HideMouse", &CaptureSettings::hideMouse)
            .integer("BringTop", &CaptureSettings::bringTop)
            .integer("CaptureColor", &CaptureSettings::captureColor, 0, 2)
            .integer("ResType", &CaptureSettings::resType)
            .integer("CaptureRes", &CaptureSettings::captureRes, 1, 15000),
        Table(groups::kScreenPage)
            .integer("AutoScreen", &CaptureSettings::autoScreen)
            .integer("ScreenLeft", screenEdge(&platform::Rect::left))
            .integer("ScreenTop", screenEdge(&platform::Rect::top))
            .integer("ScreenRight", screenEdge(&platform::Rect::right))
            .integer("ScreenBottom", screenEdge(&platform::Rect::bottom))
            .integer("CountdownScreen", &CaptureSettings::monitorChoice, 0, 1)
            .integer("MonitorSupport", &CaptureSettings::screenCountdown)
            .integer("CountdownTimeScr", &CaptureSettings::countdownTimeScr, 0, kMaxCountdown),
        Table(groups::kWindowPage)
            .integer("WndFrame", &CaptureSettings::wndFrame)
            .integer("Client", &CaptureSettings::client)
            .integer("CountdownWindow", &CaptureSettings::countdownWindow)
            .integer("CountdownTimeWnd", &CaptureSettings::countdownTimeWnd, 0, kMaxCountdown)
            .integer("OverlayWindow", &CaptureSettings::overlayWindow),
        Table(groups::kRegionPage)
            .integer("InvertColor", &CaptureSettings::invertColor)
            .integer("ImageSize", &CaptureSettings::imageSize)
            .integer("Coordinate", &CaptureSettings::coordinate)
            .integer("ShapeOptionr", &CaptureSettings::shapeOption, 0, 2)
            .integer("RgnColor", &CaptureSettings::rgnColor),
        Table(groups::kFreehandPage)
            .integer("FhandBorder", &CaptureSettings::fhandBorder)
            .integer("FhandInvert", &CaptureSettings::fhandInvert)
            .integer("FhandColor", &CaptureSettings::fhandColor),
        Table(groups::kTitlePage)
            .integer("TitleBar", &CaptureSettings::titleBar)
            .integer("MenuBar", &CaptureSettings::menuBar)
            .integer("Pulldown", &CaptureSettings::pulldown)
            .integer("Cascading", &CaptureSettings::cascading)
            .integer("EraseBack", &CaptureSettings::eraseBack),
        Table(groups::kNotifyPage)
            .integer("SoundEffect", &CaptureSettings::soundEffect, 0, 4)
            .integer("VisualEffect", &CaptureSettings::visualEffect, 0, 4),
        scrollPage(groups::kDocumentPage, &CaptureSettings::document)
            .integer("ScrollDelay", &CaptureSettings::scrollDelay, 0, 5),
        scrollPage(groups::kInteractPage, &CaptureSettings::interact)
            .integer("Direction", &CaptureSettings::direction, 0, 1),
    };
    return tables;
}

// Hours have no field: the minutes go up to 1000 instead, and the seconds stay below 60. The
// interval and limit in seconds aren't listed, as they are worked out after loading.
const SettingsTable<SessionCaptureSettings>& sessionTable()
{
    static const auto t = SettingsTable<SessionCaptureSettings>(groups::kSessionCaptures)
                              .integer("CurrentPage", &SessionCaptureSettings::currentPage)
                              .integer("Capture", &SessionCaptureSettings::capture, 0, 1)
                              .integer("Notify", &SessionCaptureSettings::notify)
                              .integer("Report", &SessionCaptureSettings::report)
                              .integer("Minute", &SessionCaptureSettings::minute, 0, 1000)
                              .integer("Second", &SessionCaptureSettings::second, 0, 59)
                              .integer("LimitType", &SessionCaptureSettings::limitType, 0, 1)
                              .integer("LimitShot", &SessionCaptureSettings::limitShot, 1, 10000)
                              .integer("LimitMinute", &SessionCaptureSettings::limitMinute, 0, 1000)
                              .integer("LimitSecond", &SessionCaptureSettings::limitSecond, 0, 59)
                              .integer("Format", &SessionCaptureSettings::format, 0, 5)
                              .text("SaveTo", &SessionCaptureSettings::saveTo);
    return t;
}

}  // namespace

void CaptureSettings::load(const platform::SettingsStore& s, const CaptureLoadContext& context)
{
    const platform::Rect& vs = context.virtualScreen;
    // The default area is the virtual screen of this run, which a member initialiser can't know;
    // the other defaults are those of a fresh object.
    CaptureSettings defaults;
    defaults.screenArea = vs;
    for (const Table& table : pageTables())
        table.load(s, *this, defaults);
    // With one monitor there is nothing to choose between.
    if (context.primaryScreen.cx == vs.width() && context.primaryScreen.cy == vs.height())
        monitorChoice = 0;
    // These limits come from the current monitors, so they can't be fixed ranges in the static
    // tables. They must follow the load, or the stored values would replace the corrected ones.
    keepOnScreen(document, vs);
    keepOnScreen(interact, vs);
    screenArea = onScreen(screenArea, vs);
}

void CaptureSettings::save(platform::SettingsStore& s) const
{
    for (const Table& table : pageTables())
        table.save(s, *this);
}

// Turns minutes and seconds into plain seconds: 2 and 30 give 150. The ranges of the table keep a
// result at 60059 or less. Call it again after changing one of the four inputs, since nothing else
// here updates the sums.
void SessionCaptureSettings::computeDerived()
{
    intervalSeconds = minute * 60 + second;
    limitSeconds = limitMinute * 60 + limitSecond;
}

void SessionCaptureSettings::load(const platform::SettingsStore& s, const QString& documentsFolder)
{
    SessionCaptureSettings defaults;
    // Offered as the default target, in the documents folder given by the caller.
    defaults.saveTo = documentsFolder + QLatin1String("/temp.jpg");
    sessionTable().load(s, *this, defaults);
    // A session clock of 0 seconds would shoot on every tick; its sheet refuses it too.
    if (minute == 0 && second == 0)
        second = 1;
    // The same floor of one second for the time limit, applied just when limitType is 1. With the
    // other type the stored zeros stay, and limitSeconds is then 0.
    if (limitType == 1 && limitMinute == 0 && limitSecond == 0)
        limitSecond = 1;
    // Comes after both corrections: a stored interval of 0 minutes 0 seconds has become 1 second
    // by now, and computing earlier would keep the 0.
    computeDerived();
}

void SessionCaptureSettings::save(platform::SettingsStore& s) const
{
    sessionTable().save(s, *this);
}

// The context must already hold the screen sizes and the documents folder, as the corrections and
// defaults are taken from it.
void LoadCaptureSettings(const platform::SettingsStore& store, const CaptureLoadContext& context)
{
    g_CaptureSettings.load(store, context);
    g_SessionCaptureSettings.load(store, context.documentsFolder);
}

// Doesn't sync the store, unlike SaveSessionCaptureSettings; a caller that needs the values
// written out at once has to do that itself.
void SaveCapturePages(platform::SettingsStore& store)
{
    g_CaptureSettings.save(store);
}

void SaveSessionCaptureSettings(platform::SettingsStore& store)
{
    g_SessionCaptureSettings.save(store);
    store.sync();
}
