#pragma once

class XImage;

// Raised while an image is being printed: capture requests that arrive
// meanwhile are ignored.
extern bool g_bPrinting;

// Prints the image with the print-one sheet first, with g_bPrinting raised
// for the whole run.
void PrintImageNow(XImage* image);

// Prints the list of images through the print-all sheet, with g_bPrinting
// raised for the whole run.
void PrintAllImagesNow();
