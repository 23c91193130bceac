// The data provider of the calendar control: the events it shows and the list of labels that
// colour them. The view lays itself out again after every change.
#pragma once

#include "platform/calendar/CalendarTypes.h"

#include <QColor>
#include <QHash>
#include <QObject>

#include <vector>

namespace korva::calendar {

class CalendarModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Events, in the order they were added.
    const std::vector<CalendarEvent>& events() const { return m_events; }
    int count() const { return static_cast<int>(m_events.size()); }
    const CalendarEvent* eventById(qint64 id) const;

    void removeAll();
    // A new event with the id, not yet shown: fill it and add it.
    CalendarEvent createEvent(qint64 id) const;
    // Adds the event; one with the same id is replaced, as ids name events.
    void addEvent(const CalendarEvent& event);
    // Stores new values of an event already added; false when none has its id.
    bool changeEvent(const CalendarEvent& event);
    bool deleteEvent(qint64 id);

    // The label list. A label not in it (0, say) has the plain colour and no name.
    void addLabel(int id, const QColor& color, const QString& name);
    QColor labelColor(int id) const;
    QString labelName(int id) const;

Q_SIGNALS:
    void changed();

private:
    struct Label {
        QColor color;
        QString name;
    };
    std::vector<CalendarEvent> m_events;
    QHash<int, Label> m_labels;
};

} // namespace korva::calendar
