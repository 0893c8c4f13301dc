// The grid's rows and columns. What its headers do is in grid_headers.cpp.

#include "ui/grids/maingrid.h"

#include "core/context/unit.h"
#include "handles/syfset.h"
#include "handles/syfsql.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

/// The user's own rules, or else everybody's.
std::vector<Record> colorRulesOf(const QString& view) {
    Cursor rules = openTable(syfset::table, "zobrazeni");
    std::vector<Record> own = rules.startingWith(view, session().gaktjmeno).records();
    return own.empty() ? rules.startingWith(view).records() : own;
}

} // namespace

// A table that the grid keeps open under an alias. The alias is made from the cursor member, so it
// must stay declared after it, and kept_ holds these by pointer so that they do not move as it
// grows.
struct maingrid::KeptTable {
    KeptTable(const QString& name, Cursor table)
        : name(name), cursor(std::move(table)), alias(name, cursor) {}

    QString name;
    Cursor cursor;
    Alias alias;
};

maingrid::maingrid() {
    exposeToFormulas();
}

maingrid::~maingrid() {
    workAreas::close(zdrojali_);
}

maingrid& listGrid(const QString& name, ViewCode view) {
    return make<maingrid>().named(name).showing(std::move(view));
}

void maingrid::exposeToFormulas() {
    property("modul", view_.modul);
    property("soubor", view_.soubor);
    property("jednno", view_.jednno);
    property("hlklic", hlklic_);
    property("releali", related_[0]);
    property("rel2ali", related_[1]);
    property("rel3ali", related_[2]);
    property("zapisdat", zapisdat_);
    property("aktindex", aktindex_);
    property({"zdrojali", [this] { return alias().isEmpty() ? zdrojali_ : QString(); }, nullptr});
    method("nastavgrid", [this] { nastavgrid(); });
    method("when", [this] { return becomeCurrent(), true; });
}

// clang-format off
maingrid& maingrid::showing(ViewCode view) { view_ = std::move(view); built_ = false; return *this; }
maingrid& maingrid::hlklic(const QString& field) { hlklic_ = field; return *this; }
maingrid& maingrid::jinahlava(Headers headers) { headers_ = headers; return *this; }
// Used by makeColumn alone and does not reset built_, so on a built grid it waits for the next
// nastavgrid.
maingrid& maingrid::jinyprvek(CellMaker make) { cellMaker_ = std::move(make); return *this; }
// clang-format on

maingrid& maingrid::writable(const QStringList& codes) {
    // Clears an earlier zapisdat_, which isWritable asks before this list. An empty list makes all
    // columns writable.
    zapisdat_ = false;
    writable_ = codes;
    built_ = false;
    return *this;
}

ViewCode maingrid::viewCode() const {
    // Empty parts follow the session until nastavgrid stores the result in view_.
    return {view_.modul.isEmpty() ? session().gmodul : view_.modul, view_.soubor,
            view_.jednno.isEmpty() ? session().gwdno : view_.jednno};
}

// Rows

maingrid& maingrid::related(const QString& alias) {
    const auto free = std::ranges::find(related_, QString());
    if (free == related_.end())
        throw Error(QString("Seznam „%1“ může mít nejvýše tři související tabulky.").arg(name()));
    *free = alias;
    built_ = false;
    return *this;
}

maingrid& maingrid::related(Cursor table, const Formula& key) {
    // Recorded even when the rows are not shared yet, so that shareRows can set the relation up
    // later and again for each new cursor.
    relations_.emplace_back(keepOpen(std::move(table)), key);
    related(relations_.back().first);
    if (workAreas::find(rowsAlias()))
        workAreas::relate(rowsAlias(), {relations_.back().first, key});
    return *this;
}

// The index counts the tables given with a key, not the alias slots: after related("A") and then
// one table with a key, that table is 0 here though its alias is in the second slot. An index out
// of range throws.
maingrid& maingrid::rekeyRelated(std::size_t index, const Formula& key) {
    auto& [child, followedBy] = relations_.at(index);
    followedBy = key;
    if (workAreas::find(rowsAlias()))
        workAreas::relate(rowsAlias(), {child, key});
    return *this;
}

QString maingrid::keepOpen(Cursor table, const QString& alias) {
    return kept_.emplace_back(std::make_unique<KeptTable>(alias, std::move(table)))->name;
}

/// The owner may have replaced the cursor since the last time.
void maingrid::shareRows() {
    const Cursor* rows = cursor();
    if (const Cursor* shared = workAreas::find(zdrojali_); shared && rows && shared->isTwinOf(*rows))
        return;
    // Closing would lose the selection and the relations, so the first is noted here and both are
    // set up again on the new twin.
    const bool wasSelected = workAreas::selected() == upper(zdrojali_);
    workAreas::close(zdrojali_);
    if (!rows)
        return;
    workAreas::add(zdrojali_, rows->twin());
    for (const auto& [child, key] : relations_)
        workAreas::relate(zdrojali_, {child, key});
    if (wasSelected)
        workAreas::select(zdrojali_);
}

void maingrid::openExtraTables() {
    for (const Record& extra : openTable(syfsql::table, "zobrazeni").startingWith(viewCode().text())) {
        const QString name = extra[syfsql::ali];
        // A name that is already open is skipped, so building the columns anew opens nothing
        // twice.
        const bool isOpen = std::ranges::any_of(kept_, [&](const auto& kept) { return kept->name == name; });
        // soubor holds a formula whose value names the table.
        if (!isOpen && !extra[syfsql::soubor].isEmpty())
            keepOpen(openTable(Formula(extra[syfsql::soubor]).evaluate().as<QString>()), name);
    }
}

// Columns

