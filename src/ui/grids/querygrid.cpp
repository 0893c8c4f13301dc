/*
 * Builds a SELECT from the view's columns and the joined tables, and shows its result as the
 * grid's rows. resolveColumns() sets the field list and runs the statement for the first time;
 * from then on each refresh goes through runIfStale(), which compares the request and the table
 * versions with those last noted. A header click only changes the order text, so it takes the same
 * path. The source has to be given before a table is joined.
 */
#include "ui/grids/querygrid.h"

#include "core/context/unit.h"
#include "handles/syfdef.h"
#include "platform/forms/window.h"
#include "platform/query/query.h"
#include "platform/tables/table.h"
#include "platform/tables/work_areas.h"

#include <cxxabi.h>

namespace tavelorn {
namespace {

const QString descending = " DESC";

QString classNameOf(const Window& window) {
    // The demangler allocates the name with malloc, hence free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, nullptr), &std::free);
    return QString::fromLatin1(name.get()).section("::", -1);
}

QString fixedFieldsOf(const QString& view) {
    Cursor views = openTable(syfdef::table, "zobrazeni");
    return views.seek(view) ? views[syfdef::fixpol].trimmed() : QString();
}

} // namespace

querygrid::querygrid() {
    property("fixpol", fixpol_);
    property({"soubali", [this] { return tables_.value(0); }, nullptr});
    property({"cursorali", [this] { return rowsAlias(); }, nullptr});
    // Setting the order drops the user's choice for now, but the stored one is read again when the
    // columns are next built.
    property({"trideni", [this] { return chosenOrder_.isEmpty() ? trideni_ : chosenOrder_; },
              [this](const Value& order) { trideni_ = order.text(), chosenOrder_.clear(); }});
    // Placeholders are replaced here once, when the text is set, so tables joined later do not
    // change its meaning.
    property({"omezeni", [this] { return omezeni_.get().text(); },
              [this](const Value& text) { omezeni_ = Formula(placeholders().replacedIn(text.text())); }});
    method("genersql", [this](bool rebuild) { genersql(rebuild); });
}

querygrid& queryGrid(const QString& name, ViewCode view) {
    querygrid& grid = make<querygrid>().named(name);
    grid.showing(std::move(view));
    return grid;
}

querygrid& querygrid::from(const Cursor& source) {
    if (tables_.isEmpty())
        tables_ << keepOpen(source.openAgain());
    else
        workAreas::get(tables_[0]) = source.openAgain();
    // No statement is ever empty, so the next check finds a difference and runs, even if the new
    // table happens to have the same version as the old.
    request_ = {};
    return *this;
}

querygrid& querygrid::join(const Cursor& table, const QString& condition) {
    if (tables_.isEmpty())
        throw Error(QString("Seznam „%1“ ještě nemá zdrojovou tabulku.").arg(name()));
    if (!isBlank(condition)) {
        tables_ << keepOpen(table.openAgain());
        joins_ << '(' + condition + ')';
    }
    // A blank condition repeats the last related alias, or the source's if there is none. This
    // uses up the slot, so the next join still gets the mark meant for it.
    related(isBlank(condition) ? placeholders().replacedIn("?") : tables_.last());
    return *this;
}

// clang-format off
querygrid& querygrid::fixpol(const QString& fields) { fixpol_ = fields; return *this; }
querygrid& querygrid::trideni(const QString& order) { trideni_ = order; return *this; }
querygrid& querygrid::omezeni(Live<Formula> condition) { omezeni_ = std::move(condition); return *this; }
// clang-format on

const Cursor* querygrid::sourceRows() const {
    return workAreas::find(tables_.value(0));
}

// "&" has to mean the source table here, as the statement reads from it; the grid's own rows are
// the result.
Placeholders querygrid::placeholders() const {
    Placeholders names = maingrid::placeholders();
    names.aliases[0] = tables_.value(0);
    return names;
}

// The statement

std::vector<std::pair<ViewColumn, Formula>> querygrid::resolveColumns() {
    // A column KOD with formula &.KOD is selected as "... AS KOD_" and then shown through the
    // plain formula KOD_. The suffix keeps the result's column names apart from the source's
    // fields.
    auto resolved = maingrid::resolveColumns();
    QStringList fields, names;
    for (auto& [column, formula] : resolved) {
        column.code += u'_';
        names << upper(column.code);
        fields << formula.text() + " AS " + column.code;
        formula = column.code;
    }
    fields << placeholders().replacedIn(fixedFieldsOf(viewCode().text()))
           << placeholders().replacedIn(fixpol_);
    fields.removeAll(QString());
    polozky_ = fields.isEmpty() ? "*" : fields.join(", ");

    chosenOrder_ = storedOrder(gridKey());
    if (!names.contains(chosenOrder_.section(u' ', 0, 0))) // the user has hidden that column since
        chosenOrder_.clear();
    // The formulas returned name fields of the result, so it has to be there before the columns
    // are used.
    runIfStale();
    return resolved;
}

QString querygrid::statement() const {
    QString text = "SELECT " + polozky_ + " FROM " + tables_.join(", ");
    if (!joins_.isEmpty())
        text += " WHERE " + placeholders().replacedIn(joins_.join(" .AND. "));
    if (const QString order = chosenOrder_.isEmpty() ? trideni_ : chosenOrder_; !isBlank(order))
        text += " ORDER BY " + placeholders().replacedIn(order);
    return text;
}

void querygrid::runIfStale() {
    const Formula restriction = omezeni_.get();
    const Request request{statement(), restriction.text(), restriction.boundValues()};
    std::vector<std::uint64_t> versions;
    for (const QString& alias : tables_) {
        Table& table = *workAreas::get(alias).table();
        table.catchUp();
        versions.push_back(table.version());
    }
    // A changed request may give quite other rows, so the row number is kept only when just the
    // tables have changed.
    const bool sameRows = request == request_;
    if (sameRows && versions == versions_)
        return;
    // Noted first, so that a statement that fails does not fail again at every refresh.
    request_ = request;
    versions_ = versions;

    const RecordNumber row = sameRows && cursor() ? cursor()->recordNumber() : 0;
    // The old result is let go before the query runs, so a statement that throws leaves the grid
    // without rows instead of with outdated ones.
    over(std::shared_ptr<Cursor>());
    over(Query(request.statement).where(restriction).view());
    // If row 12 was current and only 10 rows are left, the last one becomes current.
    if (row && !cursor()->goTo(row))
        cursor()->bottom();
}

void querygrid::genersql(bool rebuild) {
    // Without versions the comparison fails and the statement runs, while an unchanged request
    // still keeps the current row.
    versions_.clear();
    if (rebuild || polozky_.isEmpty())
        nastavgrid();
    else
        runIfStale();
}

void querygrid::onRefresh() {
    if (!polozky_.isEmpty())
        runIfStale();
    maingrid::onRefresh();
    showSortMark();
}

// The user's order

QString querygrid::gridKey() const {
    // The first part of the path is replaced by the window's class, so windows of one class share
    // the remembered order.
    return classNameOf(window().mainOfSet()) + u'.' + path().section(u'.', 1);
}

void querygrid::IndexSloupec(GridColumn& column) {
    const QString name = upper(column.name());
    // Clicks on one header give "KOD_", "KOD_ DESC", then "KOD_" again; another column starts
    // ascending. The refresh runs the statement because its text has changed.
    chosenOrder_ = chosenOrder_ == name ? name + descending : name;
    storeOrder(gridKey(), chosenOrder_);
    refresh();
}

// Marks only the order that the user chose, not the default one.
void querygrid::showSortMark() {
    const int position = positionOf(chosenOrder_.section(u' ', 0, 0));
    const SortMark mark = chosenOrder_.endsWith(descending) ? SortMark::Descending : SortMark::Ascending;
    if (position >= 0 && columnAt(position).sortMark() != mark)
        setSortMark(position, mark);
}

} // namespace tavelorn
