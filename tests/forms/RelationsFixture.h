// The main window showing a kit of the form "Kit", whose relation grid "Parts" lists the linked
// records of the form "Part" (link set 1) and whose lookup button shows the name of the part in
// the grid's current row; a second grid "Spares" lists the parts of link set 2. The kit starts
// linked to Bolt and Nut; Washer is not linked.
#pragma once

#include "FormFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "forms/UpdateBatch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectRootForm.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"

#include <QLocale>

#include <utility>

#include <vector>

namespace korva::testing {

class RelationsFixture : public FormFixture {
protected:
    // Element indexes of "Kit".
    enum : int16_t { kitName, parts, partLookup, spares };

    void SetUp() override
    {
        FormFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        part = addForm({ElText});
        formAt(part).Name = QStringLiteral("Part");
        element(part, 0).Name = QStringLiteral("Part name");
        formAt(part).MainFieldId = partNameId();
        kit = addForm({ElText, ElRelationGrid, ElValueButton, ElRelationGrid}, 8400, 3600);
        FormDef& k = formAt(kit);
        k.Name = QStringLiteral("Kit");
        k.MainFieldId = element(kit, kitName).Id;
        const struct {
            int16_t index;
            int32_t left, top, width, height;
        } places[] = {{kitName, 300, 300, 3000, 315}, {parts, 300, 800, 4200, 1800},
            {partLookup, 300, 2800, 3000, 315}, {spares, 4800, 800, 3000, 1800}};
        for (const auto& p : places) {
            ElementDef& e = element(kit, p.index);
            e.Left = p.left;
            e.Top = p.top;
            e.Width = p.width;
            e.Height = p.height;
        }
        partsFolder = addFolder(mainFolderId, QStringLiteral("Parts"));
        kitsFolder = addFolder(mainFolderId, QStringLiteral("Kits"));
        element(kit, parts).Params = gridParams(1);
        element(kit, spares).Params = gridParams(2);
        element(kit, partLookup).Params = params({{"doing", "4"}});
        ParSet(element(kit, partLookup).Params, QStringLiteral("rel2_rel"), QString::number(gridId(parts)));
        ParSet(element(kit, partLookup).Params, QStringLiteral("rel2_field"), QString::number(partNameId()));
        ieRebuildFieldCache();

        bolt = addPart("Bolt");
        nut = addPart("Nut");
        washer = addPart("Washer");
        kitId = addListedRecordOfForm(kitsFolder, formAt(kit).Id, {{element(kit, kitName).Id, QStringLiteral("Kit A")}});
        RecordData record;
        ASSERT_TRUE(neLoadQeRec(kitId, record, false, false));
        ASSERT_TRUE(neApplyRelLinks(true, record, 2, {bolt, nut}, 1, false));
        ASSERT_TRUE(neCommitRecord(record, false, false));
        frSetRoot(kitsFolder, kitId, false);
        ASSERT_EQ(gDatabase.curRecord.Id, kitId);
        setFrame(8600, 3800);
        ui::testing::runEvents();
        takeMessages();
    }

    void TearDown() override
    {
        ui::testing::dropAnswers();
        resetUpdateBatch();
        QLocale::setDefault(QLocale::c());
        FormFixture::TearDown();
    }

    // A relation element of the link set that lists parts, with their names as its one column.
    QString gridParams(int linkId) const
    {
        QString p;
        ParSet(p, QStringLiteral("rel_rectype"), QString::number(formAt(part).Id));
        ParSet(p, QStringLiteral("rel_root"), QString::number(partsFolder));
        ParSet(p, QStringLiteral("link_id"), QString::number(linkId));
        ParSet(p, QStringLiteral("ts_form_id"), QString::number(formAt(part).Id));
        ParSet(p, QStringLiteral("ts_col_n"), QStringLiteral("1"));
        ParSet(p, QStringLiteral("ts_col_id0"), QString::number(partNameId()));
        // A heading, and selected rows in light blue (colours are 0xBBGGRR).
        ParSet(p, QStringLiteral("ts_header"), QStringLiteral("1"));
        ParSet(p, QStringLiteral("ts_header_colb"), QString::number(0xE0E0E0));
        ParSet(p, QStringLiteral("ts_sel_colb"), QString::number(0xFFDCC8));
        ParSet(p, QStringLiteral("ts_sel_colf"), QStringLiteral("0"));
        return p;
    }

