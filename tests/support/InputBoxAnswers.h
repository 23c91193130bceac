// Answers the next input box as the user would: types into its text box and presses OK, or
// presses Cancel.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "shell/InputForm.h"

#include <QString>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace korva::testing {

// No text cancels the box; `look` sees the box as it showed, before the answer.
inline void answerInputBox(const std::optional<QString>& text, std::function<void(InputForm&)> look = {})
{
    ui::testing::answerNextModal([text, look](QWidget* w) {
        auto* box = qobject_cast<InputForm*>(w);
        ASSERT_NE(box, nullptr);
        if (look)
            look(*box);
        if (!text) {
            box->CancelButt->click();
            return;
        }
        ui::TextBox* field = box->MText->isVisibleTo(box) ? box->MText : box->Text1;
        field->setText(*text);
        box->OkButt->click();
    });
}

} // namespace korva::testing
