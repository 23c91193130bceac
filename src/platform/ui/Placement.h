// Creating a named control on its parent at a place given in the parent's scale.
#pragma once

#include <QLatin1String>
#include <QWidget>

#include <optional>

namespace korva::ui {

// A new control of type T named name, moved to left and top and, when given, sized.
template <class T>
T* placeControl(QWidget* parent, const char* name, double left, double top, std::optional<double> width = {},
    std::optional<double> height = {})
{
    T* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->Move(left, top, width, height);
    return widget;
}

} // namespace korva::ui