    // Picks the records in the record picker the next call opens.
    static void answerPicker(std::initializer_list<int32_t> wanted)
    {
        // The list's items live only as long as this call; the answer runs later.
        ui::testing::answerNextModal([ids = std::vector<int32_t>(wanted)](QWidget* window) {
            auto* picker = qobject_cast<SelectRootForm*>(window);
            ASSERT_NE(picker, nullptr);
            grid::Grid& list = *picker->RecordList;
            list.clearSelection();
            const int idColumn = list.columnNumber(QStringLiteral("-1"));
            bool first = true;
            for (int row = 1; list.rowExists(row); ++row) {
                for (const int32_t id : ids) {
                    if (list.cellValue(row, idColumn).toInt() != id)
                        continue;
                    if (std::exchange(first, false))
                        list.setCurrentRow(row);
                    list.setRowSelected(row, true);
                }
            }
            ui::testing::click(picker->OkButt);
        });
    }

    int32_t addPart(const char* name)
    {
        return addListedRecordOfForm(partsFolder, formAt(part).Id, {{partNameId(), QString::fromUtf8(name)}});
    }

    int32_t partNameId() const { return element(part, 0).Id; }
    int32_t gridId(int16_t elementIndex) const { return element(kit, elementIndex).Id; }
    // The grids' control indexes: Parts is the first relation grid, Spares the second.
    static int16_t controlOf(int16_t elementIndex) { return elementIndex == parts ? 0 : 1; }
    grid::Grid& gridOf(int16_t elementIndex) const
    {
        auto* g = dynamic_cast<grid::Grid*>(frGetElementObj(form, elementIndex));
        EXPECT_NE(g, nullptr);
        return *g;
    }

    // The record ids of the grid's rows, in row order.
    std::vector<int32_t> rows(int16_t elementIndex) const
    {
        const grid::Grid& g = gridOf(elementIndex);
        std::vector<int32_t> ids;
        for (int position = 0; position <= g.rowCount(); ++position) {
            const int32_t id = tsGetRowRecordId(g, position);
            if (id > 0 && !g.rowHidden(g.rowAtPosition(position)))
                ids.push_back(id);
        }
        return ids;
    }

    // Selects exactly the rows of the records in the grid, the first one current.
    void select(int16_t elementIndex, std::initializer_list<int32_t> ids) const
    {
        grid::Grid& g = gridOf(elementIndex);
        g.clearSelection();
        bool first = true;
        for (const int32_t id : ids) {
            const int row = tsFindRecordRow(g, id);
            ASSERT_GT(row, 0);
            if (std::exchange(first, false))
                g.setCurrentRow(row);
            g.setRowSelected(row, true);
        }
    }

    // The ids the record holds for the link set and form: the main window's record as it holds
    // it, any other as it is stored.
    static std::vector<int32_t> storedLinks(int32_t recordId, int32_t linkId, int32_t formId)
    {
        RecordData record = gDatabase.curRecord;
        if (recordId != gDatabase.curRecord.Id) {
            EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        }
        int32_t count = 0;
        std::vector<int32_t> ids;
        neGetRelLinks(record, formId, count, ids, linkId, true);
        ids.resize(size_t(count));
        return ids;
    }
    std::vector<int32_t> kitLinks(int linkId) const { return storedLinks(kitId, linkId, formAt(part).Id); }
    std::vector<int32_t> partLinks(int32_t partId, int linkId) const
    {
        return storedLinks(partId, linkId, formAt(kit).Id);
    }

    // A stored action line that notes, each time it runs, the variable of that name, or the
    // record's id when no name is given.
    static QString notingAction(QStringList& notes, const QString& variable = {})
    {
        std::vector<ActionCommandDef> entries(1);
        entries[0].Code = QStringLiteral("t_note");
        setActionCommands(std::move(entries));
        registerAction(QStringLiteral("t_note"), [&notes, variable](ActionContext& c) {
            notes << (variable.isEmpty() ? QString::number(c.Record.Id) : pvGetVarValue(c.Vars, variable));
            return QStringLiteral("0");
        });
        ActionLine note;
        note.Code = QStringLiteral("t_note");
        return pvBuildActionLine(note);
    }

    QString lookupCaption() const
    {
        auto* button = dynamic_cast<ui::PictureBox*>(frGetElementObj(form, partLookup));
        return button ? button->Tag() : QStringLiteral("(no button)");
    }

    int16_t part = -1, kit = -1;
    int32_t partsFolder = 0, kitsFolder = 0;
    int32_t bolt = 0, nut = 0, washer = 0, kitId = 0;
};

} // namespace korva::testing
