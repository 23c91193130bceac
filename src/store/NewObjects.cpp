/*
 * Gives the objects of a database their starting values, from form elements and folders up to the
 * file head. The larger initialisers build on the smaller ones: a new form makes its first element
 * through neInitElement, the recycle bin starts as an ordinary folder, and the head makes its
 * first saved query through neInitSavedQuery. Ids and serials come from counters in the form or
 * the head that advance with each use, so a counter must be set before the initialiser that reads
 * it runs.
 */
#include "store/NewObjects.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/MakeActionLine.h"
#include "store/NewRecordFolder.h"
#include "store/RecordData.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "store/UsersGroups.h"

#include <QGuiApplication>
#include <QPalette>

#include <iterator>

namespace korva {

namespace {

// Folder serials start again at 1 here, well before the 32-bit limit.
constexpr int32_t folderSerialWrap = 2147483000;
constexpr int tableTickedElements = 3; // the first elements of a form are ticked for the table

// Red is the lowest byte, the reverse of Qt's QRgb, so the two must not be mixed: rgb(255, 0, 0)
// is 255 and rgb(0, 0, 200) is 13107200. Parts above 255 would spill into the next colour.
constexpr int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The colour is stored as a plain number, so elements made earlier do not follow a later change of
// palette.
int32_t systemColour(QPalette::ColorRole role)
{
    const QColor c = QGuiApplication::palette().color(QPalette::Active, role);
    return rgb(c.red(), c.green(), c.blue());
}

FontSpec programFont() { return suTextToFont(gProgram.defaultFont); }

struct KindDefaults {
    int32_t width, height;
};

// Sizes in twips by element kind.
constexpr KindDefaults kindSizes[] = {
    {1000, 1000}, {2000, 250}, {3000, 250}, {1500, 250}, {1000, 300}, {1000, 300}, {3000, 500}, {2000, 500},
    {1500, 400},  {1500, 1000}, {2000, 250}, {1000, 500}, {1000, 1000}, {3000, 1000}, {3000, 2000},
};
// Catches a missing row but not rows in the wrong order, which would give kinds each other's
// sizes.
static_assert(std::size(kindSizes) == ElHtml + 1, "one size for each element kind");

const QString twoValues = QStringLiteral("Value A\r\nValue B");

} // namespace

// The index c must not be negative. The form's ElementCount is left to the caller, and so is the
// name, except for shapes and static images, which are named here.
void neInitElement(int32_t formIndex, int16_t c, int16_t kind)
{
    FormDef& form = formAt(formIndex);
    // Keeps at least one spare element behind c: with 5 elements, c = 3 fits, while c = 4 grows
    // the list to 7.
    if (size_t(c) + 1 >= form.Elements.size())
        form.Elements.resize(size_t(c) + 3);
    // Taken after the resize, which can move the elements and would leave an earlier reference
    // dangling.
    ElementDef& e = form.Elements[size_t(c)];
    e.Kind = kind;
    e.Left = 100;
    e.Top = 500;
    e.Font = programFont();
    e.TextAlign = 0;
    e.Id = form.NextElementId++;
    e.InTable = 0;
    e.BackColor = systemColour(QPalette::Base);
    e.ForeColor = systemColour(QPalette::Text);
    e.AnchorX = 4;
    e.AnchorY = 4;
    e.ImportFlag = 0;
    e.Params.clear();
    e.SheetId = 0;
    e.Transparent = 0;
    e.Border = 2;
    // An unknown kind keeps the size the element had.
    if (kind >= 0 && kind <= ElHtml) {
        e.Width = kindSizes[kind].width;
        e.Height = kindSizes[kind].height;
    }
    // Flags are -1 for yes and 0 for no. Elements 0 to 2 are ticked, but only the kinds that read
    // this value below use it.
    const int16_t ticked = c < tableTickedElements ? -1 : 0;
    switch (kind) {
    case ElImage:
        e.BackColor = rgb(255, 255, 255);
        ParSet(e.Params, QStringLiteral("imsize"), QStringLiteral("1"));
        break;
    case ElLabel:
        e.Border = 0;
        e.Transparent = -1;
        break;
    case ElText:
        ParSet(e.Params, QStringLiteral("ttype"), QStringLiteral("0"));
        e.Left = 800;
        e.InTable = ticked;
        e.ImportFlag = -1;
        break;
    case ElValueButton:
        ParSet(e.Params, QStringLiteral("doing"), QStringLiteral("1"));
        e.ForeColor = rgb(0, 0, 200);
        // Read from the form now, so the form's colour must be set before a value button or a flag
        // is made.
        e.BackColor = form.BackColor;
        e.Font.Bold = true;
        e.Transparent = -1;
        e.InTable = ticked;
        e.ImportFlag = -1;
        e.Border = 0;
        break;
    case ElCombo:
        ParSet(e.Params, QStringLiteral("canedit"), QStringLiteral("1"));
        ParSet(e.Params, QStringLiteral("liststr"), twoValues);
        e.InTable = ticked;
        break;
    case ElFlag:
        e.BackColor = form.BackColor;
        ParSet(e.Params, QStringLiteral("boxalign"), QStringLiteral("0"));
        ParSet(e.Params, QStringLiteral("fstyle"), QStringLiteral("1"));
        e.InTable = ticked;
        break;
    case ElMultiLine:
        e.Left = 800;
        ParSet(e.Params, QStringLiteral("tlimit"), QStringLiteral("32767"));
        e.InTable = ticked;
        e.ImportFlag = -1;
        break;
    case ElList:
        ParSet(e.Params, QStringLiteral("liststr"), twoValues);
        ParSet(e.Params, QStringLiteral("selcol"), QString::number(rgb(255, 0, 0)));
        ParSet(e.Params, QStringLiteral("fstyle"), QStringLiteral("0"));
        e.InTable = ticked;
        break;
    case ElShape:
        // The id comes from the form's counter, so names stay distinct within a form: element 7
        // becomes "shape7".
        e.Name = QStringLiteral("shape") + QString::number(e.Id);
        e.Border = 1;
        ParSet(e.Params, QStringLiteral("gr_shape"), QStringLiteral("4"));
        ParSet(e.Params, QStringLiteral("gr_borderwidth"), QStringLiteral("0"));
        ParSet(e.Params, QStringLiteral("gr_borderstyle"), QStringLiteral("1"));
        break;
    case ElStaticImage:
        e.Name = QStringLiteral("image") + QString::number(e.Id);
        e.Border = 0;
        break;
    case ElRichText:
        e.ImportFlag = -1;
        break;
    default:
        break;
    }
}

void neInitNewForm(int32_t n)
{
    FormDef& f = formAt(n);
    f.Name = txGetText(14, 0);
    f.ElementCount = 0;
    f.Elements.assign(5, ElementDef{});
    f.Sheets.assign(2, FormSheet{});
    f.NextElementId = 1;
    f.SizeMode = 1;
    f.ElementCount = 1;
    f.Id = gDbHead.NextFormId++;
    // Needs the element list and NextElementId set above, and gives the element id 1. The form's
    // BackColor is not set yet, which does no harm because ElText does not read it.
    neInitElement(n, 0, ElText);
    f.Elements[0].Name = txGetText(14, 1);
    f.Height = 4500;
    f.Width = 6000;
    f.IconKey = QStringLiteral("<ico>record");
    f.Border = 1;
    f.Transparent = 0;
    f.BackColor = rgb(255, 255, 255);
    f.BackPicture.clear();
    f.ReservedText1 = QStringLiteral("Form ") + QString::number(n);
    f.ReservedText2 = QStringLiteral("Table ") + QString::number(n);
    f.ReservedInt1 = 0;
    f.ReservedInt2 = 0;
    f.ReservedFlag2 = -1;
    f.ReservedFlag4 = 0;
    f.ReservedFlag3 = -1;
    f.ReservedFlag1 = -1;
    f.ReservedInt3 = 200;
    f.ReservedInt4 = 200;
    f.ReservedColour1 = rgb(240, 240, 240);
    f.ReservedColour2 = rgb(220, 220, 220);
    f.ReservedFont2 = programFont();
    f.ReservedInt5 = 270;
    f.ReservedText4 = QStringLiteral("Report");
    f.ReservedFont3 = FontSpec{QStringLiteral("Arial Black"), 24, false, true};
    f.ReservedText3 = QStringLiteral("Forms");
    f.ReservedFont1 = f.ReservedFont3;
    f.ReservedInt8 = 1000;
    f.ReservedInt6 = 0;
    f.ReservedInt7 = 0;
    f.ReservedFlag5 = 0;
    f.ReservedFlag6 = 0;
    f.ReservedInt9 = 1;
    f.DropShadow = 1;
    f.LegacyColumnCount = 0;
    // The id that neInitElement gave element 0.
    f.MainFieldId = 1;
    f.ChooserRowMinus2 = -1;
    f.ChooserRowMinus1 = -1;
    f.Hidden = 0;
    f.SheetCount = 0;
    f.NextSheetId = 1;
    f.DefaultCount = 0;
    f.Params.clear();
    // Has to follow the clear, which would wipe the mark.
    ParSet(f.Params, QStringLiteral("just_created"), QStringLiteral("1"));
    f.Sheets.assign(2, FormSheet{});
    // Takes id 1 but the name "Sheet A", where neInitSheet would write "Sheet 1"; the next sheet
    // from neInitSheet is then "Sheet 2" with id 2.
    f.Sheets[0] = FormSheet{f.NextSheetId, QStringLiteral("Sheet A"), QString()};
    f.SheetCount = 1;
    f.NextSheetId = 2;
    f.DefaultFieldIds.assign(1, 0);
    f.DefaultTexts.assign(1, QString());
}

// The index must be 0 or more; a sheet already there is replaced. SheetCount is left to the
// caller.
void neInitSheet(FormDef& form, int16_t index)
{
    if (size_t(index) >= form.Sheets.size())
        form.Sheets.resize(size_t(index) + 1);
    form.Sheets[size_t(index)] =
        FormSheet{form.NextSheetId, QStringLiteral("Sheet ") + QString::number(form.NextSheetId), QString()};
    // Advanced only after the id and the name have both used the number, so they agree.
    ++form.NextSheetId;
}

// The folder gets Id 0 here; qeNewFolder obtains the real id from neCreateElement afterwards.
void neInitFolder(FolderInfo& folder, const QString& userIndex)
{
    folder.Id = 0;
    folder.ParentId = mainFolderId;
    folder.Name = txGetText(12, 1);
    folder.IconKey = QStringLiteral("<ico>root");
    folder.RecordCount = 0;
    folder.SubFolderCount = 0;
    folder.TableStyleId = -2;
    folder.Colour = rgb(240, 240, 240);
    folder.Params.clear();
    bool isNumber = false;
    const int user = userIndex.trimmed().toInt(&isNumber);
    // The caller passes an index into the user list, but the user's Id is what gets stored. Text
    // that is no number, or an index outside the list, leaves the folder without "!o".
    if (isNumber && user >= 0 && user < gUserCount && size_t(user) < gDatabase.users.size())
        ParSet(folder.Params, QStringLiteral("!o"), QString::number(gDatabase.users[size_t(user)].Id));
    folder.Serial = gDbHead.NextFolderSerial;
    ++gDbHead.NextFolderSerial;
    // The highest serial given before the restart is 2147482999: the step to 2147483000 turns the
    // counter back to 1. Serials can therefore repeat after a restart.
    if (gDbHead.NextFolderSerial >= folderSerialWrap || gDbHead.NextFolderSerial < 1)
        gDbHead.NextFolderSerial = 1;
}

void neInitRecycleBin(FolderInfo& folder, int32_t id, const QString& userIndex)
{
    // Must come first, because it resets the Id, icon and name set below. It also uses up a folder
    // serial.
    neInitFolder(folder, userIndex);
    folder.Id = id;
    folder.IconKey = QStringLiteral("<ico>recycle");
    folder.Name = QStringLiteral("Recycle Bin");
}

// Resets the caller's own record and returns it for use in an expression; fields not named here
// keep their values.
RecordData& neInitRecord(RecordData& record)
{
    record.Id = 0;
    record.FolderId = mainFolderId;
    record.FormId = 0;
    record.Count = 0;
    record.PoolSlot = -1;
    return record;
}

// Slot k must exist in head.SavedQueries already. SavedQueryCount is not touched; both callers
// here set it themselves.
void neInitSavedQuery(DbHead& head, int16_t k, int32_t formId)
{
    SavedQuery& q = head.SavedQueries[size_t(k)];
    q.Name = txGetText(12, 3);
    // Cleared before the first ParSet, so nothing from an earlier query in the slot survives.
    q.Params.clear();
    ParSet(q.Params, QStringLiteral("folder"), QString::number(glNewRecordFolder(formId, mainFolderId)));
    q.WithSubFolders = -1;
    q.FormId = formId;
    ParSet(q.Params, QStringLiteral("sort"), QString());
    q.Id = head.NextSavedQueryId;
    q.RuleSetId = frAddRuleSet(formId);
    ParSet(q.Params, QStringLiteral("action"), QStringLiteral("0"));
    ParSet(q.Params, QStringLiteral("actionss"), suMakeActionLine(QStringLiteral("addrec")));
    // Uses q.Id, so it must follow the numbering: the first query gets "For Query 1", and the
    // counter then moves to 2.
    tsSetDefaults(q.Params, formId, 0, 1, QStringLiteral("For Query ") + QString::number(q.Id));
    ++head.NextSavedQueryId;
}

void neAddFirstSavedQuery(int32_t formId)
{
    // Existing queries are kept; going on would overwrite slot 0.
    if (gDatabase.head.SavedQueryCount != 0)
        return;
    neInitSavedQuery(gDbHead, 0, formId);
    gDbHead.SavedQueries[0].Name = txGetText(12, 6);
    gDatabase.head.SavedQueryCount = 1;
}

void neInitDefaultButton(ToolbarButton& button)
{
    button.Caption = QStringLiteral("Show Message");
    button.PopupText.clear();
    button.IconKey.clear();
    button.HotKey = 0;
    button.Kind = 0;
    ActionLine show;
    show.Code = QStringLiteral("show");
    show.P[0] = QStringLiteral("This is a simple button. You can create your own buttons with single actions or scripts.");
    show.P[1] = QStringLiteral("Message Box");
    // Built last, since the button receives the finished text and later changes to the action
    // would not reach it.
    button.Actions = pvBuildActionLine(show);
}

void neInitHead(DbHead& head)
{
    head.Params.clear();
    head.FilePath.clear();
    head.FolderPaneWidth = 2500;
    head.DefaultFont = programFont();
    head.FormAreaHeight = 2500;
    head.FormWidth = 2500;
    head.SecondFont = programFont();
    head.HasPassword = 0;
    head.Password.clear();
    head.PasswordVerifier.clear();
    head.PasswordDigest = 0;
    head.RecycleBinId = -1;
    head.FormCount = 0;
    head.NextFormId = 1;
    head.IconCount = 0;
    head.Reserved1 = 1;
    head.NextFolderSerial = 1;
    head.NextSavedQueryId = 1;
    head.SavedQueryCount = 1;
    // Reads NextSavedQueryId, which must be set by now. Form 1 need not exist yet: NextFormId
    // starts at 1, so the first form numbered from this head takes that id.
    neInitSavedQuery(head, 0, 1);
    head.SavedQueries[0].Name = txGetText(12, 6); // no rules: every record of the first form
    head.BackupBeforeOpen = 0;
    head.Reserved2 = 0;
    head.PictureCount = 0;
    head.UserToolbar.ButtonCount = 1;
    // Works on state outside the head passed in, so even initialising a temporary head resets the
    // report model.
    repResetReportModel();
}

} // namespace korva
