#pragma once

class XImage;

// Raised while an image is being printed: capture requests that arrive
// meanwhile are ignored.
extern bool g_bPrinting;

// Raises g_bPrinting for as long as it lives, also when printing throws, and
// then gives it back the value it had: a print started inside another one
// leaves the outer print's flag raised.
class PrintingFlag {
public:
    PrintingFlag() : m_previous(g_bPrinting) { g_bPrinting = true; }
    ~PrintingFlag() { g_bPrinting = m_previous; }
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;

private:
    bool m_previous;
};

// Prints the image with the print-one sheet first, with g_bPrinting raised
// for the whole run.
void PrintImageNow(XImage* image);

// Prints the list of images through the print-all sheet, with g_bPrinting
// raised for the whole run.
void PrintAllImagesNow();
