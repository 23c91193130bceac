// The main window with a stored record shown on its canvas, the form of that record holding one
// element of each kind used, and a watch on what the Record menu shows when it pops up.
#pragma once

#include "OpenWindowFixture.h"

#include "folderview/FolderShow.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>

#include <initializer_list>

namespace korva::testing {

namespace driver = ui::testing;

// The names of a pop-up menu's shown items (the Record menu's unless another is given), in menu
// order, each time the menu pops up, with the picture of the last pop-up and where it stood; an
// image of the first pop-up goes to `shotPath` when one is given.
class PopupWatch final : public QObject {
public:
    explicit PopupWatch(MainForm& form, QString shotPath = {}, ui::Menu* menu = nullptr)
        : m_menu(menu ? menu : form.mnuRecord)
        , m_shotPath(std::move(shotPath))
    {
        m_menu->menu()->installEventFilter(this);
    }
    ~PopupWatch() override { m_menu->menu()->removeEventFilter(this); }

    std::vector<QStringList> shown;
    QPixmap picture;
    QPoint at;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        QStringList names;
        const QList<ui::Menu*> items = m_menu->findChildren<ui::Menu*>(Qt::FindDirectChildrenOnly);
        for (QAction* action : m_menu->menu()->actions())
            for (ui::Menu* item : items)
                if (item->action() == action && item->Visible())
                    names << item->objectName();
        shown.push_back(names);
        // Drawn at once: running events here would let the queued answer close the menu first.
        picture = m_menu->menu()->grab();
        at = m_menu->menu()->pos();
        if (shown.size() == 1 && !m_shotPath.isEmpty()) {
            QDir().mkpath(QFileInfo(m_shotPath).path());
            picture.save(m_shotPath, "PNG");
        }
        return false;
    }

private:
    ui::Menu* m_menu;
    QString m_shotPath;
};

class CanvasFixture : public OpenWindowFixture {
protected:
    // Field ids of the form's elements: the element's kind + 1.
    static int32_t fieldOf(int16_t kind) { return kind + 1; }

    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gDatabase.head.FormCount = std::max<int32_t>(gDatabase.head.FormCount, 1);
        FormDef& shownForm = formAt(0);
        if (shownForm.Id == 0)
            shownForm.Id = 1;
        shownForm.Elements.clear();
        for (int16_t kind : { ElLabel, ElText, ElCombo, ElFlag, ElMultiLine, ElList, ElRichText }) {
            ElementDef element;
            element.Id = fieldOf(kind);
            element.Kind = kind;
            shownForm.Elements.push_back(element);
        }
        shownForm.ElementCount = int16_t(shownForm.Elements.size());
        shownForm.MainFieldId = fieldOf(ElText); // the record's title
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        recordId = addListedRecordOfForm(
            folder, shownForm.Id, { { fieldOf(ElText), QStringLiteral("Oak table") } });
        frSetRoot(folder, recordId, false);
        ASSERT_TRUE(neLoadQeRec(recordId, gDatabase.curRecord, true, true));
        gCurFormIndex = 0;
        formWindowState(form).FormFormI = 0;
        form->show();
        form->BackPic->Move(4000, 1500, 9000, 6000);
        form->BackPic->show();
        form->MainPic->Move(0, 0, 9000, 6000);
        form->MainPic->show();
        form->MainPic->raise();
        driver::runEvents();
    }
    void TearDown() override
    {
        driver::dropAnswers();
        frUnloadObjs(form);
        formWindowState(form).FormFormI = -1;
        gCurFormIndex = -1;
        gDatabase.curRecord = RecordData {};
        OpenWindowFixture::TearDown();
    }

    // The element's control (member 0 of its kind) shown on the canvas at that top (twips).
    template <class T> T* place(int16_t kind, double top, double height = 500)
    {
        auto* control = dynamic_cast<T*>(frGetObj(form, kind, 0));
        EXPECT_NE(control, nullptr);
        if (!control)
            return nullptr;
        if (auto* asControl = dynamic_cast<ui::Control*>(control))
            asControl->Move(300, top, 3000, height);
        control->show();
        control->raise();
        driver::runEvents();
        return control;
    }

    static QString value(int16_t kind) { return qeGetData(gDatabase.curRecord, fieldOf(kind)); }

    int32_t folder = 0;
    int32_t recordId = 0;
};

} // namespace korva::testing
