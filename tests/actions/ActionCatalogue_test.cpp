// The program's own catalogue file: it loads, it holds every command the executor knows, and
// every action code the program's code uses has an entry.
#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace korva;

namespace {

class ProgramCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        gProgram.appPath = findProgramFolder();
        resetLog();
        pvLoadActionCommands();
    }
    void TearDown() override { setActionCommands({}); }
};

// The type codes the parameters dialog has an editor or a label for; 0 marks an unused slot.
const QSet<int> knownTypes {0, 1, 95, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
    118, 119, 120, 121, 122, 123, 124, 125, 126, 130, 131, 132, 133, 135, 140, 141, 143, 150, 152, 160, 161, 162, 165, 170,
    177, 200};

} // namespace

TEST_F(ProgramCatalogue, LoadsWithoutErrorsAndWellFormedEntries)
{
    for (const LogRow& row : logWindowRows())
        EXPECT_NE(row.kind, QStringLiteral("error")) << row.text.toStdString();
    ASSERT_GT(gActionsState.actionCommandCount, 0);
    EXPECT_EQ(size_t(gActionsState.actionCommandCount), gActionsState.actionCommands.size());
    for (const ActionCommandDef& e : gActionsState.actionCommands) {
        SCOPED_TRACE(e.Code.toStdString() + " in group " + e.Group.toStdString());
        EXPECT_FALSE(e.Code.isEmpty());
        EXPECT_FALSE(e.Group.isEmpty());
        EXPECT_FALSE(pvGetActionCategoryIcon(e.DisplayText).isEmpty()) << e.DisplayText.toStdString();
        EXPECT_EQ(e.DisplayText.mid(3, 2), QStringLiteral("  "));
        EXPECT_GT(e.DisplayText.size(), 5);
        EXPECT_EQ(e.HasResult == 1, !e.ResultText.isEmpty());
        for (int k = 0; k < e.ParamCount; ++k) {
            const auto i = size_t(k);
            EXPECT_TRUE(knownTypes.contains(e.ParamType[i])) << "type " << e.ParamType[i];
            if (e.ParamType[i] != DT_CHOICE)
                continue;
            // The dialog shows each item without its five-character prefix and stores it whole;
            // the command reads the prefix's first letters.
            const QStringList items = e.ParamChoices[i].split(u'*');
            EXPECT_GE(items.size(), 2);
            bool emptyTextOffered = false;
            for (const QString& item : items) {
                EXPECT_GT(item.size(), 5) << item.toStdString();
                emptyTextOffered = emptyTextOffered || item.mid(5) == e.ParamEmptyText[i];
            }
            EXPECT_TRUE(emptyTextOffered) << "the empty text names no item of parameter " << k + 1;
        }
    }
    // Copies of an entry in other chooser groups agree with the first one.
    QHash<QString, const ActionCommandDef*> first;
    for (const ActionCommandDef& e : gActionsState.actionCommands) {
        const ActionCommandDef* f = first.value(e.Code);
        if (!f) {
            first.insert(e.Code, &e);
            continue;
        }
        EXPECT_EQ(f->DisplayText, e.DisplayText) << e.Code.toStdString();
        EXPECT_EQ(f->ParamCount, e.ParamCount) << e.Code.toStdString();
        EXPECT_EQ(f->ParamType, e.ParamType) << e.Code.toStdString();
        EXPECT_EQ(f->ParamLabel, e.ParamLabel) << e.Code.toStdString();
    }
}

// The record-set commands keep the records of the one form they name: an empty form finds none,
// so the empty value is no "all forms" and the form is asked for.
TEST_F(ProgramCatalogue, TheFormOfRecordSetVariablesIsRequired)
{
    for (const ActionCommandDef& e : gActionsState.actionCommands) {
        if (e.Code != QLatin1String("var_rset_standart") && e.Code != QLatin1String("var_rset_inputx"))
            continue;
        SCOPED_TRACE(e.Code.toStdString() + " in group " + e.Group.toStdString());
        const size_t form = e.Code == QLatin1String("var_rset_standart") ? 1 : 2;
        EXPECT_EQ(e.ParamType[form], 103);
        EXPECT_EQ(e.ParamEmptyText[form], QStringLiteral("(no form)"));
        EXPECT_EQ(e.ParamBold[form], 1);
    }
}

