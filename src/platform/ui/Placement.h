// Creating a named control on its parent at a place given in the parent's scale.
#pragma once

#include "platform/ui/ControlArray.h"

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

// The member of the control array at the index (loaded when it is not), moved onto the parent at
// left and top with the size, and shown.
template <class T>
T* placeMember(ControlArray<T>& array, int16_t index, QWidget* parent, double left, double top, double width,
    double height)
{
    T* member = array(index) ? array(index) : array.Load(index);
    member->setParent(parent);
    member->Move(left, top, width, height);
    member->show();
    return member;
}

} // namespace korva::ui
