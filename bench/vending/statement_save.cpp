// A route statement saves only the lines that were changed, in a time that does not grow with the lines that
// were not: one changed line of a statement of 60 lines of 30 items takes no more than 1.3 times what it
// takes in one of 6 lines. And a statement opens again in about the same time in a document set of 200,000
// headers as in one of 2,000: at most 1.3 times as long. The two sets are two statements units of
// one firm, and their statements are opened in turns.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "service/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/plants.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"
#include "vending/module.h"
#include "vending/statements/statement_lines.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int longStatement = 60;
constexpr int shortStatement = longStatement / 10;
constexpr int slots = 30;

QString code(int slot) {
    return QString("S%1").arg(slot, 2, 10, QChar(u'0'));
}

WriteContext asStored() {
    WriteContext copy;
    copy.servisni_stav = copy.replica = true;
    return copy;
}

/// A firm whose route TR holds plenty of 30 ingredients, with one machine at the customer ALFA.
class RouteFirm {
public:
    RouteFirm() : books_(firm_.database()) {
        books_.addLocation("TR", {});
        for (int slot = 1; slot <= slots; ++slot)
            books_.addItem(code(slot));
        buyFor(books_);
        Cursor machines = firm_.database().open("SZCISL01");
        machines.insert({{szcisl::vcislo, "A1"},
                         {szcisl::popis, "Nápojový automat"},
                         {szcisl::prno, "01"},
                         {szcisl::prkod, "ALFA"}});
    }

    StatementUnits units() { return StatementUnits::of(firm_.database()); }
    Database& database() { return firm_.database(); }

    /// Statements units beside the firm's, with a document and a stock set numbered `number` of their own,
    /// where the internal documents and transfers numbered `number` stand, and the delivery notes that they
    /// write. The partners and locations are the firm's copied, the items are the firm's one list, and a
    /// bookkeeper of the units `number` buys the route's goods into the stock set.
    StatementUnits unitsBeside(const QString& number) {
        Database& firm = firm_.database();
        const StatementUnits own = units();
        firm_.set("CISLJEDN", "01", {.module = "SK", .list = "CISL", .unit = number});
        const Unit statements = plantBeside(own.statements, number,
                                            {TableHome::Documents, TableHome::Partners, TableHome::Stock});
        if (statements.tableName(sypohb::table) == own.statements.tableName(sypohb::table))
            throw Error("The statements unit beside the firm's has the firm's headers.");
        Cursor rows = firm.open(syjedn::table.inSet("00"));
        for (const Unit& unit :
             {books_.unit("FV"), books_.unit("FP"), books_.unit("SK"), books_.unit("DL"), own.transfers}) {
            Record row = unit.row();
            rows.insert(row.set({{syjedn::jednno, number}, {syjedn::dono, number}, {syjedn::skno, number}}),
                        asStored());
        }
        for (const TableStem list : {obprtn::table, skjelo::table}) {
            Cursor into = statements.open(list);
            for (const Record& row : own.statements.open(list).all())
                into.insert(row, asStored());
        }
        Bookkeeper books(firm, number);
        buyFor(books);
        return {statements, Unit(firm, own.transfers.module(), number)};
    }

    /// A statement of that many machine lines, each with one piece of every ingredient, saved once.
    Cursor statement(const QString& number, int lines) { return statement(units(), number, lines); }
    Cursor statement(const StatementUnits& units, const QString& number, int lines) {
        Cursor statement = makeStatementLines();
        for (int position = 1; position <= lines; ++position) {
            Changes line{Change::named("DOKLAD", sequenceNumber("ID01", number.toInt(), position)),
                         Change::named("AUTOMAT", "A1"),
                         Change::named("PRKOD", "ALFA"),
                         Change::named("ZLOKACE", "TR"),
                         Change::named("DATUM", Date(2026, 3, 2)),
                         Change::named("ZMENA", true)};
            for (int slot = 1; slot <= slots; ++slot) {
                line.push_back(Change::named(kodField(slot), code(slot)));
                line.push_back(Change::named(mnozField(slot), Decimal(1)));
            }
            statement.insert(line);
        }
        const StatementSave saved = saveStatement(units, statement);
        if (!saved.failed.isEmpty() || saved.saved != lines)
            throw Error("The statement " + number + " was not saved whole: " + saved.failed.join(", "));
        return statement;
    }

private:
    /// Plenty of every ingredient on the route, bought by `books`.
    static void buyFor(Bookkeeper& books) {
        std::vector<Line> bought;
        for (int slot = 1; slot <= slots; ++slot)
            bought.push_back({code(slot), 100'000, 10, "TR"});
        books.write("FP", bought);
    }

    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerStock,
                    registerService, registerVending}};
    Bookkeeper books_;
};

