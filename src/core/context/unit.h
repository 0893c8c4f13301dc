#pragma once

#include "core/context/session.h"
#include "platform/tables/database.h"

namespace tavelorn {

/// The set numbers that say which of a firm's tables a unit works with.
struct Sets {
    QString documents;  ///< headers, partners, tasks
    QString stock;      ///< items of documents, states, layers, prices
    QString items;      ///< the stock item list, which stock units may share
    QString accounting; ///< the ledger and its code lists
};

/// One numbered series of a module in one firm, such as FV01, and the way to its tables. It is a plain value
/// that does not follow the session, so work that holds one is pinned to it, also in a firm nobody has open.
class Unit {
public:
    /// Throws Error when the firm has no such unit.
    Unit(Database& firm, const QString& module, const QString& number);
    static std::optional<Unit> find(Database& firm, const QString& module, const QString& number);
    /// The module's unit of the lowest number, which a document that no user chose the unit of goes to.
    static std::optional<Unit> first(Database& firm, const QString& module);
    /// The unit that a document belongs to; a cancelled document's number finds it too.
    static std::optional<Unit> of(Database& firm, const DocumentNumber& document);
    /// The session's current module with its current unit and sets. Outside any module it has only the sets.
    static Unit current();
    /// No unit in particular, only these sets: for work that covers a whole set.
    Unit(Database& firm, Sets sets);

    Database& firm() const { return *firm_; }
    const QString& module() const { return module_; }
    const QString& number() const { return number_; }
    const Sets& sets() const { return sets_; }
    /// The unit whose partners this one trades with.
    const QString& partnerUnit() const { return partnerUnit_; }
    /// The same unit working in other sets.
    Unit withSets(Sets sets) const {
        Unit copy = *this;
        copy.sets_ = std::move(sets);
        return copy;
    }

    /// The unit's row of SYJEDN as it was when this value was made; blank when there is none.
    const Record& row() const { return row_; }
    /// The module's row of SYMODS, likewise.
    const Record& moduleRow() const { return moduleRow_; }

    /// The table of the set that owns it: unit.open(skstlo::table, "kod").
    Cursor open(TableStem table, const QString& tag = {}, Direction direction = Direction::Ascending) const;
    /// "SKSTLO01"
    QString tableName(TableStem table) const;
    bool has(TableStem table) const;

    /// The currency in which the accounting set is kept.
    QString homeCurrency() const;

private:
    void readRows();

    Database* firm_;
    QString module_;
    QString number_;
    Sets sets_;
    QString partnerUnit_;
    Record row_;
    Record moduleRow_;
};

/// A table of the installation, of the open firm, or of the session's current sets.
Cursor openTable(TableStem table, const QString& tag = {}, Direction direction = Direction::Ascending);

/// For the registry: a routine that takes a unit first, as formulas call it, which is in the current unit.
template <class Result, class... Parameters>
auto inCurrentUnit(Result (*routine)(const Unit&, Parameters...)) {
    return [routine](Parameters... arguments) { return routine(Unit::current(), arguments...); };
}

/// Makes a unit the session's current one, for rights, formulas and the shared rows `symods` and `syjedn`.
void makeCurrent(const Unit& unit);

/// The same for a scope. When the unit is another firm's, that firm's folder is the current one meanwhile.
class UnitScope {
public:
    explicit UnitScope(const Unit& unit);
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
    ~UnitScope();

private:
    struct SharedRow;

    CurrentUnits previous_ = session();
    QString previousFolder_ = session().gpathf;
    std::vector<std::unique_ptr<SharedRow>> rows_;
};

} // namespace tavelorn
