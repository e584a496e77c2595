#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

// The drag image's fade: alpha 160 in the middle falling to 0 toward the
// edges (fully at the corners), each colour channel scaled by the alpha
// (premultiplied). Black pixels (RGB 0) count as empty and stay fully
// transparent. A picture one pixel wide or high fades along the other
// direction only.
QImage FadeDragImage(const QImage& image);

// A floating, translucent picture that follows the mouse while the owner
// drags something; the mouse passes through it and it never takes the
// focus. It needs a compositing manager: without one Create fails and the
// drag goes on without a picture. The owner paints into GetImageDC, moves
// the window with the mouse and deletes it when the drag ends.
class CDragDropWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "Zelmo.TransparentDragDropHelperWnd";

    CDragDropWnd(int32_t width, int32_t height);
    ~CDragDropWnd() override;

    // Places the window at a screen point with the stored size; false at
    // once when translucent windows cannot be shown.
    virtual bool Create(int32_t x, int32_t y);
    // Shows the faded picture on top without activating the window.
    virtual void Show();
    virtual void Hide();
    // The picture the owner paints: 32 bits, 0x00RRGGBB, all 0 at first.
    virtual QImage& GetImageDC() { return m_image; }

    bool IsLayered() const { return m_layered; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_width;
    int32_t m_height;
    QImage m_image;
    QImage m_faded;
    bool m_layered;
};
