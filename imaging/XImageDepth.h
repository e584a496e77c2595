#pragma once

// The depth a DIB is made at for a bitmap of the given depth: 1, 4 and 8
// stay, 2 and 3 become 4, 5 to 7 become 8, everything else 24.
int NormalizedDibDepth(int bitsPerPixel);
