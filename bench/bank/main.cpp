/*
 * Imports the same bank statement into a new firm and into one grown by many saved lines and open
 * invoices, and reports how much longer it takes in the second. Both firms start from one
 * database, and BankFirm fills each with invoices whose variable symbols match the statement's
 * lines. An import counts only if the last line has paid its invoice in full. The account,
 * previous date and opening balance in the statement's header are those that the BankFirm
 * constructor writes to the BA unit, so the two change together.
 */
#include "accounting/documents/statement_import.h"
#include "accounting/module.h"
#include "bank/gpc_records.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <chrono>

namespace tavelorn::bench {
namespace {

using namespace bank::gpc;

// The statement, the firms and the figures all depend on this number, so main sets it before it
// builds them. A firm needs at least as many open invoices, or the last lines have none to pay.
int statementLines = 10'000;
constexpr qint64 ownAccount = 2001234567;
constexpr int rowsInATransaction = 1000;

/// Copies of a document's header under the serials that follow it, written as they are, without the rules:
/// many times faster than saving each, and the tags see every one.
void copyHeader(const Unit& unit, const DocumentNumber& first, int copies,
                const std::function<void(Record&, int)>& vary) {
    // The original must be saved already, as it is sought and read here. With serial 1 and 2,500
    // copies, the new rows get serials 2 to 2,501.
    Cursor headers = openHeaders(unit);
    headers.seek(first);
    const Record original = headers.record();
    WriteContext asItIs;
    asItIs.replica = true;
    for (int copy = 1; copy <= copies;) {
        Transaction transaction(headers.database(), {.durable = false});
        // The inner loop moves the outer loop's counter on, so each transaction starts where the
        // one before ended. For 2,500 copies they hold 1 to 1000, 1001 to 2000 and 2001 to 2500.
        for (const int end = std::min(copy + rowsInATransaction, copies + 1); copy < end; ++copy) {
            Record row = original;
            row.set(sypohb::doklad, DocumentNumber(first.module(), first.unit(), first.serial() + copy));
            vary(row, copy);
            headers.insert(row, asItIs);
        }
        transaction.commit();
    }
    // Rows written as they are leave the unit's last serial to be set by hand; it must cover the
    // copies, or a later document could get a number already taken.
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek(unit.module(), unit.number());
    units.update({{syjedn::ident, first.serial() + copies}});
}

/// A firm with `saved` statement lines in BA01 and `open` issued invoices of 1,000 open, the first
/// `statementLines` of which carry the variable symbols 1 to 10,000.
class BankFirm {
public:
    BankFirm(Database& firm, int saved, int open) : folder_(firm.folder()), books_(firm) {
        session().gpathf = folder_;
        books_.on(Date(2026, 4, 2));
        books_.addWork("W", {{skcisl::dphprod, "N0"}});
        const DocumentNumber invoice =
            books_.write("FV", {{"W", 1, 1000}}, {.fields = {{sypohb::vsymbol, "1"}}});
        lastPaid_ = DocumentNumber(invoice.module(), invoice.unit(), invoice.serial() + statementLines - 1);
        // The original has symbol 1, so copy 1 gets 2 and the last of `open` invoices gets `open`.
        // The symbol thus follows the serial, which is how lastPaid_ finds the invoice of the last
        // line.
        copyHeader(books_.unit("FV"), invoice, open - 1,
                   [](Record& row, int copy) { row.set(sypohb::vsymbol, QString::number(copy + 1)); });
        if (saved > 0) {
            const Unit bank = books_.unit("BA");
            const DocumentNumber line = openHeaders(bank).insert({{sypohb::mena, "Kč"},
                                                                  {sypohb::phdat, Date(2026, 3, 1)},
                                                                  {sypohb::vystdat, Date(2026, 3, 1)},
                                                                  {sypohb::ucetno, "221"},
                                                                  {sypohb::doklno, "H0"},
                                                                  {sypohb::devcastka, 10},
                                                                  {sypohb::ucstr, true}},
                                                                 WriteContext(bank))[sypohb::doklad];
            // The original is H0, so 100,000 saved lines end at H99999.
            copyHeader(bank, line, saved - 1,
                       [](Record& row, int copy) { row.set(sypohb::doklno, "H" + QString::number(copy)); });
        }
        // The unit's account, and the statement follows on the unit's last one.
        books_.changeUnit("BA", {{syjedn::ucet2, Decimal(ownAccount)},
                                 {syjedn::ucet3, 2010},
                                 {syjedn::ldat, Date(2026, 3, 31)},
                                 {syjedn::devstav, 0}});
    }

    /// Reads, checks and saves the statement, as the register's Import does once the file is chosen.
    void import(const QString& path) {
        // Building the second firm left the session on that firm's folder, so each import first
        // points it back to its own.
        session().gpathf = folder_;
        DocumentImport import(books_.unit("BA"));
        // The registered function fills this same import through the pointer, and the check runs
        // only if it returned 0.
        if (registry().call("BAIMPABO", {path, Value(&import)}).as<int>() != 0 || !checkStatement(import))
            throw Error("The statement was refused.");
        saveStatement(import);
        // The last line pays the last invoice that the statement names.
        if (books_.openRest(lastPaid_) != 0)
            throw Error("The statement's lines were not paired.");
    }

private:
    QString folder_;
    Bookkeeper books_;
    DocumentNumber lastPaid_;
};

QByteArray statement() {
    // The sums are in hundredths: 10,000 lines of 100000 make 1,000,000,000. The factor is widened
    // before it is multiplied, as an int would overflow from 21,475 lines on.
    QList<QByteArray> records{header({.number = ownAccount,
                                      .previous = "310326",
                                      .date = "010426",
                                      .opening = 0,
                                      .closing = qint64(statementLines) * 100000,
                                      .credit = qint64(statementLines) * 100000},
                                     false)};
    // Line `at` carries the symbol of invoice `at` and pays 1,000.00, the whole of it, so nothing
    // is left open.
    for (int at = 1; at <= statementLines; ++at)
        records << line({.ownNumber = ownAccount,
                         .transaction = digits(at, 13),
                         .cents = 100000,
                         .code = '2',
                         .symbol = digits(at, 10),
                         .name = "PLATCE"},
                        false);
    return crlf(records);
}

// Runs the work once, as an import pays the invoices and could not be repeated on the same data.
double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace
} // namespace tavelorn::bench

/// With arguments LINES SAVED OPEN it runs another size.
int main(int argc, char** argv) {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    int saved = 100'000, open = 50'000;
    if (argc == 4) {
        statementLines = std::atoi(argv[1]);
        saved = std::atoi(argv[2]);
        open = std::atoi(argv[3]);
    }
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm(
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank});
    Database& first = firm.database();
    // Copied before either firm is filled, so that they differ only in what BankFirm adds.
    Database& second = first.copyTo("DRUHA\\");
    const QString path = firm.path() + "/vypis.gpc";
    writeBytes(path, statement());

    BankFirm fresh(first, 0, statementLines);
    BankFirm old(second, saved, open);
    const double young = secondsOf([&] { fresh.import(path); });
    const double grown = secondsOf([&] { old.import(path); });
    report("statement_line_in_grown_unit_against_new_firm", grown / young, 1.3);
    report("statement_line_ms", 1000 * grown / statementLines, 3);
    return exitStatus();
}
