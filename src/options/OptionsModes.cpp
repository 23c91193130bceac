/*
 * Answers the settings dialog's per-mode questions from fixed tables: whether a mode exists, which
 * tabs it has, whether Apply is enabled, and which help it offers. The functions keep no state and
 * do not call each other, so they can be called in any order. The price is that facts about one
 * mode are spread over several switches, which must be kept in step when a mode is added or
 * removed.
 */
#include "options/OptionsModes.h"

namespace korva {

bool optionsModeKnown(int16_t mode)
{
    // The three gaps are the in-range modes that get an empty list from optionsModeTabKeys; 15
    // passes both bounds but is still refused.
    return mode >= optionsModeFirst && mode <= optionsModeLast && mode != 8 && mode != 9 && mode != 15;
}

QStringList optionsModeTabKeys(int16_t mode)
{
    switch (mode) {
    case 1:
        return { QStringLiteral("editor") };
    case 2:
        return { QStringLiteral("areaeditor") };
    case 3:
        return { QStringLiteral("rs_gen"), QStringLiteral("rs_lay"), QStringLiteral("rs_prn") };
    case 4:
        // List order is tab order, not key order: rootp3d comes before rootp3c.
        return { QStringLiteral("rootp"), QStringLiteral("rootp3"), QStringLiteral("rootp3a"),
            QStringLiteral("rootp3b"), QStringLiteral("rootp3d"), QStringLiteral("rootp3c"), QStringLiteral("rootp4") };
    case optionsFormatMode:
        return { QStringLiteral("form0"), QStringLiteral("form1"), QStringLiteral("form2"), QStringLiteral("form3"),
            QStringLiteral("form4"), QStringLiteral("form5") };
    case 6:
        return { QStringLiteral("imf_props") };
    case 7:
        return { QStringLiteral("fictive") };
    case 10:
        return { QStringLiteral("to_props"), QStringLiteral("to_mail"), QStringLiteral("to_maila") };
    case 11:
        return { QStringLiteral("inputrec0"), QStringLiteral("inputrec2"), QStringLiteral("inputrec1") };
    case 12:
        return { QStringLiteral("fileset") };
    case 13:
        return { QStringLiteral("ufprops") };
    case optionsViewMode:
        return { QStringLiteral("fonts"), QStringLiteral("va"), QStringLiteral("advv") };
    case 16:
        return { QStringLiteral("access"), QStringLiteral("accessadd") };
    case 17:
        return { QStringLiteral("update0"), QStringLiteral("update1") };
    case 18:
        return { QStringLiteral("xxx34345") };
    case 19:
        return { QStringLiteral("xxx645") };
    case 20:
        return { QStringLiteral("sheet_prop") };
    default:
        return {};
    }
}

bool optionsApplyEnabled(int16_t mode)
{
    switch (mode) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 10:
    case 13:
    case 16:
    case 17:
        return false;
    // Unknown modes land here too, so 8 gives true; this result does not show that a mode exists.
    default:
        return true;
    }
}

bool optionsHelpShown(int16_t mode)
{
    // Keep these modes matched with the cases in optionsHelpTopic, or the button shows with an
    // empty topic.
    return mode == 4 || mode == optionsFormatMode || mode == 7 || mode == 11;
}

QString optionsHelpTopic(int16_t mode, const QString& tabKey)
{
    switch (mode) {
    case 4:
        return QStringLiteral("folderprops.htm");
    case optionsFormatMode:
        if (tabKey == u"form0" || tabKey == u"form3")
            return QStringLiteral("format_math.htm");
        if (tabKey == u"form1" || tabKey == u"form2")
            return QStringLiteral("format_date.htm");
        if (tabKey == u"form4")
            return QStringLiteral("format_text.htm");
        if (tabKey == u"form5")
            return QStringLiteral("format_rset.htm");
        // Reached when no tab is selected, as the key is then empty.
        return {};
    case 7:
        return QStringLiteral("rule.htm");
    case 11:
        return QStringLiteral("record_sel.htm");
    default:
        return {};
    }
}

} // namespace korva
