/*
 * Keeps the events in a vector and the labels in a hash keyed by id, and emits changed() after an
 * edit is stored, so a listener already reads the new state. Adding an event first tries to
 * replace one with the same id, which keeps ids unique in the vector. Finding an event is a linear
 * scan.
 */
#include "platform/calendar/CalendarModel.h"

namespace korva::calendar {

namespace {

const QColor plainEventColor(190, 215, 245);

} // namespace

const CalendarEvent* CalendarModel::eventById(qint64 id) const
{
    // The result points into m_events, so a later add, delete or removeAll can leave it dangling.
    const auto found = std::find_if(m_events.begin(), m_events.end(),
                                    [id](const CalendarEvent& e) { return e.id == id; });
    return found == m_events.end() ? nullptr : &*found;
}

void CalendarModel::removeAll()
{
    m_events.clear();
    Q_EMIT changed();
}

CalendarEvent CalendarModel::createEvent(qint64 id) const
{
    CalendarEvent event;
    event.id = id;
    return event;
}

void CalendarModel::addEvent(const CalendarEvent& event)
{
    // changeEvent has already emitted when it replaced something, so one call gives one signal.
    if (!changeEvent(event)) {
        m_events.push_back(event);
        Q_EMIT changed();
    }
}

bool CalendarModel::changeEvent(const CalendarEvent& event)
{
    for (CalendarEvent& e : m_events) {
        if (e.id == event.id) {
            e = event;
            Q_EMIT changed();
            return true;
        }
    }
    return false;
}

bool CalendarModel::deleteEvent(qint64 id)
{
    const auto gone = std::remove_if(m_events.begin(), m_events.end(),
                                     [id](const CalendarEvent& e) { return e.id == id; });
    if (gone == m_events.end())
        return false;
    m_events.erase(gone, m_events.end());
    Q_EMIT changed();
    return true;
}

void CalendarModel::addLabel(int id, const QColor& color, const QString& name)
{
    m_labels.insert(id, Label{color, name});
    Q_EMIT changed();
}

QColor CalendarModel::labelColor(int id) const
{
    const auto found = m_labels.constFind(id);
    // A label stored with an invalid colour falls back like an unknown one.
    return found != m_labels.constEnd() && found->color.isValid() ? found->color : plainEventColor;
}

QString CalendarModel::labelName(int id) const
{
    return m_labels.value(id).name;
}

} // namespace korva::calendar
