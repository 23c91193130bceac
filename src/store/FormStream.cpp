/*
 * Reads and writes the forms element of the database: the forms, then the head's table styles and
 * parsers, and last the password verifier. One walk serves both directions, since each f2Io call
 * fills or stores its variable according to the direction set at the start; the order of these
 * calls therefore is the stored layout. On a read gDatabase.headVersion decides which parts are
 * present and which get defaults or are upgraded from older settings. The head must be loaded
 * first, because it supplies that version and the number of forms. neLoadAllFR and neSaveAllFR put
 * the engine's begin and end calls around the walk.
 */
#include "store/FormStream.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"
#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/KeyNumber.h"
#include "store/MakeActionLine.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/ReportModel.h"
#include "store/SessionLink.h"
#include "store/TableStyleDefaults.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Head versions from which a part is present or no longer needs upgrading. A file of version
// 0x10000005, for example, holds defaults and text outputs, but its forms have no Params text and
// its table styles must be built.
constexpr int32_t vSheets = 0x10000003; // also one list of elements in place of groups by kind
constexpr int32_t vDefaults = 0x10000004;
constexpr int32_t vTextOutputs = 0x10000005;
constexpr int32_t vParams = 0x10000006;
constexpr int32_t vTableStyles = 0x10000009;
constexpr int32_t vParsers = 0x1000000b;
constexpr int32_t vReserved = 0x1000000d;
constexpr int32_t vEditRules = 0x10000014;

constexpr int groupedElementSlots = 361; // elements of one form in the grouped layout
constexpr int groupedKindEnd = 7;
// Added to ElementCount while a grouped list is being read and taken off at its end; an element's
// index is the count less this base.
constexpr int32_t groupedCountBase = 1000;
constexpr int storedTextOutputParts = 5;

// The layout holds five parts of a text output; the later ones (the foot of the mail that
// gathers many records) travel in its settings text, encoded, under "part5" .. "part8".
QString laterPartKey(size_t part) { return QStringLiteral("part%1").arg(part); }

// Works on a copy, so the settings in memory never gain the part keys. An empty part gets no key,
// and takeLaterParts reads the missing key back as an empty part.
QString settingsWithLaterParts(const TextOutput& t)
{
    QString settings = t.Settings;
    for (size_t p = storedTextOutputParts; p < t.Parts.size(); ++p)
        if (!t.Parts[p].isEmpty())
            ParSet(settings, laterPartKey(p), txEncodeString(t.Parts[p]));
    return settings;
}

// The reverse of settingsWithLaterParts: moves parts 5 to 8 out of the settings text into Parts,
// so that each has one home in memory and the next write takes it from there.
void takeLaterParts(TextOutput& t)
{
    bool found = false;
    for (size_t p = storedTextOutputParts; p < t.Parts.size(); ++p) {
        t.Parts[p] = txDecodeString(ParGet(t.Settings, laterPartKey(p)));
        found = found || !t.Parts[p].isEmpty();
    }
    // Without later parts the settings text stays exactly as it was read and is not rebuilt.
    if (!found)
        return;
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(t.Settings, keys, values, count);
    // The text is built anew from the keys that are not part keys, in the order in which ParSplit
    // gave them.
    QString rest;
    for (int32_t i = 0; i < count; ++i) {
        bool later = false;
        for (size_t p = storedTextOutputParts; p < t.Parts.size(); ++p)
            later = later || keys[i] == laterPartKey(p);
        if (!later)
            ParSet(rest, keys[i], values[i]);
    }
    t.Settings = rest;
}

// A wrong password is kept apart from damage because neSerializeForms closes the database for the
// first and only reports the second.
enum class Outcome { Whole, Damaged, WrongPassword };

int32_t wholeNumber(const QString& par, const QString& key)
{
    return int32_t(std::trunc(mathClampLong(mathSafeVal(ParGet(par, key), false))));
}

QString num(int64_t value) { return QString::number(value); }

