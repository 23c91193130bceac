// The database of the report-style and report-chart page tests: the picker tests' database with
// a record type "Article" (Name, Price as a number, Notes as multi-line text, Photo, Weight as a
// formula), and a templates database in the user's data folder holding the table template
// "Plain" (every placeholder and a logo from its picture library), the table template "Bare" (none), the
// forms template "Cards", and two styles whose names make them no templates.
#pragma once

#include "RuleEditFixture.h"

#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "report/ReportElements.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "store/PictureLibrary.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "wizard/ReportStyleBuild.h"

#include <QFile>

#include <initializer_list>
#include <map>
#include <string>

namespace korva::testing {

// An element of a template: its mark and place.
struct TemplatePiece {
    const char* mark;
    int32_t top, height;
};

inline ReportArea& styleAreaAt(const ReportStyle& style, int slot)
{
    return gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[size_t(slot)]))];
}

inline void addTemplatePieces(ReportArea& area, std::initializer_list<TemplatePiece> pieces)
{
    for (const TemplatePiece& p : pieces) {
        ReportElement& element = area.Elements[size_t(repAppendElement(area))];
        ParSet(element.Props, QStringLiteral("specname"), QString::fromLatin1(p.mark));
        ParSet(element.Props, QStringLiteral("col"), QStringLiteral("255")); // a property the copies keep
        element.Top = p.top;
        element.Height = p.height;
        element.Left = 777;
        element.Width = 55;
    }
}

class ReportStyleFixture : public RuleEditFixture {
protected:
    void SetUp() override
    {
        const QString templates = makeTemplates();
        RuleEditFixture::SetUp();
        QFile::remove(reportTemplatesPath());
        ASSERT_TRUE(QFile::copy(templates, reportTemplatesPath()));
        QFile::setPermissions(reportTemplatesPath(), QFile::ReadOwner | QFile::WriteOwner);
        addArticleForm();
    }

    // The id of a template style in the templates database, by its whole name.
    int32_t templateId(const char* name) const { return m_templateIds.at(name); }

    int32_t articleForm = 0;
    int32_t nameField = 0, priceField = 0, notesField = 0, photoField = 0, weightField = 0;

private:
    QString makeTemplates()
    {
        txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
        QString file = tempPath(QStringLiteral("templates-made.dat"));
        neCreateDatabase(file);
        const auto add = [this](const char* name) -> ReportStyle& {
            repCreateReportStyle(0, QString::fromLatin1(name));
            ReportStyle& style = gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
            m_templateIds[name] = style.Id;
            return style;
        };
        {
            ReportStyle& plain = add("TABL Plain");
            addTemplatePieces(styleAreaAt(plain, 0),
                { { "column_data", 30, 300 }, { "group_header", 0, 300 }, { "group_label", 0, 300 },
                    { "group_sum", 0, 300 } });
            addTemplatePieces(styleAreaAt(plain, 5), { { "column_title", 50, 280 } });
            addTemplatePieces(styleAreaAt(plain, 4), { { "column_total", 60, 290 } });
            // A logo in the title, from the templates database's own picture library.
            EXPECT_TRUE(glAddLibPicture(gProgram.appPath + QStringLiteral("data/simple.png"), QStringLiteral("pp_logo"),
                QStringLiteral("Logo")));
            addTemplatePieces(styleAreaAt(plain, 3), { { "logo", 0, 600 } });
            ParSet(styleAreaAt(plain, 3).Elements[0].Props, QStringLiteral("pic"), QStringLiteral("pp_logo"));
        }
        add("TABL Bare");
        {
            ReportStyle& cards = add("FORM Cards");
            addTemplatePieces(styleAreaAt(cards, 0),
                { { "box", 0, 10 }, { "field_title", 0, 250 }, { "field_data", 0, 300 } });
        }
        add("tabl lower");
        add("XXXX Other");
        engine::Batch batch;
        EXPECT_TRUE(neSaveHead(gDbHead) && batch.commit());
        EXPECT_TRUE(neCloseDb());
        return file;
    }

    void addArticleForm()
    {
        const int32_t index = gDatabase.head.FormCount++;
        FormDef& article = formAt(index);
        article = formAt(0);
        article.Id = itemForm + 200;
        article.Name = QStringLiteral("Article");
        article.ElementCount = 0;
        article.Elements.clear();
        articleForm = article.Id;
        const auto field = [&](const char* name, int16_t kind, const char* type) {
            neInitElement(index, article.ElementCount, kind);
            ElementDef& element = article.Elements[size_t(article.ElementCount++)];
            element.Name = QString::fromLatin1(name);
            if (*type)
                ParSet(element.Params, QStringLiteral("ttype"), QString::fromLatin1(type));
            ParSet(element.Params, QStringLiteral("tformat"), QStringLiteral("fmt-") + element.Name);
            return element.Id;
        };
        nameField = field("Name", ElText, "0");
        priceField = field("Price", ElText, "5");
        notesField = field("Notes", ElMultiLine, "");
        photoField = field("Photo", ElImage, "");
        weightField = field("Weight", ElText, "2");
    }

    std::map<std::string, int32_t> m_templateIds;
};

} // namespace korva::testing
