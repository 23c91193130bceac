// The sizes offered when a picture is put into an image element, and the size rules of the
// element's import settings.
#pragma once

#include <QString>

#include <vector>

namespace korva {

struct PictureSizeChoice {
    int percent = 0;
    QString key;     // "rrrr" and the percentage
    QString caption; // "320x240 (50%)"
};

struct PictureSizeList {
    std::vector<PictureSizeChoice> choices;
    QString preselected; // "rrrr5" unless a choice between 200 and 400 pixels wide replaced it
};

// Every 5 % step from 5 to 100 whose size holds more than 2,500 pixels, up to and including the
// first one above 1,000,000 pixels; the last one strictly between 200 and 400 pixels wide is
// preselected.
PictureSizeList pictureSizeChoices(int width, int height);

// The scale of a picture shrunk so that its longer side is at most `longest` pixels (never
// enlarged); 1 when `longest` is below 1.
double pictureShrinkFactor(int width, int height, double longest);

// The base name of temporary picture files: the text after the last "\" or "/" less its last
// four characters; "image" when nothing is left.
QString pictureBaseName(const QString& fileName);

} // namespace korva
