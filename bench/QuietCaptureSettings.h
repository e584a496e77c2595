#pragma once

// The capture settings of a measured run on DISPLAY: the defaults without
// sound, visual effect or bringing the program to the top, and the virtual
// screen read from the display as the program reads it.
void UseQuietCaptureSettings();
