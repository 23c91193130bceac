// Stored scripts in both versions and their block structure.
#include "actions/StoredScript.h"
#include "base/TextCodec.h"
#include "store/ActionLine.h"

#include <gtest/gtest.h>

using namespace korva;
namespace Kind = korva::ScriptLineKind;

namespace {

// The tests build stored text from ScriptLine vectors with pvBuildScript, read it back with
// pvParseScript, and put the block questions to vectors made by kinds(). A stored text is a
// version followed by fields, with character 5 before each field. Version 2 spends three fields on
// a line (kind, encoded text, encoded options), version 1 only the first two. Expected texts are
// joined by hand with sep, so a changed layout fails even when building and parsing still agree
// with each other.
const QChar sep(5);

// Leaves text and options empty, because the block functions are tested on Tip alone.
std::vector<ScriptLine> kinds(std::initializer_list<int16_t> tips)
{
    std::vector<ScriptLine> lines;
    for (const int16_t t : tips)
        lines.push_back({t, {}, {}});
    return lines;
}

} // namespace

TEST(StoredScript, OneActionLineBuildsToTheVersionTwoTextAndBack)
{
    ActionLine write;
    write.Code = QStringLiteral("writefile");
    write.P[0] = QStringLiteral("/tmp/a.txt");
    // Quotes and a line break go through two encodings, the action line's and the script's, and
    // must come back unchanged.
    write.P[1] = QStringLiteral("say \"hi\"\r\nbye");
    const std::vector<ScriptLine> lines {{Kind::Action, pvBuildActionLine(write), QStringLiteral("varname=r")}};

    const QString text = pvBuildScript(1, lines);
    EXPECT_EQ(text, QStringLiteral("2") + sep + u'1' + sep + txEncodeString(lines[0].Text) + sep
            + txEncodeString(lines[0].Params));
    // The stored text must travel inside an action line and split cleanly at its own mark.
    EXPECT_FALSE(text.contains(QChar(8)));
    // Version, kind, text and options need three marks between them, so a fourth would mean that
    // an encoded field had let one through.
    EXPECT_EQ(text.count(sep), 3);

    std::vector<ScriptLine> back;
    ASSERT_TRUE(pvParseScript(text, back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Tip, Kind::Action);
    EXPECT_EQ(back[0].Text, lines[0].Text);
    EXPECT_EQ(back[0].Params, lines[0].Params);
    EXPECT_EQ(pvParseActionLine(back[0].Text).P[1], write.P[1]);

    // A script rides in the first parameter of the action "script".
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = text;
    EXPECT_EQ(pvParseActionLine(pvBuildActionLine(script)).P[0], text);
}

TEST(StoredScript, BuildsOnlyTheCountedLinesAndKeepsEmptyTexts)
{
    const std::vector<ScriptLine> lines {{Kind::Else, {}, {}}, {Kind::Comment, QStringLiteral("note"), {}}};
    // Two lines are given but one is counted, so the comment is left out. The empty text and
    // options still get their marks, which keeps three fields to a line.
    EXPECT_EQ(pvBuildScript(1, lines), QStringLiteral("2") + sep + u'4' + sep + sep);
    // Zero lines leave the bare version, a text that pvParseScript refuses, as the case "version
    // alone" below shows.
    EXPECT_EQ(pvBuildScript(0, lines), QStringLiteral("2"));
    std::vector<ScriptLine> back;
    ASSERT_TRUE(pvParseScript(pvBuildScript(2, lines), back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0].Text.isEmpty());
    EXPECT_EQ(back[1].Text, QStringLiteral("note"));
}

TEST(StoredScript, VersionOneTextsReadWithEmptyOptions)
{
    // Two fields a line: read in threes, the "9" of the second line would become the options of
    // the first.
    const QString text = QStringLiteral("1") + sep + u'6' + sep + txEncodeString(QStringLiteral("first")) + sep + u'9'
        + sep + txEncodeString(QStringLiteral("here"));
    std::vector<ScriptLine> lines;
    ASSERT_TRUE(pvParseScript(text, lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Tip, Kind::Comment);
    EXPECT_EQ(lines[0].Text, QStringLiteral("first"));
    EXPECT_EQ(lines[1].Tip, Kind::Label);
    EXPECT_EQ(lines[1].Text, QStringLiteral("here"));
    EXPECT_TRUE(lines[0].Params.isEmpty() && lines[1].Params.isEmpty());
}

TEST(StoredScript, RefusesShortTextsAndUnknownVersions)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"version alone", QStringLiteral("2")},
        {"one field mark", QStringLiteral("2") + sep + u'1'},
        {"version three", QStringLiteral("3") + sep + u'1' + sep + sep},
        {"no version", QString(sep) + u'1' + sep + sep},
        {"empty", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one line in it, so the check for empty proves that a refusal also clears
        // what the caller passed in.
        std::vector<ScriptLine> lines {{Kind::Exit, {}, {}}};
        EXPECT_FALSE(pvParseScript(c.text, lines));
        EXPECT_TRUE(lines.empty());
    }
}

TEST(StoredScript, NestLevelsFollowOpenersAndClosers)
{
    const auto ifElse = kinds({Kind::If, Kind::Action, Kind::Else, Kind::Action, Kind::EndIf});
    // The closer returns to its opener's level, while the Else stays at 1 like the actions around
    // it.
    const int expected[] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pvGetLineNestLevel(ifElse, i), expected[i]) << "line " << i;

    const auto nested = kinds({Kind::CycleBegin, Kind::Ask, Kind::Action, Kind::EndIf, Kind::CycleEnd, Kind::Action});
    const int nestedLevels[] = {0, 1, 2, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pvGetLineNestLevel(nested, i), nestedLevels[i]) << "line " << i;

    EXPECT_EQ(pvGetLineBlockRole({Kind::Ask, {}, {}}), BlockRole::Opener);
    EXPECT_EQ(pvGetLineBlockRole({Kind::CycleEnd, {}, {}}), BlockRole::Closer);
    EXPECT_EQ(pvGetLineBlockRole({Kind::ElseIf, {}, {}}), BlockRole::Middle);
    // An unknown kind such as 99 takes no part in the block structure.
    EXPECT_EQ(pvGetLineBlockRole({99, {}, {}}), BlockRole::None);
}

TEST(StoredScript, BlockEndsAreFoundByRoleOnly)
{
    const auto lines = kinds({Kind::If, Kind::If, Kind::EndIf, Kind::Else, Kind::EndIf});
    // With true the search also stops at a middle line of the same block. The inner If and EndIf
    // at 1 and 2 cancel out, so it stops at the Else at 3; with false it goes on to the EndIf at
    // 4.
    EXPECT_EQ(pvFindBlockEnd(lines, 5, 0, true), 3);
    EXPECT_EQ(pvFindBlockEnd(lines, 5, 0, false), 4);
    EXPECT_EQ(pvFindBlockEnd(lines, 5, 3, false), 4);
    // A cycle end closes an ask block like an end-if would.
    EXPECT_EQ(pvFindBlockEnd(kinds({Kind::Ask, Kind::Action, Kind::CycleEnd}), 3, 0, false), 2);
    // No closer, or the closer beyond the counted lines.
    EXPECT_EQ(pvFindBlockEnd(kinds({Kind::If, Kind::Action}), 2, 0, false), -1);
    // Four counted lines are 0 to 3, so the EndIf at 4 is out of reach.
    EXPECT_EQ(pvFindBlockEnd(lines, 4, 0, false), -1);
}
