/*
 * Exercises the checks a document passes before it is saved: the head row of assemblies and
 * productions, transfer targets, freight items, serial numbers and VAT. Many of these checks also
 * change the document, so tests look at its rows as well as at the result, where 0 means accepted.
 * KONTRMONT creates or updates the head from the components, and KONTRDOKLDPH spreads a VAT
 * rounding difference over the items. The settled tests store an invoice, settle its VAT lines,
 * then load it afresh and reprice it. checkBeforeSave runs the checks as a chain and returns the
 * first refusal.
 */
#include "settled_invoice.h"

#include "core/context/unit.h"
#include "documents/checks/chain_checks.h"
#include "documents/checks/document_vat.h"
#include "documents/checks/set_documents.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class Checks : public BooksTest {
protected:
    EditedDocument document(const QString& module, const Changes& header = {}) {
        EditedDocument made(firm.unit(module));
        made.header().set(header);
        made.newCopies();
        return made;
    }

    /// A stock item of a set document, on its issue side unless told.
    static void component(EditedDocument& document, const QString& kod, Decimal mnoz, Decimal price,
                          const Changes& fields = {}) {
        // The price is the amount for the whole row, not for one piece: it goes into cena
        // unmultiplied, and the head later adds up these values.
        Record row = document.items().newRecord();
        row.set({{skpzhb::cislopz, document.nextItemKey()},
                 {skpzhb::typ, "SK"},
                 {skpzhb::kod, kod},
                 {skpzhb::lokace, "01"},
                 {skpzhb::mnoz, mnoz},
                 {skpzhb::cena, price},
                 {skpzhb::dcena, price}});
        document.addItem(row.set(fields));
    }

    static Record headRow(EditedDocument& document, const QString& key) {
        Cursor rows = document.items().clone();
        // The row test is taken off the clone so that a cancelled head can be found too; the
        // document's own cursor keeps its test.
        rows.setTest(nullptr);
        if (!rows.seek(key))
            throw Error("Doklad nemá hlavičkovou položku " + key);
        return rows.record();
    }

    /// As the user deletes them in the window; the head row stays for the check to judge.
    static void cancelComponents(EditedDocument& document) {
        Cursor& rows = document.items();
        // The predicate does not look at zruseno. The loop ends because a cancelled row is no
        // longer found through this cursor.
        while (rows.locate([](const Record& row) { return !row[skpzhb::hlav]; }))
            document.replaceItem(Record(rows.record()).set(skpzhb::zruseno, true));
    }
};

TEST_F(Checks, AnAssemblyHeadStandsForItsComponentsAndFollowsThem) {
    books.addItem("S1", {{skcisl::mjedn, "ks"}});
    EditedDocument assembly = document("JM", {{sypohb::kodsest, "S1"},
                                              {sypohb::popsest, "Sestava"},
                                              {sypohb::kssest, 2_d},
                                              {sypohb::zlokace, "01"}});
    component(assembly, "A1", 2, 100);
    component(assembly, "A2", 1, 50);

    // The components cost 100 + 50, so the head's cena is 150, and two sets make its djcena 75.
    const SetCheck made = KONTRMONT(assembly);
    EXPECT_EQ(made.result, 0);
    EXPECT_EQ(made.hlavcislopz, "JM01ZZZZZZZZZZZZZZZZ");
    Record head = headRow(assembly, made.hlavcislopz);
    EXPECT_TRUE(head[skpzhb::hlav]);
    EXPECT_TRUE(head[skpzhb::skstr]);
    EXPECT_EQ(head[skpzhb::kod], "S1");
    EXPECT_EQ(head[skpzhb::popis], "Sestava");
    EXPECT_EQ(head[skpzhb::mjedn], "ks");
    EXPECT_EQ(head[skpzhb::mnoz], 2_d);
    EXPECT_EQ(head[skpzhb::cena], 150_d);
    EXPECT_EQ(head[skpzhb::djcena], 75_d);
    EXPECT_EQ(head[skpzhb::mnpovo], 2_d) << "the unit's default level takes it all";

    // With no component left, the head is cancelled but keeps its key, so it can be revived below.
    cancelComponents(assembly);
    EXPECT_EQ(KONTRMONT(assembly).hlavcislopz, made.hlavcislopz);
    EXPECT_TRUE(headRow(assembly, made.hlavcislopz)[skpzhb::zruseno]);

    // The new component brings the same head back. Cancelled rows do not count, so it costs 80, or
    // 40 for each of the two sets.
    component(assembly, "A1", 1, 80);
    KONTRMONT(assembly);
    head = headRow(assembly, made.hlavcislopz);
    EXPECT_FALSE(head[skpzhb::zruseno]);
    EXPECT_EQ(head[skpzhb::cena], 80_d);
    EXPECT_EQ(head[skpzhb::djcena], 40_d);

    // With PRIJMYNUL the head stays valid even though all components are cancelled.
    firm.set("PRIJMYNUL", true, {"JM"});
    cancelComponents(assembly);
    KONTRMONT(assembly);
    EXPECT_FALSE(headRow(assembly, made.hlavcislopz)[skpzhb::zruseno]);
}