// Carries one walk over the stream in one direction. The forms and the head are changed in place
// in the globals, so a read that fails midway leaves them partly filled.
class FormsSerializer {
public:
    explicit FormsSerializer(int16_t reading) : m_reading(reading != 0), m_head(gDbHead) {}
    Outcome run();

private:
    // True on every write, so a write takes the newest layout whatever version was opened;
    // olderThan is its counterpart and false on every write.
    bool from(int32_t version) const { return !m_reading || gDatabase.headVersion >= version; }
    bool olderThan(int32_t version) const { return m_reading && gDatabase.headVersion < version; }
    // Looks at the stream only on a read; a failed write shows in the result of ffUpdateElEnd.
    bool pastEnd() const { return m_reading && engine::streamError() != engine::StreamError::None; }
    // A read count of 0 or less holds no entries; one above the limit means a damaged element.
    // A written count is kept within its list.
    bool fits(int16_t& count, int limit) const;
    // The list holds at least the entries counted, and a read sizes it with spare slots.
    template <class List>
    void sizeFor(List& list, int32_t count, int32_t spare)
    {
        // A read sets the size outright, dropping entries of an earlier load; a write only
        // lengthens a list that is too short for its count.
        const size_t wanted = size_t(count) + size_t(spare);
        if (m_reading)
            list.resize(wanted);
        else if (list.size() < size_t(count))
            list.resize(size_t(count));
    }
    void font(FontSpec& f) { neIoFont(m_reading ? -1 : 0, f); }

    // The password typed against the stored verifier, or against the check value of a file
    // of the older layout, which has no verifier.
    bool passwordAccepted(const QString& verifier, int32_t legacyCheck);
    bool form(FormDef& f);
    bool elementList(FormDef& f);
    bool groupedElements(FormDef& f);
    void element(ElementDef& e, bool grouped);
    void afterElement(ElementDef& e);
    bool stringList(int32_t& lastId, int16_t& count, std::array<QString, headListSlots>& list);
    void upgradeTableStyles();
    void addFirstSheets();

    bool m_reading;
    DbHead& m_head;
    // Obtained before the forms are read but tested after them, because the verifier stands at the
    // end of the stream.
    QString m_typedPassword;
};

// A count of -3 becomes 0 in both directions. On a read, 200 legacy columns against a limit of 129
// give false; with the limit 0x7fff, the largest int16_t, only negative counts are affected.
bool FormsSerializer::fits(int16_t& count, int limit) const
{
    if (count < 0)
        count = 0;
    if (!m_reading && count > limit)
        count = int16_t(limit);
    return count <= limit;
}

// Moves one element. The two layouts share everything up to the second font; after it the list
// layout has the parameter text and sheet id, the grouped one a few fields that depend on the
// kind.
void FormsSerializer::element(ElementDef& e, bool grouped)
{
    int16_t zero16 = 0, zeroBool = 0;
    int32_t zero32 = 0;
    f2Io2(e.Kind);
    f2IoBool(e.ImportFlag);
    f2Io2(e.TextAlign);
    f2Io4(e.BackColor);
    f2Io2(e.Border);
    font(e.Font);
    f2Io4(e.ForeColor);
    f2Io4(e.Height);
    f2Io4(e.Id);
    f2IoStr(e.Name);
    // Five places of the layout have no member in ElementDef: a write stores 0 in them and a read
    // drops what it finds. Leaving one out would shift every field behind it.
    f2IoBool(zeroBool);
    f2Io2(zero16);
    f2Io4(zero32);
    zeroBool = 0;
    f2IoBool(zeroBool);
    zeroBool = 0;
    f2IoBool(zeroBool);
    f2Io2(e.AnchorX);
    f2Io2(e.AnchorY);
    f2IoBool(e.InTable);
    f2IoBool(e.Transparent);
    f2Io4(e.Width);
    f2Io4(e.Left);
    f2Io4(e.Top);
    // The font is stored twice; on a read this second copy is the one that remains.
    font(e.Font);
    if (!grouped) {
        f2IoStr(e.Params);
        f2Io4(e.SheetId);
        return;
    }
    // The grouped layout kept a few properties of each kind in fields of their own.
    e.Params.clear();
    e.SheetId = 0;
    int16_t a = 0, b = 0;
    int32_t c = 0;
    QString t;
    // Each case must take exactly the fields stored for its kind, even one that is then dropped,
    // like the second number of an image; otherwise the next element would be read from the wrong
    // place. The values go into Params under the keys used by the list layout.
    switch (e.Kind) {
    case ElImage:
        f2Io2(a);
        f2Io2(b);
        ParSet(e.Params, QStringLiteral("imsize"), num(a));
        break;
    case ElLabel:
        f2IoStr(t);
        ParSet(e.Params, QStringLiteral("tip"), t);
        break;
    case ElText:
        f2Io2(a);
        ParSet(e.Params, QStringLiteral("ttype"), num(a));
        break;
    case ElValueButton:
        f2Io2(a);
        ParSet(e.Params, QStringLiteral("doing"), num(a));
        break;
    case ElCombo:
        f2IoStr(t);
        f2Io2(a);
        ParSet(e.Params, QStringLiteral("liststr"), t);
        ParSet(e.Params, QStringLiteral("canedit"), num(a));
        break;
    case ElFlag:
        f2Io2(a);
        f2Io2(b);
        ParSet(e.Params, QStringLiteral("boxalign"), num(a));
        ParSet(e.Params, QStringLiteral("fstyle"), num(b));
        break;
    case ElMultiLine:
        f2Io2(a);
        ParSet(e.Params, QStringLiteral("tlimit"), num(a));
        break;
    case ElList:
        f2Io2(a);
        f2IoStr(t);
        f2Io4(c);
        ParSet(e.Params, QStringLiteral("fstyle"), num(a));
        ParSet(e.Params, QStringLiteral("liststr"), t);
        ParSet(e.Params, QStringLiteral("selcol"), num(c));
        break;
    default:
        break;
    }
}

