/*
 * Gathers a statement, its bound values and its lent tables, and runs them. The setters change
 * Parts through ownParts(), while run() and view() build a new plan each time, so a query can be
 * run again and looks its tables up afresh. Both pass the result through shared(), which carries
 * out INTO CURSOR.
 */
#include "platform/query/query.h"

#include "platform/formula/syntax.h"
#include "platform/query/engine/results.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

struct Query::Parts {
    query::SelectStatement statement;
    QHash<QString, Value> values;
    QHash<QString, std::shared_ptr<Table>> lentTables;

    std::shared_ptr<Table> tableNamed(const QString& name) const {
        // A lent table hides a work area of that name, which in turn hides a table on disk.
        if (auto lent = lentTables.value(upper(name)))
            return lent;
        if (const Cursor* area = workAreas::find(name))
            return area->table();
        if (!tableExists(name))
            throw Error(
                QString("Dotaz potřebuje tabulku %1, ale ta není otevřena ani neexistuje.").arg(name));
        return openTable(name).table();
    }

    query::Plan plan() const {
        query::Sources sources;
        for (const auto& source : statement.sources) {
            const std::shared_ptr<Table> table = tableNamed(source.name);
            // Before add(), which takes the table's shape as it stands.
            table->catchUp();
            sources.add(source.alias, table);
        }
        for (auto value = values.begin(); value != values.end(); ++value)
            sources.bind(value.key(), *value);
        return {statement, std::move(sources)};
    }

    /// Does what INTO CURSOR asks for.
    Cursor shared(Cursor result) const {
        if (!statement.into.isEmpty()) {
            // The result is made by now, so a statement may read the very cursor that it replaces.
            workAreas::close(statement.into);
            workAreas::add(statement.into, result.clone());
            workAreas::select(statement.into);
        }
        return result;
    }
};

Query::Query(const QString& statement) : parts_(new Parts{query::SelectStatement::parse(statement)}) {}

Query& Query::with(const QString& name, Value value) {
    ownParts().values.insert(upper(name), std::move(value));
    return *this;
}

Query& Query::where(const Formula& condition) {
    if (condition.isEmpty())
        return *this;
    Parts& parts = ownParts();
    QString text;
    int copied = condition.syntax().begin;
    condition.syntax().forEach([&](const Syntax& node) {
        const bool isName = node.kind == Syntax::Kind::Name || node.kind == Syntax::Kind::Variable;
        if (const Value* value = isName ? condition.bound(node.name) : nullptr) {
            // With two values bound, this makes _BOUND2 and the next _BOUND3, so `x = k` with `k`
            // bound comes to compare `x` with _BOUND2.
            const QString ownName = QString("_BOUND%1").arg(parts.values.size());
            parts.values.insert(ownName, *value);
            text += condition.text().mid(copied, node.begin - copied) + ' ' + ownName + ' ';
            copied = node.end;
        }
    });
    text += condition.text().mid(copied, condition.syntax().end - copied);
    Formula& all = parts.statement.where;
    // The brackets keep an .OR. together: `a .OR. b` and then `c` give `(a .OR. b) .AND. (c)`.
    all = all.isEmpty() ? text : '(' + all.text() + ") .AND. (" + text + ')';
    return *this;
}

Query& Query::from(const QString& alias, const Cursor& source) {
    ownParts().lentTables.insert(upper(alias), source.table());
    return *this;
}

Cursor Query::run() const {
    return parts_->shared(query::completeResult(parts_->plan()));
}

Cursor Query::view() const {
    std::shared_ptr<Table> lazy = query::lazyResult(parts_->plan());
    // run() builds a plan of its own, the first having been given to lazyResult().
    return lazy ? parts_->shared(Cursor(std::move(lazy))) : run();
}

Query::Parts& Query::ownParts() {
    // The copy holds the same lent tables, since these are shared pointers.
    if (parts_.use_count() > 1)
        parts_ = std::make_shared<Parts>(*parts_);
    return *parts_;
}

} // namespace tavelorn
