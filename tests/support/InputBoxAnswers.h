// Answers the next input box as the user would: types into its text box and presses OK, or
// presses Cancel; and the next question of options, choosing one.
#pragma once

#include "dialogs/InputForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"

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

// Answers the next question of two or three options: clicks the option (0, 1, 2) and OK as a
// user would; -1 cancels. `look` sees the question before the answer.
inline void answerChoice(int16_t choice, std::function<void(InputForm&)> look = {})
{
    ui::testing::answerNextModal([choice, look](QWidget* w) {
        auto* box = qobject_cast<InputForm*>(w);
        ASSERT_NE(box, nullptr) << "the question";
        if (look)
            look(*box);
        if (choice < 0) {
            ui::testing::click(box->CancelButt);
            return;
        }
        ui::OptionButton* option = box->TValOpt(choice);
        ui::testing::click(option, QPoint(6, option->height() / 2));
        ui::testing::click(box->OkButt);
    });
}

} // namespace korva::testing
