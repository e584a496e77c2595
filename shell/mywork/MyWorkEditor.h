#pragma once

#include <QString>

#include <cstdint>

// What the My Work store needs of the editor. Without one, the store works
// as if the editor showed no record and opened whatever it was given.
class MyWorkEditor {
public:
    // The id of the record the editor shows; 0 when none.
    virtual int32_t EntryId() = 0;
    // The editor closes its contents (saving pending changes first when it
    // is told to) and the ribbon's annotation tool is cleared.
    virtual void CloseContents() = 0;
    // The editor opens the document at the path and takes the title; false
    // when it did not (the user kept the current contents, or it failed).
    virtual bool Open(const QString& path, const QString& title) = 0;

protected:
    ~MyWorkEditor() = default;
};
