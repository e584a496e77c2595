#include "platform/core/SaveFile.h"

#include <QSaveFile>

namespace platform {

bool commitSaveFile(QSaveFile& file)
{
    // Without commit() the temporary file goes with the QSaveFile.
    if (!file.flush())
        return false;
    return file.commit();
}

}  // namespace platform
