/*
 * Builds the rows that the rule tests need and reads the outcome back as short texts and sums. A
 * header is written first, because its lines take their side from the stored header. The key each
 * writer returns feeds the next step: a document's number goes to a request, the request's key to
 * a delivery, and the delivery's key to a correction. Inserts go through MainIns with the shared
 * flags or a copy of them, so a test changes how later writes behave by setting flags between
 * calls.
 */
#include "bookkeeping.h"

#include "handles/syerlg.h"
#include "handles/symods.h"
#include "handles/uccpri.h"
#include "handles/ucmevi.h"

namespace tavelorn {
namespace {

// Gives the field that names a row of the table; change and row use its name as the tag they seek
// by. A table not listed falls back to DOKLAD, which suits headers.
Field<QString> keyOf(TableStem table) {
    const QString stem = table.text();
    if (stem == "SKPZHB")
        return skpzhb::cislopz;
    if (stem == "SKZBHB")
        return skzbhb::cislozb;
    if (stem == "UCKOHB")
        return uckohb::ident;
    return stem == "SKUCHB" || stem == "UCCPPL" ? skuchb::cislouc : Field<QString>("DOKLAD");
}

QString pair(Decimal quantity, Decimal value) {
    return quantity.toString() + "/" + value.toString();
}

} // namespace

// The unit must exist in the firm, as its row gives the account and both sides. The caller's
// changes are set last and so win over these defaults, although the write itself may still replace
// them.
DocumentNumber Bookkeeping::document(const QString& module, const Changes& changes) {
    const Unit unit = firm.unit(module);
    // Two modules keep their headers in tables of their own, yet the values are always laid out as
    // a sypohb record and the number is read through its field.
    Cursor headers = open(module == "MA" ? ucmevi::table : module == "CP" ? uccpri::table : sypohb::table);
    Record values = open(sypohb::table).newRecord();
    values.set({{sypohb::vystdat, today},
                {sypohb::phdat, today},
                {sypohb::mena, "Kč"},
                {sypohb::ucetno, unit.row()[syjedn::ucetno]},
                {sypohb::ucstr, unit.row()[syjedn::stavstr] != 0},
                {sypohb::skstr, unit.row()[syjedn::skstr] == 1}});
    // The unit is set on a copy, so it does not leak into the writes that follow.
    WriteContext context = flags;
    context.unit = unit;
    return MainIns(headers, values.set(changes), context)[sypohb::doklad];
}

// Ties a write to its document and supplies the accounts. The stock account is always 132,
// whatever the flags hold, while roucetznc keeps a value the test has set and is otherwise 111 for
// a receipt and 139 for an issue.
WriteContext Bookkeeping::contextFor(const DocumentNumber& document, bool isReceipt) const {
    WriteContext context = flags;
    context.doklad = document;
    context.roucetskl = "132";
    if (context.roucetznc.isEmpty())
        context.roucetznc = isReceipt ? "111" : "139";
    return context;
}

// Net is the total for the whole quantity, not a unit price, and the quantity must not be zero.
// For 2 pieces and 300 net, the VAT is 63, the unit price 150 and the total 363.
Changes Bookkeeping::amounts(Decimal quantity, Decimal net) {
    const Decimal vat = (net * 0.21_d).rounded(2);
    return {{skuchb::mnoz, quantity}, {skuchb::djcena, net / quantity}, {skuchb::cena, net + vat},
            {skuchb::cenadph, vat},   {skuchb::dcena, net + vat},       {skuchb::dcenadph, vat}};
}

// The defaults shared by requests and items. The document must already be stored, since both sides
// of the line come from its header.
Record Bookkeeping::line(TableStem table, const DocumentNumber& document, Decimal quantity,
                         Decimal net) const {
    const bool isReceipt = header(document)[sypohb::skstr];
    return open(table)
        .newRecord()
        .set(amounts(quantity, net))
        .set({{skuchb::typ, "SK"},
              {skuchb::kod, "A1"},
              {skuchb::lokace, "01"},
              {skuchb::dphkod, "T21"},
              {skuchb::skstr, isReceipt},
              {skuchb::ucstr, isReceipt},
              {skuchb::datusk, today}});
}

QString Bookkeeping::request(const DocumentNumber& order, Decimal quantity, Decimal net,
                             const Changes& changes) {
    Cursor requests = open(skpzhb::table);
    // The changes come after the ordered quantity, so a test can order a different amount than the
    // line carries. The side for the context is read only after them, so a changed side is
    // respected.
    const Record values =
        line(skpzhb::table, order, quantity, net).set(skpzhb::mnobje, quantity).set(changes);
    return MainIns(requests, values, contextFor(order, values[skpzhb::skstr]))[skpzhb::cislopz];
}

QString Bookkeeping::item(const DocumentNumber& invoice, Decimal quantity, Decimal net,
                          const Changes& changes) {
    Cursor items = open(skuchb::table);
    Record values = line(skuchb::table, invoice, quantity, net);
    // Read before the changes are applied: a test that turns ucstr round keeps the accounts of the
    // document's side unless it names others.
    const bool buys = values[skuchb::ucstr];
    values.set({{skuchb::ucettrz, buys ? "131" : "604"}, {skuchb::ucetuct, buys ? "131" : "504"}})
        .set(changes);
    return MainIns(items, values, contextFor(invoice, values[skuchb::skstr]))[skuchb::cislouc];
}

// The delivery starts as a copy of the request's row and then takes its own quantity and date. If
// there is no such request, the copied row is blank, and the changes have to supply the location
// and the code.
QString Bookkeeping::deliver(const QString& request, Decimal quantity, const Changes& changes) {
    Cursor deliveries = open(skzbhb::table);
    Record values = deliveries.newRecord().copyFrom(row(skpzhb::table, request));
    values.set({{skzbhb::mnoz, quantity}, {skzbhb::datusk, today}}).set(changes);
    // The note is opened only now, so that it belongs to the location the changes may have set.
    const DocumentNumber note = document("DL", {{sypohb::zlokace, values[skzbhb::lokace]}});
    return MainIns(deliveries, values, contextFor(note, values[skzbhb::skstr]))[skzbhb::cislozb];
}

// A correction is another delivery for the same request, on the opposite side and pointing back to
// the delivery it corrects. The quantity is given as positive; the side does the reversing.
QString Bookkeeping::correct(const QString& delivery, Decimal quantity) {
    const Record corrected = row(skzbhb::table, delivery);
    return deliver(corrected[skzbhb::cislopz], quantity,
                   {{skzbhb::cislodo, delivery}, {skzbhb::skstr, !corrected[skzbhb::skstr]}});
}

// The flags ask for immediate delivery and name the note for location 01. They are shared, so the
// earlier ones are put back afterwards, and a later item is not delivered by accident.
QString Bookkeeping::directItem(const QString& module, Decimal quantity, Decimal net,
                                const Changes& changes) {
    const WriteContext usual = flags;
    flags.primododat = true;
    flags.primedodaky = {{"01", document("DL", {{sypohb::zlokace, "01"}})}};
    const QString key = item(document(module), quantity, net, changes);
    flags = usual;
    return key;
}

QString Bookkeeping::buy(Decimal quantity, Decimal net, const Changes& changes) {
    return directItem("FP", quantity, net, changes);
}

QString Bookkeeping::sell(Decimal quantity, Decimal net, const Changes& changes) {
    return directItem("FV", quantity, net, changes);
}

// The amount goes into both castka and dcastka, and into scastka only when the line settles an
// open item; without one, scastka is 0.
QString Bookkeeping::post(const DocumentNumber& document, const QString& cause, const QString& account,
                          bool debit, Decimal amount, const DocumentNumber& openItem,
                          const Changes& changes) {
    Cursor ledger = open(uckohb::table);
    Record values = ledger.newRecord().set({{uckohb::doklad, document},
                                            {uckohb::pricina, cause},
                                            {uckohb::ucetno, account},
                                            {uckohb::ucstr, debit},
                                            {uckohb::castka, amount},
                                            {uckohb::dcastka, amount},
                                            {uckohb::saldo, openItem},
                                            {uckohb::scastka, openItem.isEmpty() ? 0 : amount}});
    return MainIns(ledger, values.set(changes), flags)[uckohb::ident];
}

Record Bookkeeping::change(TableStem table, const QString& key, const Changes& changes) {
    Cursor rows = open(table, keyOf(table).name());
    rows.seek(key);
    // Not every table has a stock side; the check comes first so that the field is not read where
    // it is missing.
    const bool isReceipt = rows.has(skuchb::skstr) && rows[skuchb::skstr];
    return rows.update(changes, contextFor(DocumentNumber(key), isReceipt));
}

// Cancelling marks the row and puts its key and links into lower case, so that "OP01..." becomes
// "op01...". Only the fields this table has are touched.
void Bookkeeping::cancel(TableStem table, const QString& key) {
    const Record stored = row(table, key);
    Changes changes{{skuchb::zruseno, true}};
    for (const QString field : {"CISLOPZ", "CISLOUC", "CISLOZB", "OPRCISLO", "DOKLAD", "SALDO"}) {
        if (stored.has(field))
            changes.push_back(Change::named(field, lower(stored.value(field).text())));
    }
    change(table, key, changes);
}

Record Bookkeeping::row(TableStem table, const QString& key) const {
    Cursor rows = open(table, keyOf(table).name());
    rows.seek(key);
    return rows.record();
}

// The tag orders by location and then by code, so the values are sought in that order.
Record Bookkeeping::state(const QString& location, const QString& code) const {
    Cursor states = open(skstlo::table, "kod");
    states.seek(location, code);
    return states.record();
}

// Answers one key even when the request has several deliveries, as it has after a correction.
QString Bookkeeping::deliveryOf(const QString& request) const {
    Cursor deliveries = open(skzbhb::table, "cislopz");
    deliveries.seek(request);
    return deliveries[skzbhb::cislozb];
}

QStringList Bookkeeping::lines(const DocumentNumber& document) const {
    QStringList texts;
    for (const Record& line : open(uckohb::table, "doklad").startingWith(document)) {
        QString text = line[uckohb::pricina] + (line[uckohb::ucstr] ? " Dr " : " Cr ") +
                       line[uckohb::ucetno] + " " + line[uckohb::castka].toString();
        if (!line[uckohb::odkazn].isZero())
            text += " base " + line[uckohb::odkazn].toString();
        if (!line[uckohb::saldo].isEmpty())
            text += " {" + line[uckohb::saldo].module() + "}";
        texts << text;
    }
    // Sorted as text, so a test does not depend on the order in which the rules wrote the lines.
    texts.sort();
    return texts;
}

// Debits minus credits without the cancelled lines, so a credit balance is negative: a purchase
// for 363 leaves -363 on account 321.
Decimal Bookkeeping::balance(const QString& account) const {
    Decimal debit;
    for (const Record& line : open(uckohb::table, "ucetno").startingWith(account)) {
        if (!line[uckohb::zruseno])
            debit += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    return debit;
}

QStringList Bookkeeping::pieces(const QString& request) const {
    QStringList texts;
    for (const Record& piece : open(skrohb::table, "cislopz").startingWith(request)) {
        // A piece without a delivery has no cost to show yet, so only its quantity is printed.
        const bool waits = piece[skrohb::cislozb].isEmpty();
        QString text = piece[skrohb::scislo].isEmpty() ? "" : piece[skrohb::scislo] + ": ";
        text += waits ? "waiting " + piece[skrohb::mnoz].toString()
                      : pair(piece[skrohb::mnoz], piece[skrohb::skcena]);
        if (piece[skrohb::skstr] && !waits)
            text += " left " + pair(piece[skrohb::zbyva], piece[skrohb::zbcena]);
        // This must be tested before the invoice below, because the hyphens also make the field
        // non-empty. An issue that still waits does not show its invoice: it prints just "waiting
        // 1" even when it is invoiced.
        if (piece[skrohb::cislouc].startsWith("----------"))
            text += " corrected";
        else if (!piece[skrohb::cislouc].isEmpty() && (!waits || piece[skrohb::skstr]))
            text += " invoiced " + piece[skrohb::uccena].toString();
        texts << text;
    }
    return texts;
}

QString Bookkeeping::figures(const Record& row, std::initializer_list<Field<Decimal>> fields) {
    QStringList texts;
    for (Field<Decimal> field : fields)
        texts << row[field].toString();
    return texts.join(u' ');
}

void Bookkeeping::expectRefusal(Refused reason, const std::function<void()>& write) {
    // The rows are compared whole, so a change in any field of these six tables shows, not only a
    // new or missing row. The balance of 132 stands in for the stock postings.
    const auto snapshot = [this] {
        std::vector<std::vector<Record>> tables;
        for (TableStem table :
             {skpzhb::table, skuchb::table, skzbhb::table, skrohb::table, skstlo::table, skschb::table})
            tables.push_back(open(table).all().records());
        return std::pair(tables, balance("132"));
    };
    const auto before = snapshot();
    const int logged = open(syerlg::table).rowCount();
    try {
        write();
        // This records a failure without leaving the function, so the stock is still compared
        // below.
        ADD_FAILURE() << "not refused: " << int(reason);
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.number, int(reason));
        Cursor log = open(syerlg::table);
        // The refusal just logged is expected as the last row, and exactly one row may be added.
        log.bottom();
        EXPECT_EQ(log.rowCount(), logged + 1);
        EXPECT_EQ(log[syerlg::popis], refusal.message());
    }
    EXPECT_TRUE(snapshot() == before);
}

} // namespace tavelorn
