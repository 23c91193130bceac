// Answers for the text-formula editor a call opens: the text confirmed as the user left it or
// typed anew, or the editor cancelled.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "textout/TextFormulaForm.h"

#include <QString>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace korva::testing {

// The text, typed in place of the shown one, is confirmed with OK; without a text the shown
// one is; cancel presses Cancel. `look` sees the editor as it showed.
inline void answerTextFormula(const std::optional<QString>& text = std::nullopt, bool cancel = false,
    std::function<void(TFForm&)> look = {})
{
    ui::testing::answerNextModal([text, cancel, look](QWidget* w) {
        auto* editor = qobject_cast<TFForm*>(w);
        ASSERT_NE(editor, nullptr) << "the text-formula editor";
        if (look)
            look(*editor);
        if (text)
            editor->CodeText->setText(*text);
        ui::testing::click(cancel ? editor->CancelButt : editor->OkButt);
    });
}

} // namespace korva::testing
