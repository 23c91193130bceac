/*
 * Turns command names of the action language into moves between records. List steps end in
 * actStepRecords, which hands the step to the window the action runs in; history steps end in
 * stepHistory, which moves the place in the shared record history and shows the record found
 * there. The navrec command picks one of the two ways by its first argument.
 */
#include "forms/RecordStepCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/NestedAction.h"
#include "base/LanguageTexts.h"
#include "forms/FormHost.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Application.h"
#include "records/RecordForm.h"
#include "store/RecordHistory.h"

namespace korva {

QString actStepRecords(ActionContext& c, RecordStep step)
{
    if (auto* main = qobject_cast<MainForm*>(c.Form))
        main->frNavRecords(step);
    else if (auto* window = qobject_cast<RecordForm*>(c.Form))
        window->frNavRecords(step);
    else
        throw ActionFailure{txGetText(2160, 0)};
    return QStringLiteral("0");
}

QString actNavRec(ActionContext& c)
{
    const QString step = c.sub(0);
    // A missing argument counts as "na1", so a bare navrec goes to the first record.
    if (step.isEmpty() || step == QLatin1String("na1"))
        return actStepRecords(c, stepFirst);
    if (step == QLatin1String("na2"))
        return actStepRecords(c, stepPrevious);
    if (step == QLatin1String("na3"))
        return actStepRecords(c, stepNext);
    if (step == QLatin1String("na4"))
        return actStepRecords(c, stepLast);
    if (step == QLatin1String("na5"))
        runNestedAction(c, QStringLiteral("historyb"));
    else if (step == QLatin1String("na6"))
        runNestedAction(c, QStringLiteral("historyf"));
    // An unknown argument also ends here: nothing moves and the command does not fail.
    return QStringLiteral("0");
}

namespace {

// Moves the history's place by one (-1 back, 1 forward) and shows the record there; a beep when
// there is no record on that side.
void stepHistory(const ActionContext& c, int16_t direction)
{
    // From another window the command does nothing, not even a beep.
    if (!isMainWindow(c.Form))
        return;
    RecordHistory& history = recordHistory();
    const int16_t place = int16_t(history.Position + direction);
    // The range is tested before the array is read, and an id of 0 marks an empty place. At
    // Position 0 a step back gives -1, which beeps and leaves the position as it was.
    if (place < 0 || place >= recordHistorySize || history.Ids[size_t(place)] == 0) {
        ui::Beep();
        return;
    }
    history.Position = place;
    frSetRecord(history.Ids[size_t(place)], false, false, false);
}

} // namespace

QString actHistoryBack(ActionContext& c)
{
    stepHistory(c, -1);
    return QStringLiteral("0");
}

QString actHistoryForward(ActionContext& c)
{
    stepHistory(c, 1);
    return QStringLiteral("0");
}

namespace {

ActionCommand step(RecordStep s)
{
    // The step is captured by value because the returned command is called long after this
    // function has ended.
    return [s](ActionContext& c) { return actStepRecords(c, s); };
}

} // namespace

void installRecordStepCommands()
{
    registerAction(QStringLiteral("firstrec"), step(stepFirst));
    registerAction(QStringLiteral("prevrec"), step(stepPrevious));
    registerAction(QStringLiteral("nextrec"), step(stepNext));
    registerAction(QStringLiteral("lastrec"), step(stepLast));
    registerAction(QStringLiteral("navrec"), actNavRec);
    registerAction(QStringLiteral("historyb"), actHistoryBack);
    registerAction(QStringLiteral("historyf"), actHistoryForward);
}

} // namespace korva
