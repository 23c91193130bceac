// The Help menu's commands.
#pragma once

#include <QUrl>

namespace korva {

enum class HelpEntry { Contents, StartPage, HomePage, Feedback, About };

// Runs one entry of the Help menu: the help contents, the task wizard's start page, the
// product's home page, a feedback mail, the About box.
void runHelpEntry(HelpEntry entry);
// The product's home page and the feedback mail address ("mailto:..."), kept scrambled.
QUrl productHomePage();
QUrl feedbackMailUrl();
// Opens a web page (http, https) or a new mail (mailto) with the desktop's program for it.
// Any other address is refused; nothing is reported when the desktop cannot open it.
bool openWebOrMailAddress(const QUrl& url);

} // namespace korva
