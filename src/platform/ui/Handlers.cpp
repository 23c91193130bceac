/*
 * Delivers errors from handlers to the sink the program has set, or else to the log, and builds
 * readable names for objects.
 */
#include "platform/ui/Handlers.h"

#include <QLoggingCategory>
#include <QWidget>

namespace korva::ui {

namespace {

Q_LOGGING_CATEGORY(handlerLog, "korva.ui.handlers")

ErrorSink& sink()
{
    // Created on first use, so a sink can be set even while other statics are being initialised.
    static ErrorSink s;
    return s;
}

} // namespace

void setErrorSink(ErrorSink s) { sink() = std::move(s); }

void reportHandlerError(const HandlerError& error)
{
    if (sink()) {
        // A failing sink must not take the event loop down either.
        try {
            sink()(error);
            return;
        } catch (...) {
        }
    }
    // Reached without a sink and also after the sink threw, so the error is logged either way.
    qCWarning(handlerLog, "%s: %s", qUtf8Printable(error.where), qUtf8Printable(error.what));
}

QString qualifiedName(const QObject* object)
{
    if (!object)
        return {};
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget) {
        // Timers, menus and event relays belong to the widget they sit on.
        const QObject* owner = object->parent();
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        if (!owner)
            return object->objectName();
        const QString ownerName = qualifiedName(owner);
        if (object->objectName().isEmpty())
            return ownerName;
        const auto* ownerWidget = static_cast<const QWidget*>(owner);
        // The name skips containers in between: "Timer1" on "Frame1" in the window "Main" gives
        // "Main.Timer1". Without a name of its own it would be reported as "Main.Frame1".
        return (ownerWidget->isWindow() ? ownerName : ownerWidget->window()->objectName()) + QLatin1Char('.')
            + object->objectName();
    }
    if (widget->isWindow())
        return widget->objectName();
    return widget->window()->objectName() + QLatin1Char('.') + widget->objectName();
}

} // namespace korva::ui
