/*
 * Turns a table stem into a real table by picking the set number that its home calls for, then the
 * database that holds it. A Unit works this out from its own firm and sets, while the free
 * openTable() takes both from the session at each call. makeCurrent() copies a unit into the
 * session and moves the shared rows to it; UnitScope does so for a time and then restores the
 * session.
 */
#include "core/context/unit.h"

#include "core/access/rights.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

const QString firstSet = "01";

// A blank set number means set "01".
QString orFirst(const QString& set) {
    return set.isEmpty() ? firstSet : set;
}

Cursor unitsOf(Database& firm) {
    return firm.open(syjedn::table.inSet("00"), "jednno");
}

Cursor modulesOf(Database& firm) {
    return firm.open(symods::table.inSet("00"), "kod");
}

// With no item set in the session the stock set serves: a blank gskciakt and gskakt "03" give
// items "03", and both blank give "01".
Sets currentSets() {
    const Session& now = session();
    return {.documents = orFirst(now.gdoakt),
            .stock = orFirst(now.gskakt),
            .items = orFirst(now.gskciakt.isEmpty() ? now.gskakt : now.gskciakt),
            .accounting = orFirst(now.gucakt)};
}

/// A stock unit keeps its own item list unless a setting names another's.
QString itemSetOf(Database& firm, const QString& stockSet) {
    const QString shared = IsprisText(
        "CISLJEDN",
        {.module = "SK", .list = "CISL", .unit = stockSet, .location = session().gsklokace, .firm = &firm});
    // Only the first two characters of the setting are the set number.
    return shared.isEmpty() ? stockSet : shared.left(2);
}

// The same stem gives different names by set: with stock set "02", a stock table SKSTLO becomes
// SKSTLO02. Tables of the firm itself take "00".
QString nameOf(TableStem table, const Sets& sets, const QString& ownNumber) {
    switch (table.home()) {
    case TableHome::Start:
    case TableHome::None: return table.text();
    // Only a stem of six characters gets the "00"; one of another length is already the whole
    // name.
    case TableHome::Main: return table.text().size() == 6 ? table.inSet("00") : table.text();
    case TableHome::Firm: return table.inSet("00");
    case TableHome::Documents:
    case TableHome::Partners: return table.inSet(sets.documents);
    case TableHome::Stock: return table.inSet(sets.stock);
    case TableHome::Items: return table.inSet(sets.items);
    case TableHome::Accounting: return table.inSet(sets.accounting);
    case TableHome::Unit: return table.inSet(orFirst(ownNumber));
    }
    return table.text();
}

/// Null for a table that belongs to a firm.
Database* installationHome(TableStem table) {
    if (table.home() == TableHome::Main)
        return &Database::at("MAIN\\");
    return table.home() == TableHome::Start ? &Database::at("") : nullptr;
}

void takeOverSets(const Unit& unit) {
    Session& now = session();
    now.gdoakt = unit.sets().documents;
    now.gskakt = unit.sets().stock;
    now.gskciakt = unit.sets().items;
    now.gucakt = unit.sets().accounting;
    now.gobakt = unit.partnerUnit();
    // A unit made from sets alone changes the sets but leaves the session's module and current
    // unit standing.
    if (unit.module().isEmpty())
        return;
    now.gmodul = unit.module();
    // At least 1 and padded to two digits: 0 gives "01", 7 gives "07".
    now.gwdno = zeroPadded(std::max(unit.row()[syjedn::wdno], 1), 2);
    now.setCurrentUnit(unit.module(), unit.number());
}

} // namespace

// With no module, readRows() leaves both rows blank.
Unit::Unit(Database& firm, Sets sets) : firm_(&firm), sets_(std::move(sets)), partnerUnit_(firstSet) {
    readRows();
}

Unit::Unit(Database& firm, const QString& module, const QString& number)
    : firm_(&firm), module_(upper(module)), number_(upper(number)) {
    // The rows come first, because the check and the sets below are read from them.
    readRows();
    if (row_[syjedn::modul].isEmpty())
        throw Error("Jednotka " + module_ + number_ + " neexistuje.");

    // The units of these three modules are the sets themselves.
    const auto set = [this](const QString& owner, Field<QString> field) {
        return module_ == owner ? number_ : orFirst(row_[field]);
    };
    // For unit SK02 the stock set is "02" itself, and the document set is what the row's dono
    // says, or "01" when that is blank.
    sets_.documents = set("DO", syjedn::dono);
    sets_.stock = set("SK", syjedn::skno);
    sets_.accounting = set("UC", syjedn::ucno);
    // Needs the stock set settled above, which it falls back to.
    sets_.items = itemSetOf(firm, sets_.stock);
    partnerUnit_ = set("OB", syjedn::prno);
}

