/*
 * Carries out the Help menu's entries: the help contents, start page and About box open directly,
 * while the home page and feedback mail are unscrambled into URLs that pass one scheme check
 * before the desktop gets them.
 */
#include "mainwindow/HelpMenuCommands.h"

#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "dialogs/Help.h"
#include "dialogs/IntroForm.h"
#include "dialogs/WizardLaunch.h"

namespace korva {

namespace {

constexpr int16_t startPage = 0;

// The addresses in the program's scrambled text form.
const char* const scrambledHomePage = "aHR0cHM6Ly93d3cucXVvcnZhbmUuZXhhbXBsZS8=";
const char* const scrambledFeedbackAddress = "ZmVlZGJhY2tAcXVvcnZhbmUuZXhhbXBsZQ==";

} // namespace

QUrl productHomePage() { return QUrl(txUnscramble(QLatin1String(scrambledHomePage))); }

QUrl feedbackMailUrl()
{
    // The scheme is added after unscrambling, so the scrambled constant holds the bare address.
    return QUrl(QStringLiteral("mailto:") + txUnscramble(QLatin1String(scrambledFeedbackAddress)));
}

bool openWebOrMailAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")
                              && scheme != QLatin1String("mailto"))) {
        txLogEvent(QStringLiteral("Address refused: ") + url.toString(), QStringLiteral("warning"), true);
        return false;
    }
    return suOpenInDesktop(url.toString(QUrl::FullyEncoded));
}

void runHelpEntry(HelpEntry entry)
{
    // Without a default, a new HelpEntry value that has no case here does nothing.
    switch (entry) {
    case HelpEntry::Contents:
        suShowHelp({});
        break;
    case HelpEntry::StartPage: {
        QString params;
        QString tag;
        suOpenWizardPage(startPage, params, tag);
        break;
    }
    case HelpEntry::HomePage:
        // The result is dropped, so a refused address shows up just as the logged warning.
        openWebOrMailAddress(productHomePage());
        break;
    case HelpEntry::Feedback:
        openWebOrMailAddress(feedbackMailUrl());
        break;
    case HelpEntry::About:
        suShowIntroForm(introModeAbout, false);
        break;
    }
}

} // namespace korva
