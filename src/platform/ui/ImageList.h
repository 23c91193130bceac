// An image list: pictures by key or by 1-based index, for tree views, list views, toolbars and tabs.
#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

namespace korva::ui {

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);

    // Adds a picture; returns its 1-based index, 0 when the key is taken.
    int Add(const QImage& picture, const QString& key = QString());
    int Count() const { return int(m_items.size()); }
    // 1-based index of a key, 0 when there is none.
    int IndexOf(const QString& key) const;
    QString Key(int index) const;
    // The picture by 1-based index or by key; null when there is none.
    QImage Picture(int index) const;
    QImage Picture(const QString& key) const;
    QIcon icon(const QString& keyOrIndex) const;
    void Remove(int index);
    void Clear();

    int ImageWidth() const { return m_size.width(); }
    int ImageHeight() const { return m_size.height(); }
    void setImageSize(QSize pixels) { m_size = pixels; }

private:
    struct Item {
        QString key;
        QImage picture;
    };
    QVector<Item> m_items;
    QSize m_size { 16, 16 };
};

} // namespace korva::ui
