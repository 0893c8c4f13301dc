/*
 * Fills a test firm with rows in bulk and then runs the year closing on it step by step, measuring
 * each step. Filling writes one sample item, partner, receipt, order and invoice through the
 * Bookkeeper, then multiplies their stored rows with copyRow under new keys; the journal is posted
 * straight through a cursor. The samples must exist before their copies, and later copies refer to
 * the item and partner codes made first, so the order of calls in fillFirm matters. closeTheYear
 * then calls the closing routines by name through the registry, and relies on the row counts that
 * the filling handed back.
 */
#include "closing_firm.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/uckohb.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/checklist.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "platform/values/text.h"
#include "support/bookkeeper.h"
#include "support/figures.h"

#include <QElapsedTimer>

#include <functional>

namespace tavelorn::bench {
namespace {

/// Rows written in one transaction while the firm is filled.
constexpr int batch = 5000;

/// Writes `count` copies of the row into the table as they stand, only sums following them, the copy `n`
/// changed by `change(copy, n)`.
void copyRow(Database& firm, Cursor&& into, const Record& row, int count,
             const std::function<void(Record&, int)>& change) {
    // The outer loop has no increment of its own, as the inner one advances n. With a count of
    // 12,000 it commits 5,000, 5,000 and 2,000 rows; a count of zero or less writes nothing.
    for (int n = 0; n < count;) {
        GuardedTransaction transaction(firm);
        for (const int end = std::min(count, n + batch); n < end; ++n) {
            // Each copy starts again from the sample row, so what `change` did to one copy does
            // not carry into the next.
            Record copy = into.newRecord().copyFrom(row);
            change(copy, n);
            into.insert(copy, asCarriedOver());
        }
        transaction.commit();
    }
}

/// The rows of the unit's table that belong to the document.
std::vector<Record> rowsOf(const Unit& unit, TableStem table, Field<DocumentNumber> doklad,
                           const DocumentNumber& document) {
    std::vector<Record> found;
    // A unit without this table counts as having no rows for the document, so callers need not ask
    // first.
    if (!unit.has(table))
        return found;
    for (const Record& row : unit.open(table).all())
        if (row[doklad] == document)
            found.push_back(row);
    return found;
}

// Goes round the codes A0 to A(items - 1), which are the ones fillItemsAndPartners creates: with
// 50,000 items, n = 50,003 gives A3. The scale must have at least one item, since the remainder is
// taken by that count.
QString itemCode(int n, const Scale& scale) {
    return "A" + QString::number(n % scale.items);
}

/// Documents numbered far above those that the routines gave, so that the copies meet none of them.
DocumentNumber copyNumber(const QString& module, int n) {
    // The same module and n give the same number wherever they are asked for. That is what ties
    // the copied header, texts, states, lines and journal rows of one document together.
    return DocumentNumber(module, "01", 10'000'000 + n);
}

// A0 and P0 count towards the scale, so one copy fewer is made of each, and n = 0 becomes A1 and
// P1. The A0 card must already be there when this is called.
void fillItemsAndPartners(Database& firm, Bookkeeper& books, const Scale& scale) {
    Cursor cards = books.unit("SK").open(skcisl::table, "kod");
    cards.seek(QString("A0"));
    // std::move is only a cast here, because copyRow takes a reference. The cursor is therefore
    // still on the A0 card when its record is read, in whichever order the arguments are
    // evaluated.
    copyRow(firm, std::move(cards), Record(cards.record()), scale.items - 1,
            [](Record& card, int n) { card.set(skcisl::kod, "A" + QString::number(n + 1)); });
    books.addPartner("P0");
    Cursor partners = books.unit("FV").open(obprtn::table, "partner");
    // The walk stops only at P0, so it depends on addPartner having come before it.
    for (partners.top(); partners[obprtn::kod].trimmed() != "P0"; partners.next()) {
    }
    copyRow(firm, std::move(partners), Record(partners.record()), scale.partners - 1,
            [](Record& partner, int n) {
                // The name runs one behind the code: n = 0 gives P1 the name "Partner 0".
                partner.set({{obprtn::kod, "P" + QString::number(n + 1)},
                             {obprtn::nazev, "Partner " + QString::number(n)}});
            });
}

/// Open layers of one receipt, spread over the items and the year, and every tenth a serial-numbered piece.
void fillLayers(Database& firm, Bookkeeper& books, const Scale& scale) {
    books.on({2026, 3, 1}).write("FP", {{"A0", 10, 20}});
    Cursor layers = books.unit("SK").open(skrohb::table);
    std::optional<Record> layer;
    // Looks for an A0 layer with something left in it; if several match, the last one read becomes
    // the sample.
    for (const Record& row : layers.all())
        if (row[skrohb::kod].trimmed() == "A0" && row[skrohb::skstr] && row[skrohb::zbyva] > 0)
            layer = row;
    if (!layer)
        throw Error("The receipt made no layer.");
    copyRow(firm, std::move(layers), *layer, scale.layers - 1, [&](Record& copy, int n) {
        // The quantity is at least 10 and the remainder at most 10, so no layer has more left than
        // it received. The value stays at 20 for each remaining unit: n = 13 gives a quantity of
        // 16, a remainder of 4 and a value of 80. The dates run from 1 January to 26 December, all
        // within 2026.
        copy.set({{skrohb::cisloro, "Z" + zeroPadded(n, 9)},
                  {skrohb::kod, itemCode(n, scale)},
                  {skrohb::datum, Date(2026, 1, 1) + n % 360},
                  {skrohb::mnoz, Decimal(10 + n % 7)},
                  {skrohb::zbyva, Decimal(1 + n % 10)},
                  {skrohb::zbcena, Decimal(20 * (1 + n % 10))}});
        // For these n the remainder set above is 1 + 0, so a layer with a serial number has
        // exactly one piece left.
        if (n % 10 == 0) // a piece of its own, known by its serial number
            copy.set(skrohb::scislo, "S" + zeroPadded(n, 9));
    });
}

using Change = std::function<void(Record&, int)>;

/// Copies a document's header, texts and states under new numbers, and its order lines when it has them.
/// Gives the rows of one copy.
int copyDocument(Database& firm, Bookkeeper& books, const DocumentNumber& document, int count,
                 const Change& header, const Change& line) {
    const Unit unit = books.unitOf(document);
    const auto renumbered = [&](Field<DocumentNumber> doklad, Change change) {
        // The returned function outlives this call, so it holds `doklad` and `change` by value;
        // `document` belongs to copyDocument, which lasts until the copying is done.
        return [&document, doklad, change](Record& row, int n) {
            row.set(doklad, copyNumber(document.module(), n));
            if (change)
                change(row, n);
        };
    };
    copyRow(firm, unit.open(sypohb::table), books.header(document), count,
            renumbered(sypohb::doklad, header));
    // Starts at one for the header; each text, state and order line of the sample then adds one.
    int rows = 1;
    for (const auto& [table, doklad] :
         {std::pair{sydesc::table, sydesc::doklad}, std::pair{systhb::table, systhb::doklad}})
        for (const Record& row : rowsOf(unit, table, doklad, document)) {
            // rowsOf has gathered the sample's rows before the first insert, so the loop does not
            // run into its own copies.
            copyRow(firm, unit.open(table), row, count, renumbered(doklad, {}));
            ++rows;
        }
    // An empty `line` means that the order lines are neither copied nor counted, as for the
    // invoice.
    if (!line)
        return rows;
    for (const Record& old : books.lines(document)) {
        ++rows;
        copyRow(firm, unit.open(skpzhb::table), old, count, [&](Record& copy, int n) {
            // Only the first 12 characters of the line's key give way to the new document number;
            // the rest is kept from the sample line.
            copy.set(skpzhb::cislopz,
                     copyNumber(document.module(), n).padded() + old[skpzhb::cislopz].mid(12));
            line(copy, n);
        });
    }
    return rows;
}

struct Documents {
    int orderRows = 0;    ///< of the open orders: headers, lines, texts and states
    int invoiceLines = 0; ///< in the journal
};

/// Received orders of one open line each, and an open issued invoice of each partner with its journal lines.
Documents fillDocuments(Database& firm, Bookkeeper& books, const Scale& scale) {
    const DocumentNumber order = books.write("OP", {{"A0", 5, 100}});
    const int rowsOfAnOrder =
        copyDocument(firm, books, order, scale.orders - 1, {},
                     [&](Record& line, int n) { line.set(skpzhb::kod, itemCode(n, scale)); });
    const DocumentNumber invoice = books.on({2026, 11, 1}).write("FV", {{"A0", 1, 100}}, {.partner = "P0"});
    // The copies start at n = 0, so P0 gets one besides the sample invoice. 20,000 partners make
    // 20,001 invoices, hence the partners + 1 in the count of journal lines below.
    copyDocument(firm, books, invoice, scale.partners,
                 [](Record& header, int n) { header.set(sypohb::prkod, "P" + QString::number(n)); }, {});
    const Unit ledger = books.unit("UC");
    const std::vector<Record> posted = rowsOf(ledger, uckohb::table, uckohb::doklad, invoice);
    // Runs on across all posted lines. n starts again at 0 for each of them, so an ident made from
    // n would repeat.
    int ident = 0;
    for (const Record& line : posted)
        copyRow(firm, ledger.open(uckohb::table), line, scale.partners, [&](Record& copy, int n) {
            copy.set({{uckohb::doklad, copyNumber("FV", n)}, {uckohb::ident, "Z" + zeroPadded(++ident, 11)}});
            // Only a line that pointed at the sample invoice is turned to its own copy; other
            // values stay as they were.
            if (copy[uckohb::saldo] == invoice)
                copy.set(uckohb::saldo, copyNumber("FV", n));
        });
    return {rowsOfAnOrder * scale.orders, int(posted.size()) * (scale.partners + 1)};
}

/// Documents of two lines each, bank against revenue, and every hundredth with a line of VAT.
void fillJournal(Database& firm, Bookkeeper& books, int lines) {
    Cursor journal = books.unit("UC").open(uckohb::table);
    const auto post = [&](int document, const QString& account, bool debit, Decimal amount) {
        journal.insert({{uckohb::doklad, DocumentNumber("ID", "01", document)},
                        {uckohb::pricina, "B"},
                        {uckohb::ucetno, account},
                        {uckohb::ucstr, debit},
                        {uckohb::datum, Date(2026, 1, 1) + document % 360},
                        {uckohb::castka, amount},
                        {uckohb::dcastka, amount}});
    };
    // `line` counts the rows written. A transaction takes 2,500 documents, and their VAT lines
    // come on top of the batch. Documents are always written whole, so the total may pass `lines`
    // by one or two; zero or less posts nothing.
    for (int line = 0; line < lines;) {
        GuardedTransaction transaction(firm);
        for (int inBatch = 0; inBatch < batch && line < lines; inBatch += 2, line += 2) {
            const int document = line / 2 + 1;
            const Decimal amount = Decimal(100 + document % 900);
            // Debit and credit stay equal: document 100 has an amount of 200, so 221 is debited to
            // account 221 against 21 on 343 and 200 on 604.
            if (document % 100 == 0) {
                post(document, "221", true, amount + 21);
                post(document, "343", false, 21);
                ++line;
            } else {
                post(document, "221", true, amount);
            }
            post(document, "604", false, amount);
        }
        transaction.commit();
    }
}

/// As the administrator leaves the firm for the closing: the stock taken, and alone in it.
void prepareClosing(Database& firm, Bookkeeper& books) {
    Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
    for (locations.top(); !locations.atEnd(); locations.next())
        locations.update({{skjelo::uzzamek, "I"}});
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    // The user's own row is found by name and `fino` together, and the update below goes to the
    // row the cursor then stands on.
    users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, "V"}});
    const ClosingChecklist checklist(firm);
    checklist.reconcile(false);
    for (const ClosingChecklist::Row& row : checklist.rows(""))
        checklist.setState(row.key, "ANO");
}

} // namespace

