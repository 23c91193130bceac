/*
 * Runs the access rights page of the options window, which edits a parameter string of keys and
 * values held in the form's AccessParSS. InitAccess stores the string and the caller's callback,
 * fills a grid with one row for each group and shows the owner, the hidden groups and the
 * own-levels box. Each edit writes its key back into AccessParSS at once and enables Apply if
 * there is a callback. apply() hands the string to that callback, while the function installed as
 * the access rights dialog returns it when the window closes uncancelled.
 */
#include "options/AccessPage.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessRightsEdit.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/UserPickers.h"
#include "options/FreeOptionsForm.h"
#include "options/OptionsForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"
#include "tableview/ListGrids.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// Keys of the access string: the owner's user id, "1" or "0" for own levels, and the groups it is
// hidden for. The groups' levels have keys of their own, made by accessGroupKey.
const QString ownerKey = QStringLiteral("!o");
const QString ownLevelsKey = QStringLiteral("!c");
const QString hiddenForKey = QStringLiteral("!hide");
const QString readColumnKey = QStringLiteral("read");
const QString writeColumnKey = QStringLiteral("write");

// The page's layout, in twips of its panels.
constexpr double accessWideWidth = 6135;
constexpr double accessNameWidth = 4455;
constexpr double accessButtonLeft = 4695;
constexpr double accessButtonWidth = 1575;
constexpr double accessButtonHeight = 375;

// A group's level as the grid shows it: read and write ticks.
int accessTickFor(const QString& access, int32_t groupId, int16_t level)
{
    // A stored level 2 passes both tests and ticks read and write; level 1 passes only the test
    // for read.
    return mathSafeVal(ParGet(access, accessGroupKey(groupId)), true) >= level ? 1 : 0;
}

} // namespace

QString accessGroupKey(int32_t groupId)
{
    // Group 12 has the key "12!g"; reading and writing a level both go through here, so the two
    // cannot drift apart.
    return QString::number(groupId) + QStringLiteral("!g");
}