// Brings the parameters of an element just read up to date. It runs per element, before the table
// styles are upgraded, and does nothing on a write.
void FormsSerializer::afterElement(ElementDef& e)
{
    if (!m_reading)
        return;
    if (gDatabase.headVersion < vEditRules && ParGetNum(e.Params, QStringLiteral("matheldisable")) == 1)
        ParSet(e.Params, QStringLiteral("edit_i"), QStringLiteral("1"));
    if (e.Kind != ElRelationGrid)
        return;
    // Called only for its side effect: gParFound tells whether the key exists, which an empty
    // value could not. It must be tested before another parameter is looked up.
    ParGet(e.Params, QStringLiteral("ts_sort"));
    if (gParFound)
        return;
    const int32_t za = wholeNumber(e.Params, QStringLiteral("ts_sort_za"));
    // Joins three older keys into one: form 3, sort field 12 and a ts_sort_za of 1 or -1 give
    // 3;12z, any other ts_sort_za gives 3;12.
    ParSet(e.Params, QStringLiteral("ts_sort"),
           num(wholeNumber(e.Params, QStringLiteral("ts_form_id"))) + u';'
               + num(wholeNumber(e.Params, QStringLiteral("ts_sort_id"))) + (za == 1 || za == -1 ? QStringLiteral("z") : QString()));
}

// Reads the older layout, in which the elements stand in groups by kind, each group behind its
// count. Counts of 2, 0 and 1 give two elements of kind 0, none of kind 1 and one of kind 2. The
// number read when kind reaches 7 only closes the list.
bool FormsSerializer::groupedElements(FormDef& f)
{
    f.ElementCount = groupedCountBase;
    f.Elements.assign(groupedElementSlots, ElementDef{});
    int kind = -1;
    int16_t left = 0;
    for (;;) {
        // Passes over empty groups; left counts the elements still to come in the current group.
        while (left <= 0) {
            f2Io2(left);
            ++kind;
            if (kind == groupedKindEnd || pastEnd()) {
                f.ElementCount = int16_t(f.ElementCount - groupedCountBase);
                return !pastEnd();
            }
        }
        const int index = f.ElementCount - groupedCountBase;
        // Also ends the walk on a damaged count: however large it is, the 362nd element makes the
        // read fail before anything is stored outside the list.
        if (index >= groupedElementSlots)
            return false;
        ElementDef& e = f.Elements[size_t(index)];
        // The kind of the group is only a start value: element() reads the kind stored with the
        // element over it.
        e.Kind = int16_t(kind);
        element(e, true);
        afterElement(e);
        ++f.ElementCount;
        --left;
    }
}

