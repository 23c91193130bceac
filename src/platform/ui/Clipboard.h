// The clipboard: text and pictures.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace korva::ui::Clipboard {

QString GetText();
void SetText(const QString& text);
QImage GetData();
void SetData(const QImage& picture);
void Clear();
// 1 text, 2 bitmap (the clipboard's format numbers).
bool GetFormat(int16_t format);

} // namespace korva::ui::Clipboard
