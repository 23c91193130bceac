/*
 * Tests that the forms element of the database survives being written and read, is refused when
 * damaged, and is upgraded from older layouts. A test fills the global forms and head, saves them
 * through the real engine file, forgets the model and loads the bytes back, sometimes after
 * altering them. The load depends on state outside those bytes: headVersion selects the layout,
 * FormCount in the head must suit the bytes, and the password fields decide whether the user is
 * asked. Forgetting the forms leaves those values alone, so tests that change them set them
 * explicitly.
 */
#include "ExpectedMessages.h"
#include "ModelReset.h"
#include "OlderLayouts.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/PasswordVerifier.h"
#include "support/DatabaseFixture.h"
#include "support/InputBoxAnswers.h"

#include <QRandomGenerator>

namespace korva {
namespace {

using testing::Bytes;
using testing::olderForms;

// Many values are computed from the id, so an element read into the wrong place or a shifted field
// shows up: id 4 gives Left 40, Top 80 and Width 304. The comparison after loading calls this
// function again with the same arguments, so it must stay deterministic.
ElementDef sampleElement(int16_t kind, int32_t id)
{
    ElementDef e;
    e.Id = id;
    e.SheetId = 1;
    e.Kind = kind;
    e.Name = QStringLiteral("El%1").arg(id);
    e.Left = 10 * id;
    e.Top = 20 * id;
    e.Width = 300 + id;
    e.Height = 250;
    e.Font = FontSpec{QStringLiteral("Liberation Serif"), 10, id % 2 == 0, id % 3 == 0};
    e.Border = 2;
    e.BackColor = 0xabcdef;
    e.ForeColor = 0x123456;
    e.Transparent = id % 2 ? -1 : 0;
    e.TextAlign = 1;
    e.InTable = -1;
    e.AnchorX = 3;
    e.AnchorY = 5;
    ParSet(e.Params, QStringLiteral("k"), QString::number(id));
    if (kind == ElRelationGrid)
        ParSet(e.Params, QStringLiteral("ts_sort"), QStringLiteral("3;1"));
    e.ImportFlag = -1;
    return e;
}

// Two forms: the first with every element kind, sheets, text outputs, default values and every
// legacy column; the second with no elements.
void fillForms()
{
    gDbHead.FormCount = 2;
    for (int i = 0; i < 2; ++i) {
        FormDef& f = formAt(i);
        f = FormDef{};
        f.Id = i + 1;
        f.NextElementId = 20;
        f.Name = QStringLiteral("Form %1").arg(i);
        f.IconKey = QStringLiteral("<ico>record");
        f.Width = 6000;
        f.Height = 4500;
        f.SizeMode = 2;
        f.BackColor = 0xffffff;
        f.Border = 1;
        f.Transparent = -1;
        f.MainFieldId = 1;
        f.ReservedText1 = QStringLiteral("Form %1").arg(i);
        f.ReservedText2 = QStringLiteral("Table %1").arg(i);
        f.ReservedInt1 = 11;
        f.ReservedInt2 = 12;
        f.ReservedFlag1 = f.ReservedFlag2 = f.ReservedFlag3 = -1;
        f.ReservedInt3 = f.ReservedInt4 = 200;
        f.ReservedText3 = QStringLiteral("Forms");
        f.ReservedFont3 = FontSpec{QStringLiteral("Arial Black"), 24, false, true};
        f.ReservedFont1 = f.ReservedFont3;
        f.ReservedFont2 = FontSpec{QStringLiteral("Arial"), 12, true, false};
        f.ReservedInt5 = 270;
        f.ReservedInt6 = 6;
        f.ReservedInt7 = 7;
        f.ReservedColour1 = 0xf0f0f0;
        f.ReservedColour2 = 0xdcdcdc;
        f.ReservedInt8 = 1000;
        f.ReservedText4 = QStringLiteral("Report");
        f.ReservedFlag6 = -1;
        f.DropShadow = 1;
        f.ReservedInt9 = 1;
        f.BackPicture = QStringLiteral("pic");
        f.ChooserRowMinus2 = -1;
        f.LegacyDefaultsRecordId = 99;
        f.Hidden = i;
        // The literal is split before the 1 because a hexadecimal escape takes every hex digit
        // that follows; written together, \x071 would be one character.
        f.Params = QStringLiteral("\x07\x06just_created\x07" "1\x07");
        if (i == 1) {
            f.Sheets = {FormSheet{1, QStringLiteral("Sheet A"), QString()}};
            f.SheetCount = 1;
            f.NextSheetId = 2;
            // One empty element slot without a count matches what the reader leaves for a form
            // without elements. The rest of the loop body, with its columns, defaults and outputs,
            // is for the first form only.
            f.Elements.resize(1);
            continue;
        }
        f.LegacyColumnCount = legacyColumnSlots;
        for (int j = 0; j < legacyColumnSlots; ++j) {
            f.LegacyColumnKeys[size_t(j)] = QStringLiteral("frel%1").arg(j);
            f.LegacyColumnWidths[size_t(j)] = 100 + j;
        }
        // Two defaults sit in arrays of three: the reader also allocates one slot more than the
        // count.
        f.DefaultCount = 2;
        f.DefaultFieldIds = {1, 2, 0};
        f.DefaultTexts = {QStringLiteral("a"), QStringLiteral("b"), QString()};
        f.Sheets = {FormSheet{1, QStringLiteral("Sheet A"), QString()}, FormSheet{2, QStringLiteral("Two"), QStringLiteral("x")}};
        f.SheetCount = 2;
        f.NextSheetId = 3;
        f.TextOutputCount = 1;
        f.NextTextOutputId = 2;
        TextOutput t;
        t.Id = 1;
        t.Name = QStringLiteral("Out");
        t.Kind = 7;
        t.Settings = QStringLiteral("ext");
        // Only the first five parts are filled; the later ones get their own test.
        for (int p = 0; p < 5; ++p)
            t.Parts[size_t(p)] = QStringLiteral("part%1").arg(p);
        f.TextOutputs = {t};
        // Ids start at 1, so kind 0 has id 1 and kind 14 has id 15, below the NextElementId of 20.
        for (int16_t kind = 0; kind <= 14; ++kind)
            f.Elements.push_back(sampleElement(kind, kind + 1));
        f.ElementCount = int16_t(f.Elements.size());
    }
    gDbHead.TableStyleLastId = 2002;
    gDbHead.TableStyleCount = 2;
    gDbHead.TableStyles[0] = QStringLiteral("style0");
    gDbHead.TableStyles[1] = QStringLiteral("style1");
    // This entry lies past the count of 2. The stream also carries the slot at the count itself,
    // so the text has to come back after loading.
    gDbHead.TableStyles[2] = QStringLiteral("left over");
    gDbHead.ParserLastId = 4;
    gDbHead.ParserCount = 1;
    gDbHead.Parsers[0] = QStringLiteral("parser");
    gDatabase.formsReservedFlag = -1;
    gDatabase.formsReservedWord1 = 5;
    gDatabase.formsReservedWord2 = 6;
    gDatabase.headVersion = headTagNewest;
}

class FormStreamTest : public testing::DatabaseFixture {
protected:
    FormStreamTest()
        : DatabaseFixture(Start::Placeholders)
    {
    }

