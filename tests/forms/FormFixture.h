// The main window on a new database with forms made in the test: a form is a list of element
// kinds, made with the store's defaults and added to the forms table. The canvas's frame BackPic
// is given a fixed size, without record bar, so that places on it can be checked in twips.
#pragma once

#include "mainwindow/OpenWindowFixture.h"

#include "base/ProgramGlobals.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/MainLayout.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/StoreState.h"

#include <QDir>

#include <initializer_list>

namespace korva::testing {

class FormFixture : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gFolderViewState.noMainFormArea = false;
        form->show();
        form->RecordBarPic->hide();
        form->FormsSwitch->hide();
        setFrame(9000, 6000);
        QDir().mkpath(shots());
    }

    static QString shots() { return QStringLiteral(KORVA_SCREENSHOT_DIR); }

    // The frame BackPic at the window's top left, w x h twips.
    void setFrame(double w, double h)
    {
        form->BackPic->show();
        form->BackPic->raise();
        form->BackPic->Move(0, 0, w, h);
    }

    // A new form of those element kinds, in that order, each named "e" and its index; answers
    // its index in the forms table.
    static int16_t addForm(std::initializer_list<int16_t> kinds, int32_t width = 6000, int32_t height = 4500)
    {
        const auto index = int16_t(gDatabase.head.FormCount);
        neInitNewForm(index);
        FormDef& f = formAt(index);
        f.Elements.clear();
        f.ElementCount = 0;
        f.Width = width;
        f.Height = height;
        f.SizeMode = 0; // top left
        f.DropShadow = 0;
        f.Border = 0;
        for (int16_t kind : kinds) {
            neInitElement(index, f.ElementCount, kind);
            f.Elements[size_t(f.ElementCount)].Name = QStringLiteral("e") + QString::number(f.ElementCount);
            ++f.ElementCount;
        }
        ++gDatabase.head.FormCount;
        ieRebuildFieldCache();
        return index;
    }

    // Gives the form a second sheet; the elements from `from` on go onto it.
    static void addSecondSheet(int16_t formIndex, int16_t from)
    {
        FormDef& f = formAt(formIndex);
        neInitSheet(f, 1);
        f.SheetCount = 2;
        for (int16_t i = from; i < f.ElementCount; ++i)
            f.Elements[size_t(i)].SheetId = f.Sheets[1].Id;
    }

    // The main window's own pane layout from here on: a folder of records, its list above the
    // form area with the record bar; the frame is where the layout puts it.
    void useWindowLayout()
    {
        suInitGlobals(); // the bars' heights
        gCurFolderNoRecords = false;
        gStoreState.showRecordList = true;
        form->RecordBarPic->show();
        form->resize(1100, 760);
        frRearrangeMainWindow(0);
    }

    static ElementDef& element(int16_t formIndex, int16_t i) { return formAt(formIndex).Elements[size_t(i)]; }

    FormHost& host() const { return *formHost(form); }
};

} // namespace korva::testing
