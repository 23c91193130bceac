// Answers the next script editor as the user would: leaves the given action as its script and
// presses OK, or presses Cancel.
#pragma once

#include "actions/StoredScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "scripteditor/ScriptForm.h"
#include "scripteditor/ScriptOpen.h"
#include "store/ActionLine.h"

#include <QString>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace korva::testing {

// No action cancels the editor. An action that is not a script becomes a script of that one
// line, as the editor saves it. `look` sees the editor as it showed, before the answer.
inline void answerScriptEditor(const std::optional<QString>& action, std::function<void(ScriptForm&)> look = {})
{
    ui::testing::answerNextModal([action, look](QWidget* w) {
        auto* editor = qobject_cast<ScriptForm*>(w);
        ASSERT_NE(editor, nullptr);
        if (look)
            look(*editor);
        if (!action) {
            ui::testing::click(editor->CancelButt);
            return;
        }
        std::vector<ScriptLine> lines;
        ASSERT_TRUE(pvParseScript(pvParseActionLine(scriptActionOf(*action)).P[0], lines));
        editor->ScriptLines = lines;
        editor->ScriptLineCount = int16_t(lines.size());
        ui::testing::click(editor->OkButt);
    });
}

// The script action the editor answers for an action: the action as a script of one line.
inline QString editedScript(const QString& action) { return scriptActionOf(action); }

} // namespace korva::testing
