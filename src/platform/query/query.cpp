#include "platform/query/query.h"

#include "platform/query/engine/results.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

struct Query::Parts {
    query::SelectStatement statement;
    QHash<QString, Value> values;
    QHash<QString, std::shared_ptr<Table>> lentTables;

    std::shared_ptr<Table> tableNamed(const QString& name) const {
        if (auto lent = lentTables.value(upper(name)))
            return lent;
        if (const Cursor* area = workAreas::find(name))
            return area->table();
        if (!tableExists(name))
            throw Error(QString("Dotaz potřebuje tabulku %1, ale ta není otevřena ani neexistuje.").arg(name));
        return openTable(name).table();
    }

    query::Plan plan() const {
        query::Sources sources;
        for (const auto& source : statement.sources) {
            const std::shared_ptr<Table> table = tableNamed(source.name);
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

Query& Query::withValuesOf(const Formula& part) {
    for (const auto& [name, value] : part.boundValues())
        with(name, value);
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
    return lazy ? parts_->shared(Cursor(std::move(lazy))) : run();
}

Query::Parts& Query::ownParts() {
    if (parts_.use_count() > 1)
        parts_ = std::make_shared<Parts>(*parts_);
    return *parts_;
}

} // namespace tavelorn
