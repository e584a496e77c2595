#pragma once

#include <ctime>

class XStoredImageList;

// Makes the loaded index list agree with the record files in its folder. A
// crash can stop a store between its steps: the files of a record are
// written before the index names it, so a complete pair of files without an
// entry comes back as a record (dated by its document file, titled by its
// number); an entry whose document or picture is missing is left out (its
// id stays taken through the list's last id), and so is an entry whose id
// is not positive or was listed before. True when the list changed
// and the index should be written again.
bool MatchIndexToFiles(XStoredImageList& index);
