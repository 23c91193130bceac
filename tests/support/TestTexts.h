// A small language file with the texts the shared services show, loaded for a test.
#pragma once

#include "base/LanguageTexts.h"
#include "support/TestSupport.h"

#include <QFile>

inline void loadTestTexts()
{
    const QString path = korva::testing::tempPath(QStringLiteral("main_tst.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("[lang Test]\n"
               "00523  Cannot write the file [*].\n"
               "01661  cm\n"
               "       inch\n"
               "02666  The name \"[*]\" is taken. The new name is \"\n"
               "02674  Name\n"
               "02675  The name was empty.\n"
               "       The name held characters that are not allowed.\n"
               "02677  \"[*]\" became \"\n");
    file.close();
    korva::txLoadTextFile(path, false);
}