TEST_F(Checks, AProductionCountsTheSetsMadeInAClosedPeriod) {
    books.addItem("S1");
    const DocumentNumber carriedOver("VY0100000007");
    // The carried-over head row already accounts for 2 sets. Of 5 ordered, 3 remain and 300 / 3
    // gives 100; of 2 ordered, none remains, and the unit price is 0 instead of a division by
    // zero. The cost stays 300 in both cases.
    for (const auto& [sets, quantity, price] : {std::tuple{5_d, 3_d, 100_d}, {2_d, 0_d, 0_d}}) {
        EditedDocument production =
            document("VY", {{sypohb::kodsest, "S1"}, {sypohb::kssest, sets}, {sypohb::dolokace, "01"}});
        production.setNumber(carriedOver);
        component(production, "S1", 2, 0,
                  {{skpzhb::cislopz, carriedOver.padded() + "UZ000001"},
                   {skpzhb::hlav, true},
                   {skpzhb::skstr, true}});
        component(production, "A1", 3, 300);

        const SetCheck made = KONTRMONT(production);
        EXPECT_EQ(made.result, 0);
        const Record head = headRow(production, made.hlavcislopz);
        EXPECT_EQ(head[skpzhb::mnoz], quantity) << sets.toString();
        EXPECT_EQ(head[skpzhb::djcena], price) << "all made leaves no quantity to divide by";
        EXPECT_EQ(head[skpzhb::cena], 300_d);
        EXPECT_EQ(headRow(production, carriedOver.padded() + "UZ000001")[skpzhb::mnoz], 2_d);
    }
}

TEST_F(Checks, AProductionHeadIsLeftAloneWhileNothingChanged) {
    books.addItem("S1");
    EditedDocument production =
        document("VY", {{sypohb::kodsest, "S1"}, {sypohb::kssest, 1_d}, {sypohb::dolokace, "01"}});
    component(production, "A1", 1, 300);
    const QString key = KONTRMONT(production).hlavcislopz;
    Cursor rows = production.items().clone();
    ASSERT_TRUE(rows.seek(key));
    // Clearing zmena makes the head look unchanged, and the altered popis shows whether the next
    // check rewrites it.
    rows.update(Record(rows.record()).set(skpzhb::popis, "Upraveno").set(skpzhb::zmena, false));

    KONTRMONT(production);
    EXPECT_EQ(headRow(production, key)[skpzhb::popis], "Upraveno");
    // A new set count forces the head to be rebuilt: the quantity follows, and popis returns to
    // the header's empty popsest.
    production.header().set(sypohb::kssest, 2_d);
    KONTRMONT(production);
    EXPECT_EQ(headRow(production, key)[skpzhb::mnoz], 2_d);
    EXPECT_EQ(headRow(production, key)[skpzhb::popis], "");
}

