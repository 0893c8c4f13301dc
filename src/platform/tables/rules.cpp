/*
 * Keeps the process's rules for writes to tables and finds those that hold for a given table.
 * Binding adds to one shared book; BoundRules::of() picks the fitting rules in the order of
 * binding, adds the hook and remembers the result by table name until the book changes.
 */
#include "platform/tables/rules.h"

#include "platform/tables/engine/bound_rules.h"

namespace tavelorn {
namespace {

struct Binding {
    QString stem; ///< empty for every table
    Rule rule;

    // Stem SKPZHB covers SKPZHB and SKPZHB01, which is two characters longer, but not SKPZHBX01.
    // Case counts, and bind() stores stems in capitals.
    bool covers(const QString& table) const {
        constexpr int setWidth = 2;
        return stem.isEmpty() || table == stem ||
               (table.size() == stem.size() + setWidth && table.startsWith(stem));
    }
};

struct RuleBook {
    std::vector<Binding> bindings;
    std::function<void(const RowWrite&)> afterWrite;
    QHash<QString, std::shared_ptr<const BoundRules>> byTable;
};

RuleBook& ruleBook() {
    static RuleBook book;
    return book;
}

RuleBook& ruleBookToChange() {
    // Remembered sets hold copies of rules and hook, so each change must drop them. Sets already
    // handed out stay as they were.
    ruleBook().byTable.clear();
    return ruleBook();
}

} // namespace

std::shared_ptr<const BoundRules> BoundRules::of(const QString& table) {
    RuleBook& book = ruleBook();
    // A reference into the hash, so nothing may be inserted there before it is filled below.
    std::shared_ptr<const BoundRules>& known = book.byTable[table];
    if (!known) {
        BoundRules bound{.afterWrite = book.afterWrite};
        for (const Binding& binding : book.bindings) {
            if (binding.covers(table))
                bound.rules.push_back(binding.rule);
        }
        known = std::make_shared<BoundRules>(std::move(bound));
    }
    return known;
}

std::shared_ptr<const BoundRules> BoundRules::none() {
    static const auto empty = std::make_shared<const BoundRules>();
    return empty;
}

std::function<void(const SetWrite&)> rowByRow(std::function<void(const RowWrite&)> rule) {
    return [rule = std::move(rule)](const SetWrite& set) {
        // A rule that throws stops the loop, and later rows are not reached.
        for (const RowWrite& write : set.rows)
            rule(write);
    };
}

void rules::bind(TableStem stem, Rule rule) {
    ruleBookToChange().bindings.push_back({upper(stem.text()), std::move(rule)});
}

void rules::bindToEveryTable(Rule rule) {
    ruleBookToChange().bindings.push_back({{}, std::move(rule)});
}

void rules::setAfterWrite(std::function<void(const RowWrite&)> hook) {
    ruleBookToChange().afterWrite = std::move(hook);
}

void rules::clear() {
    ruleBook() = {};
}

} // namespace tavelorn
