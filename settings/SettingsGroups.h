#pragma once

#include <array>

// The name of every settings group the programs store, spelled once: each
// module reads and writes its groups under these names, and the resets delete
// them by the lists below, so a group cannot be stored under one spelling and
// left behind by a reset under another.
namespace groups {

inline constexpr char kAnnotate[] = "Annotate";
inline constexpr char kButtonPage[] = "ButtonPage";
inline constexpr char kCalloutEffects[] = "CalloutEffects";
inline constexpr char kCapturePage[] = "CapturePage";
inline constexpr char kClock[] = "Clock";
inline constexpr char kColorTable[] = "ColorTable";
inline constexpr char kCommandBarPage[] = "CommandBarPage";
inline constexpr char kDocumentPage[] = "DocumentPage";
inline constexpr char kDropShadowPage[] = "DropShadowPage";
inline constexpr char kFile[] = "File";
inline constexpr char kFontColor[] = "FontColor";
inline constexpr char kFooterFont[] = "FooterFont";
inline constexpr char kFormat10[] = "Format10";
inline constexpr char kFrame[] = "Frame";
inline constexpr char kFreehandPage[] = "FreehandPage";
inline constexpr char kGlarePage[] = "GlarePage";
inline constexpr char kHeaderFont[] = "HeaderFont";
inline constexpr char kHeaderFooter[] = "HeaderFooter";
inline constexpr char kInteractPage[] = "InteractPage";
inline constexpr char kListDrive[] = "ListDrive";
inline constexpr char kNormalKey[] = "NormalKey";
inline constexpr char kNoteFont[] = "NoteFont";
inline constexpr char kNotifyPage[] = "NotifyPage";
inline constexpr char kPrintAllPage[] = "PrintAllPage";
inline constexpr char kPrintOnePage[] = "PrintOnePage";
inline constexpr char kPrinter[] = "Printer";
inline constexpr char kQuorvaneSetup[] = "QuorvaneSetup";
inline constexpr char kRegionPage[] = "RegionPage";
inline constexpr char kRunState[] = "RunState";
inline constexpr char kScreenPage[] = "ScreenPage";
inline constexpr char kSendtoPage[] = "SendtoPage";
inline constexpr char kSessionCaptures[] = "SessionCaptures";
inline constexpr char kSnapshot[] = "Snapshot";
inline constexpr char kStrokePage[] = "StrokePage";
inline constexpr char kSystemKey[] = "SystemKey";
inline constexpr char kTagFont[] = "TagFont";
inline constexpr char kTearPage[] = "TearPage";
inline constexpr char kTips[] = "Tips";
inline constexpr char kTitlePage[] = "TitlePage";
inline constexpr char kTreeView[] = "TreeView";
inline constexpr char kValueFont[] = "ValueFont";
inline constexpr char kViewOption[] = "ViewOption";
inline constexpr char kWindowPage[] = "WindowPage";

// The effects applied to every capture: their own reset deletes them, and so
// does the reset of everything.
inline constexpr std::array<const char*, 4> kImageEffects{kDropShadowPage, kStrokePage, kTearPage, kGlarePage};

// Every other group the programs own, some only left by older versions
// (ButtonPage, CommandBarPage, Tips).
inline constexpr std::array<const char*, 39> kAllOthers{
    kAnnotate,      kFooterFont,      kHeaderFont,     kNoteFont,       kTagFont,      kValueFont,
    kFontColor,     kPrintAllPage,    kPrintOnePage,   kPrinter,        kHeaderFooter, kViewOption,
    kQuorvaneSetup, kSendtoPage,      kCapturePage,    kScreenPage,     kWindowPage,   kRegionPage,
    kFreehandPage,  kTitlePage,       kButtonPage,     kCommandBarPage, kDocumentPage, kInteractPage,
    kNotifyPage,    kSessionCaptures, kFile,           kFrame,          kFormat10,     kRunState,
    kTreeView,      kListDrive,       kTips,           kClock,          kColorTable,   kNormalKey,
    kSystemKey,     kSnapshot,        kCalloutEffects,
};

}  // namespace groups
