#pragma once

#include <QPixmap>
#include <QString>
#include <vector>

// VB ImageList: pictures by 1-based index or by key, for toolbars, list and
// tree views. Not a window; the form keeps it as a member.
namespace ui {

class ImageList {
public:
    // Adds a picture (a file path, or a pixmap); returns its 1-based index.
    int Add(const QString& key, const QPixmap& picture);
    int AddFile(const QString& key, const QString& path);
    int Count() const { return static_cast<int>(images_.size()); }
    // By 1-based index or by key; an empty pixmap when there is none.
    QPixmap Picture(int index) const;
    QPixmap Picture(const QString& key) const;
    void Clear() { images_.clear(); }
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void setImageSize(int widthPixels, int heightPixels);

private:
    struct Entry {
        QString key;
        QPixmap picture;
    };
    std::vector<Entry> images_;
    int width_ = 16;
    int height_ = 16;
};

} // namespace ui