bool FormsSerializer::elementList(FormDef& f)
{
    if (!from(vSheets))
        return groupedElements(f);
    f2Io2(f.ElementCount);
    if (!fits(f.ElementCount, 0x7fff))
        return false;
    sizeFor(f.Elements, f.ElementCount, 1);
    for (int j = 0; j < f.ElementCount; ++j) {
        element(f.Elements[size_t(j)], false);
        afterElement(f.Elements[size_t(j)]);
        // Tested after each element, so a stream that is cut short ends the loop at once instead
        // of running through the whole count.
        if (pastEnd())
            return false;
    }
    return true;
}

// Moves one form, fixed fields first and the elements last. The calls must keep their order, and a
// new field needs a version of its own with a test by from(), or older files would be read out of
// step.
bool FormsSerializer::form(FormDef& f)
{
    f.TableStyleBuffer.clear();
    f2Io4(f.BackColor);
    f2IoStr(f.BackPicture);
    f2Io4(f.LegacyDefaultsRecordId);
    if (from(vDefaults)) {
        f2Io2(f.DefaultCount);
        if (!fits(f.DefaultCount, 0x7fff))
            return false;
        sizeFor(f.DefaultFieldIds, f.DefaultCount, 1);
        sizeFor(f.DefaultTexts, f.DefaultCount, 1);
        for (int j = 0; j < f.DefaultCount; ++j) {
            f2Io4(f.DefaultFieldIds[size_t(j)]);
            f2IoStr(f.DefaultTexts[size_t(j)]);
        }
    }
    f2Io4(f.NextElementId);
    f2Io2(f.SizeMode);
    f2Io2(f.Border);
    f2IoBool(f.Transparent);
    f2Io4(f.Height);
    f2IoStr(f.IconKey);
    f2Io4(f.Id);
    f2Io2(f.LegacyColumnCount);
    if (!fits(f.LegacyColumnCount, legacyColumnSlots))
        return false;
    // The keys and widths are fixed arrays of legacyColumnSlots entries, which is why the count
    // was tested against that limit first.
    for (int j = 0; j < f.LegacyColumnCount; ++j) {
        f2IoStr(f.LegacyColumnKeys[size_t(j)]);
        f2Io4(f.LegacyColumnWidths[size_t(j)]);
    }
    f2Io4(f.MainFieldId);
    f2IoStr(f.Name);
    f2Io4(f.Hidden);
    f2Io4(f.ReservedColour1);
    f2Io4(f.ReservedColour2);
    font(f.ReservedFont2);
    f2Io4(f.ReservedInt5);
    f2IoStr(f.ReservedText4);
    font(f.ReservedFont3);
    f2Io4(f.ReservedInt8);
    f2Io4(f.ReservedInt6);
    f2Io4(f.ReservedInt7);
    f2IoBool(f.ReservedFlag5);
    f2IoBool(f.ReservedFlag6);
    f2IoBool(f.ReservedFlag2);
    f2IoBool(f.ReservedFlag4);
    f2IoBool(f.ReservedFlag3);
    f2Io4(f.ReservedInt3);
    f2Io4(f.ReservedInt4);
    f2IoBool(f.ReservedFlag1);
    f2IoStr(f.ReservedText3);
    font(f.ReservedFont1);
    f2Io4(f.ReservedInt1);
    f2Io4(f.ReservedInt2);
    f2Io2(f.DropShadow);
    f2IoStr(f.ReservedText1);
    f2IoStr(f.ReservedText2);
    // DropShadow has two places in the layout; on a read the value from this one stays and is the
    // one tested below.
    f2Io2(f.DropShadow);
    f2IoBool(f.ChooserRowMinus2);
    f2IoBool(f.ChooserRowMinus1);
    f2Io2(f.ReservedInt9);
    f2Io4(f.Width);
    // Older forms measured their size inside the drop shadow.
    if (olderThan(vSheets) && f.DropShadow == 1) {
        // At 15 twips a pixel this adds 75 twips. It has to wait until Width, the last of the
        // three values involved, has been read.
        f.Width += 5 * gProgram.twipsPerPixelX;
        f.Height += 5 * gProgram.twipsPerPixelY;
    }
    if (from(vSheets)) {
        f2Io2(f.SheetCount);
        if (!fits(f.SheetCount, 0x7fff))
            return false;
        sizeFor(f.Sheets, f.SheetCount, 4);
        f2Io4(f.NextSheetId);
        for (int j = 0; j < f.SheetCount; ++j) {
            FormSheet& s = f.Sheets[size_t(j)];
            f2IoStr(s.Extra);
            f2Io4(s.Id);
            f2IoStr(s.Name);
        }
    } else {
        f.Sheets.assign(2, FormSheet{});
        f.SheetCount = 0;
        // addFirstSheets later gives this number to the form's first sheet, which so gets id 5,
        // and raises it to 6.
        f.NextSheetId = 5;
    }
    if (from(vTextOutputs)) {
        f2Io2(f.TextOutputCount);
        f2Io4(f.NextTextOutputId);
        if (!fits(f.TextOutputCount, 0x7fff))
            return false;
        sizeFor(f.TextOutputs, f.TextOutputCount, 1);
        for (int j = 0; j < f.TextOutputCount; ++j) {
            TextOutput& t = f.TextOutputs[size_t(j)];
            f2Io4(t.Id);
            f2IoStr(t.Name);
            if (m_reading) {
                f2IoStr(t.Settings);
                takeLaterParts(t);
            } else {
                // f2IoStr gets a local text here, so that the added part keys reach the stream but
                // not the form in memory.
                QString settings = settingsWithLaterParts(t);
                f2IoStr(settings);
            }
            f2Io2(t.Kind);
            // Parts 0 to 4 have places of their own; parts 5 to 8 were dealt with through the
            // settings above.
            for (int p = 0; p < storedTextOutputParts; ++p)
                f2IoStr(t.Parts[size_t(p)]);
        }
    } else {
        f.NextTextOutputId = 1;
        f.TextOutputCount = 0;
    }
    if (from(vParams))
        f2IoStr(f.Params);
    else
        f.Params.clear();
    // The stream is tested first, so that no element list is begun on a form that was already cut
    // short.
    return !pastEnd() && elementList(f);
}