    // Returns the bytes as stored in the engine file, so that tests can compare or alter them. A
    // failed save is reported here but does not stop the test.
    QByteArray save()
    {
        EXPECT_TRUE(neSaveAllFR());
        return elementBytes(formsElementId);
    }
    // The bytes replace the stored element first, so the reader takes the same path as with a real
    // database. Its result is handed back unchecked because several tests expect a refusal.
    bool load(const QByteArray& bytes)
    {
        EXPECT_TRUE(replaceBytes(formsElementId, bytes));
        return neLoadAllFR(true, false);
    }
    // Forgets the forms and what the forms element fills, keeping the head's count.
    static void forgetForms()
    {
        // Password, PasswordVerifier and HasPassword are not touched. A password left in force
        // would let a later load pass without a question, so the password tests clear it
        // themselves.
        for (FormDef& f : gDatabase.forms)
            f = FormDef{};
        gDbHead.TableStyles = {};
        gDbHead.Parsers = {};
        gDatabase.formsReservedFlag = 0;
        gDatabase.formsReservedWord1 = gDatabase.formsReservedWord2 = 0;
    }

    testing::ExpectedMessages messages;
};

TEST_F(FormStreamTest, NewestFormsReadBackFieldForFieldAndSaveTheSameBytes)
{
    fillForms();
    const QByteArray first = save();
    forgetForms();
    ASSERT_TRUE(load(first));
    EXPECT_EQ(gDatabase.lastElementTag, formsTag);

    const FormDef& f = formAt(0);
    EXPECT_EQ(f.Id, 1);
    EXPECT_EQ(f.ReservedFont1, (FontSpec{QStringLiteral("Arial Black"), 24, false, true}));
    EXPECT_EQ(f.ReservedInt6, 6);
    EXPECT_EQ(f.LegacyColumnCount, legacyColumnSlots) << "129 columns fill both legacy arrays";
    EXPECT_EQ(f.LegacyColumnKeys[128], QStringLiteral("frel128"));
    // The last width is 100 + 128, which shows that the final slot was read and not only the first
    // ones.
    EXPECT_EQ(f.LegacyColumnWidths[128], 228);
    EXPECT_EQ(f.DefaultTexts[1], QStringLiteral("b"));
    EXPECT_EQ(f.DefaultFieldIds.size(), size_t(3));
    EXPECT_EQ(f.Sheets[1].Extra, QStringLiteral("x"));
    EXPECT_EQ(f.Sheets.size(), size_t(6)) << "room for three more sheets";
    EXPECT_EQ(f.TextOutputs[0].Parts[4], QStringLiteral("part4"));
    EXPECT_EQ(f.TextOutputs[0].Kind, 7);
    ASSERT_EQ(f.ElementCount, 15);
    // There is one slot more than the 15 elements, so loops must go by ElementCount and not by the
    // vector's size.
    EXPECT_EQ(f.Elements.size(), size_t(16));
    for (int j = 0; j < 15; ++j) {
        // Position j holds kind j with id j + 1, as fillForms laid them out.
        const ElementDef expected = sampleElement(int16_t(j), j + 1);
        const ElementDef& e = f.Elements[size_t(j)];
        SCOPED_TRACE(j);
        EXPECT_EQ(e.Kind, expected.Kind);
        EXPECT_EQ(e.Font, expected.Font);
        EXPECT_EQ(e.Params, expected.Params);
        EXPECT_EQ(e.Left, expected.Left);
        EXPECT_EQ(e.Top, expected.Top);
        EXPECT_EQ(e.SheetId, 1);
        EXPECT_EQ(e.AnchorY, 5);
        EXPECT_EQ(e.Transparent, expected.Transparent);
    }
    const FormDef& empty = formAt(1);
    EXPECT_EQ(empty.ElementCount, 0);
    EXPECT_EQ(empty.Elements.size(), size_t(1)) << "a form without elements keeps one slot";
    EXPECT_EQ(empty.DefaultFieldIds.size(), size_t(1));
    EXPECT_EQ(empty.DefaultTexts.size(), size_t(1));
    EXPECT_EQ(gDbHead.TableStyleCount, 2);
    EXPECT_EQ(gDbHead.TableStyles[2], QStringLiteral("left over")) << "slot n is carried as well";
    EXPECT_EQ(gDbHead.Parsers[0], QStringLiteral("parser"));
    EXPECT_EQ(gDatabase.formsReservedWord2, 6);

    // Saving again covers fields without a check of their own: one that was stored but lost on
    // reading would change the bytes.
    EXPECT_EQ(save(), first);
}

TEST_F(FormStreamTest, TheMailFootAndTheOtherLaterPartsOfATextOutputAreKept)
{
    fillForms();
    // This reference points into a vector that forgetForms replaces. It must not be used after
    // that call, which is why the settings are copied and the output is fetched anew as read.
    TextOutput& t = formAt(0).TextOutputs[0];
    t.Kind = 8;
    ParSet(t.Settings, QStringLiteral("noopen"), QStringLiteral("1"));
    const QString settings = t.Settings;
    t.Parts[5] = QStringLiteral("Kind regards,\r\n\"[$_user name]\"");
    // Parts 6 and 7 stay empty between filled ones, so a gap must not move part 8 forward.
    t.Parts[8] = QStringLiteral("last");
    const QByteArray bytes = save();
    forgetForms();
    ASSERT_TRUE(load(bytes));
    const TextOutput& read = formAt(0).TextOutputs[0];
    EXPECT_EQ(read.Parts[4], QStringLiteral("part4"));
    EXPECT_EQ(read.Parts[5], QStringLiteral("Kind regards,\r\n\"[$_user name]\""));
    EXPECT_TRUE(read.Parts[6].isEmpty());
    EXPECT_EQ(read.Parts[8], QStringLiteral("last"));
    EXPECT_EQ(read.Settings, settings) << "the parts do not show among the settings";
}

TEST_F(FormStreamTest, APasswordIsAskedOnceWhenReadingAndNeverWhenWriting)
{
    fillForms();
    setDatabasePassword(gDbHead, QStringLiteral("Open Sesame"));
    const QByteArray bytes = save();
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
    EXPECT_FALSE(bytes.contains("Sesame"));

    // Writing with no password in force and a verifier from the last read: no question either.
    gDbHead.Password.clear();
    EXPECT_EQ(save().size(), bytes.size());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());

