#pragma once

#include <string>
#include <vector>

class BareShmGrab;

// The floor of a JPEG file: the last grab's BGRX rows straight into
// libjpeg-turbo at quality 95, the bytes written and forced to the disk.
// The bytes are encoded into output, reused from call to call, so the floor
// does not depend on how the allocator is tuned; it should hold a frame.
bool WriteBareJpegFile(const BareShmGrab& grab, const std::string& path, std::vector<unsigned char>& output);
