// The writer process of the kill test: opens the database given, then saves it again and again
// until it is killed, each save changing every record of a folder, the folder and the head to
// the next generation number. It prints "saved <generation>" once each save is committed.
//   korva_savewriter <database> <folder id> <field id>
#include "OpenDatabase.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace korva;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int32_t folderId = QByteArray(argv[2]).toInt();
    const int32_t fieldId = QByteArray(argv[3]).toInt();

    const QTemporaryDir home;
    setUserDataHome(home.path());
    suInitGlobals();
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    // The file a killed writer left says so when it opens again; nobody is there to answer.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, &app, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    dismiss.start(20);
    if (!testing::openDatabase(path))
        return 1;
    dismiss.stop();
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    neLoadRoot(folderId, gDatabase.curFolder, true);

    for (int generation = ParGetNum(gDbHead.Params, QStringLiteral("generation")) + 1;; ++generation) {
        const QString text = QString::number(generation);
        engine::Batch batch;
        for (int32_t i = 0; i < gDatabase.curFolder.RecordCount; ++i) {
            RecordData record;
            if (!neLoadQeRec(gDatabase.curFolder.RecordIds[size_t(i)], record, false, true))
                return 1;
            int16_t replace = -2;
            qePutData(record, fieldId, QStringLiteral("generation ") + text, replace);
            if (!neSaveQeRec(record, -1))
                return 1;
        }
        ParSet(gDatabase.curFolder.Params, QStringLiteral("generation"), text);
        ParSet(gDbHead.Params, QStringLiteral("generation"), text);
        if (!neSaveAll())
            return 1;
        if (!batch.commit())
            return 1;
        std::printf("saved %d\n", generation);
        std::fflush(stdout);
    }
}
