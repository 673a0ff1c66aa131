/*
 * Keeps pictures in the order they were added. Each one is scaled to the current image size as it
 * goes in, and pictures are found by 1-based position or by key, ignoring case.
 */
#include "platform/ui/ImageList.h"

namespace ui {

int ImageList::Add(const QString& key, const QPixmap& picture)
{
    // Scaling happens only here, so a later setImageSize leaves pictures already added at their
    // old size; a null pixmap is stored unscaled.
    images_.push_back(
        {key,
         picture.isNull() ? picture : picture.scaled(width_, height_, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
    return Count();
}

int ImageList::AddFile(const QString& key, const QString& path)
{
    return Add(key, QPixmap(path));
}

QPixmap ImageList::Picture(int index) const
{
    if (index < 1 || index > Count())
        return {};
    return images_[static_cast<std::size_t>(index - 1)].picture;
}

QPixmap ImageList::Picture(const QString& key) const
{
    // The first entry whose key matches wins; an empty key never matches anything.
    for (const auto& e : images_)
        if (!key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.picture;
    return {};
}

void ImageList::setImageSize(int widthPixels, int heightPixels)
{
    width_ = widthPixels;
    height_ = heightPixels;
}

} // namespace ui