Placeholders maingrid::placeholders() const {
    return {{alias(), related_[0], related_[1], related_[2]}, isPlaced() ? window().publicName() : QString()};
}

std::vector<ViewColumn> maingrid::allowedColumns() {
    std::vector<ViewColumn> columns = userColumns(viewCode().text());
    std::erase_if(columns, [this, names = placeholders()](const ViewColumn& column) {
        // Without rows there is nothing to judge access by, so no column is allowed.
        return !sourceRows() || !names.allows(column.access, *sourceRows());
    });
    return columns;
}

std::vector<std::pair<ViewColumn, Formula>> maingrid::resolveColumns() {
    std::vector<std::pair<ViewColumn, Formula>> resolved;
    const Placeholders names = placeholders();
    for (const ViewColumn& column : allowedColumns()) {
        // sourceRows can be dereferenced here because allowedColumns returns nothing without rows.
        // A shown column whose formula cannot be resolved is left out.
        if (const auto formula =
                column.shown ? names.columnFormula(column.formula, *sourceRows()) : std::nullopt)
            resolved.emplace_back(column, *formula);
    }
    return resolved;
}

void maingrid::nastavgrid() {
    // built_ stays false, so a later refresh tries again when there are rows.
    if (!sourceRows())
        return;
    built_ = true; // also when this fails, or every refresh would fail again
    view_ = viewCode();
    // Comes before the columns are made, since their formulas may name these aliases.
    shareRows();
    if (alias().isEmpty())
        openExtraTables();

    std::vector<GridColumn> made;
    for (const auto& [defined, formula] : resolveColumns())
        made.push_back(makeColumn(defined, formula));
    columns(std::move(made));
    applyColorRules();
}

// A text in zapisdat_ is a formula asked for each column with sloupec set to its code, and true
// makes the column read-only. Any other non-empty value locks all columns. Otherwise the list
// decides: with just KOD in it, kod is writable and NAZEV is not.
bool maingrid::isWritable(const QString& code) const {
    if (zapisdat_.is(ValueType::Text))
        return !Formula(zapisdat_.text()).with("sloupec", code).holds();
    return zapisdat_.isEmpty() && (writable_.isEmpty() || writable_.contains(code, Qt::CaseInsensitive));
}

GridColumn maingrid::makeColumn(const ViewColumn& defined, const Formula& formula) const {
    GridColumn made = column(defined.caption, formula, defined.mask).named(defined.code).width(defined.width);
    if (!isWritable(defined.code))
        return made;
    if (defined.cellClass.isEmpty())
        return cellMaker_ ? made.editable(cellMaker_()) : made.editable();
    // The class from the definition goes before the grid's cellMaker_. One that is no Control
    // throws.
    const Value cell = registry().create(defined.cellClass);
    return made.editable(dynamic_cast<Control&>(*cell.object()));
}

maingrid& maingrid::ownColors(GridColumn::Colorer text, GridColumn::Colorer back) {
    ownText_ = std::move(text);
    ownBack_ = std::move(back);
    if (built_)
        applyColorRules();
    return *this;
}

maingrid& maingrid::rowColor(GridColumn::Colorer colorer) {
    baseColor_ = std::move(colorer);
    if (built_)
        applyColorRules();
    return *this;
}

void maingrid::applyColorRules() {
    // Either own colorer replaces both the rule table and baseColor_.
    if (ownText_ || ownBack_) {
        Grid::rowColor(ownText_);
        rowBackColor(ownBack_);
        return;
    }
    // The rules are read once and kept in the colorer, so changed ones need another
    // applyColorRules. The first rule that holds decides: if its barva is 0, the row gets no
    // colour, and neither later rules nor baseColor_ are asked.
    Grid::rowColor([this, rules = colorRulesOf(view_.text())](const Record& row) -> std::optional<Color> {
        for (const Record& rule : rules) {
            if (cursor()->evaluate(rule[syfset::bpodm]).logical())
                return rule[syfset::barva] ? std::optional(Color::fromNumber(rule[syfset::barva]))
                                           : std::nullopt;
        }
        return baseColor_ ? baseColor_(row) : std::nullopt;
    });
}

void maingrid::onColumnsArranged() {
    std::vector<ViewColumn> changed;
    for (ViewColumn& stored : userColumns(view_.text())) {
        // Grid positions start at 0 and stored ones at 1, so a column dragged to the front is
        // stored as 1. Columns that are hidden or absent from the grid keep their stored values.
        const int position = stored.shown ? positionOf(stored.code) : -1;
        if (position < 0 || (stored.position == position + 1 && stored.width == columnAt(position).width()))
            continue;
        stored.position = position + 1;
        stored.width = columnAt(position).width();
        changed.push_back(stored);
    }
    if (!changed.empty())
        storeColumns(changed);
}

// The focus

void maingrid::becomeCurrent() {
    session().ggrid = path();
    if (Window& owner = window().mainOfSet(); !owner.setMember("AKTTAB", session().ggrid))
        owner.property({"akttab", session().ggrid});
    if (workAreas::find(rowsAlias()))
        workAreas::select(rowsAlias());
    shell::refreshDataToolbar();
}

void maingrid::onRowChange() {
    if (session().gsydata && session().ggrid == path())
        shell::call("systemtool", "followRow");
}

void maingrid::onEnter() {
    Grid::onEnter();
    becomeCurrent();
}

void maingrid::onRefresh() {
    // Done on each refresh, because built_ says nothing about a replaced cursor. New columns are
    // also made before the base class refreshes, so it already works with them.
    shareRows();
    if (!built_ && !view_.soubor.isEmpty())
        nastavgrid();
    Grid::onRefresh();
    // The focus stays in a window while the user works in another.
    if (hasFocus() && window().isActive() && session().ggrid != path())
        becomeCurrent();
}

} // namespace tavelorn