/// Changes the quantity of the first ingredient of the statement's middle line, and saves the statement.
void changeOneLine(const StatementUnits& units, Cursor& statement, int lines) {
    statement.top();
    for (int skipped = 0; skipped < lines / 2; ++skipped)
        statement.next();
    const bool one = statement.record().value(mnozField(1)).as<Decimal>() == Decimal(1);
    statement.update({Change::named(mnozField(1), Decimal(one ? 2 : 1)), Change::named("ZMENA", true)});
    const StatementSave saved = saveStatement(units, statement);
    if (saved.saved != 1 || !saved.failed.isEmpty())
        throw Error("A changed line of the statement was not saved alone.");
}

void statementSave() {
    TemporaryFolder::placeAllIn("/var/tmp");
    RouteFirm firm;
    const StatementUnits units = firm.units();
    Cursor shortOne = firm.statement("1", shortStatement);
    Cursor longOne = firm.statement("2", longStatement);
    const double perLine = ratio([&] { changeOneLine(units, longOne, longStatement); },
                                 [&] { changeOneLine(units, shortOne, shortStatement); });
    std::cout << "changed line of a statement of " << longStatement << " lines against one of "
              << shortStatement << ": " << perLine << "\n";
    report("statement_line_of_60_against_one_of_6", perLine, 1.3);
}

/// Other documents of the document set, a day's sixty, each of its own machine's statements.
void fill(Database& firm, const Unit& unit, int headers, int first) {
    Cursor stored = unit.open(sypohb::table);
    Transaction filling(firm, {.durable = false});
    for (int serial = first; serial < first + headers; ++serial) {
        stored.insert({{sypohb::doklad, DocumentNumber(unit.module(), unit.number(), 1000 + serial)},
                       {sypohb::cislodokl, 20260000 + serial},
                       {sypohb::exdoklad,
                        DocumentNumber(sequenceNumber("ID01", 10'000 + serial / 60, serial % 60 + 1))},
                       {sypohb::vcislo, "M" + QString::number(serial % 5000)},
                       {sypohb::prno, "01"},
                       {sypohb::prkod, "ALFA"},
                       {sypohb::vystdat, Date(2020, 1, 1) + serial / 60}},
                      asStored());
    }
    filling.commit();
}

/// Opens the statement 000001 of the units as often as a round of turns takes.
Work openings(const StatementUnits& units) {
    return [&units] {
        for (int opening = 0; opening < 10; ++opening) {
            Cursor lines = makeStatementLines();
            loadStatement(units, 1, lines);
            // The statement's machine lines.
            if (lines.all().records().size() != std::size_t(shortStatement))
                throw Error("The statement did not open whole.");
        }
    };
}

void statementReopening() {
    TemporaryFolder::placeAllIn("/var/tmp");
    constexpr int largeSet = 200'000, smallSet = largeSet / 100;
    RouteFirm firm;
    const StatementUnits many = firm.units(), few = firm.unitsBeside("03");
    firm.statement(many, "1", shortStatement);
    firm.statement(few, "1", shortStatement);
    fill(firm.database(), few.statements, smallSet, 0);
    fill(firm.database(), many.statements, largeSet, 0);
    const Turns opened = inTurns(openings(many), openings(few), 41);
    std::cout << "statement reopened: " << 100 * opened.work << " ms among " << largeSet << " headers, "
              << 100 * opened.yardstick << " ms among " << smallSet << "\n";
    report("statement_reopened_among_200000_against_2000", opened.ratio, 1.3);
}

const bool saving = addRun("statement_save", &statementSave);
const bool reopening = addRun("statement_reopening", &statementReopening);

} // namespace
} // namespace tavelorn::bench
