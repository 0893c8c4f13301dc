/*
 * Fills a firm with connected business and offers the means to find, damage and compare its rows.
 * The constructor runs purchases, orders, payments, transfers and production through the normal
 * saving, in an order where each step finds the stock or document it needs. Tests then plant a
 * fault through the replica context, run a consistency test or its repair, and compare snapshots
 * from before and after. A changed row shows up there as one lost and one gained.
 */
#include "consistency/busy_firm.h"

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/uckohb.h"

namespace tavelorn {

BusyFirm::BusyFirm() {
    damage.replica = true;
    books.addItem("S", {{skcisl::serno, true}, {skcisl::scprij, true}, {skcisl::scvyd, true}});
    books.addItem("SET");
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.addWork("W", {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}});

    // 10 and 12 pieces bought, 15 sold from an order and partly paid, 2 of them credited, 3 more reserved
    purchase = books.write("FP", {{"A1", 10, 100}});
    // lastSave tells only of the latest save, so the note's number has to be taken before the next
    // write.
    receipt = books.lastSave().deliveryNotes.at(0);
    // Later and at another cost than the first purchase, so the 15 pieces issued below use up the
    // first ten and reach into this lot.
    books.on(Date(2026, 3, 3)).write("FP", {{.kod = "A1", .mnoz = 12, .net = 1600}});
    order = books.write("OP", {{"A1", 15, 200}, {"A1", 3, 200}});
    books.reserve(order);
    issue = books.deliver(order, {{0, 15}});
    sale = books.invoice(order, {{0, 15}});
    payment = books.pay(sale, {.amount = 2000, .module = "PO"});
    // The credit note is delivered as well, so the 2 pieces also come back to stock.
    books.deliver(books.credit(sale, {{0, 2}}));

    // Euros, paid partly through the bank and partly by an item of a direct sale
    euroSale = books.write("FV", {{"W", 1, 10}}, {.currency = "EUR", .rate = 25});
    // 3 of the 10 euros are paid at 24 against the invoice's 25, and the direct sale below settles
    // 4 more at 26. The invoice thus has rate differences in both directions and stays partly
    // open.
    books.pay(euroSale, {.amount = 3, .rate = 24});
    // The flag is on only while the direct sale with the line pointing at euroSale is saved. It
    // goes off again before W is used in the production below.
    row(uckodz::table, "kodz", {"SLUZBY"}).update({{uckodz::uhrada, true}});
    till = books.write("PP", {{.kod = "W", .mnoz = 1, .price = 4, .fields = {{skuchb::saldo, euroSale}}}},
                       {.currency = "EUR", .rate = 26});
    row(uckodz::table, "kodz", {"SLUZBY"}).update({{uckodz::uhrada, false}});

    // Serial numbers, a transfer and an assembly
    books.write("FP", {{"S", 3, 100, "01", {"N1", "N2", "N3"}}});
    numberedReceipt = books.lastSave().deliveryNotes.at(0);
    // Sells one piece by its number, which leaves N2 and N3 in stock.
    books.write("PP", {{"S", 1, 300, "01", {"N1"}}});
    // Bought first because the next steps use it up: the 9 pieces of A2 cover the transfer of 4
    // and the assembly's 2, the 20 of M the production's 10.
    books.write("FP", {{"A2", 9, 50}, {"M", 20, 25}});
    books.transfer("01", "02", {{"A2", 4}});
    books.assemble({"SET", 1}, {{"A2", 2}});

    production =
        books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                           {"M", 10},
                           {"W", 1, 50}});
    books.on(Date(2026, 3, 5)).permit(production, {{1, 10}, {2, 1}});
    books.on(Date(2026, 3, 6)).permit(production, {{0, 2}});
}

Cursor BusyFirm::row(TableStem table, const QString& tag, const KeyPieces& key) const {
    Cursor rows = books.unit("SK").open(table, tag);
    // Throws when there is no such row, so a test cannot go on to damage or compare a cursor that
    // stands nowhere.
    if (!rows.seekKey(key))
        throw Error("No such row in " + table.text());
    return rows;
}

Cursor BusyFirm::header(const DocumentNumber& document) const {
    return row(sypohb::table, "doklad", {document});
}

Cursor BusyFirm::line(const DocumentNumber& document, const QString& cause, const QString& account) const {
    return row(uckohb::table, "doklad", {document, cause, account});
}

Cursor BusyFirm::fifoRow(const DocumentNumber& note) const {
    return row(skrohb::table, "cislozb", {note});
}

void BusyFirm::plantCopy(Cursor line, const Changes& changes) const {
    // The copy needs an ident of its own. The row count makes it, and as each insert raises the
    // count, a second copy gets another one. The changes come last and may override even that.
    line.insert(Record(line.record()).set(uckohb::ident, "X" + QString::number(line.rowCount())).set(changes),
                damage);
}

Findings BusyFirm::check(ConsistencyTest test, const TestOptions& options) const {
    return runConsistencyTest(test, firm.database(), options).findings;
}

QStringList BusyFirm::snapshot() const {
    // Fields that may differ between two runs of the same business. Compared, they would report
    // changes where the books are the same.
    const QStringList incidental{"ZADAVAL", "DATZADA", "OPRAVIL", "DATOPRA", "NRREC", "IDENT", "CISLORO"};
    QStringList rows;
    for (const QString table : {"SYJEDN00", "OBPRTN01", "SYPOHB01", "UCKOHB01", "SKPZHB01", "SKUCHB01",
                                "SKZBHB01", "SKROHB01", "SKSTLO01", "SKSTSC01", "SKSCHB01"}) {
        for (const Record& row : firm.database().open(table).all()) {
            QString text = table;
            for (const FieldDefinition& field : row.structure().fields()) {
                // Empty fields are left out, so a field's name in the text means that it has a
                // value.
                if (!incidental.contains(field.name) && !row.value(field.name).isEmpty())
                    text += ' ' + field.name + '=' + row.value(field.name).toDisplay();
            }
            // For the same reason the mere name ZRUSENO tells that a row is cancelled, and such
            // rows are skipped.
            if (!text.contains("ZRUSENO"))
                rows << text;
        }
    }
    return rows;
}

QStringList BusyFirm::changesSince(const QStringList& earlier) const {
    QStringList now = snapshot(), changes;
    for (const QString& row : earlier) {
        // Takes out one equal row at a time, so of two identical rows that became one, the loss of
        // the other is still reported. What is left in now at the end has no counterpart in the
        // earlier snapshot.
        if (!now.removeOne(row))
            changes << "- " + row;
    }
    for (const QString& row : now)
        changes << "+ " + row;
    return changes;
}

} // namespace tavelorn