    // The second answer differs from the password only in its capitals, so the check has to
    // respect case.
    const struct {
        const char* name;
        const char* answer;
        bool opens;
    } cases[] = {{"right", "Open Sesame", true}, {"wrong case", "open sesame", false}, {"empty", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forgetForms();
        gDbHead.Password.clear();
        // A refused load sets this flag to 0, so it is put back before each case; otherwise the
        // check after a successful load would see the previous refusal.
        gDatabase.engineFileOpen = -1;
        messages.shown.clear();
        int asked = 0;
        // The callback stands in for the user and also inspects the box: its prompt and the
        // masking of the typed text. Counting the calls shows that a wrong answer is refused at
        // once and not asked for again.
        korva::testing::answerInputBox(QString::fromLatin1(c.answer), [&](InputForm& box) {
            ++asked;
            EXPECT_EQ(box.Label1->Caption(), txGetText(680, 0));
            EXPECT_EQ(box.Text1->PasswordChar(), QStringLiteral("*"));
        });
        // The message has to be announced before the load that causes it.
        if (!c.opens)
            messages.expectOne();
        EXPECT_EQ(load(bytes), c.opens);
        EXPECT_EQ(asked, 1);
        if (c.opens) {
            // The typed password stays in force after a successful load, which is what spares the
            // user a second question on a reload.
            EXPECT_EQ(gDbHead.Password, QStringLiteral("Open Sesame"));
            EXPECT_TRUE(messages.shown.isEmpty());
            EXPECT_EQ(gDatabase.engineFileOpen, -1);
        } else {
            EXPECT_EQ(messages.shown, QStringList{txGetText(730, 0)});
            EXPECT_EQ(gDatabase.engineFileOpen, 0) << "the file is closed";
            // A refusal closes the engine file, and the next case has to replace an element in it,
            // so it is opened again here.
            if (!engine::isFileOpen()) {
                QString p = path;
                int32_t a = 0, b = 0, status = 0;
                engine::ffOpen(p, a, b, status);
            }
        }
    }
    // With the password in force (a reload) nobody is asked.
    forgetForms();
    // forgetForms leaves the password alone, but the last case was a refusal, so it is set by
    // hand.
    gDbHead.Password = QStringLiteral("Open Sesame");
    EXPECT_TRUE(load(bytes));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());

