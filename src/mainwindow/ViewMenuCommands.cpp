/*
 * Applies a choice of language or character set to the running main window. Both choices store the
 * new value in gProgram before calling the functions that refresh the window, so the assignments
 * must stay ahead of those calls. The language list is filled from gProgram.languageMenu and
 * filled again after a choice. Steps that concern the open database run only while gDbClosed is 0.
 */
#include "mainwindow/ViewMenuCommands.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "folderview/FolderShow.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowCaptions.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Menu.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

#include <algorithm>
#include <limits>

namespace korva {

void showLanguageList(ui::ControlArray<ui::Menu>& list)
{
    for (int16_t i = 0; i < int16_t(gProgram.languageMenu.size()); ++i) {
        // Members left from an earlier showing are reused; only an index without one is loaded.
        ui::Menu* item = list(i) ? list(i) : list.Load(i);
        if (!item)
            continue;
        const LanguageMenuItem& language = gProgram.languageMenu[i];
        item->setCaption(language.caption);
        item->setTag(language.tag);
        item->setChecked(language.checked);
        item->setVisible(true);
    }
    // The designed item 0 stays, as every array keeps its first member.
    for (int16_t i = list.UBound(); i >= std::max<int16_t>(1, int16_t(gProgram.languageMenu.size())); --i)
        list.Unload(i);
}

void chooseLanguage(ui::ControlArray<ui::Menu>& list, int16_t index)
{
    ui::Menu* chosen = list(index);
    // An item without a language code lists no language file.
    if (!chosen || chosen->Checked() || chosen->Tag().isEmpty())
        return;
    // The chosen item is a member too, so marking it before this loop would lose its mark.
    for (ui::Menu* item : list.members())
        item->setChecked(false);
    chosen->setChecked(true);
    // The tag is taken before showLanguageList below writes the items' tags anew.
    gProgram.langCode = chosen->Tag();
    suMsgBox(QStringLiteral("Please, restart the program to activate this language in all dialogs."), MsgBoxInformation);
    suLoadLanguage();
    showLanguageList(list);
    suSetCaptions();
    // The first database item was captioned for the user when the database opened.
    if (gDbClosed == 0)
        suEnableDatabaseMenus(true);
}

void chooseCharset(const QString& tag)
{
    const double value = mathSafeVal(tag, true);
    // Clamping while the value is still a double keeps the conversion defined: a tag of 70000
    // gives 32,767.
    gProgram.charset = int32_t(
        std::clamp<double>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    suCheckCharsetMenu();
    suApplyMainWindowSettings(false);
    for (int bar = 0; bar < 3; ++bar)
        pvLayoutButtonBar(bar);
    MainForm* form = MainForm::loaded();
    if (form && gCurFormIndex != -1)
        frSet(form, gCurFormIndex, false);
    if (gDbClosed == 0)
        frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
    suMsgBox(txGetText(575, 0), MsgBoxInformation);
}

} // namespace korva
