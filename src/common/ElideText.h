// A text cut to a width with an ellipsis, measured by whatever device the caller draws on.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// The longest start of the text, trailing blanks dropped, that fits the width when an ellipsis
// ("…") follows it and that does not end inside a number; the ellipsis alone when no character
// fits.
QString elidedToWidth(const QString& text, double width, const std::function<double(const QString&)>& widthOf);

} // namespace korva
