#include "actions/commands/OutsideLibraries.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <dlfcn.h>

namespace korva {

namespace {

// The table of loaded libraries keeps at most this many.
constexpr size_t libCacheSlots = 257;
// The answer buffer: at most this many bytes of text and the zero after them.
constexpr size_t answerTextBytes = 1000000;

struct LibCacheEntry {
    QString name;
    void* handle = nullptr;
};

std::vector<LibCacheEntry>& gLibCache()
{
    static std::vector<LibCacheEntry> cache;
    return cache;
}

// A run-time failure of the call; the user sees "error " and the description.
struct CallFailure {
    QString description;
};

bool allowed(const QString& library)
{
    const QString canonical = QFileInfo(library).canonicalFilePath();
    for (const QString& entry : allowedLibraries()) {
        if (entry == library || (!canonical.isEmpty() && QFileInfo(entry).canonicalFilePath() == canonical))
            return true;
    }
    return false;
}

// The handle of the library, loaded at its first use; nullptr after telling the user why not.
void* libraryHandle(const QString& library)
{
    if (!allowed(library)) {
        suMsgBox(glFillPlaceholder(txGetText(517, 1), library), MsgBoxCritical);
        return nullptr;
    }
    // Names are file names, and file names here tell letter case apart.
    for (const LibCacheEntry& entry : gLibCache()) {
        if (entry.name == library)
            return entry.handle;
    }
    void* handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        suMsgBox(QStringLiteral("Library DLL not Found."), MsgBoxCritical);
        return nullptr;
    }
    if (gLibCache().size() >= libCacheSlots) {
        dlclose(handle);
        throw CallFailure{QStringLiteral("too many libraries are loaded (%1)").arg(libCacheSlots)};
    }
    gLibCache().push_back({library, handle});
    return handle;
}

// The function's own type is not known here: it is called with each argument as one machine
// word, as the platform's calling convention passes integers and pointers alike. The check of
// the function's type that the undefined-behaviour sanitizer adds cannot hold for such a call.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
int32_t callWords(void* address, const std::vector<intptr_t>& a)
{
    using W = intptr_t;
    switch (a.size()) {
    case 0:
        return reinterpret_cast<int (*)()>(address)();
    case 1:
        return reinterpret_cast<int (*)(W)>(address)(a[0]);
    case 2:
        return reinterpret_cast<int (*)(W, W)>(address)(a[0], a[1]);
    case 3:
        return reinterpret_cast<int (*)(W, W, W)>(address)(a[0], a[1], a[2]);
    case 4:
        return reinterpret_cast<int (*)(W, W, W, W)>(address)(a[0], a[1], a[2], a[3]);
    case 5:
        return reinterpret_cast<int (*)(W, W, W, W, W)>(address)(a[0], a[1], a[2], a[3], a[4]);
    case 6:
        return reinterpret_cast<int (*)(W, W, W, W, W, W)>(address)(a[0], a[1], a[2], a[3], a[4], a[5]);
    default:
        throw CallFailure{QStringLiteral("a function takes at most 6 arguments, not %1").arg(a.size())};
    }
}

} // namespace

QStringList allowedLibraries()
{
    static const QRegularExpression separators(QStringLiteral("[\r\n;]"));
    QStringList list;
    for (const QString& entry :
        ParGet(gProgram.settingsPar, libraryAllowListKey).split(separators, Qt::SkipEmptyParts)) {
        if (!entry.trimmed().isEmpty())
            list << entry.trimmed();
    }
    return list;
}

int32_t actInvokeLibraryFunction(const QString& library, const QString& function, const std::vector<intptr_t>& arguments)
{
    try {
        void* handle = libraryHandle(library);
        if (!handle)
            return 0;
        void* address = dlsym(handle, function.toUtf8().constData());
        if (!address) {
            suMsgBox(QStringLiteral("Function not found in ") + library, MsgBoxCritical);
            return 0;
        }
        return callWords(address, arguments);
    } catch (const CallFailure& failure) {
        suMsgBox(QStringLiteral("error ") + failure.description, MsgBoxCritical);
        return 0;
    }
}

QString actCallDll(const QString& library, const QString& function, const QString& text1, const QString& text2)
{
    std::vector<char> answer(answerTextBytes + 1, '\0');
    const QByteArray in1 = text1.toLocal8Bit();
    const QByteArray in2 = text2.toLocal8Bit();
    actInvokeLibraryFunction(library, function,
        {reinterpret_cast<intptr_t>(in1.constData()), reinterpret_cast<intptr_t>(in2.constData()),
            reinterpret_cast<intptr_t>(answer.data())});
    const auto end = std::find(answer.begin(), answer.begin() + answerTextBytes, '\0');
    if (end == answer.begin() + answerTextBytes)
        return {};
    return QString::fromLocal8Bit(answer.data(), end - answer.begin());
}

void actFreeLibraries()
{
    for (const LibCacheEntry& entry : gLibCache())
        dlclose(entry.handle);
    gLibCache().clear();
}

int loadedLibraryCount() { return int(gLibCache().size()); }

} // namespace korva
