/*
 * Independent services without shared state: locale and error texts come from the C library, and a
 * sound request is only logged.
 */
#include "platform/winapi/WinApi.h"

#include "platform/winapi/WinApiLog.h"

#include <cerrno>
#include <locale.h>
#include <cstring>
#include <langinfo.h>

namespace korva::winapi {

QString localeCodeset()
{
    // The user's locale from the environment, read without changing the process's own.
    const locale_t userLocale = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (userLocale == locale_t(nullptr))
        return QStringLiteral("ANSI_X3.4-1968");
    // Copied into a QString before freelocale, which may invalidate the returned text.
    const QString codeset = QString::fromLatin1(nl_langinfo_l(CODESET, userLocale));
    freelocale(userLocale);
    return codeset;
}

// Call it right after the failed operation, as later library calls may overwrite errno.
int lastErrorNumber() { return errno; }

QString errorText(int number)
{
    if (number == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(number));
}

bool playSound(const QString& soundFile)
{
    qCInfo(lcWinApi) << "no sound output on this system; not played:" << soundFile;
    return false;
}

} // namespace korva::winapi
