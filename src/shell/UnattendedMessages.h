// Message boxes nobody can answer: a run without a screen (the offscreen platform) that ends by
// itself, and the build's tools. Each one is answered with its negative button.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace korva {

// While it lives, answers every modal window that comes up (checked every 50 ms): a message
// box with its Cancel or No button (its only button when it has one), any other window by
// closing it. The box's text (another window's title) goes to the handler.
class UnattendedMessages final : public QObject {
public:
    using Handler = std::function<void(const QString& text)>;

    explicit UnattendedMessages(Handler handler, QObject* parent = nullptr);

    // The texts of the boxes answered so far.
    const QStringList& texts() const { return m_texts; }

private:
    void answer();

    Handler m_handler;
    QTimer m_timer;
    QStringList m_texts;
};

} // namespace korva
