/*
 * Holds the GIF bytes in a buffer that QMovie decodes from, so the buffer has to be filled and
 * opened before the movie is made and has to outlive it.
 */
#include "platform/imaging/AnimationPlayer.h"

#include <QBuffer>
#include <QMovie>

namespace platform {

AnimationPlayer::AnimationPlayer(const QByteArray& gifBytes) : m_buffer(std::make_unique<QBuffer>())
{
    // QBuffer takes new data only while it is closed.
    m_buffer->setData(gifBytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_movie = std::make_unique<QMovie>(m_buffer.get(), QByteArrayLiteral("gif"));
    m_movie->setCacheMode(QMovie::CacheAll);
}

AnimationPlayer::~AnimationPlayer()
{
    // The movie reads from the buffer until it is gone.
    m_movie.reset();
}

void AnimationPlayer::start()
{
    if (m_movie->state() != QMovie::Running)
        m_movie->start();
}

void AnimationPlayer::stop()
{
    // A later start begins again at the first frame.
    m_movie->stop();
}

bool AnimationPlayer::isPlaying() const
{
    return m_movie->state() == QMovie::Running;
}

void AnimationPlayer::setScaledSize(const QSize& size)
{
    m_movie->setScaledSize(size);
}

QImage AnimationPlayer::currentImage() const
{
    return m_movie->currentImage();
}

}  // namespace platform