TEST_F(Checks, ASetDocumentIsRefused) {
    books.addItem("S1");
    books.addItem("S2", {{skcisl::serno, true}});
    struct Case {
        QString module, kodsest;
        Decimal kssest;
        int result;
    };
    // Both locations are always filled in, so a refusal comes from the set itself: 21 no item, 23
    // a quantity of zero or less, 20 an item without a card, 28 a product that needs a serial
    // number when the header gives none.
    for (const Case& c : {Case{"JM", "", 1, 21},
                          {"JM", "S1", 0, 23},
                          {"JM", "S1", -1, 23},
                          {"JM", "XX", 1, 20},
                          {"VY", "S2", 1, 28},
                          {"VY", "S1", 1, 0}}) {
        EditedDocument set = document(c.module, {{sypohb::kodsest, c.kodsest},
                                                 {sypohb::kssest, c.kssest},
                                                 {sypohb::zlokace, "01"},
                                                 {sypohb::dolokace, "01"}});
        component(set, "A1", 1, 10);
        EXPECT_EQ(KONTRMONT(set).result, c.result)
            << c.module.toStdString() << " " << c.kodsest.toStdString();
    }
    EditedDocument invoice = document("FV", {{sypohb::kodsest, ""}});
    EXPECT_EQ(KONTRMONT(invoice).result, 0);
}

TEST_F(Checks, AProductGetsItsSerialNumberPermitted) {
    books.addItem("S2", {{skcisl::serno, true}});
    EditedDocument production = document(
        "VY",
        {{sypohb::kodsest, "S2"}, {sypohb::kssest, 2_d}, {sypohb::dolokace, "01"}, {sypohb::vcislo, "V1"}});
    component(production, "A1", 1, 10);
    // The check runs twice on purpose, as it may run again before a document is saved. The number
    // row must point to the head and carries both sets as quantity 2.
    const QString key = KONTRMONT(production).hlavcislopz;
    KONTRMONT(production);

    std::vector<Record> numbers = production.serialNumbers()->clone().all().records();
    ASSERT_EQ(numbers.size(), 1u) << "a second check rewrites the row it made";
    EXPECT_EQ(numbers[0][skschb::cislopz], key);
    EXPECT_EQ(numbers[0][skschb::scislo], "V1");
    EXPECT_EQ(numbers[0][skschb::mnoz], 2_d);
    EXPECT_EQ(numbers[0][skschb::urrez], "P");
}

TEST_F(Checks, ATransferNeedsATarget) {
    EditedDocument nowhere = document("SP", {{sypohb::zlokace, "01"}});
    EXPECT_EQ(KONTRPRES(nowhere), 22);
    EditedDocument toSecond = document("SP", {{sypohb::zlokace, "01"}, {sypohb::dolokace, "02"}});
    EXPECT_EQ(KONTRPRES(toSecond), 0);
    EditedDocument invoice = document("FV");
    EXPECT_EQ(KONTRPRES(invoice), 0);
}

TEST_F(Checks, AChargedTransportNeedsItsFreightItem) {
    Cursor transports = firm.unit("SK").open(skdopr::table);
    transports.insert({{skdopr::doprava, "PPL"}, {skdopr::dopravne, true}, {skdopr::kod, "DOPR"}});
    transports.insert({{skdopr::doprava, "OSOBNE"}});
    const auto check = [&](const QString& transport, const QString& type, const QString& kod) {
        EditedDocument invoice = document("FV", {{sypohb::doprava, transport}});
        Record row = invoice.items().newRecord();
        invoice.addItem(
            row.set({{skuchb::cislouc, invoice.nextItemKey()}, {skuchb::typ, type}, {skuchb::kod, kod}}));
        return KONTRDOPR(invoice);
    };
    // An NE row does not count as freight even with the right code, while a code that only begins
    // with DOPR is accepted on a VK row. A transport that is not charged, not in the table or left
    // empty asks for nothing.
    EXPECT_EQ(check("PPL", "SK", "A1"), 30);
    EXPECT_EQ(check("PPL", "NE", "DOPR"), 30);
    EXPECT_EQ(check("PPL", "VK", "DOPRPPL"), 0);
    EXPECT_EQ(check("OSOBNE", "SK", "A1"), 0);
    EXPECT_EQ(check("DHL", "SK", "A1"), 0);
    EXPECT_EQ(check("", "SK", "A1"), 0);
}

