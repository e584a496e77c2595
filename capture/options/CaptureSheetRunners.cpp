/*
 * Only askSaveName is set here; calling an empty std::function throws, so the other runners must
 * be set or tested before use.
 */
#include "capture/options/CaptureSheetRunners.h"

#include "common/FileDialogs.h"
#include "common/TypeFileDialog.h"

#include <QFileInfo>

namespace {

bool askSaveName(QWidget* parent, QString& path, const QString& current)
{
    CTypeFileDialog dialog(false, QFileInfo(current).suffix(), current, BuildSaveFileFilter(), parent);
    return dialog.DoModal(path);
}

}  // namespace

CaptureSheetRunners DefaultCaptureSheetRunners()
{
    CaptureSheetRunners runners;
    runners.askSaveName = askSaveName;
    return runners;
}
