#include "ledger/vat/vat_settlement.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/uckohb.h"
#include "ledger/module.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/store_by_hand.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <sqlite3.h>

#include <chrono>
#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int vatLines = 50'000;
constexpr int rowsInATransaction = 1000;

/// Copies of a sale's VAT line for the sales that follow it, written as they are, without the rules: many
/// times faster than saving each invoice, and the tags see every one. Like the sales' own, they have no tax
/// date yet, which the settlement gives them.
void copyVatLine(Cursor& lines, const Record& original, int copies) {
    const DocumentNumber first = original[uckohb::doklad];
    WriteContext asItIs;
    asItIs.replica = true;
    for (int copy = 1; copy <= copies;) {
        Transaction transaction(lines.database(), {.durable = false});
        for (const int end = std::min(copy + rowsInATransaction, copies + 1); copy < end; ++copy) {
            Record line = original;
            line.set(uckohb::ident, QString("V%1").arg(copy, 11, 10, QChar(u'0')))
                .set(uckohb::doklad, DocumentNumber(first.module(), first.unit(), first.serial() + copy))
                .set(uckohb::odkazc, copy % 3 == 0 ? "T12" : "T21")
                .set(uckohb::ucstr, copy % 4 == 0);
            lines.insert(line, asItIs);
        }
        transaction.commit();
    }
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A value as SQLite stores it, text or bytes.
class StoredValue {
public:
    explicit StoredValue(sqlite3_value* value) : value_(sqlite3_value_dup(value)) {}
    ~StoredValue() { sqlite3_value_free(value_); }
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    sqlite3_value* get() const { return value_; }

private:
    sqlite3_value* value_;
};

/// A prepared statement of the hand-written rewrite.
class Statement {
public:
    Statement(sqlite3* database, const QByteArray& sql) : database_(database) {
        if (sqlite3_prepare_v2(database, sql.constData(), -1, &statement_, nullptr) != SQLITE_OK)
            throw Error(QString::fromUtf8(sqlite3_errmsg(database)));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int parameter, const StoredValue& value) {
        sqlite3_bind_value(statement_, parameter, value.get());
    }
    void bind(int parameter, const QByteArray& text) {
        sqlite3_bind_text(statement_, parameter, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            throw Error(QString::fromUtf8(sqlite3_errmsg(database_)));
        return result == SQLITE_ROW;
    }
    sqlite3_value* column(int column) const { return sqlite3_column_value(statement_, column); }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

/// What marks a line open or settled: its open item and tax date, and the key of its open item, which the
/// tags DOKLAD, SALDO and SALDONO hold.
struct LineMark {
    std::unique_ptr<StoredValue> saldo, odkazd, saldoKey;
};

/// The open item's place in the DOKLAD tag's key, after DOKLAD, PRICINA and UCETNO; and in SALDONO's, after
/// UCETNO.
constexpr int saldoInDoklad = 12 + 1 + 10;
constexpr int saldoInSaldono = 10;
constexpr int saldoWidth = 12;
/// The sales' VAT lines, and not the settlement's own lines on their account.
const QByteArray sameLines = "deleted$ = 0 AND PRICINA = 'B'";

/// The bare rewrite that the settlement is measured against: SQLite's own UPDATE of the same lines, setting
/// the same columns and moving the same index entries, each line's DOKLAD key kept but for its open item.
/// It is one statement with one set of values, which the settlement cannot be, as each line's values are
/// its own.
class BareRewrite {
public:
    BareRewrite(const TestFirm& firm, const QString& table, const QString& account)
        : database_(firm.path(), firm.database().folder(), StoreByHand::Access::Writes),
          table_(table.toUtf8()), account_(account.toUtf8()) {
        execute("PRAGMA synchronous = NORMAL"); // as the store commits lines that need not be on disk at once
    }

    /// How the first line on the account is marked now.
    LineMark markOfLines() const {
        Statement statement(database_.get(), "SELECT SALDO, ODKAZD, substr(\"key$SALDONO\", " +
                                                 QByteArray::number(saldoInSaldono + 1) + ") FROM \"" +
                                                 table_ + "\" WHERE " + sameLines +
                                                 " AND UCETNO = ?1 ORDER BY row$ LIMIT 1");
        statement.bind(1, account_);
        if (!statement.step())
            throw Error("The journal has no line on the account.");
        return {std::make_unique<StoredValue>(statement.column(0)),
                std::make_unique<StoredValue>(statement.column(1)),
                std::make_unique<StoredValue>(statement.column(2))};
    }

    /// The lines on the account marked `from`, marked `to` in one transaction; the seconds that it takes.
    double rewrite(const LineMark& from, const LineMark& to, int lines) {
        const QByteArray before = QByteArray::number(saldoInDoklad);
        const QByteArray after = QByteArray::number(saldoInDoklad + saldoWidth + 1);
        const QByteArray sql = "UPDATE \"" + table_ +
                               "\" SET SALDO = ?1, ODKAZD = ?2, \"key$SALDO\" = ?3,"
                               " \"key$SALDONO\" = CAST(substr(\"key$SALDONO\", 1, " +
                               QByteArray::number(saldoInSaldono) +
                               ") || ?3 AS BLOB), \"key$DOKLAD\" = CAST(substr(\"key$DOKLAD\", 1, " + before +
                               ") || ?3 ||"
                               " substr(\"key$DOKLAD\", " +
                               after + ") AS BLOB) WHERE \"key$SALDONO\" = CAST(substr(?4 || '" +
                               QByteArray(saldoInSaldono, ' ') + "', 1, " +
                               QByteArray::number(saldoInSaldono) + ") || ?5 AS BLOB) AND " + sameLines;
        return secondsOf([&] {
            execute("BEGIN IMMEDIATE");
            Statement statement(database_.get(), sql);
            statement.bind(1, *to.saldo);
            statement.bind(2, *to.odkazd);
            statement.bind(3, *to.saldoKey);
            statement.bind(4, account_);
            statement.bind(5, *from.saldoKey);
            statement.step();
            const int changed = sqlite3_changes(database_.get());
            execute("COMMIT");
            if (changed != lines)
                throw Error(QString("The bare rewrite changed %1 lines.").arg(changed));
        });
    }

private:
    void execute(const char* sql) const {
        if (sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(QString::fromUtf8(sqlite3_errmsg(database_.get())));
    }

    StoreByHand database_;
    QByteArray table_;
    QByteArray account_;
};

/// A quarter of 50,000 VAT lines settled at once, against reading them once.
void settleVat() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger});
    Bookkeeper books(firm.database());
    books.addItem("A1");
    books.on(Date(2026, 2, 10));
    const DocumentNumber sale = books.write("FV", {{"A1", 1, 100}});
    const Unit journal = books.unit("UD");
    Cursor lines = journal.open(uckohb::table, "doklad");
    if (!lines.seek(sale, "B", "343"))
        throw Error("The sale has no VAT line.");
    copyVatLine(lines, lines.record(), vatLines - 1);
    books.on(Date(2026, 3, 31));

    const double reading = seconds([&] {
        Decimal total;
        for (const Record& line : journal.open(uckohb::table).all())
            total += line[uckohb::castka];
    });
    const VatSettlement settlement{.target = journal,
                                   .account = "343900",
                                   .settledOn = Date(2026, 3, 31),
                                   .from = Date(2026, 1, 1),
                                   .to = Date(2026, 3, 31)};
    BareRewrite bare(firm, journal.tableName(uckohb::table), "343");
    const LineMark open = bare.markOfLines();
    int settled = 0;
    const double settling =
        secondsOf([&] { settled = hlasdph(settlement, insertSettlementHeader(settlement)); });
    if (settled != vatLines)
        throw Error("The settlement did not find every line.");

    // Opened again and settled again by hand, in turns, which leaves the lines as the settlement did.
    const LineMark marked = bare.markOfLines();
    std::vector<double> rewrites;
    for (int round = 0; round < 3; ++round) {
        rewrites.push_back(bare.rewrite(marked, open, vatLines));
        rewrites.push_back(bare.rewrite(open, marked, vatLines));
    }
    std::ranges::sort(rewrites);
    const double rewriting = rewrites[rewrites.size() / 2];
    std::cout << "VAT settlement: " << settling << " s, " << settling / reading
              << " times reading its lines\n";
    report("vat_settlement_against_a_bare_rewrite_of_its_lines", settling / rewriting, 2);
}

const bool registered = addRun("vat_settlement", &settleVat);

} // namespace
} // namespace tavelorn::bench
