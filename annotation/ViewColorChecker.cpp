/*
 * Reads the colour under a point from a rendered frame, shows it in a dialog and, if the user asks
 * for a change and picks a replacement, swaps the colour in the document as an undoable edit.
 * Leaving either dialog early changes nothing in the document. Both dialogs can be replaced by
 * functions set beforehand.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "imaging/XDialogCheckColor.h"

#include <QColorDialog>

QRgb g_LastPickedColor = 0xFF000000u;
QRgb g_LastReplaceColor = 0xFF000000u;

namespace {

CImgEditView::ColorCheckDialogs g_dialogs;

int RunCheckColor(QRgb picked, QWidget* parent)
{
    if (g_dialogs.checkColor)
        return g_dialogs.checkColor(picked, parent);
    XDialogCheckColor dialog(picked, parent);
    return dialog.exec();
}

std::optional<QColor> RunChooseColor(const QColor& initial, QWidget* parent)
{
    if (g_dialogs.chooseColor)
        return g_dialogs.chooseColor(initial, parent);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // A cancelled QColorDialog returns an invalid colour, which becomes nullopt.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

}  // namespace

void CImgEditView::SetColorCheckDialogs(ColorCheckDialogs dialogs)
{
    g_dialogs = std::move(dialogs);
}

void CImgEditView::PickColor(platform::Point client)
{
    // The colour as the view shows it: read from the frame the view paints,
    // never from the screen, where other windows may cover it.
    const QImage frame = RenderFrame();
    if (!frame.rect().contains(client.x, client.y))
        return;
    // Alpha is forced to 0xFF, so a pixel 0x00123456 is kept as 0xFF123456.
    g_LastPickedColor = frame.pixel(client.x, client.y) | 0xFF000000u;
    if (RunCheckColor(g_LastPickedColor, this) != XDialogCheckColor::kChangeColor)
        return;
    const std::optional<QColor> chosen = RunChooseColor(QColor::fromRgb(g_LastReplaceColor), this);
    if (!chosen)
        return;
    g_LastReplaceColor = chosen->rgb() | 0xFF000000u;
    ReplaceDocumentUndoably([this] { m_document->ReplaceColor(g_LastPickedColor, g_LastReplaceColor); });
}
