/*
 * Keeps the user's arrangement of grid columns and sort orders in two tables and merges it with
 * the installation's view definitions. openColumnFiles builds what is missing and puts both tables
 * into work areas, from which columnFile and sortFile hand out separate cursors. Definitions turns
 * a view and its ancestors into rows of the column file, and building, resetting and reading go
 * through it. userColumns takes position, width and visibility from the file and the rest from the
 * definitions. storeColumns writes the arrangement back by record number, so a ViewColumn belongs
 * to the file it was read from.
 */
#include "ui/grids/column_file.h"

#include "core/context/unit.h"
#include "handles/syfdef.h"
#include "handles/syfpdf.h"
#include "handles/syfpol.h"
#include "platform/files/paths.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "ui/windows/progress.h"

#include <QSet>

namespace tavelorn {
namespace {

// The column file has the fields of SYFPOL, and this one: 1 for a view's own column, 2 for its ancestor's...
constexpr Field<int> hladina{"HLADINA"};

constexpr Field<QString> tabulka{"TABULKA"};
constexpr Field<QString> trideni{"TRIDENI"};
// The width of TABULKA, to which a grid name is cut before it is sought.
constexpr int gridKeyWidth = 100;

const QString columnAlias = "ufiltry", sortAlias = "udstrid";

/// With the field TRIDA only for `classes`: an installation whose columns keep no classes gives its users
/// column files without one, and a file keeps the structure that it was built with.
TableDefinition columnTable(const QString& name = {}, bool classes = true) {
    const auto field = &FieldDefinition::parse;
    std::vector<FieldDefinition> fields{
        field("ZOBRAZENI", "C 8"), field("SYSTPOLE", "C 10"), field("DEFINICE", "C 100"),
        field("POPIS", "C 100"),   field("PRISTUP", "C 100"), field("PORADI", "I 3"),
        field("ZOBRAZ", "L"),      field("SIRKA", "I 3"),     field("MASKA", "C 50")};
    if (classes)
        fields.push_back(field("TRIDA", "C 20"));
    fields.push_back(field("HLADINA", "I 3"));
    // POLOZKA orders a view's rows by position, and STR pads the number on the left, so 9 sorts
    // before 10. ZOBRPOL finds one column by view and field code.
    return {.name = upper(name),
            .fields = std::move(fields),
            .tags = {{"POPIS", "POPIS"},
                     {"ZOBRAZ", "ZOBRAZ"},
                     {"ZOBRPOL", "ZOBRAZENI+SYSTPOLE"},
                     {"POLOZKA", "ZOBRAZENI+STR(PORADI,3)"}},
            .free = true};
}

/// Whether the installation's columns keep the class of their cell control.
bool columnsHaveClasses() {
    const FieldDefinition* trida = openTable(syfpol::table).newRecord().find(syfpol::trida.name());
    return trida && trida->type == FieldType::Text;
}

TableDefinition sortTable(const QString& columnFileName = {}) {
    return {
        .name = upper(baseNameOf(columnFileName)) + "C.UDS",
        .fields = {FieldDefinition::parse("TABULKA", "C 100"), FieldDefinition::parse("TRIDENI", "C 100")},
        .tags = {{"TABULKA", "TABULKA"}},
        .free = true};
}

Database& home() {
    return Database::atOrCreate({});
}

const Cursor& sharedOrStandIn(const QString& alias, TableDefinition (*table)(const QString&),
                              const QString& tag) {
    if (const Cursor* open = workAreas::find(alias))
        return *open;
    const TableDefinition definition = table({});
    return workAreas::add(alias, makeScratchTable(definition.fields, definition.tags)).orderBy(tag);
}

/// Reads the views of the installation into rows of a column file of the given structure.
class Definitions {
public:
    explicit Definitions(SharedStructure file) : structure_(std::move(file)) {}
    /// For the open column file.
    Definitions() : Definitions(columnFile().newRecord().sharedStructure()) {}