std::optional<Unit> Unit::find(Database& firm, const QString& module, const QString& number) {
    // Looked up beforehand, since the constructor throws for a unit that does not exist.
    if (!unitsOf(firm).seek(upper(module), upper(number)))
        return std::nullopt;
    return Unit(firm, module, number);
}

std::optional<Unit> Unit::first(Database& firm, const QString& module) {
    // The rows come in the order of their numbers, so the first one met has the lowest.
    for (const Record& unit : unitsOf(firm).startingWith(upper(module)))
        return Unit(firm, module, unit[syjedn::jednno]);
    return std::nullopt;
}

std::optional<Unit> Unit::of(Database& firm, const DocumentNumber& document) {
    return find(firm, document.module(), document.unit());
}

Unit Unit::current() {
    const Session& now = session();
    // The sets are the session's own, not those that the unit's row would give, so the public
    // constructor for a module and number is not used here.
    Unit unit(now.firm(), currentSets());
    unit.partnerUnit_ = orFirst(now.gobakt);
    if (!now.gmodul.isEmpty()) {
        unit.module_ = now.gmodul;
        unit.number_ = now.currentUnit(now.gmodul);
        unit.readRows();
    }
    return unit;
}

void Unit::readRows() {
    const auto rowAt = [this](Cursor table, const KeyPieces& key) {
        // A blank record still has the table's fields, so callers can read row() without asking
        // whether there is a unit.
        if (module_.isEmpty())
            return Record(table.shape()->structure());
        table.seekKey(key);
        return table.record();
    };
    row_ = rowAt(unitsOf(*firm_), {module_, number_});
    moduleRow_ = rowAt(modulesOf(*firm_), {module_});
}

Cursor Unit::open(TableStem table, const QString& tag, Direction direction) const {
    Database* home = installationHome(table);
    return (home ? home : firm_)->open(tableName(table), tag, direction);
}

QString Unit::tableName(TableStem table) const {
    return nameOf(table, sets_, number_);
}

bool Unit::has(TableStem table) const {
    Database* home = installationHome(table);
    return (home ? home : firm_)->has(tableName(table));
}

QString Unit::homeCurrency() const {
    Cursor units = unitsOf(*firm_);
    units.seek("UC", sets_.accounting);
    return units[syjedn::mena];
}

Cursor openTable(TableStem table, const QString& tag, Direction direction) {
    const Session& now = session();
    Database* home = installationHome(table);
    return (home ? *home : now.firm())
        .open(nameOf(table, currentSets(), now.currentUnit(now.gmodul)), tag, direction);
}

void makeCurrent(const Unit& unit) {
    // The session is changed first; the shared rows follow only where their aliases are open.
    takeOverSets(unit);
    if (unit.module().isEmpty())
        return;
    if (Cursor* modules = workAreas::find("symods"))
        modules->orderBy("kod").seek(unit.module());
    if (Cursor* units = workAreas::find("syjedn"))
        units->orderBy("jednno").seek(unit.module(), unit.number());
}

/// Hides the session's alias, so that its position outlasts the scope.
struct UnitScope::SharedRow {
    SharedRow(const QString& name, Cursor table) : cursor(std::move(table)), alias(name, cursor) {}

    // Must stay declared before the alias, which is built from it and has to go first when the row
    // is destroyed.
    Cursor cursor;
    Alias alias;
};

UnitScope::UnitScope(const Unit& unit) {
    // These aliases must stand before makeCurrent(), which then moves them instead of the
    // session's own cursors. The previous units and folder are already saved by then, as members
    // are initialized before this body runs.
    rows_.push_back(std::make_unique<SharedRow>("symods", modulesOf(unit.firm())));
    rows_.push_back(std::make_unique<SharedRow>("syjedn", unitsOf(unit.firm())));
    makeCurrent(unit);
    if (previousFolder_.isEmpty() || &session().firm() != &unit.firm())
        session().gpathf = unit.firm().folder();
}

UnitScope::~UnitScope() {
    // The session is restored before the rows are destroyed, as members go only after this body.
    session().gpathf = previousFolder_;
    session().setCurrentUnits(previous_);
}

} // namespace tavelorn
