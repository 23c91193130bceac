/*
 * Decodes the record types, records and folders of a first-version file from a FirstVersionReader.
 * Each block must be read whole and in order, unused numbers included, or everything after it
 * shifts. readV1Forms has to run before readV1RecordsAndFolders, because the values of a record
 * can be told apart only by the elements of its form. Forms go into the slots from firstFormIndex
 * on, records and folders into V1File. Bad counts throw FirstVersionError, and a circle of parents
 * throws V1FolderCycle.
 */
#include "exchange/FirstVersionFile.h"

#include "base/FontText.h"
#include "common/ParamString.h"
#include "exchange/FirstVersionReader.h"
#include "platform/ui/Color.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"

namespace korva {

namespace {

// The kinds that hold values, in the order a record block gives them.
constexpr std::array<int16_t, 6> valueKindOrder { ElImage, ElText, ElValueButton, ElCombo, ElFlag,
    ElMultiLine };

// Ends the reading from any depth; ieImportV1FromPath catches the error, restores the forms and
// the head and tells the user.
[[noreturn]] void fail(const QString& reason)
{
    throw FirstVersionError{ reason };
}

// A record block does not store how many values it has, so readRecord takes the counts from here.
int16_t countOfKind(const FormDef& form, int16_t kind)
{
    int16_t n = 0;
    for (int16_t i = 0; i < form.ElementCount; ++i)
        n += form.Elements[size_t(i)].Kind == kind ? 1 : 0;
    return n;
}

void readKindTail(FirstVersionReader& in, FormDef& form, ElementDef& e)
{
    QString text;
    switch (e.Kind) {
    case ElImage:
        in.input2();
        in.input2();
        // An image's back colour takes the place of the one readForm read for the form.
        form.BackColor = e.BackColor;
        break;
    case ElLabel:
        ieV1ReadString(in, text);
        ParSet(e.Params, QStringLiteral("tip"), text);
        break;
    case ElText:
        in.input2();
        ParSet(
            e.Params, QStringLiteral("ttype"), in.input2() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case ElValueButton: {
        const int16_t doing = in.input2();
        // Any positive number becomes "1", while zero and negative ones are kept: 3 gives "1", -1
        // gives "-1".
        ParSet(e.Params, QStringLiteral("doing"), doing > 0 ? QStringLiteral("1") : QString::number(doing));
        break;
    }
    case ElCombo:
        ieV1ReadString(in, text);
        ParSet(e.Params, QStringLiteral("liststr"), text);
        break;
    case ElFlag:
        in.input2();
        in.input2();
        break;
    default: // multi-line text
        in.input2();
        break;
    }
}

void readElement(FirstVersionReader& in, bool later, FormDef& form, ElementDef& e)
{
    e.Height = in.input2();
    e.Width = in.input2();
    e.Left = in.input2();
    e.Top = in.input2();
    ieV1ReadString(in, e.Name);
    e.Border = in.input2();
    e.ForeColor = in.input4();
    e.BackColor = in.input4();
    ieV1ReadBool(in, e.Transparent);
    e.TextAlign = in.input2();
    // The later markers put three more values here. They are dropped, but reading them keeps the
    // font that follows in its place.
    if (later) {
        in.input4();
        int16_t unused = 0;
        ieV1ReadBool(in, unused);
        in.input2();
    }
    suReadFontRecord(in, e.Font);
    readKindTail(in, form, e);
    // Set after the whole block is read, so that these values win over those from the file.
    if (e.Kind == ElValueButton) {
        e.Transparent = -1;
        e.TextAlign = 2;
        e.ForeColor = ui::rgb(0, 0, 255);
    }
}

void readForm(FirstVersionReader& in, bool later, int32_t formIndex, QString& iconName)
{
    neInitNewForm(formIndex);
    FormDef& form = formAt(formIndex);
    in.input2();
    form.BackColor = in.input4();
    form.Border = in.input2();
    form.Height = in.input2();
    ieV1ReadString(in, iconName);
    ieV1ReadString(in, form.Name);
    form.Width = in.input2();
    form.ReservedInt1 = in.input4();
    form.ReservedInt2 = in.input4();
    form.DropShadow = in.input2();
    if (later)
        in.input2();

    // The list is made at full size, so writing at ElementCount never has to grow it.
    form.Elements.assign(size_t(v1ElementSlots), ElementDef{});
    form.ElementCount = 0;
    for (int16_t kind = 0; kind < v1KindCount; ++kind) {
        const int16_t n = in.input2();
        if (n < -1 || n > v1KindSlots)
            fail(QStringLiteral("a record type holds %1 elements of kind %2").arg(n).arg(kind));
        // Runs n + 1 times: n = 2 reads three blocks and keeps two, n = 0 reads one and keeps
        // none, n = -1 reads none. The last block does not raise ElementCount, so the next block
        // overwrites it.
        for (int16_t k = 0; k <= n; ++k) {
            if (form.ElementCount >= v1ElementSlots)
                fail(QStringLiteral("a record type holds more than %1 elements").arg(v1ElementSlots));
            form.Elements[size_t(form.ElementCount)] = ElementDef{};
            neInitElement(formIndex, form.ElementCount, kind);
            readElement(in, later, form, form.Elements[size_t(form.ElementCount)]);
            if (k != n)
                ++form.ElementCount;
        }
    }
    // Clears the dropped block that is still in this slot. The index is within the list, since
    // that block passed the limit check with the same ElementCount.
    form.Elements[size_t(form.ElementCount)] = ElementDef{};

    // The first text field becomes the main field; without one it is the first element, and a form
    // without elements gets 0.
    form.MainFieldId = form.ElementCount > 0 ? form.Elements[0].Id : 0;
    for (int16_t i = 0; i < form.ElementCount; ++i) {
        if (form.Elements[size_t(i)].Kind == ElText) {
            form.MainFieldId = form.Elements[size_t(i)].Id;
            break;
        }
    }
}

void readRecord(FirstVersionReader& in, const V1File& file, V1Record& record)
{
    record.formNumber = in.input2();
    record.folderNumber = in.input2();
    // Checked before the number picks a form slot. The folder number is not checked here: V1Commit
    // leaves out a record whose number names no folder.
    if (record.formNumber < 0 || size_t(record.formNumber) >= file.formIconNames.size())
        fail(QStringLiteral("a record names record type %1, which the file does not hold")
                 .arg(record.formNumber));
    const FormDef& form = formAt(file.firstFormIndex + record.formNumber);
    // The values carry no marks, so order and counts decide: a form with two text fields, a combo
    // box and a flag is read as two texts, a list line and a flag.
    for (const int16_t kind : valueKindOrder) {
        const int16_t n = countOfKind(form, kind);
        for (int16_t k = 0; k < n; ++k) {
            if (kind == ElCombo) {
                record.numbers[size_t(kind)].push_back(in.input2());
            } else if (kind == ElFlag) {
                int16_t flag = 0;
                ieV1ReadBool(in, flag);
                record.numbers[size_t(kind)].push_back(flag);
            } else {
                QString text;
                ieV1ReadString(in, text);
                record.texts[size_t(kind)].push_back(text);
            }
        }
    }
}

// Marks the folders whose parents lead to the main folder; a chain longer than the number of
// folders runs in a circle.
void checkFolderTree(V1File& file)
{
    const auto count = int16_t(file.folders.size());
    file.folderReachable.assign(size_t(count), false);
    for (int16_t j = 0; j < count; ++j) {
        int16_t at = j;
        int16_t steps = 0;
        while (at >= 0 && at < count) {
            // With three folders the chain 2, 1, 0 takes three steps to reach -1; a fourth step
            // would mean that a folder came up twice.
            if (++steps > count)
                throw V1FolderCycle{ j };
            at = file.folders[size_t(at)].parent;
        }
        // The walk can also end at the folder count, which is accepted as a parent number but
        // names no folder.
        file.folderReachable[size_t(j)] = at == -1;
    }
}

} // namespace

void ieV1ReadString(FirstVersionReader& in, QString& text)
{
    // The length counts UTF-8 bytes, not characters. It is checked before any byte is fetched, so
    // a damaged length cannot ask for gigabytes.
    const int32_t n = in.input4();
    if (n < 0 || n > v1MaxTextBytes)
        fail(QStringLiteral("a text claims %1 bytes").arg(n));
    text = n == 0 ? QString() : QString::fromUtf8(in.inputBytes(n));
}

void ieV1ReadBool(FirstVersionReader& in, int16_t& flag)
{
    flag = in.input2() != 0 ? -1 : 0;
}

void suReadFontRecord(FirstVersionReader& in, FontSpec& font)
{
    int16_t flag = 0;
    ieV1ReadString(in, font.Name);
    ieV1ReadBool(in, flag);
    font.Bold = flag != 0;
    ieV1ReadBool(in, flag);
    font.Italic = flag != 0;
    font.Size = in.input2();
}

void readV1Forms(FirstVersionReader& in, int16_t formCount, V1File& file)
{
    // formCount must not be negative and the slots must suffice; ieImportV1FromPath checks both.
    // readRecord later takes the size of this list as the number of record types.
    file.formIconNames.assign(size_t(formCount), QString());
    for (int16_t t = 0; t < formCount; ++t)
        readForm(in, v1IsLaterFormat(file.marker), file.firstFormIndex + t, file.formIconNames[size_t(t)]);
}

void readV1RecordsAndFolders(
    FirstVersionReader& in, V1File& file, const std::function<void(double)>& progress)
{
    for (int i = 0; i < 3; ++i)
        in.input2();
    FontSpec unusedFont;
    suReadFontRecord(in, unusedFont);

    const int16_t recordCount = in.input2();
    const int16_t folderCount = in.input2();
    if (recordCount < 0 || folderCount < 0)
        fail(QStringLiteral("the file counts %1 records and %2 folders").arg(recordCount).arg(folderCount));
    file.records.assign(size_t(recordCount), V1Record{});
    for (int16_t r = 0; r < recordCount; ++r) {
        // With 250 records this reports 0, 40 and 80 percent.
        if (r % 100 == 0)
            progress(double(r) / recordCount * 100);
        readRecord(in, file, file.records[size_t(r)]);
    }
    file.folders.assign(size_t(folderCount), V1Folder{});
    for (V1Folder& folder : file.folders) {
        ieV1ReadString(in, folder.name);
        folder.parent = in.input2();
        if (folder.parent < -1 || folder.parent > folderCount)
            fail(QStringLiteral("a folder names parent %1").arg(folder.parent));
        ieV1ReadString(in, folder.iconName);
        in.input2();
    }
    // A parent may come later in the file than its child, so the tree can be checked only once all
    // folders are read.
    checkFolderTree(file);
}

} // namespace korva
