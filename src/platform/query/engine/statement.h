#pragma once

#include "platform/formula/formula.h"

namespace tavelorn::query {

/// A SELECT statement as it was written, before any table is looked at.
struct SelectStatement {
    struct Column {
        Formula formula; ///< empty for all the fields of `source`
        QString source;  ///< the alias of `alias.*`; empty for `*`
        QString name;    ///< what follows AS
    };

    struct Source {
        QString name;            ///< an alias or a path
        QString alias;           ///< what the statement's formulas call it
        bool isOptional = false; ///< LEFT JOIN
        Formula on;
    };

    struct Term {
        Formula formula;
        bool descending = false;
    };

    /// Throws FormulaError.
    static SelectStatement parse(const QString& text);

    QString text;
    bool distinct = false;
    std::optional<int> top;
    std::vector<Column> columns;
    std::vector<Source> sources;
    Formula where;
    std::vector<Formula> groupBy;
    Formula having;
    std::vector<Term> orderBy;
    QString into;
};

} // namespace tavelorn::query
