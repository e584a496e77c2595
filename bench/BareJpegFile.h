#pragma once

#include <string>

class BareShmGrab;

// The floor of a JPEG file: the last grab's BGRX rows straight into
// libjpeg-turbo at quality 95, the bytes written and forced to the disk.
bool WriteBareJpegFile(const BareShmGrab& grab, const std::string& path);
