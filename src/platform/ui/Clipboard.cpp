/*
 * Thin access to the system clipboard through Qt, with nothing cached, so each call sees its
 * present content.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace korva::ui::Clipboard {

QString GetText() { return QGuiApplication::clipboard()->text(); }
void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QImage GetData() { return QGuiApplication::clipboard()->image(); }
void SetData(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }
void Clear() { QGuiApplication::clipboard()->clear(); }

bool GetFormat(int16_t format)
{
    // Qt may have no data object to give, which counts as no format. Numbers 2 and 8 share one
    // answer, and others give false.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    switch (format) {
    case 1: return data->hasText();
    case 2:
    case 8: return data->hasImage();
    default: return false;
    }
}

} // namespace korva::ui::Clipboard
