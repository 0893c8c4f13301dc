/*
 * Gives query tests a small database and short ways to write down expected rows. QueryFixture
 * registers the tables and queries, creates two tables, fills them and leaves them open under
 * aliases; rowsOf then runs a statement and returns its rows as one string. WatchedTable can stand
 * in for a table to show how many rows a query read and with what request. The registry,
 * databases, work areas and variables are shared by the whole program, so the destructor clears
 * them for the next test.
 */
#pragma once

#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/query/module.h"
#include "platform/query/query.h"
#include "platform/tables/database.h"
#include "platform/tables/module.h"
#include "platform/tables/table.h"
#include "platform/tables/work_areas.h"
#include "support/temporary_folder.h"

namespace tavelorn {

/// "A1|2,5"
inline QString shown(const Record& row) {
    QStringList values;
    // Trailing blanks are trimmed because a character field is padded to its width: "A1" in a
    // field of 4 would otherwise show two spaces before the bar.
    for (int i = 0; i < row.structure().size(); ++i)
        values << trimmedRight(row.at(i).toDisplay());
    return values.join(u'|');
}

inline QStringList shownRows(Cursor result) {
    QStringList rows;
    for (const Record& row : result.all())
        rows << shown(row);
    return rows;
}

/// Passes a table's rows on, and notes what is asked of it.
class WatchedTable : public Table {
public:
    // Shares ownership of the table with the cursor, so the watcher stays valid when the cursor
    // goes away.
    explicit WatchedTable(const Cursor& cursor) : table_(cursor.table()) {}

    // The count adds up over all reads, while lastRequest keeps only the latest one. Rows got
    // through fetch are not counted.
    std::vector<StoredRow> read(const RowRequest& request) override {
        std::vector<StoredRow> rows = table_->read(request);
        rowsRead += static_cast<int>(rows.size());
        lastRequest = request;
        return rows;
    }
    SharedShape shape() override { return table_->shape(); }
    std::optional<StoredRow> fetch(RecordNumber number) override { return table_->fetch(number); }
    int rowCount() override { return table_->rowCount(); }
    std::uint64_t version() override { return table_->version(); }
    Database* database() override { return table_->database(); }

    int rowsRead = 0;
    RowRequest lastRequest;

private:
    std::shared_ptr<Table> table_;
};

/// A store in DATA\ with a few goods and their movements, open as the aliases ZBOZI and POHYBY.
class QueryFixture : public testing::Test {
protected:
    QueryFixture() {
        registerTables(registry());
        registerQueries(registry());
        Database::createAt("DATA\\");
        // The goods are inserted out of order by code, so a result in the order of the KOD tag
        // differs from one in the order of insertion.
        add(makeTable("ZBOZI", {"KOD C 4", "NAZEV C 10", "CENA N 8,2"}, {{"KOD", "KOD"}}),
            {{"B1", "Čaj", 40}, {"A10", "Zelí", 12.5_d}, {"A1", "Cukr", 20}, {"C1", "Sůl", 8}});
        // The movements cover the edge cases of a join: A1 has two, one of them negative, C1 has
        // none, and X has no goods to match.
        add(makeTable("POHYBY", {"KOD C 4", "DATUM D", "MNOZ N 8,3"}, {{"KOD", "KOD+DTOS(DATUM)"}}),
            {{"A1", Date(2026, 3, 2), 5},
             {"B1", Date(2026, 1, 9), 1.5_d},
             {"A1", Date(2026, 2, 1), -2},
             {"A10", Date(2026, 2, 7), 4},
             {"X", Date(2026, 3, 3), 1}});
    }

    ~QueryFixture() override {
        // The work areas hold cursors on the open tables, so they are closed before the databases.
        // The temporary folder is a member and is destroyed after this body, when the files are
        // closed.
        workAreas::closeAll();
        Database::closeAll();
        registry().clear();
        variables::releaseAll();
    }

    static Cursor& makeTable(const QString& name, const QStringList& fields,
                             std::vector<TagDefinition> tags = {}) {
        TableDefinition table{.name = name, .tags = std::move(tags)};
        // The text is split at the first space: "CENA N 8,2" gives the name CENA and the
        // definition "N 8,2".
        for (const QString& field : fields)
            table.fields.push_back(FieldDefinition::parse(field.section(u' ', 0, 0), field.section(u' ', 1)));
        Database::at("DATA\\").create(table);
        return workAreas::add(name, Database::at("DATA\\").open(name));
    }

    static void add(Cursor& table, const std::vector<std::vector<Value>>& rows) {
        for (const std::vector<Value>& values : rows) {
            Record row = table.newRecord();
            // A row may list fewer values than the table has fields; the remaining fields keep
            // what newRecord gave them.
            for (int i = 0; i < std::ssize(values); ++i)
                row.setAt(i, values[i]);
            table.insert(row);
        }
    }

    static QString rowsOf(const QString& statement) { return shownRows(Query(statement).run()).join("; "); }

    TemporaryFolder folder;
};

} // namespace tavelorn