    /// The columns of a view and its ancestors as rows of the column file. A column that several of them
    /// define is the nearest one's, though its access formula may come from further up.
    std::vector<Record> columnsOf(QString view, const QString& name) {
        // Say view A defines KOD without an access formula, and its ancestor B defines KOD with
        // one and also NAZEV. KOD takes place 0 from A at level 1. At B it is found again and
        // receives just the formula, while NAZEV takes place 1 at level 2.
        std::vector<Record> rows;
        QHash<QString, std::size_t> places;
        QSet<QString> visited;
        // The visited set ends the walk when ancestors form a circle, and its size is the level.
        // views_ has to stay on the view during the body, since rowFor and the step to the
        // ancestor read it.
        for (; !view.isEmpty() && !visited.contains(view) && views_.seek(view);
             view = views_[syfdef::predek]) {
            visited << view;
            for (const Record& column : columns_.startingWith(view)) {
                const std::size_t place = places.value(column[syfpol::systpole], rows.size());
                places[column[syfpol::systpole]] = place;
                if (place == rows.size())
                    rows.push_back(
                        rowFor(column).set({{syfpol::zobrazeni, name}, {hladina, int(visited.size())}}));
                else if (rows[place][syfpol::pristup].isEmpty())
                    rows[place].set(syfpol::pristup, column[syfpol::pristup]);
            }
        }
        return rows;
    }

private:
    Record rowFor(const Record& column) {
        Record row = Record(structure_).copyFrom(column);
        // Fields left empty are filled from the base fields, looked up by the soubor of the view
        // that defines the column, which may be an ancestor.
        if (baseFields_.seek(views_[syfdef::soubor], column[syfpol::systpole])) {
            for (const auto field : {syfpdf::definice, syfpdf::popis, syfpdf::maska, syfpdf::trida}) {
                // the class is optional both in the file and in the base fields
                if (row.has(field) && baseFields_.has(field) && row[field].isEmpty())
                    row.set(field, baseFields_[field]);
            }
        }
        // A column with no caption even there shows its field code.
        if (row[syfpol::popis].isEmpty())
            row.set(syfpol::popis, row[syfpol::systpole]);
        return row;
    }

