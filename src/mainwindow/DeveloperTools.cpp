/*
 * Does the work behind the developer panel: it decides who may use the tools, stores the keep
 * flags of the current record and folder, and turns forms or records into text. Typed keys go
 * through devPanelKeyTyped, which shows or hides the panel when the access word is complete. The
 * flags live under one key in parameter strings, in a field of the record and in Params of the
 * folder. recordsDump needs only a file opened in the engine, while formTextsExport needs the
 * loaded form definitions.
 */
#include "mainwindow/DeveloperTools.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/PrivateFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "mainwindow/MainWindowState.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Application.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/UserRights.h"
#include "store/ValueType.h"
#include "store/WriteFailure.h"

#include <QFile>

namespace korva {

namespace {

constexpr int32_t debugParamsField = -117; // the record's developer parameter string
constexpr int textLineIdWidth = 10;
const QString keepFlagKey = QStringLiteral("debug_save_in_empty");
const QString dumpLineEnd = QStringLiteral("\r\n");

// How many characters of the access word have been typed correctly so far; kept between keys and
// set back by resetDeveloperTools.
int& accessWordCount()
{
    static int count = 0;
    return count;
}

QString keepFlagText(bool keep)
{
    return keep ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString developerAccessWord()
{
    const QString word = ParGet(gProgram.settingsPar, QLatin1String(devAccessWordKey));
    return word.isEmpty() ? QLatin1String(devAccessWordDefault) : word;
}

bool developerToolsAllowed(bool showMessage)
{
    // A shared database refuses everyone, administrators included, so the sharing mode is checked
    // before the user's rights.
    if (gNetMode != 0) {
        if (showMessage)
            suMsgBox(txGetText(1850, 2), MsgBoxExclamation);
        return false;
    }
    return neIsAdmin(showMessage);
}

bool devPanelKeyTyped(QChar key)
{
    const QString word = developerAccessWord();
    int& count = accessWordCount();
    // The size check comes first and keeps word[count] in range if the word has become shorter
    // since the last key. A wrong key is not tried as a new first letter: for the word "abc",
    // typing a, a, b, c fails and the word must be begun again.
    if (count >= word.size() || key != word[count]) {
        count = 0;
        ui::Beep();
        return false;
    }
    if (++count < word.size())
        return false;
    count = 0;
    // Only who may use the tools sees them; hiding is always allowed.
    if (gDialogsState.debugFrameShown || developerToolsAllowed(true))
        suShowDebugFrame(!gDialogsState.debugFrameShown);
    // True says that the word was completed, even if the tools were then refused.
    return true;
}

bool recordKeepFlag()
{
    return ParGetNum(qeGetData(gDatabase.curRecord, debugParamsField), keepFlagKey) == 1;
}

bool folderKeepFlag()
{
    return ParGetNum(gDatabase.curFolder.Params, keepFlagKey) == 1;
}

bool setCurrentRecordKeepFlag(bool keep)
{
    if (gDatabase.curRecord.Id < 4)
        return false;
    QString params = qeGetData(gDatabase.curRecord, debugParamsField);
    ParSet(params, keepFlagKey, keepFlagText(keep));
    // qeSetData changes the record in memory and neCommitRecord stores it; true is possible only
    // when both succeed.
    if (!qeSetData(gDatabase.curRecord, debugParamsField, params, true, QString()))
        return false;
    return neCommitRecord(gDatabase.curRecord, false, false);
}

bool setCurrentFolderKeepFlag(bool keep)
{
    if (gDatabase.curFolder.Id <= 0)
        return false;
    // The current folder takes the flag once it is stored; a refused save is told and leaves it
    // as it is on file.
    FolderInfo changed = gDatabase.curFolder;
    ParSet(changed.Params, keepFlagKey, keepFlagText(keep));
    return neStoredOrTold(neSaveRoot(changed.Id, changed, false));
}

void lssNewGroup(QString& text, const QString& groupName)
{
    text += dumpLineEnd + dumpLineEnd + u'[' + groupName + u']';
}

void lssNewLine(QString& text, int32_t id, const QString& value)
{
    const QString idText = QString::number(id);
    // The id is padded to 10 columns, so 42 is followed by 8 spaces. A longer id is not cut but
    // then runs straight into the value.
    text += dumpLineEnd + idText.leftJustified(textLineIdWidth, u' ') + value;
}

QString formTextsExport()
{
    QString text;
    // The last form slot is left out even if FormCount reaches it: with 10 slots, index 8 would be
    // the last one exported.
    for (int32_t i = 0; i < gDatabase.head.FormCount && i + 1 < formSlots; ++i) {
        const FormDef& form = formAt(i);
        lssNewGroup(text, QStringLiteral("form") + QString::number(form.Id));
        lssNewLine(text, 0, form.Name);
        for (int16_t e = 0; e < form.ElementCount && e < int16_t(form.Elements.size()); ++e) {
            const ElementDef& element = form.Elements[size_t(e)];
            // Only elements without a value type are listed; those that hold values are skipped.
            if (qeValueType(int16_t(i), element.Id, false) == vtNone)
                lssNewLine(text, element.Id, element.Name);
        }
    }
    return text;
}

QString recordsDump(int32_t& elementCount)
{
    elementCount = 0;
    engine::ffProGetElN(elementCount);
    QString text;
    // Ids are given from 1 and the count is the highest id given + 1: 1..count-1 is every one.
    for (int32_t id = 1; id < elementCount; ++id) {
        int64_t size = 0;
        int32_t second = 0, free = 0, freeKind = 0, allocated = 0;
        engine::ffProGetLayoutEl(id, size, second, free, freeKind, allocated);
        if (allocated == 0 || free != 0)
            continue;
        int32_t kind = 0;
        engine::ffProGetElType(id, kind);
        if (kind != recordTag)
            continue;
        int32_t result = engine::RecordRead::Missing;
        engine::ffReadRecBegin(id, result, 0, 0);
        if (result != engine::RecordRead::Readable)
            continue;
        int32_t tag = 0;
        // The tag stands before the record's data and is read past here, so that neSerializeRec
        // starts at the data.
        engine::ffIn4(tag);
        RecordData record;
        const bool read
            = neSerializeRec(-1, record, id) && engine::streamError() == engine::StreamError::None;
        (void)engine::ffReadElEnd(); // the read was checked through streamError above
        // Checked only after ffReadElEnd, so a begun read is ended for a damaged record too. That
        // record is left out and the dump goes on with the next id.
        if (!read)
            continue;
        text += QStringLiteral("*** ID=%1, Form=%2, Root=%3").arg(id).arg(record.FormId).arg(record.FolderId)
            + dumpLineEnd;
        for (int16_t v = 0; v < record.Count; ++v)
            text += QString::number(record.FieldIds[size_t(v)]) + u'=' + record.Values[size_t(v)]
                + dumpLineEnd;
        text += dumpLineEnd;
    }
    return text;
}

QString writePrivateTextFile(const QString& path, const QString& text)
{
    // An existing file is removed so that createPrivateFile makes a new one; its old content is
    // gone even if the writing fails later.
    if (QFile::exists(path) && !QFile::remove(path))
        return {};
    PrivateFile out = createPrivateFile(path);
    if (!out.file)
        return {};
    const QByteArray bytes = text.toUtf8();
    // The count is compared in UTF-8 bytes, not characters. flush is checked as well, because
    // buffered data may fail only then, and a partly written file is removed.
    if (out.file->write(bytes) != bytes.size() || !out.file->flush()) {
        out.file->close();
        QFile::remove(out.path);
        return {};
    }
    out.file->close();
    return out.path;
}

void resetDeveloperTools()
{
    // If this stayed true, DebugCheck_Click would go on ignoring clicks.
    gMainWindowState.debugPanelFilling = false;
    accessWordCount() = 0;
}

} // namespace korva
