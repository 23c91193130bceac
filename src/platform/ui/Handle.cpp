#include "platform/ui/Handle.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace korva::ui {

namespace {

constexpr const char* handleProperty = "korvaHandle";

struct Registry {
    // Handles start well above 0 so that no handle is mistaken for "none" or a small index.
    int32_t next = 0x10000;
    QHash<int32_t, QPointer<QWidget>> widgets;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

int32_t handleOf(QWidget* widget)
{
    if (!widget)
        return 0;
    const QVariant known = widget->property(handleProperty);
    if (known.isValid())
        return known.toInt();
    Registry& r = registry();
    const int32_t handle = r.next++;
    r.widgets.insert(handle, widget);
    widget->setProperty(handleProperty, handle);
    QObject::connect(widget, &QObject::destroyed, [handle] { registry().widgets.remove(handle); });
    return handle;
}

QWidget* widgetOfHandle(int32_t handle) { return registry().widgets.value(handle).data(); }

} // namespace korva::ui
