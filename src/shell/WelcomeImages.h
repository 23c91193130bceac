// The welcome window's own pictures, drawn by the program: the banner, the mark behind the
// selected button, the icons of the button strip and of the quick-start buttons, and the menu
// images that its lists show.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace korva {

QImage welcomeBanner(QSize pixels, const QString& title, const QString& subtitle);
QImage welcomeSelectionPicture(QSize pixels);

// A 32-pixel icon: "new", "open", "open2", "video", "help", "inet", "sun", "lt" or "db"; a null image
// for any other key.
QImage welcomeIcon(const QString& key);

// Adds the images the open page and the documents page look up in the main window's menu image
// list ("open", "net", "doc_db", "doc_pdf", "doc_video", "doc_html", "doc_txt") where the list
// has none of that key yet.
void addWelcomeMenuImages();

} // namespace korva
