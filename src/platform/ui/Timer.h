// A timer: Timer fires every Interval milliseconds while Enabled and Interval > 0.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace korva::ui {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    int Interval() const { return m_interval; }
    // Setting it restarts the count; 0 stops the timer.
    void setInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);

    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

Q_SIGNALS:
    // The Timer event.
    void Tick();

private:
    void restart();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
    QString m_tag;
};

} // namespace korva::ui
