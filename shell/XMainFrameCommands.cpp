/*
 * Fills the frame's command registry with handlers for the ids the window answers itself, some
 * paired with an update callback that enables or ticks the command. Handlers change the frame, its
 * panes, the document or the global settings, and the update callbacks read current state back
 * instead of keeping a copy. Accelerator actions are then made from a table that knows only key
 * and id, so a key needs no code of its own. XQuorvaneApp connects the registry's executed signal
 * to its settings auto-save, so a handler can change a setting without writing it.
 */
#include "shell/XMainFrame.h"

#include "annotation/ImgEditDoc.h"
#include "annotation/PropertiesViewBar.h"
#include "common/CommandIds.h"
#include "imaging/XDialogConvert.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/settings/SettingsStore.h"
#include "settings/CaptureSettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "shell/UserGuide.h"
#include "shell/XDialogAbout.h"
#include "shell/XDialogSnapshotButtons.h"

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

namespace {

// The frame's accelerator table. The commands belong to the frame, the
// application, the view or the document; keys of commands nobody has
// registered do nothing. Invert takes Ctrl+I: Ctrl+N is New.
struct Accelerator {
    QKeyCombination keys;
    uint command;
};
// A command may have several keys, as ID_EDIT_PASTE has Ctrl+V and Shift+Insert, but a key may
// stand here once only: Qt treats a shortcut shared by two enabled actions as ambiguous and
// triggers neither.
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_B, ID_BLACK_AND_WHITE},
    {Qt::CTRL | Qt::Key_G, ID_GRAYSCALE},
    {Qt::CTRL | Qt::Key_I, ID_INVERT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::ALT | Qt::Key_C, ID_COPY_TO_CLIPBOARD},
    {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {Qt::CTRL | Qt::ALT | Qt::Key_V, ID_PASTE_AS_NEW},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    {Qt::CTRL | Qt::Key_M, ID_COMPARE_AND_SAVE},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE_AS},
    {Qt::CTRL | Qt::Key_P, ID_PRINT},
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_A, ID_CREDITS},
};

// Tells only that the clipboard offers an image; reading it can still fail, which OnPasteAsNew
// handles itself.
bool clipboardHasPicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

}  // namespace

