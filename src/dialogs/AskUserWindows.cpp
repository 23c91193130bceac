/*
 * Puts questions to the user by setting up an input box, showing it modally and reading the answer
 * back from its controls. Text questions are answered by the form's Tag, choices by the option
 * buttons and gProgram.dialogCancelled. Callers reach all this through the one link that
 * askUserWindows returns.
 */
#include "dialogs/AskUserWindows.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "dialogs/ErrorReportForm.h"
#include "dialogs/InputForm.h"
#include "dialogs/ListPicker.h"
#include "dialogs/MessageBoxWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "textout/TextFormulaForm.h"

#include <QApplication>

namespace korva {

namespace {

constexpr double textTop = 720;
constexpr double formulaTextTop = 360;
constexpr double thirdOptionRoom = 360;

// Hides what only some modes show, then shows what the mode needs: "text" and "textformula"
// nothing more, "tval" the two options, "3val" the three options; the first option is chosen.
void prepareInputForm(InputForm& form, const QString& mode)
{
    // Everything optional is hidden first, so a mode has to name just what it shows. Text1 is
    // hidden too, and the text questions show it again themselves.
    for (QWidget* control : std::initializer_list<QWidget*> { form.TValFrame, form.MText, form.BrowseButt,
             form.Text1, form.TValOpt(2), form.FieldButt, form.GlobVarCheck })
        control->hide();
    form.Text1->setPasswordChar(QString());
    if (mode == QLatin1String("tval") || mode == QLatin1String("3val")) {
        form.TValFrame->show();
        form.TValFrame->ZOrder(0);
        if (mode == QLatin1String("3val"))
            form.TValOpt(2)->show();
        form.TValOpt(0)->setValue(true);
    }
    // Raised after the option frame, which was itself brought to the front and could otherwise
    // cover the buttons.
    form.OkButt->ZOrder(0);
    form.CancelButt->ZOrder(0);
}

// Shows the box modally over the active window and answers its Tag; the box is unloaded.
QString showAndRead(InputForm& form)
{
    form.Show(true, QApplication::activeWindow());
    // The answer has to be copied out before the form is unloaded.
    const QString answer = form.Tag();
    ui::Unload(&form);
    return answer;
}

// A choice question: the chosen option's index, -1 when cancelled.
int16_t chosenOption(InputForm& form)
{
    form.Show(true, QApplication::activeWindow());
    int16_t answer = -1;
    if (gProgram.dialogCancelled != QLatin1String("1")) {
        // Once confirmed, option 0 is the answer unless a later one is set. Option 2 counts only
        // in the mode that shows it; isVisibleTo asks about the option relative to its frame, so
        // the answer does not depend on the box still being open.
        answer = 0;
        for (int16_t i = 1; i <= 2; ++i)
            if (form.TValOpt(i)->isVisibleTo(form.TValFrame) && form.TValOpt(i)->Value())
                answer = i;
    }
    ui::Unload(&form);
    return answer;
}

// Each text or choice question builds its own InputForm, so nothing carries over from one question
// to the next. The message box, error report and list picker are passed straight on.
class AskUserWindows final : public AskUserLink {
public:
    int32_t showMessage(const QString& prompt, int32_t buttons, const QString& title) override
    {
        return showSystemMessageBox(prompt, buttons, title);
    }

    QString askText(const QString& prompt, const QString& defaultText, bool password,
        const QString& browseFilter, bool multiLine, const QString& kind) override
    {
        InputForm form;
        ui::Load(&form);
        form.Label1->setCaption(prompt);
        form.Text1->setTop(textTop);
        form.IsMath = 0;
        form.MathResLab->hide();
        prepareInputForm(form, QStringLiteral("text"));
        // A filter of one character counts as no filter, and the browse button stays hidden.
        if (browseFilter.size() > 1) {
            form.BrowseButt->setTag(browseFilter);
            form.BrowseButt->show();
        }
        // One of the two text boxes is shown. The password character applies to the single-line
        // box and is ignored for a multi-line question.
        form.MText->setVisible(multiLine);
        form.Text1->setVisible(!multiLine);
        if (multiLine) {
            form.MText->setText(defaultText);
        } else {
            form.Text1->setText(defaultText);
            if (password)
                form.Text1->setPasswordChar(QStringLiteral("*"));
        }
        // For a formula the text box moves up from 720 to 360 twips. CheckMath comes last because
        // the default text must already be in the box.
        if (kind == QLatin1String("math")) {
            form.Text1->setTop(formulaTextTop);
            form.IsMath = -1;
            form.MathResLab->show();
            form.CheckMath();
        }
        // The Tag is what showAndRead answers, so it is the default text until the box puts
        // something else there.
        form.setTag(defaultText);
        return showAndRead(form);
    }

    QString askVariableName(const QString& text, const QString& prompt) override
    {
        InputForm form;
        ui::Load(&form);
        form.Label1->setCaption(prompt.isEmpty() ? txGetText(2150, 1) : prompt);
        prepareInputForm(form, QStringLiteral("text"));
        form.GlobVarCheck->setValue(0);
        form.GlobVarCheck->show();
        form.VarButt->show();
        // A variable chosen from the text-formula editor's menu replaces the text by its name.
        gTFForm().Init(QString(), -1, QString());
        gTFForm().SetTextOutObj(*form.Text1, 1);
        form.setTag(text);
        form.Text1->setText(text);
        form.Text1->show();
        return showAndRead(form);
    }

    int16_t askChoice(const QString& prompt, const QStringList& captions) override
    {
        // Three captions give the "3val" mode and two give "tval". No more than three make sense,
        // as chosenOption tells options 0 to 2 apart.
        const bool three = captions.size() > 2;
        InputForm form;
        ui::Load(&form);
        form.Label1->setCaption(prompt);
        prepareInputForm(form, three ? QStringLiteral("3val") : QStringLiteral("tval"));
        for (int16_t i = 0; i < captions.size(); ++i)
            form.TValOpt(i)->setCaption(captions[i]);
        // The third option needs 360 twips more height, converted to pixels for the widget call.
        if (three)
            form.setFixedHeight(form.height() + ui::pixelsFromTwips(thirdOptionRoom));
        return chosenOption(form);
    }

    bool askIgnoreError(const QString& errorText, const QString& reportText) override
    {
        return showErrorReport(errorText, reportText);
    }
    QString pickFromList(QStringList& captions, QStringList& keys, QStringList& icons, int16_t count,
        bool several, const QString& currentKey, const QString& title, const QString& label) override
    {
        return suPickFromList(captions, keys, icons, count, several, currentKey, title, label);
    }
};

} // namespace

// The link is made on the first call and lives until the program ends; callers do not own it.
AskUserLink& askUserWindows()
{
    static AskUserWindows link;
    return link;
}

} // namespace korva
