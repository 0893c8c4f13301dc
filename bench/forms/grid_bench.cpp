// A grid costs what is in view, however long its table is.

#include "platform/forms/desktop.h"
#include "platform/forms/forms.h"
#include "platform/tables/transaction.h"
#include "support/figures.h"

#include <QTemporaryDir>

using namespace tavelorn;

namespace {

// Fills two tables alike but for their length, a million rows and a thousand, and has the same
// work compared on both: a window with a grid is shown, moved to the last row and closed. The
// comparison runs twice, over plain rows and over filtered rows in descending order.
constexpr Field<QString> kod("kod");
constexpr Field<QString> nazev("nazev");
constexpr Field<Decimal> cena("cena");

void makeTable(Database& database, const QString& name, int rows) {
    const auto field = &FieldDefinition::parse;
    database.create(
        {name, {field("KOD", "C 10"), field("NAZEV", "C 40"), field("CENA", "N 12,2")}, {{"KOD", "KOD"}}});
    Transaction filling(database);
    Cursor table = database.open(name);
    for (qint64 row = 0; row < rows; ++row) {
        // 7919 is prime and shares no factor with either row count, so each code comes up exactly
        // once: of 1,000 rows, row 1 gets 919 and row 2 gets 838. The product passes 32 bits in
        // the long table, hence the qint64 row.
        const QString code = zeroPadded(row * 7919 % rows, 10); // the tag's order is not the stored one
        table.insert(Changes{{kod, code}, {nazev, "Zboží " + code}, {cena, row % 1000}});
    }
    filling.commit();
}

class Goods : public Window {
public:
    explicit Goods(Cursor rows) : rows_(std::move(rows)) {}

private:
    Layout layout() override {
        // The last column is computed from the row's price: 100 shows as 121.
        return grid("zbozi").over(rows_).lines(25).columns(
            {column("Kód", kod), column("Název", nazev), column("S daní", "CENA * 1.21", "999 999.99")});
    }

    Cursor rows_;
};

void showAndJumpToEnd(Cursor rows) {
    const auto window = Window::create<Goods>(std::move(rows));
    window->show();
    processPending();
    window->control<Grid>("zbozi").moveToLast();
    processPending();
    window->close();
    processPending();
}

} // namespace

int main() {
    const Desktop desktop;
    const QTemporaryDir folder;
    Database& database = Database::createAt(folder.path());
    makeTable(database, "LONG", 1'000'000);
    makeTable(database, "SHORT", 1'000);

    const auto report = [&](const std::string& name, const std::function<Cursor(const QString&)>& open) {
        // The table name is captured by value, as the returned lambda outlives this call's
        // parameter.
        const auto on = [&](const char* table) { return [&open, table] { showAndJumpToEnd(open(table)); }; };
        bench::report(name, bench::ratio(on("LONG"), on("SHORT")), 1.5);
    };
    report("grid_million_rows_vs_thousand",
           [&](const QString& table) { return database.open(table, "kod"); });
    report("grid_million_rows_vs_thousand_filtered", [&](const QString& table) {
        Cursor rows = database.open(table, "kod", Direction::Descending);
        // Drops prices divisible by three, zero included: 334 of every 1,000 rows.
        rows.setFilter("MOD(CENA, 3) > 0");
        return rows;
    });
    // Comes before the end of main, where the temporary folder is deleted.
    Database::closeAll();
    return bench::exitStatus();
}