TEST_F(Checks, TheChainStopsAtTheFirstRefusal) {
    books.addItem("S2", {{skcisl::serno, true}});
    EditedDocument transfer = document("SP", {{sypohb::zlokace, "01"}});
    EXPECT_EQ(checkBeforeSave(transfer).result, 22);

    EditedDocument assembly = document("JM", {{sypohb::kssest, 1_d}, {sypohb::zlokace, "01"}});
    component(assembly, "A1", 1, 10);
    EXPECT_EQ(checkBeforeSave(assembly).result, 21);

    // NUTNESC makes missing numbers a reason to refuse an order; the serialNumbers flag tells the
    // caller that this refusal concerns them.
    firm.set("NUTNESC", true, {"OP"});
    EditedDocument order = document("OP");
    component(order, "S2", 2, 10);
    const SaveCheck refused = checkBeforeSave(order);
    EXPECT_EQ(refused.result, 18);
    EXPECT_TRUE(refused.serialNumbers);

    EditedDocument invoice = document("FV");
    EXPECT_EQ(checkBeforeSave(invoice).result, 0);
}

// Gives T21 the rounding of VAT per document, so the sum for the code differs from the sum of its
// items and KONTRDOKLDPH has something to share out.
class DocumentVat : public Checks {
protected:
    DocumentVat() {
        Cursor codes = firm.unit("UC").open(ucdphk::table, "dphkod");
        // EXPECT is used because a constructor cannot return early, as the ASSERT macros require.
        EXPECT_TRUE(codes.seek("T21"));
        codes.update({{ucdphk::doklzaokrdph, true}, {ucdphk::doklplm, 0_d}});
    }

    // Takes net and VAT separately, first in home and then in document currency, and stores each
    // amount with VAT included beside its VAT part.
    static void item(EditedDocument& invoice, TaxedAmount home, TaxedAmount amount,
                     const Changes& fields = {}) {
        Record row = invoice.items().newRecord();
        row.set({{skuchb::cislouc, invoice.nextItemKey()},
                 {skuchb::typ, "SK"},
                 {skuchb::kod, "A1"},
                 {skuchb::dphkod, "T21"},
                 {skuchb::cena, home.net + home.vat},
                 {skuchb::cenadph, home.vat},
                 {skuchb::dcena, amount.net + amount.vat},
                 {skuchb::dcenadph, amount.vat}});
        invoice.addItem(row.set(fields));
    }

    static std::vector<Record> items(EditedDocument& invoice) {
        return invoice.items().clone().all().records();
    }
};

TEST_F(DocumentVat, TheDifferenceIsSharedByTheItemsOfTheCode) {
    EditedDocument invoice = document("FV");
    for (int i = 0; i < 3; ++i)
        item(invoice, {1, 0.21_d}, {1, 0.21_d});
    item(invoice, {1, 0.21_d}, {1, 0.21_d}, {{skuchb::ucstr, true}});
    item(invoice, {}, {}, {{skuchb::typ, "VK"}, {skuchb::kod, "ZAOKROUHLENI"}});
    const Decimal before = invoice.totals.dokldph;

    // Three items at 0.21 make 0.63, which rounds to 1. The missing 0.37 gives each 0.12, and the
    // last 0.01 falls to the second item. The ucstr row and the rounding row take no share, and
    // net amounts stay as they were, so cena grows with its VAT.
    KONTRDOKLDPH(invoice);
    std::vector<Decimal> vat, total;
    for (const Record& row : items(invoice)) {
        vat.push_back(row[skuchb::cenadph]);
        EXPECT_EQ(row[skuchb::dcenadph], row[skuchb::cenadph]);
        EXPECT_EQ(row[skuchb::cena] - row[skuchb::cenadph], row[skuchb::typ] == u"VK" ? 0_d : 1_d);
    }
    EXPECT_THAT(vat, testing::ElementsAre(0.33_d, 0.34_d, 0.33_d, 0.21_d, 0_d));
    EXPECT_EQ(invoice.totals.dokldph, before + 0.37_d);
}