// Moves a numbered list of the head, either table styles or parsers. It does not test for the end
// of the stream itself; run() does so after the last field.
bool FormsSerializer::stringList(int32_t& lastId, int16_t& count, std::array<QString, headListSlots>& list)
{
    f2Io4(lastId);
    f2Io2(count);
    // Slot count is written and read as well; it lies beyond the entries in use.
    if (!fits(count, headListSlots - 1))
        return false;
    // With a count of 3 four texts are moved, slots 0 to 3, so the limit has to be one less than
    // the number of slots.
    for (int i = 0; i <= count; ++i)
        f2IoStr(list[size_t(i)]);
    return true;
}

// Builds the table styles for a file that has none. It needs all forms in memory, with their
// elements and legacy columns, and so runs after the last form. Report areas are converted only if
// they were loaded before the forms.
void FormsSerializer::upgradeTableStyles()
{
    for (int i = 0; i < m_head.SavedQueryCount && i < savedQuerySlots; ++i) {
        QString& par = m_head.SavedQueries[size_t(i)].Params;
        ParSet(par, QStringLiteral("action"), QStringLiteral("0"));
        ParSet(par, QStringLiteral("actionss"), suMakeActionLine(QStringLiteral("addrec")));
    }
    tsSetBuiltInStyles(m_head);
    for (int i = 0; i < gDatabase.head.FormCount; ++i) {
        FormDef& f = formAt(i);
        // Adds one style per form behind the built-in ones; the first refusal ends the upgrade of
        // the forms, as there is no new style to fill.
        if (!tsAddStyle(f.Id, QStringLiteral("Table")))
            break;
        QString& style = m_head.TableStyles[size_t(m_head.TableStyleCount - 1)];
        for (int j = 0; j < f.LegacyColumnCount; ++j) {
            const QString& key = f.LegacyColumnKeys[size_t(j)];
            // Translates the legacy column key into the field number that table styles use; frel
            // keys carry the field id itself, so frel17 stands for field 17.
            int32_t field = 0;
            if (key.startsWith(QStringLiteral("main")))
                field = -2;
            else if (key.startsWith(QStringLiteral("atta")))
                field = -41;
            else if (key.startsWith(QStringLiteral("rlnk")))
                field = -51;
            else if (key.startsWith(QStringLiteral("frel")))
                field = suKeyNumber(key);
            else
                continue; // a column of unknown kind shows nothing
            tsSetColumnDefaults(style, field);
            // The id is filed under the column number but the width under the field number. Legacy
            // column 0 becomes column 1, leaving column 0 as tsAddStyle made it, and so the column
            // count is j + 2.
            ParSet(style, QStringLiteral("ts_col_id") + num(j + 1), num(field));
            ParSet(style, QStringLiteral("ts_col_width") + num(field), num(f.LegacyColumnWidths[size_t(j)]));
            ParSet(style, QStringLiteral("ts_col_n"), num(j + 2));
        }
        for (int j = 0; j < f.ElementCount && j < int(f.Elements.size()); ++j) {
            ElementDef& e = f.Elements[size_t(j)];
            if (e.Kind == ElRelationGrid)
                neConvertRelToTableStyle(e.Params, wholeNumber(e.Params, QStringLiteral("rel_rectype")));
        }
    }
    for (int a = 0; a < gDatabase.reportAreaCount && a < int(gDatabase.reportAreas.size()); ++a) {
        ReportArea& area = gDatabase.reportAreas[size_t(a)];
        // The area knows its form only by id; an area whose form is not found is left as it is.
        FormDef* form = nullptr;
        for (int i = 0; i < gDatabase.head.FormCount; ++i)
            if (formAt(i).Id == area.FormId)
                form = &formAt(i);
        if (!form)
            continue;
        for (int k = 0; k < area.ElementCount && k < int(area.Elements.size()); ++k) {
            ReportElement& re = area.Elements[size_t(k)];
            if (re.Kind != 1)
                continue;
            const int32_t field = wholeNumber(re.Props, QStringLiteral("field"));
            for (int j = 0; j < form->ElementCount && j < int(form->Elements.size()); ++j) {
                const ElementDef& e = form->Elements[size_t(j)];
                if (e.Id == field && e.Kind == ElRelationGrid) {
                    // The report element keeps its own column settings, so its own Props are
                    // converted, but the related form is named only in the parameters of the
                    // form's element.
                    neConvertRelToTableStyle(re.Props, wholeNumber(e.Params, QStringLiteral("rel_rectype")));
                    break;
                }
            }
        }
    }
}

