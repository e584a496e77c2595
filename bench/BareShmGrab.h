#pragma once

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

private:
    struct State;
    std::unique_ptr<State> m_state;
};