    Cursor views_ = openTable(syfdef::table, "zobrazeni");
    Cursor columns_ = openTable(syfpol::table, "zobrpole");
    Cursor baseFields_ = openTable(syfpdf::table, "spole");
    SharedStructure structure_;
};

/// In one transaction, so that an interrupted login leaves no half of it.
void buildColumnFile(const QString& name) {
    std::vector<Record> views = openTable(syfdef::table, "zobrazeni").all().records();
    sybott progress("Inicializace nastavení", int(views.size()));
    Transaction whole(home());
    home().create(columnTable(name, columnsHaveClasses()));
    Cursor file = home().open(name);
    Definitions definitions(file.newRecord().sharedStructure());
    for (const Record& view : views) {
        for (const Record& row : definitions.columnsOf(view[syfdef::zobrazeni], view[syfdef::zobrazeni]))
            file.insert(row);
        progress.advance();
    }
    whole.commit();
}

// Needs a cursor ordered by ZOBRPOL and leaves it on the row found, which initzobr then reads and
// updates.
bool seekColumn(Cursor& file, const Record& column) {
    return file.seek(column[syfpol::zobrazeni], column[syfpol::systpole]);
}

void addMissing(const std::vector<Record>& defined) {
    Cursor file = columnFile("zobrpol");
    Transaction whole(file.database());
    for (const Record& column : defined) {
        if (!seekColumn(file, column))
            file.insert(column);
    }
    whole.commit();
}

/// Gives a column all that the user does not arrange.
void define(ViewColumn& column, const Record& row) {
    const QString formula = row[syfpol::definice].trimmed();
    column.code = row[syfpol::systpole].trimmed();
    column.caption = row[syfpol::popis].trimmed();
    column.formula = formula.isEmpty() ? column.code : formula;
    column.access = row[syfpol::pristup];
    column.mask = row[syfpol::maska].trimmed();
    column.cellClass = row.has(syfpol::trida) ? row[syfpol::trida].trimmed() : QString();
}

std::vector<ViewColumn> readColumns(const QString& view) {
    std::vector<ViewColumn> columns;
    Cursor file = columnFile();
    // The default tag gives the rows in order of position.
    for (const Record& row : file.startingWith(view)) {
        columns.push_back({.row = file.recordNumber(),
                           .width = row[syfpol::sirka],
                           .position = row[syfpol::poradi],
                           .shown = row[syfpol::zobraz]});
        define(columns.back(), row);
    }
    return columns;
}

} // namespace

void openColumnFiles(const QString& name) {
    closeColumnFiles();
    if (!home().has(name))
        buildColumnFile(name);
    const TableDefinition orders = sortTable(name);
    if (!home().has(orders.name))
        home().create(orders);
    workAreas::add(columnAlias, home().open(name, "polozka"));
    workAreas::add(sortAlias, home().open(orders.name, "tabulka"));
    session().columnFile = name;
}

void closeColumnFiles(bool keep) {
    // Asked before the close, after which the alias could not be found.
    const bool wasOpen = workAreas::find(columnAlias);
    workAreas::close(columnAlias);
    workAreas::close(sortAlias);
    if (wasOpen && !keep)
        removeColumnFiles(session().columnFile);
}

void removeColumnFiles(const QString& name) {
    for (const QString& table : {name, sortTable(name).name}) {
        // The check is on name and not on table, because the sort file gets a name even when this
        // one is empty.
        if (!name.isEmpty() && home().has(table))
            home().drop(table);
    }
}

Cursor columnFile(const QString& tag) {
    return sharedOrStandIn(
               columnAlias, [](const QString& name) { return columnTable(name); }, "polozka")
        .openAgain(tag);
}

Cursor sortFile() {
    return sharedOrStandIn(sortAlias, &sortTable, "tabulka").openAgain("tabulka");
}

void initzobr(const QString& view, const QString& name) {
    Cursor file = columnFile("zobrpol");
    Transaction whole(file.database());
    // A row on file from the same level of inheritance gets the defined position, width and
    // visibility back but keeps its formula and caption. A row from another level is left as it
    // is.
    for (Record& column : Definitions().columnsOf(view, name.isEmpty() ? view : name)) {
        if (!seekColumn(file, column))
            file.insert(column);
        else if (file[hladina] == column[hladina])
            file.update(column.set(
                {{syfpol::definice, file[syfpol::definice]}, {syfpol::popis, file[syfpol::popis]}}));
    }
    whole.commit();
}

std::vector<ViewColumn> userColumns(const QString& view) {
    const std::vector<Record> defined = Definitions().columnsOf(view, view);
    std::vector<ViewColumn> columns = readColumns(view);
    const auto own = [&](const Record& column) {
        return std::ranges::find(columns, column[syfpol::systpole].trimmed(), &ViewColumn::code);
    };
    // A single missing column is enough to add what is absent and read again, so that the new rows
    // come with their record numbers.
    if (std::ranges::any_of(defined, [&](const Record& column) { return own(column) == columns.end(); })) {
        addMissing(defined);
        columns = readColumns(view);
    }
    // A name without a definition, such as one that initzobr copied a view to, has just its stored
    // rows to go by.
    if (defined.empty())
        return columns;
    // The user only arranges the columns. Which there are, what they show and who may see them is the
    // administrator's business, so there the user's copy does not count.
    std::vector<ViewColumn> current;
    // Columns without a definition are left out of the result but stay in the file.
    for (ViewColumn& arranged : columns) {
        const auto definition = std::ranges::find(
            defined, arranged.code, [](const Record& column) { return column[syfpol::systpole].trimmed(); });
        if (definition != defined.end()) {
            define(arranged, *definition);
            current.push_back(std::move(arranged));
        }
    }
    return current;
}

void storeColumns(const std::vector<ViewColumn>& columns) {
    Cursor file = columnFile();
    Transaction whole(file.database());
    for (const ViewColumn& column : columns) {
        // A row that cannot be reached is skipped. Going by record number also keeps the loop
        // independent of PORADI, which is part of the tag and changes here.
        if (file.goTo(column.row)) {
            // SIRKA holds three digits, so a width of 1200 is stored as 999.
            file.update({{syfpol::sirka, std::min(column.width, 999)},
                         {syfpol::poradi, column.position},
                         {syfpol::zobraz, column.shown}});
        }
    }
    whole.commit();
}

QString storedOrder(const QString& grid) {
    Cursor orders = sortFile();
    // A blank stored order and a missing row give the same empty result.
    return orders.seek(grid.left(gridKeyWidth)) ? orders[trideni].trimmed() : QString();
}

void storeOrder(const QString& grid, const QString& order) {
    Cursor orders = sortFile();
    if (orders.seek(grid.left(gridKeyWidth)))
        orders.update({{trideni, order}});
    else
        orders.insert({{tabulka, grid}, {trideni, order}});
}

} // namespace tavelorn