    // Without a password the stored check values do not matter.
    forgetForms();
    // With HasPassword at 0 the reader asks nothing, although the bytes were saved while a
    // password was set.
    gDbHead.HasPassword = 0;
    gDbHead.Password.clear();
    EXPECT_TRUE(load(bytes));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// A database of the older stored layout kept the password's check value and an empty password
// field (issue 74): the right password opens it once, and the next write stores the salted form.
TEST_F(FormStreamTest, AnOlderPasswordCheckOpensOnceAndIsReplacedByTheVerifier)
{
    fillForms();
    // Saving without a password writes 0 into the check field, which gives a known value to find
    // and replace.
    gDbHead.HasPassword = 0;
    QByteArray older = save();
    constexpr int checkAt = 12; // after the kind tag, the empty reserved text and the form count
    // Guards the fixed offset: if the fields before the check value change, the test stops here
    // instead of overwriting something else.
    ASSERT_EQ(older.mid(checkAt, 4), testing::le32(0));
    // The checksum of the password goes in as four little-endian bytes, the same width as the zero
    // it replaces, so nothing after it moves.
    older.replace(checkAt, 4, testing::le32(glTextChecksum(QStringLiteral("Open Sesame"), 1)));
    gDbHead.HasPassword = -1;
    // With a password flagged but no verifier, the reader has only the check value to compare
    // with.
    gDbHead.PasswordVerifier.clear();

    // The right answer comes last because accepting it fills PasswordVerifier; the two wrong ones
    // thus meet a head that still has only the older check.
    const struct {
        const char* answer;
        bool opens;
    } cases[] = {{"wrong", false}, {"", false}, {"Open Sesame", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        forgetForms();
        gDbHead.Password.clear();
        gDatabase.engineFileOpen = -1;
        messages.shown.clear();
        korva::testing::answerInputBox(QString::fromLatin1(c.answer), [](InputForm&) {});
        if (!c.opens)
            messages.expectOne();
        EXPECT_EQ(load(older), c.opens);
        if (!engine::isFileOpen()) {
            QString p = path;
            int32_t a = 0, b = 0, status = 0;
            engine::ffOpen(p, a, b, status);
        }
    }
    EXPECT_TRUE(verifyPassword(gDbHead.PasswordVerifier, QStringLiteral("Open Sesame")));
    const QByteArray rewritten = save();
    EXPECT_EQ(rewritten.mid(checkAt, 4), testing::le32(0)) << "the older check value is gone";
    forgetForms();
    // The password accepted in the loop is still in force and would let the load pass unasked, so
    // it is cleared to make the verifier do the work.
    gDbHead.Password.clear();
    korva::testing::answerInputBox(QStringLiteral("Open Sesame"), [](InputForm&) {});
    EXPECT_TRUE(load(rewritten)) << "the salted form opens it from now on";
}

TEST_F(FormStreamTest, OlderFormsFillWhatTheirVersionLacks)
{
    // The versions lie on both sides of the limits tested below, for example 0x10000002 before the
    // limit at 3 and 0x10000009 and 0x1000000d around the one at b.
    for (int32_t version : {0x10000002, 0x10000004, 0x10000005, 0x10000009, 0x1000000d, 0x10000014}) {
        SCOPED_TRACE(QString::number(version, 16).toStdString());
        // An upgrade adds table styles and parameters to the head, so each version needs a fresh
        // model or the counts below would include those of the round before.
        testing::resetModel();
        gDatabase.headVersion = version;
        gDbHead.FormCount = 1;
        // The upgrade also writes into the parameters of saved queries, so one has to exist to
        // show it.
        gDbHead.SavedQueryCount = 1;
        // These values are set beforehand to show what the reader does when the stream has no such
        // fields: below 0x1000000d the word keeps its 51 while the flag is cleared to 0.
        gDatabase.formsReservedWord1 = 51;
        gDatabase.formsReservedFlag = -1;
        gProgram.twipsPerPixelX = gProgram.twipsPerPixelY = 15;
        ASSERT_TRUE(load(olderForms(version)));
        const FormDef& f = formAt(0);
        EXPECT_EQ(f.Name, QStringLiteral("Old"));
        // The 75 added to 6000 are five pixels at the 15 twips per pixel set above, so the result
        // depends on that setting.
        EXPECT_EQ(f.Width, version < 0x10000003 ? 6075 : 6000) << "the drop shadow joins the size";
        EXPECT_EQ(f.DefaultCount, version < 0x10000004 ? 0 : 1);
        EXPECT_EQ(f.TextOutputCount, 0);
        EXPECT_EQ(f.NextTextOutputId, version < 0x10000005 ? 1 : 4);
        ASSERT_GE(f.SheetCount, 1);
        EXPECT_EQ(f.Sheets[0].Name, QStringLiteral("Sheet A"));
        EXPECT_EQ(f.NextSheetId, version < 0x10000003 ? 6 : 2);
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("net_backup")), version < 0x1000000b ? QStringLiteral("1") : QString());
        EXPECT_EQ(gDatabase.formsReservedFlag, version < 0x1000000d ? 0 : -1);
        EXPECT_EQ(gDatabase.formsReservedWord1, version < 0x1000000d ? 51 : 7);
        EXPECT_EQ(gDbHead.ParserCount, version < 0x1000000b ? 0 : 1);
        if (version >= 0x1000000b) {
            // Parsers stored before 0x10000014 get new_rec set to 2 on reading; from that version
            // on nothing is added.
            EXPECT_EQ(ParGet(gDbHead.Parsers[0], QStringLiteral("new_rec")),
                      version < 0x10000014 ? QStringLiteral("2") : QString());
        }
        const ElementDef& text = f.Elements[0];
        EXPECT_EQ(text.Kind, ElText);
        if (version < 0x10000003) {
            EXPECT_EQ(f.ElementCount, 1);
            EXPECT_EQ(ParGet(text.Params, QStringLiteral("ttype")), QStringLiteral("7"));
            EXPECT_EQ(text.SheetId, 0);
        } else {
            ASSERT_EQ(f.ElementCount, 2);
            EXPECT_EQ(ParGet(text.Params, QStringLiteral("edit_i")), version < 0x10000014 ? QStringLiteral("1") : QString());
        }
        if (version < 0x10000009) {
            EXPECT_EQ(gDbHead.TableStyleCount, 3) << "two built-in styles and one for the form";
            EXPECT_EQ(ParGet(gDbHead.TableStyles[1], QStringLiteral("ts_name")), QStringLiteral("Search Results"));
            const QString& style = gDbHead.TableStyles[2];
            EXPECT_EQ(ParGet(style, QStringLiteral("ts_id")), QStringLiteral("2001"));
            // The column list and the widths use different keys: position 2 holds id 5, and the
            // width of 900 is stored under ts_col_width5.
            EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_id1")), QStringLiteral("-2"));
            EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_id2")), QStringLiteral("5"));
            EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_width5")), QStringLiteral("900"));
            EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_n")), QStringLiteral("3"));
            EXPECT_EQ(ParGet(gDbHead.SavedQueries[0].Params, QStringLiteral("action")), QStringLiteral("0"));
            if (version >= 0x10000003) {
                EXPECT_EQ(ParGet(f.Elements[1].Params, QStringLiteral("ts_form_id")), QStringLiteral("1"))
                    << "the grid's relation keys became a table style";
            }
        } else {
            EXPECT_EQ(gDbHead.TableStyleCount, 1);
            // From 0x10000009 on the styles come from the stream, so the count is the stored 1 and
            // the built-in ones are not added.
            EXPECT_EQ(ParGet(f.Elements[1].Params, QStringLiteral("ts_sort")), QStringLiteral("12;4z"));
        }
    }
}

TEST_F(FormStreamTest, DamagedFormsAreRefused)
{
    fillForms();
    const QByteArray good = save();
    // The first case has intact bytes, but the head claims 258 forms. The last has bytes that end
    // right after a column count of 130, one more than the 129 slots, so it must be refused before
    // any column is stored.
    const struct {
        const char* name;
        int32_t formCount;
        QByteArray bytes;
    } cases[] = {
        {"more forms than slots", 258, good},
        {"cut short", 2, good.left(good.size() / 2)},
        {"too many legacy columns", 1,
         Bytes().i32(formsTag).str(QString()).i32(1).i32(0).flag(false).i32(0).i32(0).i32(0).str(QString()).i32(0)
             .i16(0).i32(1).i16(0).i16(0).flag(false).i32(0).str(QString()).i32(1).i16(130).data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDbHead.FormCount = c.formCount;
        messages.shown.clear();
        messages.expectOne();
        EXPECT_FALSE(load(c.bytes));
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("ERROR: Database Forms is damaged.")});
    }
    // A missing element gives the same message as a damaged one. The reader is called directly
    // because load would put the element back first.
    EXPECT_TRUE(engine::ffDeleteEl(formsElementId));
    messages.shown.clear();
    messages.expectOne();
    EXPECT_FALSE(neLoadAllFR(true, false));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("ERROR: Database Forms is damaged.")});
}