// Gives each form without sheets a first one, since files older than vSheets have none. The second
// entry of the list is a spare slot that SheetCount leaves out.
void FormsSerializer::addFirstSheets()
{
    for (int i = 0; i < gDatabase.head.FormCount; ++i) {
        FormDef& f = formAt(i);
        if (f.SheetCount != 0)
            continue;
        f.Sheets.assign(2, FormSheet{});
        f.Sheets[0] = FormSheet{f.NextSheetId, QStringLiteral("Sheet A"), QString()};
        f.SheetCount = 1;
        ++f.NextSheetId;
    }
    ParSet(m_head.Params, QStringLiteral("net_backup"), QStringLiteral("1"));
}

// Tests the typed password in one of two ways. If there is a verifier, or no check value either,
// verifyPassword decides; only an empty verifier with a check value other than 0 leads to the
// checksum comparison.
bool FormsSerializer::passwordAccepted(const QString& verifier, int32_t legacyCheck)
{
    if (!verifier.isEmpty() || legacyCheck == 0)
        return verifyPassword(verifier, m_typedPassword);
    // A file of the older layout holds only the check value: accepted once, the password is
    // kept as a salted verifier, which the next write stores in place of the check value.
    if (glTextChecksum(m_typedPassword, 1) != legacyCheck)
        return false;
    m_head.PasswordVerifier = makePasswordVerifier(m_typedPassword);
    return true;
}

