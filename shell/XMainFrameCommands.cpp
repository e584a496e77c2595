#include "shell/XMainFrame.h"

#include "annotation/ImgEditDoc.h"
#include "annotation/PropertiesViewBar.h"
#include "settings/CaptureSettings.h"
#include "imaging/XDialogConvert.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/settings/SettingsStore.h"
#include "shell/UserGuide.h"
#include "shell/XDialogAbout.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"

#include <QAction>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

namespace {

constexpr uint ID_PASTE_AS_NEW = 249;
constexpr uint ID_BATCH_CONVERSION = 235;
constexpr uint ID_CAPTURE_RULER = 284;
constexpr uint ID_CREDITS = 359;
constexpr uint ID_USER_GUIDE = 33034;
constexpr uint ID_APP_ABOUT = 57664;

// The frame's accelerator table. The commands belong to the frame, the
// application, the view or the document; keys of commands nobody has
// registered do nothing. Invert takes Ctrl+I: Ctrl+N is New.
struct Accelerator {
    QKeyCombination keys;
    uint command;
};
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_B, 313},
    {Qt::CTRL | Qt::Key_G, 314},
    {Qt::CTRL | Qt::Key_I, 315},
    {Qt::CTRL | Qt::Key_C, 251},
    {Qt::CTRL | Qt::ALT | Qt::Key_C, 257},
    {Qt::CTRL | Qt::Key_X, 57635},
    {Qt::CTRL | Qt::Key_V, 252},
    {Qt::SHIFT | Qt::Key_Insert, 252},
    {Qt::CTRL | Qt::ALT | Qt::Key_V, ID_PASTE_AS_NEW},
    {Qt::CTRL | Qt::Key_Z, 57643},
    {Qt::CTRL | Qt::Key_Y, 57644},
    {Qt::CTRL | Qt::Key_M, 33035},
    {Qt::CTRL | Qt::Key_O, 57601},
    {Qt::CTRL | Qt::Key_S, 230},
    {Qt::CTRL | Qt::Key_P, 238},
    {Qt::CTRL | Qt::Key_N, 32779},
    {Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_A, ID_CREDITS},
};

bool clipboardHasPicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

}  // namespace

void XMainFrame::RegisterCommands()
{
    m_commands.add(ID_OPEN_QUORVANE, [this] { BringWindowToFront(); });
    m_commands.add(ID_ENABLE_IMAGE_EFFECTS, [] { g_ImageEffectSettings.enableFX = 1; });
    m_commands.add(ID_DISABLE_IMAGE_EFFECTS, [] { g_ImageEffectSettings.enableFX = 0; });
    m_commands.add(ID_APP_EXIT, [this] {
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
    m_commands.add(ID_APP_ABOUT, [this] {
        XDialogAbout dialog(this);
        dialog.exec();
    });
    m_commands.add(ID_CREDITS, [] {
        platform::messageBox(QStringLiteral("Quorvane 10 by the Zelmo team."), platform::MB_OK | platform::MB_ICONINFORMATION);
    });
    m_commands.add(ID_PASTE_AS_NEW, [this] { OnPasteAsNew(); },
                   [](platform::CommandUpdate& u) { u.enable(clipboardHasPicture()); });

    const std::pair<Command, Pane> paneCommands[] = {
        {ID_VIEW_MYWORK, PANE_MYWORK},
        {ID_VIEW_EXPLORER, PANE_EXPLORER},
        {ID_VIEW_OBJECT_LAYERS, PANE_LAYERS},
        {ID_VIEW_IMAGE_EFFECT_SETTINGS, PANE_EFFECTS},
    };
    for (auto [command, id] : paneCommands) {
        m_commands.add(
            command, [this, id] { pane(id)->setVisible(!pane(id)->isVisible()); },
            [this, id](platform::CommandUpdate& u) { u.setCheck(pane(id)->isVisible()); });
    }

    const auto effects = [this] { return qobject_cast<CPropertiesViewBar*>(pane(PANE_EFFECTS)->widget()); };
    const std::pair<uint, bool (*)()> effectSwitches[] = {
        {CPropertiesToolBar::kDropShadow, &IsDropShadowEnabled},
        {CPropertiesToolBar::kStroke, &IsStrokeEnabled},
        {CPropertiesToolBar::kTear, &IsTearEnabled},
        {CPropertiesToolBar::kGlare, &IsGlareEnabled},
    };
    for (auto [command, isOn] : effectSwitches) {
        m_commands.add(
            command, [effects, command] { effects()->OnCommand(int(command)); },
            [isOn](platform::CommandUpdate& u) { u.setCheck(isOn() && g_ImageEffectSettings.enableFX); });
    }
    m_commands.add(CPropertiesViewBar::kRestoreDefault,
                   [effects] { effects()->OnCommand(CPropertiesViewBar::kRestoreDefault); });
    m_commands.add(ID_CAPTURE_RULER, [this] { ToggleCaptureRuler(); },
                   [this](platform::CommandUpdate& u) { u.setCheck(m_bCaptureRuler); });

    // The capture destinations: My Work is written at once, the others at exit.
    m_commands.add(
        363,
        [] {
            g_MyWorkOptions.autoSaveCapture = !g_MyWorkOptions.autoSaveCapture;
            SaveMyWorkOptions(platform::userSettings());
        },
        [](platform::CommandUpdate& u) { u.setCheck(g_MyWorkOptions.autoSaveCapture != 0); });
    const std::pair<uint, int32_t CaptureSettings::*> destinations[] = {
        {362, &CaptureSettings::sendClip},
        {361, &CaptureSettings::sendPrinter},
        {360, &CaptureSettings::sendFile},
    };
    for (auto [command, flag] : destinations) {
        m_commands.add(
            command, [flag] { g_CaptureSettings.*flag = !(g_CaptureSettings.*flag); },
            [flag](platform::CommandUpdate& u) { u.setCheck(g_CaptureSettings.*flag != 0); });
    }

    for (const Accelerator& accelerator : kAccelerators) {
        QAction* action = m_commands.createAction(accelerator.command, QString(), this);
        action->setShortcut(QKeySequence(accelerator.keys));
        addAction(action);
    }
}

void XMainFrame::OnPasteAsNew()
{
    if (!m_document)
        return;
    XImage pasted;
    if (!pasted.PasteFromClipboard())
        return;
    m_document->NewFromBitmap(pasted.GetDDB(), pasted.m_strTitle, pasted.m_nXResolution);
    if (g_MyWorkOptions.autoSavePaste)
        m_document->AddToMyWork();
}
