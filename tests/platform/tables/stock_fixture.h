/*
 * Gives table tests a fresh store with a small stock table, typed fields to read it with and
 * helpers to fill and walk it. The constructor registers the table routines before it creates the
 * table; the destructor empties the work areas, rules, registry and open databases, which are not
 * members of the fixture and would carry over to the next test. A table wrapper passes calls on
 * while counting what is read.
 */
#pragma once

#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/module.h"
#include "platform/tables/table.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "support/temporary_folder.h"

#include "support/plain_server.h"

#include <QFile>

namespace tavelorn {

/// Where the tests' database server listens, when it runs.
inline std::optional<QString> testServer() {
    QFile address(TAVELORN_TEST_SERVER "/connection");
    if (!address.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(address.readAll()).trimmed();
}

constexpr TableStem stockStem("SKSTAV", TableHome::Stock);
constexpr Field<QString> lokace("LOKACE"), kod("KOD"), nazev("NAZEV");
constexpr Field<Decimal> stav("STAV");
constexpr Field<Date> datum("DATUM");

using Texts = std::vector<QString>;

/// A store in DATA\ with a small stock table, SKSTAV01.
class StockFixture : public testing::Test {
protected:
    StockFixture() {
        registerTables(registry());
        data.create(stockDefinition());
    }

    ~StockFixture() override {
        workAreas::closeAll();
        rules::clear();
        registry().clear();
        Database::closeAll();
        Database::setPatience(TransactionOptions().patience);
    }

    static TableDefinition stockDefinition(const QString& name = "SKSTAV01") {
        const auto field = &FieldDefinition::parse;
        // No key reads DATUM, so writing that field moves no row in any tag's order, which the
        // kept-reads tests rely on.
        return {name,
                {field("LOKACE", "C 2"), field("KOD", "C 4"), field("NAZEV", "C 10"), field("STAV", "N 6,1"),
                 field("DATUM", "D")},
                {{"KOD", "KOD"}, {"MISTO", "LOKACE+KOD"}, {"NAZEV", "UPPER(NAZEV)"}, {"STAV", "STAV"}}};
    }

    /// Appends rows with these codes, whose STAV is their record number.
    Cursor stockWith(const Texts& codes, const QString& tag = "kod") {
        Transaction transaction(data);
        Cursor rows = data.open("SKSTAV01");
        // rowCount() is read before the row goes in: in an empty table the first code gets 0 + 1 =
        // 1 and the second 2.
        for (const QString& code : codes)
            rows.insert({{lokace, "01"}, {kod, code}, {stav, rows.rowCount() + 1}});
        transaction.commit();
        return data.open("SKSTAV01", tag);
    }

    static Texts codesOf(Walk walk) {
        Texts codes;
        for (const Record& row : walk)
            codes.push_back(row[kod]);
        return codes;
    }

    /// Writes as another process would.
    static void setElsewhere(RecordNumber number, const Changes& changes) {
        const std::unique_ptr<Store> other = openStore("DATA");
        // The record has to exist, since the answer is dereferenced at once. update takes the row
        // as it was read beside the changed one, so this copy stays unaltered.
        const StoredRow stored = *other->fetch("SKSTAV01", number);
        StoredRow changed = stored;
        changed.record.set(changes);
        other->update("SKSTAV01", stored, changed);
    }

    // Declared before data, so it is built first and goes only after the destructor's body has
    // closed the databases.
    TemporaryFolder folder;
    Database& data = Database::createAt("DATA\\");
};

/// Counts what a cursor reads from a table.
class CountingTable : public Table {
public:
    explicit CountingTable(const Cursor& source) : table_(source.table()) {}

    SharedShape shape() override { return table_->shape(); }
    std::vector<StoredRow> read(const RowRequest& request) override {
        std::vector<StoredRow> result = table_->read(request);
        ++reads;
        rows += static_cast<int>(result.size());
        return result;
    }
    std::optional<StoredRow> fetch(RecordNumber number) override {
        // Counts one row even when none has that number, and leaves reads alone, which counts only
        // calls of read().
        ++rows;
        return table_->fetch(number);
    }
    int rowCount() override { return table_->rowCount(); }
    std::uint64_t version() override { return table_->version(); }
    void catchUp() override { table_->catchUp(); }
    Database* database() override { return table_->database(); }

    int reads = 0;
    int rows = 0;

private:
    std::shared_ptr<Table> table_;
};

} // namespace tavelorn