AccessPage::AccessPage(OptionsForm& form)
    : QObject(&form)
    , aSepPic(form.AccessFrame, QStringLiteral("aSepPic"))
    , aInfoLab(form.AccessFrame, QStringLiteral("aInfoLab"))
    , aButt(form.AccessFrame, QStringLiteral("aButt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("AccessPage"));
    ui::PictureBox* access = form.AccessFrame;
    ui::PictureBox* additions = form.AccessAddFrame;
    // Labels 0 and 3 sit on the access panel, labels 1 and 2 on the additions panel; button 0
    // picks the owner and button 1 the hidden groups.
    ui::placeMember(aSepPic, 0, access, 60, 60, 6240, 300)->setBorderStyle(0);
    ui::placeMember(aInfoLab, 0, access, 120, 510, accessNameWidth, 285)->setFontBold(true);
    ui::placeMember(aButt, 0, access, accessButtonLeft, 450, accessButtonWidth, accessButtonHeight);
    NoParentAccessCheck
        = ui::placeControl<ui::CheckBox>(access, "NoParentAccessCheck", 120, 960, accessWideWidth, 285);
    NoParentAccessCheck->show();
    aGrid = new grid::Grid(access);
    aGrid->setObjectName(QStringLiteral("aGrid"));
    aGrid->setGeometry(ui::pixelsFromTwips(120), ui::pixelsFromTwips(1305), ui::pixelsFromTwips(accessWideWidth),
        ui::pixelsFromTwips(1260));
    ui::placeMember(aInfoLab, 3, access, 120, 2640, accessWideWidth, 420)->setWordWrap(true);

    ui::placeMember(aInfoLab, 1, additions, 120, 120, accessWideWidth, 285);
    ui::placeMember(aInfoLab, 2, additions, 120, 510, accessNameWidth, 1200)->setFontBold(true);
    aInfoLab(2)->setWordWrap(true);
    aInfoLab(2)->setAlignment(0);
    ui::placeMember(aButt, 1, additions, accessButtonLeft, 450, accessButtonWidth, accessButtonHeight);
    // Runs over the members that exist by now, so it has to follow the placing of all four labels.
    for (ui::Label* label : aInfoLab.members())
        label->setBackStyle(0);
    aInfoLab(1)->setFontBold(false);
    aInfoLab(3)->setFontBold(false);
    tsSetupAccessGrid(*aGrid);

    ui::on(aGrid, &grid::Grid::afterEdit, this, &AccessPage::aGrid_AfterEdit);
    ui::on(NoParentAccessCheck, &ui::CheckBox::Click, this, &AccessPage::NoParentAccessCheck_Click);
    aButt.on(&ui::Button::Click, this, &AccessPage::aButt_Click);
}

void AccessPage::setup()
{
    // AccessAddSS must be set before this runs, because it decides whether the second tab is
    // added.
    m_form.MainTab->AddTab(txGetText(2500, 0), QStringLiteral("access"));
    if (m_form.AccessAddSS.contains(QLatin1String("additional")))
        m_form.MainTab->AddTab(txGetText(2500, 1), QStringLiteral("accessadd"));
    SetSeparator(*aSepPic(0), txGetText(2510, 0), false, false, false, QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*aButt(0), txGetText(2512, 0));
    glSetCaptionOnPanel(*aButt(1), txGetText(2512, 0));
    glSetCaptionOnPanel(*NoParentAccessCheck, txGetText(2520, 0));
    aInfoLab(1)->setCaption(txGetText(2555, 0));
    aInfoLab(3)->setCaption(txGetText(2517, 0));
}

void AccessPage::InitAccess(const QString& access, const QString& parentAccess, const QString& title,
    const QString& additions, AccessRightsApply apply)
{
    // The callback and the three strings are stored first: the grid rows, the labels and the
    // choice of tabs are all read from them.
    m_apply = std::move(apply);
    m_form.AccessParSS = access;
    m_form.AccessPParSS = parentAccess;
    m_form.AccessAddSS = additions;
    fillGroupRows();
    UpdateAccess();
    initOptionsMode(m_form, optionsAccessMode);
    m_form.setCaption(title);
    const GroupDef* group = loggedInGroup();
    // Only a user whose group has full rights may change the owner; with no logged-in group the
    // button is disabled too.
    aButt(0)->setEnabled(group && group->Level == accessFull);
}

// One row per group in table order; full-rights groups always have full access, so their rows
// are hidden and their keys never written.
void AccessPage::fillGroupRows()
{
    tsSetupAccessGrid(*aGrid);
    // Row numbers are given out anew on each fill, so old entries would link a row to the wrong
    // group.
    m_rowGroups.clear();
    // Bounded by the count and by the size of the list, so a count larger than the list cannot
    // read past its end.
    for (int32_t i = 0; i < gDatabase.groupCount && i < int32_t(gDatabase.groups.size()); ++i) {
        const GroupDef& group = gDatabase.groups[size_t(i)];
        // The values follow the grid's column order: read tick, write tick, group name.
        const int row = aGrid->appendRow(QVariantList { accessTickFor(m_form.AccessParSS, group.Id, 1),
            accessTickFor(m_form.AccessParSS, group.Id, 2), group.Name });
        m_rowGroups.insert(row, group.Id);
        if (group.Level == accessFull)
            aGrid->setRowHidden(row, true);
    }
    aGrid->refresh();
}

void AccessPage::UpdateAccess()
{
    // Setting the check box below may raise its Click event, whose handler would write the key and
    // call this method again. The flag stops that and gets its former value back when the method
    // ends.
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    const QString owner = ParGet(m_form.AccessParSS, ownerKey);
    const UserDef* user = userAtIndex(neUserIndex(int32_t(mathSafeVal(owner, true))));
    // An owner id that matches no user is shown inside a placeholder text, so the id stays
    // visible.
    aInfoLab(0)->setCaption(user ? user->Name : glFillPlaceholder(txGetText(2512, 1), owner));
    aInfoLab(2)->setCaption(neGroupNames(ParGet(m_form.AccessParSS, hiddenForKey)));
    NoParentAccessCheck->setValue(ParGet(m_form.AccessParSS, ownLevelsKey) == QLatin1String("1") ? 1 : 0);
    // The grid is only hidden when the box is off; the group levels stay in the string and show
    // again when it is ticked.
    aGrid->setVisible(NoParentAccessCheck->Value() == 1);
}

// The grid has ticked the box already; the row's other box follows and its level is written.
void AccessPage::aGrid_AfterEdit(int row, int column)
{
    const QString key = aGrid->columnKey(column);
    const auto group = m_rowGroups.constFind(row);
    // Edits in the name column, or in a row without a known group, change nothing.
    if ((key != readColumnKey && key != writeColumnKey) || group == m_rowGroups.cend())
        return;
    const int readColumn = aGrid->columnNumber(readColumnKey);
    const int writeColumn = aGrid->columnNumber(writeColumnKey);
    const int ticked = aGrid->cellValue(row, column).toInt();
    // Writing includes reading: ticking write ticks read, and clearing read clears write, so an
    // edit never leaves write ticked alone.
    if (key == writeColumnKey && ticked == 1)
        aGrid->setCellValue(row, readColumn, 1);
    else if (key == readColumnKey && ticked == 0)
        aGrid->setCellValue(row, writeColumn, 0);
    // From read alone, ticking write stores "2"; clearing write again stores "1"; clearing read
    // instead clears both boxes and leaves the level empty.
    QString level;
    if (aGrid->cellValue(row, writeColumn).toInt() == 1)
        level = QStringLiteral("2");
    else if (aGrid->cellValue(row, readColumn).toInt() == 1)
        level = QStringLiteral("1");
    ParSet(m_form.AccessParSS, accessGroupKey(group.value()), level);
    aGrid->refresh();
    changed();
}

void AccessPage::NoParentAccessCheck_Click()
{
    // UpdateAccess sets the box itself; only a click by the user may write the key and count as a
    // change.
    if (gIgnoreControlEvents)
        return;
    ParSet(m_form.AccessParSS, ownLevelsKey, QString::number(NoParentAccessCheck->Value() == 1 ? 1 : 0));
    UpdateAccess();
    changed();
}

void AccessPage::aButt_Click(int16_t index)
{
    if (index == 0) {
        // The present owner's id is passed to the picker, and whatever id it answers is written
        // back.
        const int32_t owner = int32_t(mathSafeVal(ParGet(m_form.AccessParSS, ownerKey), true));
        ParSet(m_form.AccessParSS, ownerKey, QString::number(suPickUser(owner)));
    } else {
        ParSet(m_form.AccessParSS, hiddenForKey, suPickUserGroups(ParGet(m_form.AccessParSS, hiddenForKey)));
    }
    // The labels are read from the string again, so they show what was stored. Apply is enabled
    // even if the picker answered the same value.
    UpdateAccess();
    changed();
}

void AccessPage::changed()
{
    // Without a callback there is nothing to apply to, so the button is left alone and the changes
    // reach the caller only through the dialog's result.
    if (m_apply)
        m_form.ApplyButt->setEnabled(true);
}

void AccessPage::apply()
{
    // The enabled state of the Apply button doubles as the mark for unapplied changes, so a second
    // call without a new edit does nothing.
    if (!m_apply || !m_form.ApplyButt->isEnabled())
        return;
    m_apply(m_form.AccessParSS);
    m_form.ApplyButt->setEnabled(false);
}

void installAccessRightsDialog()
{
    setAccessRightsDialog([](const QString& access, const QString& parentAccess, const QString& title,
                              const QString& additions, const AccessRightsApply& apply) -> std::optional<QString> {
        // Works on a window from the pool of free options forms; if none is to be had, the caller
        // gets the same empty result as after a cancel.
        OptionsForm* window = takeFreeOptionsForm();
        if (!window)
            return std::nullopt;
        window->accessRights->InitAccess(access, parentAccess, title, additions, apply);
        window->Show(true, nullptr);
        // Read after the modal Show has returned: a Tag of "1" on the Cancel button marks a
        // cancelled dialog, and otherwise the edited string is the result.
        if (window->CancelButt->Tag() == QLatin1String("1"))
            return std::nullopt;
        return window->AccessParSS;
    });
}

} // namespace korva
