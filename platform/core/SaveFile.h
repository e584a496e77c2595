#pragma once

class QSaveFile;

namespace platform {

// Puts a file written through QSaveFile in place of the old one. Qt 6.4's
// commit() renames the temporary file over the target even when writing out
// its last buffered bytes failed, so a full disk would leave an empty or
// cut-off file where the user's picture was, reported as saved. The buffer is
// written out and checked first; on failure the target stays as it was and
// the file's errorString() says why.
bool commitSaveFile(QSaveFile& file);

}  // namespace platform
