// What the message box, the input box and the error trace ask of the windows: the questions put
// to the user. The window layer installs its link at start-up; until then, and in programs
// without windows, every question is answered as by a user who cancels.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

class AskUserLink {
public:
    virtual ~AskUserLink() = default;

    // Shows the message box and answers the pressed button; the negative button of its set here.
    virtual int32_t showMessage(const QString& prompt, int32_t buttons, const QString& title);
    // Asks for a text as suInputBox describes; here the default, with gDialogCancelled "1".
    virtual QString askText(const QString& prompt, const QString& defaultText, bool password,
        const QString& browseFilter, bool multiLine, const QString& kind);
    // Asks for a variable's name as suInputTextFormula describes; here the text, cancelled.
    virtual QString askVariableName(const QString& text, const QString& prompt);
    // Asks to choose one of the two or three captions: its index, or -1 (here) when cancelled.
    virtual int16_t askChoice(const QString& prompt, const QStringList& captions);
    // Shows the error report: true when the user chose to ignore the error; false here.
    virtual bool askIgnoreError(const QString& /*errorText*/, const QString& /*reportText*/) { return false; }
    // Lets the user choose from the list as suPickFromList describes; here currentKey, the answer
    // of a cancelled plain list.
    virtual QString pickFromList(QStringList& /*captions*/, QStringList& /*keys*/, QStringList& /*icons*/,
        int16_t /*count*/, bool /*several*/, const QString& currentKey, const QString& /*title*/,
        const QString& /*label*/)
    {
        return currentKey;
    }
};

// The installed link, or the one without windows.
AskUserLink& askUserLink();
// The window layer installs its link; nullptr goes back to none.
void setAskUserLink(AskUserLink* link);

} // namespace korva
