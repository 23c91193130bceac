// Wiring a window's event handlers: every handler runs guarded, and what it throws goes to the error sink.
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace korva::ui {

struct HandlerError {
    QString where; // "FormName.ControlName_Event"
    QString what;
};

using ErrorSink = std::function<void(const HandlerError&)>;

// Where handler errors go; an empty sink restores the default (a warning on the log channel).
void setErrorSink(ErrorSink sink);
void reportHandlerError(const HandlerError& error);

// "FormName.ControlName" of a control, "FormName" of a window.
QString qualifiedName(const QObject* object);

// Runs a handler; what it throws is reported as coming from `where` and goes no further.
template <class F>
void runGuarded(const QString& where, F&& handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& e) {
        reportHandlerError({ where, QString::fromUtf8(e.what()) });
    } catch (...) {
        reportHandlerError({ where, QStringLiteral("unknown exception") });
    }
}

// The handler's name: the sender's qualified name, "_" and the signal's name.
template <class Signal>
QString handlerName(const QObject* sender, Signal signal)
{
    return qualifiedName(sender) + QLatin1Char('_') + QString::fromLatin1(QMetaMethod::fromSignal(signal).name());
}

// Connects a signal to a receiver's member function, guarded. The one way a window wires its handlers.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [sender, signal, receiver, handler](auto&&... args) {
        runGuarded(handlerName(sender, signal),
            [&] { std::invoke(handler, receiver, std::forward<decltype(args)>(args)...); });
    });
}

} // namespace korva::ui