// The handlers may hold a plain this because the registry is a member of the frame and goes with
// it.
void XMainFrame::RegisterCommands()
{
    m_commands.add(ID_OPEN_QUORVANE, [this] { BringWindowToFront(); });
    m_commands.add(ID_ENABLE_IMAGE_EFFECTS, [] { g_ImageEffectSettings.enableFX = 1; });
    m_commands.add(ID_DISABLE_IMAGE_EFFECTS, [] { g_ImageEffectSettings.enableFX = 0; });
    m_commands.add(ID_APP_EXIT, [this] {
        // close() delivers the close event before it returns, so the flag must be set first. A
        // refused close clears it again, or a later ordinary close would still count as an exit.
        m_exiting = true;
        if (!close())
            m_exiting = false;
    });
    m_commands.add(ID_BATCH_CONVERSION, [this] {
        XDialogConvert dialog(this);
        dialog.exec();
    });
    m_commands.add(ID_LEGACY_TOOLS, [] { QProcess::startDetached(LegacyToolsPath(), {}); });
    m_commands.add(ID_USER_GUIDE, [] { OpenUserGuide(); });
    m_commands.add(ID_SETTINGS_SNAPSHOT_BUTTONS, [this] { EditSnapshotButtons(this); });
    m_commands.add(ID_APP_ABOUT, [this] {
        XDialogAbout dialog(this);
        dialog.exec();
    });
    m_commands.add(ID_CREDITS, [] {
        platform::messageBox(QStringLiteral("Quorvane 10 by the Zelmo team."),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
    });
    m_commands.add(
        ID_PASTE_AS_NEW, [this] { OnPasteAsNew(); },
        [](platform::CommandUpdate& u) { u.enable(clipboardHasPicture()); });

    const std::pair<uint, Pane> paneCommands[] = {
        {ID_VIEW_MYWORK, PANE_MYWORK},
        {ID_VIEW_EXPLORER, PANE_EXPLORER},
        {ID_VIEW_OBJECT_LAYERS, PANE_LAYERS},
        {ID_VIEW_IMAGE_EFFECT_SETTINGS, PANE_EFFECTS},
    };
    // The id is captured by value, since the handlers run long after the loop has ended; the pane
    // itself is looked up at each call.
    for (auto [command, id] : paneCommands) {
        m_commands.add(
            command, [this, id] { pane(id)->setVisible(!pane(id)->isVisible()); },
            [this, id](platform::CommandUpdate& u) { u.setCheck(pane(id)->isVisible()); });
    }

    // Finds the effects pane's contents when a command runs, not now. The result is used
    // unchecked, so the pane must hold a CPropertiesViewBar by then.
    const auto effects = [this] { return qobject_cast<CPropertiesViewBar*>(pane(PANE_EFFECTS)->widget()); };
    const std::pair<uint, bool (*)()> effectSwitches[] = {
        {ID_EFFECT_DROP_SHADOW, &IsDropShadowEnabled},
        {ID_EFFECT_STROKE, &IsStrokeEnabled},
        {ID_EFFECT_TEAR, &IsTearEnabled},
        {ID_EFFECT_GLARE, &IsGlareEnabled},
    };
    for (auto [command, isOn] : effectSwitches) {
        // The tick needs both the effect's own switch and the master switch: with stroke on and
        // enableFX 0 the stroke command shows unticked, and it is ticked again once enableFX is 1.
        m_commands.add(
            command, [effects, command] { effects()->OnCommand(int(command)); },
            [isOn](platform::CommandUpdate& u) { u.setCheck(isOn() && g_ImageEffectSettings.enableFX); });
    }
    m_commands.add(ID_EFFECTS_RESTORE_DEFAULT, [effects] { effects()->OnCommand(ID_EFFECTS_RESTORE_DEFAULT); });
    m_commands.add(
        ID_CAPTURE_RULER, [this] { ToggleCaptureRuler(); },
        [this](platform::CommandUpdate& u) { u.setCheck(m_bCaptureRuler); });

    // The capture destinations: My Work is written at once, the others at exit.
    m_commands.add(
        ID_CAPTURE_TO_MYWORK,
        [] {
            g_MyWorkOptions.autoSaveCapture = !g_MyWorkOptions.autoSaveCapture;
            SaveMyWorkOptions(platform::userSettings());
        },
        [](platform::CommandUpdate& u) { u.setCheck(g_MyWorkOptions.autoSaveCapture != 0); });
    const std::pair<uint, int32_t CaptureSettings::*> destinations[] = {
        {ID_CAPTURE_TO_CLIPBOARD, &CaptureSettings::sendClip},
        {ID_CAPTURE_TO_PRINTER, &CaptureSettings::sendPrinter},
        {ID_CAPTURE_TO_FILE, &CaptureSettings::sendFile},
    };
    // The member pointer picks the field of g_CaptureSettings at each call, so one pair of lambdas
    // serves all three. Negation leaves 0 or 1: any nonzero value becomes 0, and 0 becomes 1.
    for (auto [command, flag] : destinations) {
        m_commands.add(
            command, [flag] { g_CaptureSettings.*flag = !(g_CaptureSettings.*flag); },
            [flag](platform::CommandUpdate& u) { u.setCheck(g_CaptureSettings.*flag != 0); });
    }

    for (const Accelerator& accelerator : kAccelerators) {
        QAction* action = m_commands.createAction(accelerator.command, QString(), this);
        action->setShortcut(QKeySequence(accelerator.keys));
        // The actions sit in no menu here; adding them to the frame is what makes their shortcuts
        // live.
        addAction(action);
    }
}

void XMainFrame::OnPasteAsNew()
{
    if (!m_document)
        return;
    XImage pasted;
    // The picture is read before the document is touched, so a failed paste leaves the open image
    // as it was.
    if (!pasted.PasteFromClipboard())
        return;
    m_document->NewFromBitmap(pasted.GetDDB(), pasted.m_strTitle, pasted.m_nXResolution);
    // Filing comes after NewFromBitmap, when the document already holds the pasted picture.
    if (g_MyWorkOptions.autoSavePaste)
        m_document->AddToMyWork();
}
