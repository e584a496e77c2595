#pragma once

#include <QString>

class CImgEditDoc;

// Gives an image file the name typed in the tree. A name without "." keeps
// the old extension; a new format converts the file's own content (a .qvd
// through its flattened document), writes the new file and only then
// removes the old one. Refused with 3169: an unknown extension, and a .qvd
// target (only the editor writes documents). A name that exists is replaced
// only when the user says so. The editor's document follows only when it is
// the renamed file. Returns the new path, or empty when the file kept its
// name.
QString RenameImageFile(const QString& oldPath, const QString& typedName, CImgEditDoc* editorDocument);