TEST_F(ProgramCatalogue, HoldsEveryCommandOfTheLanguage)
{
    const char* const codes[] = {
        // files and folders
        "writefile", "readfile", "readfilea", "namefile", "dircreate", "dirdelete", "deletefiles", "copyfiles", "listfiles",
        // messaging, outside code, sharing, web
        "dll", "sendmsg", "notify", "vbscript", "regexp", "parse", "netmsg", "ftp_up", "ftp_del", "share", "deshare",
        "get_web", "import_web", "http_request", "import_outlook",
        // user functions and the special command
        "ufunction", "op_on_recs", "special",
        // links and attachments
        "links", "attach", "attach_create", "attach_del", "attach_save",
        // variables
        "var_str", "var_strn", "var_math", "var_mathn", "var_date", "var_openfile", "var_user", "var_list", "var_form",
        "var_rset_standart", "var_query", "var_rset_bool", "var_rset_filter", "var_rset_sort", "var_input_rset",
        "var_rset_inputx", "var_rset_input", "var_root", "var_mmr",
        // messages, sound, programs
        "show", "sound", "execute", "exit", "help", "topmost",
        // records, selection and navigation
        "addrec", "clonerec", "moverec", "delrec", "rec_right", "saverec", "find", "showrec", "selrec", "selrec_rule",
        "selall", "sort", "firstrec", "prevrec", "nextrec", "lastrec", "navrec", "historyb", "historyf", "tabprev",
        "tabnext", "tabsel",
        // folders and layout
        "selroot", "addroot", "delroot", "moveroot", "nameroot", "root_layout", "layout",
        // database, windows and editors
        "opendb", "backup", "close", "editor", "editbar", "editrep", "editto", "edittoar", "design",
        // print, report, export, outside databases
        "print", "summary", "report", "reporte", "exportto", "export", "import", "export_start", "export_sql", "export_op",
        "export_end",
        // fields and elements
        "formula", "textformula", "clearfield", "fieldimage", "fieldimage1", "fieldimage2", "make_mmr", "dial",
        "fieldaction", "openchangeel", "navfield", "spellcheck", "mmrcell", "refresh",
        // cycles
        "for_list", "for_recs", "for_int", "for_sql", "for_regexp",
    };
    for (const char* code : codes) {
        const int16_t at = pvFindActionCode(QString::fromLatin1(code));
        EXPECT_GE(at, 0) << code;
        if (at >= 0) {
            EXPECT_EQ(gActionsState.actionCommands[size_t(at)].Code, QString::fromLatin1(code));
        }
    }
    // The chooser groups the script editor asks for are not empty.
    QSet<QString> groups;
    for (const ActionCommandDef& e : gActionsState.actionCommands)
        groups.insert(e.Group);
    for (const char* group : {"b", "no_var", "only_var", "vt", "vm", "vu", "vr", "vf", "for"})
        EXPECT_TRUE(groups.contains(QString::fromLatin1(group))) << group;
}

// Action codes appear in the program's code where commands are registered or run and where
// action lines are built or tested. "script" runs before the catalogue is consulted and needs
// no entry.
TEST_F(ProgramCatalogue, EveryActionCodeUsedInTheCodeHasAnEntry)
{
    const QString literal = QStringLiteral(R"re(\s*(?:QStringLiteral\(\s*|QLatin1String\(\s*|u8?)?"([^"\\]*)")re");
    const QRegularExpression uses[] = {
        QRegularExpression(QStringLiteral(R"(registerAction\()") + literal),
        QRegularExpression(QStringLiteral(R"(pvExecAction\()") + literal),
        QRegularExpression(QStringLiteral(R"(pvBuildActionLine\(\s*\{)") + literal),
        QRegularExpression(QStringLiteral(R"(ActionLine\s*\{)") + literal),
        QRegularExpression(QStringLiteral(R"(\bCode\s*==)") + literal),
        QRegularExpression(QStringLiteral(R"(isCode\()") + literal),
    };
    const QString root = QStringLiteral(KORVA_SOURCE_DIR);
    QStringList missing;
    int found = 0;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpression& use : uses) {
            for (auto it = use.globalMatch(source); it.hasNext();) {
                const QString code = it.next().captured(1);
                if (code.isEmpty() || code == QLatin1String("script"))
                    continue;
                ++found;
                if (pvFindActionCode(code) < 0)
                    missing << path.mid(root.size() + 1) + QStringLiteral(": ") + code;
            }
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_TRUE(missing.isEmpty()) << "action codes without a catalogue entry:\n"
                                   << missing.join(u'\n').toStdString();
}
