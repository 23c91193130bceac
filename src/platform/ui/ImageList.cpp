/*
 * Keeps pictures in insertion order and answers with 1-based positions, so that 0 can mean "not
 * found". Lookups by key go through the position, and one outside the list gives an empty key or a
 * null picture.
 */
#include "platform/ui/ImageList.h"

#include <QPixmap>

namespace korva::ui {

ImageList::ImageList(QObject* parent)
    : QObject(parent)
{
}

int ImageList::Add(const QImage& picture, const QString& key)
{
    // Pictures without a key skip this test, so several can share the empty key.
    if (!key.isEmpty() && IndexOf(key) != 0)
        return 0;
    m_items.append({ key, picture });
    return int(m_items.size());
}

int ImageList::IndexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).key == key)
            return int(i + 1);
    return 0;
}

QString ImageList::Key(int index) const
{
    return index >= 1 && index <= m_items.size() ? m_items.at(index - 1).key : QString();
}

QImage ImageList::Picture(int index) const
{
    return index >= 1 && index <= m_items.size() ? m_items.at(index - 1).picture : QImage();
}

QImage ImageList::Picture(const QString& key) const { return Picture(IndexOf(key)); }

QIcon ImageList::icon(const QString& keyOrIndex) const
{
    // Keys win over numbers: "3" finds the picture with that key first, and only without one means
    // the third picture.
    int index = IndexOf(keyOrIndex);
    if (index == 0) {
        bool number = false;
        const int n = keyOrIndex.toInt(&number);
        index = number ? n : 0;
    }
    const QImage picture = Picture(index);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

void ImageList::Remove(int index)
{
    // Later pictures move down by one, so positions held elsewhere change meaning.
    if (index >= 1 && index <= m_items.size())
        m_items.remove(index - 1);
}

void ImageList::Clear() { m_items.clear(); }

} // namespace korva::ui
