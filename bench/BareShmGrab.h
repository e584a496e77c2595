#pragma once

#include <cstdint>
#include <memory>

// The reference of the grab benchmark: the whole root window into a
// shared-memory image that is made once, one XShmGetImage per grab and
// nothing else. Kept apart from XImage.h, whose class shares Xlib's name.
class BareShmGrab {
public:
    BareShmGrab();
    ~BareShmGrab();

    bool isOpen() const;
    int width() const;
    int height() const;
    bool grab();
    // Reads every byte of the last grab once, as the least any use of the
    // pixels does; a sum, so that the reading is not optimised away.
    uint64_t readPixels() const;
    // Row y (from the top) of the last grab: BGRX pixels.
    const uint8_t* row(int y) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