// The values go by position, so they must keep the order of the fields in Scale. The division
// drops fractions: 5 parted by 10 gives 0. `parts` must not be zero.
Scale Scale::dividedBy(int parts) const {
    return {items / parts, partners / parts, layers / parts, lines / parts, orders / parts};
}

int fillFirm(Database& firm, Bookkeeper& books, const Scale& scale) {
    books.addItem("A0");
    fillItemsAndPartners(firm, books, scale);
    fillLayers(firm, books, scale);
    const Documents documents = fillDocuments(firm, books, scale);
    // The invoices' journal lines are already written, so only the rest is posted: with 3 lines to
    // each of 20,001 invoices, 1,000,000 leaves 939,997.
    fillJournal(firm, books, scale.lines - documents.invoiceLines);
    prepareClosing(firm, books);
    return documents.orderRows;
}

std::vector<StepFigures> closeTheYear(Database& firm, const Scale& scale, int orderRows,
                                      const QString& nextFolder) {
    const QString unit = session().gucakt;
    const QString kodp = Unit(firm, "ID", "01").row()[syjedn::kodp].trimmed();
    const QString closingAccount = "701", resultAccount = "431";
    const Value checklist(QString("SYUZAV00"));
    struct Step {
        QString routine;
        std::vector<Value> arguments;
        int rows;
        // Takes the routine's name unless a step gives its own, as the second stock run does to
        // keep its figures apart.
        QString name = routine;
    };
    // `rows` is what a step's time is later divided by: the one kind of row it is set against, or
    // the whole firm's count.
    const std::vector<Step> steps{
        {"GENFIRMU", {Value(Date(2026, 12, 31)), Value(nextFolder), Value(20270001)}, scale.rows()},
        {"PRENESUZIV", {}, scale.rows()},
        {"ZPRACPRTN", {Value(session().gpathf), Value(nextFolder)}, scale.partners},
        {"PRENESCISL", {Value(session().gfino)}, scale.items},
        {"PRENESDOLVINA", {Value(kodp), Value(closingAccount)}, scale.rows()},
        {"PRENESOBJ", {checklist, Value(unit)}, orderRows},
        {"PRENESSERVIS", {checklist, Value(unit), Value(kodp), Value(closingAccount)}, scale.rows()},
        {"PRENESKOMISI", {checklist, Value(unit), Value(kodp), Value(closingAccount)}, scale.rows()},
        {"PRENESSKLAD", {checklist, Value(unit), Value(kodp), Value(closingAccount)}, scale.layers},
        {"PRENESSKLAD",
         {checklist, Value(unit), Value(kodp), Value(closingAccount)},
         scale.layers,
         "PRENESSKLAD_again"},
        {"PRENESUC", {checklist, Value(unit), Value(closingAccount)}, scale.lines},
        {"PRENESHV", {checklist, Value(unit), Value(resultAccount), Value(closingAccount)}, scale.lines},
        {"PRENESVYR", {checklist, Value(unit), Value(kodp), Value(closingAccount)}, scale.rows()},
    };
    std::vector<StepFigures> figures;
    for (const Step& step : steps) {
        QElapsedTimer timer;
        const std::int64_t roundTrips = serverRoundTrips();
        // The peak is restarted for each step, and the memory held is read before the call, so
        // that an earlier step's peak does not count towards this one.
        restartPeak();
        const double resident = residentMegabytes();
        timer.start();
        try {
            registry().call(step.routine, step.arguments);
        } catch (const Error& error) {
            throw Error("The closing's step " + step.routine + " failed: " + error.message());
        }
        // Braced values are evaluated from left to right, so the timer is read before the round
        // trips and the memory are asked for.
        figures.push_back({step.name, step.rows, double(timer.nsecsElapsed()) / 1e9,
                           serverRoundTrips() - roundTrips, peakMegabytes() - resident});
    }
    return figures;
}

} // namespace tavelorn::bench
