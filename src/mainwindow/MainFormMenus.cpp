// The main window's menu bar and pop-up menus as designed: every item with its designed caption
// (the language texts replace most of them at start-up) and visibility. No item has a command here.
#include "mainwindow/MainForm.h"

#include <initializer_list>

namespace korva {

namespace {

// Sets the object name as well as the caption, which captions() does not do for array members:
// those are reached by index. The text is read as UTF-8, the name as Latin-1.
void caption(ui::Menu* menu, const char* name, const char* text)
{
    menu->setObjectName(QLatin1String(name));
    menu->setCaption(QString::fromUtf8(text));
}

// Gives the array's members from `first` on their captions, loading the members not yet there.
void captions(ui::ControlArray<ui::Menu>& array, std::initializer_list<const char*> texts, int16_t first = 0)
{
    // The index runs along with the list, so a text's position plus `first` is its member index:
    // three texts with `first` at 2 go to members 2, 3 and 4.
    int16_t index = first;
    for (const char* text : texts) {
        // A null answer means the member is not loaded. Testing for it first lets a member that is
        // already there be captioned again without being loaded a second time.
        ui::Menu* item = array(index);
        if (!item)
            item = array.Load(index);
        item->setCaption(QString::fromUtf8(text));
        ++index;
    }
}

} // namespace

// Gives one member under the same rule as captions(), but leaves its caption alone. A missing
// member is created by the call, so this cannot serve to ask whether one exists.
ui::Menu* MainForm::loadedMember(ui::ControlArray<ui::Menu>& array, int16_t index)
{
    if (ui::Menu* item = array(index))
        return item;
    return array.Load(index);
}

// Each captions() call has to come before the lines that index its array, because those use the
// member without a null test. Indexes follow from the order of the texts: a text put in the middle
// moves the later ones up, which breaks the hide calls here and handlers that switch on the index,
// such as mnuView2_Click.
void MainForm::createMenus()
{
    caption(mnuFile, "mnuFile", "&File");
    captions(mnuFile2, {"&New Database", "&Open Database...", "&Connect to a Database Server", "&Close Database",
                        "&Share the Database", "-", "Save &As..."});
    // Counting from 0, member 3 is "&Close Database" and member 6 is "Save &As...".
    mnuFile2(3)->setVisible(false);
    mnuFile2(6)->setVisible(false);
    captions(mnuImEx, {"&Import", "&Export"});
    captions(mnuIm2, {"&Synchronise with Another Database", "Import from an &Outside Database", "-",
                      "Web Pages...", "Files...", "Documents...", "Mail...", "-",
                      "Import a &First-Version Database..."});
    captions(mnuEx2, {"Export to an &Outside Database", "-", "Text...", "Web Page...", "Document...",
                      "Spreadsheet...", "Mail..."});
    caption(mnuPrint, "mnuPrint", "&Print");
    caption(mnuUpdate, "mnuUpdate", "&Update the Database");
    captions(mnuDBOpt, {"Database &Properties", "Security and &Backup", "Show the Database &Log"});
    caption(mnuLine1, "mnuLine1", "-");
    captions(mnuRecent, {"&1", "&2", "&3", "&4"});
    // The captions are only placeholder numbers, so the four members start hidden. The bound has
    // to match the number of texts above: a larger one would reach a member that is not loaded.
    for (int16_t i = 0; i <= 3; ++i)
        mnuRecent(i)->setVisible(false);
    caption(mnuLine2, "mnuLine2", "-");
    mnuLine2->setVisible(false);
    captions(mnuQuit, {"S&witch User", "&Close Database", "-", "E&xit"});

    caption(mnuMod, "mnuMod", "&Modify");
    captions(mnuDesigner, {"&Form Designer", "Edit the &Toolbar", "&Script Designer", "-", "&Print Areas",
                           "T&ext Output", "P&arsers", "T&imers", "-", "Project &Settings", "Project F&older",
                           "&Build the Project"});
    // Members 8 to 11 are the second separator and the three project items after it. The separator
    // goes with them, so that the visible menu does not end in a line.
    for (int16_t i = 8; i <= 11; ++i)
        mnuDesigner(i)->setVisible(false);
    captions(mnuDesigner2, {"Text...", "Web Page...", "Document...", "Spreadsheet...", "Mail..."});
    captions(mnuDesigner3, {"Web Pages...", "Files...", "Documents...", "Mail...", "Other Sources..."});

    caption(mnuAdd, "mnuAdd", "&Add");
    captions(mnuAddFolder, {"&Folder", "&Special Folder"});
    captions(mnuSpecFolder, {"&HTML Page Folder", "&Chart Folder", "C&alendar Folder", "&Query Folder"});

    caption(mnuRecord, "mnuRecord", "&Record");
    caption(mnuMainField, "mnuMainField", "&Main Field");
    // Only member 0 is created here, as for the other arrays given a single "-". Code that wants a
    // higher index has to load it first, for example through loadedMember().
    captions(mnuMainField2, {"-"});
    caption(mnuAddFiles, "mnuAddFiles", "Attach &Files");
    caption(mnuAtts, "mnuAtts", "A&ttachments");
    captions(mnuAtt2, {"-"});
    caption(mnuAttMan, "mnuAttMan", "Attachment Ma&nager...");
    caption(mnuAddLink, "mnuAddLink", "Add a &Link");
    caption(mnuRecLinks, "mnuRecLinks", "L&inks");
    captions(mnuRecLinks2, {"-"});
    caption(mnuRecLinkDel, "mnuRecLinkDel", "&Delete Links");
    captions(mnuRecOp, {"&Delete", "C&lone", "Change the Record &Type", "-", "Use as &Default Values", "&Equalize",
                        "&Access Levels"});

    caption(mnuFolder, "mnuFolder", "F&older");
    caption(mnuListView1, "mnuListView1", "&Table Style");
    captions(mnuLV_TS, {"Standard"});
    captions(mnuTS_Conf, {"-", "&New Style...", "-", "&Columns", "&Appearance"});
    caption(mnuFolderLayout, "mnuFolderLayout", "&Layout");
    captions(mnuFolderLayout2, {"List and Form: Over", "List and Form: Beside", "List and Form: Form Over", "-",
                                "&List Only", "&Form Only"});
    caption(mnuSort, "mnuSort", "&Sort");
    caption(mnuFind, "mnuFind", "&Find");
    captions(mnuSubRoot, {"-", "Sort Sub-&Folders"});
    captions(mnuSubRootSort, {"&A to Z", "&Z to A"});
    captions(mnuRootAct, {"-", "&Rename", "A&ccess", "Folder &Kind", "&Properties", "-", "C&lone", "&Delete",
                          "&Empty the Recycle Bin"});
    // Member 3 is "Folder &Kind" and member 8 is "&Empty the Recycle Bin". Both are loaded all the
    // same, so later code can show them by index without creating them.
    mnuRootAct(3)->setVisible(false);
    mnuRootAct(8)->setVisible(false);

    caption(mnuREp, "mnuREp", "R&eports");
    captions(mnuRep2, {"-"});
    mnuRep2(0)->setVisible(false);
    captions(mnuRepM, {"-", "&Result Window", "&Print the Records of the Result...", "-", "&Manage Reports"});
    // "&Print the Records of the Result..." is disabled rather than hidden, so it keeps its place
    // in the menu but cannot be chosen.
    mnuRepM(2)->setEnabled(false);

    caption(mnuView, "mnuView", "&View");
    // These positions are the case numbers in mnuView2_Click and the indexes in SetViewMenu, so
    // the three have to change together. Members 1 and 6 are hidden below but must stay loaded,
    // since SetViewMenu sets their state without a null test.
    captions(mnuView2, {"&Folders", "&Records", "&Query Results", "&Status Bar", "&Toolbar", "-", "S&wap Views"});
    mnuView2(1)->setVisible(false);
    mnuView2(6)->setVisible(false);
    caption(mnuLang, "mnuLang", "&Language");
    captions(mnuLang2, {"English"});
    caption(mnuCharSet, "mnuCharSet", "&Charset");
    captions(mnuCharSet2, {"Western"});
    // The tag is text, so a reader gets the string "0" and has to convert it before using it as a
    // number.
    mnuCharSet2(0)->setTag(QStringLiteral("0"));
    captions(mnuViewAdv, {"-", "&Advanced..."});

    caption(mnuMyMenu, "mnuMyMenu", "&Tools");
    captions(mnuMyMenu2, {"-"});
    caption(mnuMyMenu3, "mnuMyMenu3", "Tools &2");
    captions(mnuMyMenu4, {"-"});
    mnuMyMenu3->setVisible(false);
    caption(mnuMyMenu5, "mnuMyMenu5", "Tools &3");
    captions(mnuMyMenu6, {"-"});
    mnuMyMenu5->setVisible(false);

    caption(mnuHelp, "mnuHelp", "&Help");
    captions(mnuHelp2, {"&Help", "&Start Page...", "&About", "-", "&Home Page", "&Feedback", "-", "-", "&About"});
    // The list holds "&About" twice, at 2 and 8, and two separators in a row, at 6 and 7. Hiding 2
    // and 7 leaves one of each without moving the index of any other member.
    mnuHelp2(2)->setVisible(false);
    mnuHelp2(7)->setVisible(false);

    caption(mnuElPopup, "mnuElPopup", "Element");
    captions(mnuCombo, {"&Add a Value", "&Remove a Value", "&Link Records", "&Delete", "&A to Z", "&Z to A", "-",
                        "Filter", "Filter: Equal", "Filter: Not Equal", "Delete the &Selected Rows", "&Clear"});
    caption(mnuMrMove, "mnuMrMove", "&Move to Another Field");
    captions(mnuMrMove2, {"-"});
    // Hiding the top item keeps a pop-up menu's title out of the menu bar. The items' own
    // visibility is not touched here; mnPic below is treated the same way.
    mnuElPopup->setVisible(false);

    caption(mnPic, "mnPic", "Picture");
    caption(mnuPicChange, "mnuPicChange", "&Change");
    caption(mnuPicFullsize, "mnuPicFullsize", "&Full Size");
    caption(mnuPicEdit, "mnuPicEdit", "&Edit");
    caption(mnuPicJPG, "mnuPicJPG", "To &JPEG");
    caption(mnuPicDelete, "mnuPicDelete", "&Delete");
    caption(mnuPicScan, "mnuPicScan", "&Acquire...");
    caption(mnuPicClip, "mnuPicClip", "&Paste");
    caption(mnuPicClipTo, "mnuPicClipTo", "C&opy");
    mnPic->setVisible(false);
}

} // namespace korva
