// The spelling dialog: shows a word that is in no dictionary with the checker's suggestions,
// lets the user edit the word to use, and answers what to do with it.
#pragma once

#include "platform/ui/Form.h"

#include <QString>

namespace korva {

namespace ui {
class Button;
class Label;
class ListBox;
class TextBox;
} // namespace ui

class SpellForm final : public ui::Form {
    Q_OBJECT
public:
    explicit SpellForm(QWidget* parent = nullptr);

    // Shows the word and the suggestions (separated by CR LF; "" for none) and arms the answer
    // "cancel".
    void Init(const QString& word, const QString& suggestions);

    // The choice, CR LF and the word to use: "replace", "replace_all", "skip", "skip_all",
    // "add" or "cancel".
    QString Answer;

    ui::Label* NotInDicLab{};
    ui::Label* WordLab{};
    ui::Label* ChangeLab{};
    ui::TextBox* WordText{};
    ui::Label* SuggestLab{};
    ui::ListBox* SuggestList{};
    ui::Button* ReplaceButt{};
    ui::Button* ReplaceAllButt{};
    ui::Button* SkipButt{};
    ui::Button* SkipAllButt{};
    ui::Button* AddButt{};
    ui::Button* CancelButt{};

private:
    void Form_Load();
    void SuggestList_Click();
    void ReplaceButt_Click();
    void ReplaceAllButt_Click();
    void SkipButt_Click();
    void SkipAllButt_Click();
    void AddButt_Click();
    void CancelButt_Click();
    void answer(const QString& choice);
};

// Asks the user about the word with the dialog; answers SpellForm::Answer.
QString spellAskUser(const QString& word, const QString& suggestions);

} // namespace korva
