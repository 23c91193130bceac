/*
 * Judges the text of a fetched update page, tells the user the result and opens web pages in the
 * browser. readUpdatePage sorts the text into one of three states, and showUpdateAnswer deals with
 * the two failing states first, so it indexes the fields of a valid page only. The download page
 * is opened through openWebPageInBrowser, which refuses whatever isSecureWebAddress rejects.
 * Fetching the page is left to the caller.
 */
#include "shell/UpdateCheck.h"

#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Product.h"
#include "base/Program.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"

#include <QUrl>

namespace korva {

namespace {

const QString pageMarker = QStringLiteral("***KORVA_UPDATE***");
constexpr int fieldsOfAValidPage = 8;
constexpr double pageFormat = 1;

// Kept scrambled like the maker's other built-in texts.
const char* const makerUpdatePage = "aHR0cHM6Ly9xdW9ydmFuZS5leGFtcGxlL2tvcnZhL3VwZGF0ZS50eHQ=";
const char* const makerTutorialsPage = "aHR0cHM6Ly9xdW9ydmFuZS5leGFtcGxlL2tvcnZhL2tiLmh0bWw=";

// A stored setting is unscrambled just like the built-in fallback, so it has to be kept in the
// scrambled form too; an empty one selects the fallback.
QString scrambledSetting(const char* key, const char* fallback)
{
    const QString stored = ParGet(gProgram.settingsPar, QString::fromLatin1(key));
    return txUnscramble(stored.isEmpty() ? QString::fromLatin1(fallback) : stored, 1);
}

} // namespace

UpdatePage readUpdatePage(const QString& text)
{
    UpdatePage page;
    if (text.isEmpty() || !text.startsWith(pageMarker))
        return page;
    page.fields = text.split(QStringLiteral("***"));
    // The count is tested first because it guards fields[2] here and fields 3 to 6 in
    // showUpdateAnswer.
    const bool valid = page.fields.size() >= fieldsOfAValidPage && val(page.fields[2]) == pageFormat;
    page.status = valid ? UpdatePageStatus::Valid : UpdatePageStatus::Invalid;
    return page;
}

bool isSecureWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QString updatePageAddress() { return scrambledSetting("update_page", makerUpdatePage); }

QString tutorialsPageAddress() { return scrambledSetting("tutorials_page", makerTutorialsPage); }

void showUpdateAnswer(const QString& pageText)
{
    const UpdatePage page = readUpdatePage(pageText);
    if (page.status == UpdatePageStatus::NotAccepted) {
        suMsgBox(txGetText(6310, 0), MsgBoxExclamation);
        return;
    }
    if (page.status == UpdatePageStatus::Invalid) {
        suMsgBox(txGetText(6310, 1), MsgBoxExclamation);
        return;
    }
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString head
        = txGetText(6320, 0) + productName() + QStringLiteral(" (") + productBuildLabel() + QLatin1Char(')');
    const QString newest = page.fields[3];
    // Labels are compared for equality only, so a page with any other label leads to the download
    // question.
    if (newest == productBuildLabel()) {
        suMsgBox(head + crlf2 + txGetText(6320, 1) + newest, MsgBoxInformation);
        return;
    }
    const QString prompt = head + crlf2 + glFillPlaceholder(txGetText(6320, 2), page.fields[4]) + crlf2 + page.fields[5]
        + QStringLiteral(" (") + newest + QLatin1Char(')') + crlf2 + txGetText(6320, 3);
    if (suMsgBox(prompt, MsgBoxYesNoCancel | MsgBoxInformation) == AnswerYes)
        openWebPageInBrowser(page.fields[6].trimmed());
}

void openWebPageInBrowser(const QString& address)
{
    // A fetched or configured address only ever reaches the browser, never a program.
    if (!isSecureWebAddress(address)) {
        suMsgBox(glFillPlaceholder(txGetText(6310, 2), address), MsgBoxExclamation);
        return;
    }
    suOpenInDesktop(QUrl(address.trimmed(), QUrl::StrictMode).toString(QUrl::FullyEncoded));
}

} // namespace korva
