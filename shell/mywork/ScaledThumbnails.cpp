/*
 * Keeps scaled copies by picture and size; a returned reference lasts only until a later call
 * finds the map full and clears it.
 */
#include "shell/mywork/ScaledThumbnails.h"

const QImage& ScaledThumbnails::Scaled(const QImage& picture, QSize size)
{
    const auto key = std::make_tuple(picture.cacheKey(), size.width(), size.height());
    const auto found = m_scaled.find(key);
    if (found != m_scaled.end())
        return found->second;
    if (m_scaled.size() >= kMaxKept)
        m_scaled.clear();
    return m_scaled[key] = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