Outcome FormsSerializer::run()
{
    // Must come before the first f2Io call, since the direction decides whether the calls fill or
    // store.
    f2SetDirection(m_reading ? -1 : 0);
    // Form i lies in slot i + 1, so at most 257 forms fit into 258 slots. A read does not clamp
    // but fails further down, because reading fewer forms than are stored would put everything
    // after them out of step.
    if (!m_reading)
        gDatabase.head.FormCount = std::clamp(gDatabase.head.FormCount, 0, formSlots - 1);
    QString reserved;
    f2IoStr(reserved);
    // Only a read asks for the password, and only once: a write never stops to ask.
    const bool mustCheck = m_reading && m_head.HasPassword;
    // A password that the head already holds is used again without asking.
    if (mustCheck && m_head.Password.isEmpty())
        m_typedPassword = suInputBox(txGetText(680, 0), QString(), true);
    else
        m_typedPassword = m_head.Password;
    engine::ffOut4(gDatabase.head.FormCount); // a read passes over it: the head gave the count
    int32_t legacyCheck = 0;    // the verifier below has replaced this check value: written 0
    f2Io4(legacyCheck);
    if (from(vReserved)) {
        f2IoBool(gDatabase.formsReservedFlag);
        f2Io4(gDatabase.formsReservedWord1);
        f2Io4(gDatabase.formsReservedWord2);
    } else {
        gDatabase.formsReservedFlag = 0;
    }
    if (m_reading && (gDatabase.head.FormCount < 0 || gDatabase.head.FormCount > formSlots - 1))
        return Outcome::Damaged;
    for (int i = 0; i < gDatabase.head.FormCount; ++i)
        if (!form(formAt(i)))
            return Outcome::Damaged;
    if (from(vTableStyles)) {
        if (!stringList(m_head.TableStyleLastId, m_head.TableStyleCount, m_head.TableStyles))
            return Outcome::Damaged;
    } else {
        upgradeTableStyles();
    }
    if (from(vParsers)) {
        if (!stringList(m_head.ParserLastId, m_head.ParserCount, m_head.Parsers))
            return Outcome::Damaged;
        if (olderThan(vEditRules))
            for (int i = 0; i <= m_head.ParserCount; ++i) {
                // Parsers from before vEditRules get new_rec set to 2 where no_records is 2, in
                // every slot that was read, the one at the count included.
                QString& parser = m_head.Parsers[size_t(i)];
                if (ParGetNum(parser, QStringLiteral("no_records")) == 2)
                    ParSet(parser, QStringLiteral("new_rec"), QStringLiteral("2"));
            }
    } else {
        m_head.ParserCount = 0;
        m_head.ParserLastId = 1;
    }
    if (gDatabase.headVersion < vParsers)
        addFirstSheets();
    // The password field holds the password's salted verifier.
    if (!m_reading && m_head.HasPassword && m_head.PasswordVerifier.isEmpty() && !m_head.Password.isEmpty())
        m_head.PasswordVerifier = makePasswordVerifier(m_head.Password);
    // Without a password an empty text is written, so the place in the stream is always filled.
    QString verifier = m_head.HasPassword ? m_head.PasswordVerifier : QString();
    f2IoStr(verifier);
    // Tested before the password, so that a file cut short is reported as damaged and not as a
    // wrong password.
    if (pastEnd())
        return Outcome::Damaged;
    if (!m_reading)
        return Outcome::Whole;
    // Has to precede passwordAccepted, which may put a newly made verifier in place of an empty
    // one.
    m_head.PasswordVerifier = verifier;
    if (mustCheck && !passwordAccepted(verifier, legacyCheck))
        return Outcome::WrongPassword;
    // Kept only once accepted; a rejected password would otherwise be used again without asking.
    if (mustCheck)
        m_head.Password = m_typedPassword;
    return Outcome::Whole;
}

} // namespace

