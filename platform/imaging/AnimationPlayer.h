#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

class QBuffer;
class QMovie;

namespace platform {

// Plays a GIF of several frames from its bytes through QMovie. A view that
// shows it connects to movie()'s frameChanged signal and repaints.
class AnimationPlayer {
public:
    explicit AnimationPlayer(const QByteArray& gifBytes);
    ~AnimationPlayer();

    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    void start();
    void stop();
    bool isPlaying() const;

    // Frames come scaled to this size; an empty size shows them as stored.
    void setScaledSize(const QSize& size);
    QImage currentImage() const;

    QMovie* movie() const { return m_movie.get(); }

private:
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
};

}  // namespace platform
