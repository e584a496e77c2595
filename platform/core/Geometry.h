#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace platform {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    QPoint toQPoint() const { return {x, y}; }
    static Point fromQPoint(QPoint p) { return {p.x(), p.y()}; }
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle whose right and bottom edges lie outside it, as stored files and
// the drawing code expect. QRect's right() is inclusive: convert only through
// toQRect/fromQRect.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Point topLeft() const { return {left, top}; }
    Point bottomRight() const { return {right, bottom}; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }

    void offset(int32_t dx, int32_t dy);
    void inflate(int32_t dx, int32_t dy);
    void normalize();
    Rect normalized() const;
    // Empty when the two do not overlap (all fields 0, as the system does).
    Rect intersected(const Rect& other) const;
    // An empty operand does not widen the result.
    Rect united(const Rect& other) const;

    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static Rect fromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    static Rect fromXYWH(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }
};

}  // namespace platform