TEST_F(DocumentVat, AForeignDocumentGetsSharesInBothCurrencies) {
    EditedDocument invoice = document("FV");
    item(invoice, {25, 5.25_d}, {1, 0.21_d});
    item(invoice, {25, 5.25_d}, {1, 0.21_d});
    KONTRDOKLDPH(invoice);
    for (const Record& row : items(invoice)) {
        // Each currency is rounded by itself: 10.5 at home becomes 11, or 5.5 per item, while 0.42
        // in the document's currency becomes 0.
        EXPECT_EQ(row[skuchb::cenadph], 5.5_d);
        EXPECT_EQ(row[skuchb::dcenadph], 0_d);
        EXPECT_EQ(row[skuchb::cena], 30.5_d);
        EXPECT_TRUE(row[skuchb::zmena]);
    }
}

// Keeps the number of one sold invoice. Each call of stored() gives a separate document, so
// repricing one leaves the others alone, and one loaded after settle() is compared with the
// settled VAT.
class SettledVat : public Checks {
protected:
    explicit SettledVat(const QString& kod = "A1") : sold(soldInvoice(books, kod)) {}

    EditedDocument stored() { return storedInvoice(books, firm.unit("FV"), sold); }

    void settle() { settleVatLines(firm.unit("FV"), sold); }

    // Changes the first item only. VAT is calculated from that item's own code, and both
    // currencies get the same amounts.
    static void reprice(EditedDocument& invoice, Decimal net) {
        Cursor& rows = invoice.items();
        rows.top();
        const Decimal vat = ZNDPH(invoice.unit(), net, rows[skuchb::dphkod]).amount;
        invoice.replaceItem(Record(rows.record())
                                .set(skuchb::cena, net + vat)
                                .set(skuchb::cenadph, vat)
                                .set(skuchb::dcena, net + vat)
                                .set(skuchb::dcenadph, vat));
    }

    const DocumentNumber sold;
};

TEST_F(SettledVat, ASettledDocumentKeepsItsVat) {
    EditedDocument open = stored();
    reprice(open, 120);
    // The VAT already differs here, but there are no settled lines to compare it with; the same
    // change gives 3 once they exist.
    EXPECT_EQ(KONTRDPH(open), 0) << "not settled yet";

    settle();
    EditedDocument unchanged = stored();
    EXPECT_EQ(KONTRDPH(unchanged), 0);
    EditedDocument changed = stored();
    reprice(changed, 120);
    EXPECT_EQ(KONTRDPH(changed), 3);

    EditedDocument fresh = document("FV");
    EXPECT_EQ(KONTRDPH(fresh), 0) << "a new document has nothing settled";
}

TEST_F(SettledVat, TheTotalRoundingRunsFirst) {
    EditedDocument invoice = stored();
    int rounded = 0;
    // The callback must receive the very document being checked, not a copy, so that its rounding
    // takes effect there.
    KONTRDPH(invoice, [&](EditedDocument& document) {
        EXPECT_EQ(&document, &invoice);
        ++rounded;
    });
    EXPECT_EQ(rounded, 1);
    EditedDocument order = document("OP");
    KONTRDPH(order, [&](EditedDocument&) { ++rounded; });
    // The count is still 1, so the callback is not called for an order at all.
    EXPECT_EQ(rounded, 1) << "orders have no VAT to check";
}

class SettledWithoutVat : public SettledVat {
protected:
    SettledWithoutVat() : SettledVat("B0") {}
};

TEST_F(SettledWithoutVat, ADocumentWithoutVatMayChangeWhenTheUserAgrees) {
    settle();
    EditedDocument changed = stored();
    reprice(changed, 120);
    // No question is expected at this point: without the setting the change is refused outright.
    EXPECT_EQ(KONTRDPH(changed), 3) << "without ZMENA0DPH";

    firm.set("ZMENA0DPH", true, {"FV"});
    // Cancelling the first question ends the check with 3. Acceptance takes two confirmations, so
    // two answers are queued for the second run.
    user.expect("doklad však žádnou daň nemá", Answer::Cancel);
    EXPECT_EQ(KONTRDPH(changed), 3);
    user.expect("doklad však žádnou daň nemá", Answer::Ok).expect("doklad však žádnou daň nemá", Answer::Ok);
    EXPECT_EQ(KONTRDPH(changed), 0);
}

} // namespace
} // namespace tavelorn
