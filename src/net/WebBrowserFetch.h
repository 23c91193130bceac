// The hidden browser that loads web pages for the action language, optionally posting form
// data, and hands back the page's body.
#pragma once

#include <QString>

class QUrl;

namespace korva {

// Loads the address in the hidden browser, with the form data posted as
// "application/x-www-form-urlencoded" when it is not empty, and waits until the whole page is
// loaded (frames included) or httpWaitSeconds() have passed, showing the progress meanwhile.
// The inner HTML of the page's body; "" after an error line in the log when the page did not
// load in time or could not be loaded.
QString browserFetchPage(const QUrl& url, const QString& formData);

// The inner HTML of the body of the browser's current page; "" when there is none.
QString wbHTML();

} // namespace korva
