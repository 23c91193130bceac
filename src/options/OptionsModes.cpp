#include "options/OptionsModes.h"

namespace korva {

bool optionsModeKnown(int16_t mode)
{
    return mode >= optionsModeFirst && mode <= optionsModeLast && mode != 8 && mode != 9 && mode != 15;
}

bool optionsModeBuilt(int16_t mode)
{
    // Stand-in: only the value-format page is built; every other mode is refused with a message
    // until its pages come (program settings, report styles, folders, rules, text output, record
    // input, file sets, user functions, access rights, updates, colour rules, reconnection and
    // sheets). The frame already lists their tabs and panels.
    return mode == optionsFormatMode;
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
    default:
        return true;
    }
}

bool optionsHelpShown(int16_t mode)
{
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
