// The commands that fill a script variable (named by P1) with a record-id list: the records of
// a record-set text or a saved query, or two lists combined, one list filtered or sorted. None
// answers a result of its own.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "var_rset_standart": the records of the record-set text P3 that belong to the form P2.
QString actVarRecordSet(ActionContext& context);
// "var_query": the records of the saved query P2 in its sort order.
QString actVarQuery(ActionContext& context);
// "var_rset_bool": the lists in the variables P3 and P4 combined by P2 ("or", "and", "sub").
QString actVarRecordSetCombine(ActionContext& context);
// "var_rset_filter": the records of the list in the variable P2 that meet the rule set P3.
QString actVarRecordSetFilter(ActionContext& context);
// "var_rset_sort": the list in the variable P2 in the order of the sort text P3.
QString actVarRecordSetSort(ActionContext& context);

} // namespace korva
