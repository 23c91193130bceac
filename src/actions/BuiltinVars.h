// The values of the action language's built-in variables ("_date", "_user name" ...).
#pragma once

#include <QString>

namespace korva {

// The value of the built-in of that name (without its leading "_"); asNumber as the formula
// engine reads variables. An unknown name gives "".
QString builtinVarValue(const QString& name, bool asNumber);

// "_html_queries_list" and "_html_subfolders_list": link items for HTML folder pages.
QString htmlQueriesList();
QString htmlSubfoldersList();

} // namespace korva
