#pragma once

#include "platform/values/record.h"

#include <vector>

namespace tavelorn {

/// What the condition of a report is built from besides its criteria.
struct ConditionSources {
    QString zaklpodm; ///< the base condition, its brackets substituted; "=" makes the rest a formula
    QString rela1;    ///< the aliases of the related tables, empty when there is none
    QString rela2;
};

// The criteria are the rows of the generator's copy of SYSPOL, in the order of its tag.

/// The criteria key: what tells whether a criterion has changed since the condition was last built.
QString genklic(const std::vector<Record>& criteria);
/// The record condition. Sets `_urovendetailu` and the public variable of every variable row.
QString genpodm(const std::vector<Record>& criteria, const ConditionSources& sources);
/// The arguments of INLIST for a list criterion: at most 20 values a call, further calls joined by .OR.
QString retlist(const Record& criterion, const QString& value, const ConditionSources& sources);
/// The readable lines of the ticked criteria, each ended by "|", for headings of the printed report.
QString genvyberpodm(const std::vector<Record>& criteria);

/// What a criterion tests: its expression, the related aliases put in for "@" and "#", or its field.
QString fieldExpression(const Record& criterion, const ConditionSources& sources);
/// The base condition with the related aliases put in; evaluated when it begins with "=".
QString baseCondition(const ConditionSources& sources);

} // namespace tavelorn