// Rewrites the rel_ parameters of a relation grid as ts_ parameters of a table style within the
// same text. The defaults come first, so that the values taken over from the grid replace them.
void neConvertRelToTableStyle(QString& params, int32_t relatedFormId)
{
    tsSetDefaults(params, relatedFormId, 0, 1, QStringLiteral("N-N-M"));
    ParSet(params, QStringLiteral("ts_sort_id"), num(wholeNumber(params, QStringLiteral("rel_sort"))));
    const int32_t columns = wholeNumber(params, QStringLiteral("rel_fn"));
    ParSet(params, QStringLiteral("ts_col_n"), num(columns));
    // The meaning is reversed: rel_hide_header 1 gives ts_header 0, and 0 gives 1.
    ParSet(params, QStringLiteral("ts_header"), num(1 - wholeNumber(params, QStringLiteral("rel_hide_header"))));
    for (int32_t i = 0; i < columns && i < legacyColumnSlots; ++i) {
        int32_t field = wholeNumber(params, QStringLiteral("rel_f") + num(i));
        if (field < 0)
            field = -3;
        ParSet(params, QStringLiteral("ts_col_id") + num(i), num(field));
        // The defaults of the column are set before its width, so that the grid's own width is the
        // one that stays. Like the id above, the width key uses the field number after negative
        // ones have become -3.
        tsSetColumnDefaults(params, field);
        ParSet(params, QStringLiteral("ts_col_width") + num(field),
               num(wholeNumber(params, QStringLiteral("rel_fw") + num(field))));
    }
}

// Runs the walk and turns its outcome into messages. After damage the database is left open for
// the caller to deal with; after a wrong password it is closed here, and keepWindow true leaves
// the main window's state alone.
bool neSerializeForms(int16_t reading, bool keepWindow)
{
    switch (FormsSerializer(reading).run()) {
    case Outcome::Whole:
        return true;
    case Outcome::Damaged:
        suMsgBox(QStringLiteral("ERROR: Database Forms is damaged."), MsgBoxOkOnly, QString());
        return false;
    case Outcome::WrongPassword:
        break;
    }
    f2CloseDb();
    if (!keepWindow)
        sessionLink().showNoDatabaseState();
    suMsgBox(txGetText(730, 0), MsgBoxCritical, QString());
    return false;
}

// Loads the forms between ffReadElBegin and ffReadElEnd. The element's tag comes first and has to
// be taken off the stream before the forms, just as neSaveAllFR writes it first.
bool neLoadAllFR(bool keepWindow, bool skipCaches)
{
    txWriteLogLine(QStringLiteral("neLoadAllFR - begin"));
    int32_t result = 0;
    engine::ffReadElBegin(formsElementId, result);
    txWriteLogLine(QStringLiteral("neLoadAllFR - Read Ok: ") + num(result));
    if (result == 0) {
        suMsgBox(QStringLiteral("ERROR: Database Forms is damaged."), MsgBoxOkOnly, QString());
        return false;
    }
    engine::ffIn4(gDatabase.lastElementTag);
    txWriteLogLine(QStringLiteral("Somever readed"));
    const bool whole = neSerializeForms(-1, keepWindow);
    txWriteLogLine(QStringLiteral("All forms readed"));
    (void)engine::ffReadElEnd(); // neSerializeForms checked the stream as it read
    // The field cache is not stored, so it has to be rebuilt from the forms; with skipCaches that
    // is left to the caller.
    if (!skipCaches)
        ieRebuildFieldCache();
    txWriteLogLine(QStringLiteral("neLoadAllFR - done"));
    return whole;
}

// Writes the tag and all forms as one element. In net mode 2 nothing is written and the answer is
// still true, so true does not prove that a write took place.
bool neSaveAllFR()
{
    if (gNetMode == 2)
        return true;
    engine::ffUpdateElBegin();
    engine::ffOut4(formsTag);
    (void)neSerializeForms(0, false); // a written count is kept within its list: writing never stops early
    // Only this call tells whether the engine stored the element, so its result is the result of
    // the save.
    if (engine::ffUpdateElEnd(formsElementId))
        return true;
    // Many commands write the forms and some have no message of their own: the log tells the user.
    txLogEvent(QStringLiteral("neSaveAllFR: ") + engine::lastError(), QStringLiteral("error"));
    return false;
}

} // namespace korva
