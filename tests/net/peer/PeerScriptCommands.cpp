// Commands of the sharing peer for the secrets tests (tests/net/secrets): what this copy holds
// of the database's scripts.
//
//   scripts                                the texts of the timers' scripts (nested scripts'
//                                          lines decoded) and of the user toolbar's actions,
//                                          " | " between the lines, control characters as blanks
#include "PeerCommands.h"

#include "store/Database.h"
#include "support/ScriptTexts.h"

namespace korva::peer {

namespace {

QString heldScripts(const QStringList&)
{
    QString texts;
    for (int32_t i = 0; i < gDatabase.timerCount && size_t(i) < gDatabase.timers.size(); ++i)
        texts += testing::scriptTexts(gDatabase.timers[size_t(i)].Script);
    const ToolbarDef& bar = gDatabase.head.UserToolbar;
    for (int32_t b = 0; b < bar.ButtonCount && size_t(b) < bar.Buttons.size(); ++b)
        texts += testing::scriptTexts(bar.Buttons[size_t(b)].Actions);
    QString shown;
    for (const QChar c : texts)
        shown += c == u'\n' ? QStringLiteral(" | ") : c.unicode() < 32 ? QStringLiteral(" ") : QString(c);
    return peerOk(shown);
}

[[maybe_unused]] const bool scriptCommandsAdded = addPeerCommands({ { "scripts", &heldScripts, "" } });

} // namespace

} // namespace korva::peer