TEST_F(FormStreamTest, DamagedBytesNeverBreakTheReader)
{
    fillForms();
    const QByteArray good = save();
    // The fixed seed repeats the same damage in every run, so a failing round can be reproduced
    // from its number.
    QRandomGenerator random(11);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + random.bounded(6);
        // Each round overwrites one to six bytes. The first four hold the element's tag and are
        // spared, so the damage lands in the fields after it.
        for (int i = 0; i < changes; ++i)
            bytes[4 + random.bounded(int(bytes.size()) - 4)] = char(random.bounded(256));
        // Every fifth round is also cut short, but at least the four tag bytes remain.
        if (round % 5 == 0)
            bytes.truncate(4 + random.bounded(int(bytes.size()) - 4));
        SCOPED_TRACE(round);
        gDbHead.FormCount = 2;
        // The result is ignored because changed bytes may still form a readable element. What
        // counts is that the reader returns and that the limits below hold either way.
        load(bytes);
        EXPECT_LE(formAt(0).LegacyColumnCount, legacyColumnSlots);
        // The limit is one less than the number of slots because the slot at the count is carried
        // too and has to exist.
        EXPECT_LE(gDbHead.TableStyleCount, headListSlots - 1);
        // A damaged count may be negative, and converting it to size_t directly would give a huge
        // number, so it is raised to 0 first.
        EXPECT_GE(formAt(0).Elements.size(), size_t(std::max<int>(formAt(0).ElementCount, 0)));
    }
    ui::testing::takeProblems(); // the messages of refused elements
}

} // namespace
} // namespace korva
