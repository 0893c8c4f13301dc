/*
 * Exercises the lookups by which a document header finds other documents, items and stock. Each
 * test writes its books or items first and then asks on behalf of a new document or of one rebuilt
 * by stored(). A missing number, partner's number or device finds nothing, while an empty symbol
 * or commodity means no restriction. takeSymbolsOf and pairWith go further and change the
 * document, carrying over a found header or linking two items.
 */
#include "documents/fields/header/numbers.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class DocumentNumbers : public HeaderTest {
protected:
    // Rebuilds a written document as if it were open for editing. Number and header are set from
    // the books; the items are not loaded here.
    EditedDocument stored(const DocumentNumber& number) {
        EditedDocument doc(books.unitOf(number));
        doc.setNumber(number);
        doc.header() = books.header(number);
        return doc;
    }
};

TEST_F(DocumentNumbers, AVisibleNumberIsOnceInItsUnit) {
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const Decimal used = books.header(first)[sypohb::cislodokl];
    // The lookup treats 0 as no number, so a document written without one would make the checks
    // below fail for the wrong reason.
    ASSERT_NE(used, 0);

    EditedDocument invoice = newDocument("FV");
    EXPECT_EQ(sameNumber(invoice, used), first);
    EXPECT_EQ(sameNumber(invoice, 0), std::nullopt);
    EditedDocument itself = stored(first);
    EXPECT_EQ(sameNumber(itself, used), std::nullopt) << "a document does not clash with itself";
    EditedDocument order = newDocument("OP");
    EXPECT_EQ(sameNumber(order, used), std::nullopt) << "another module may have the number";

    user.expect(first.text());
    tellDuplicate(first);
}

TEST_F(DocumentNumbers, APartnersNumberIsOnceForThatPartner) {
    books.addPartner("BETA");
    // No partner is named here; the match under ALFA below shows that the books wrote the document
    // for ALFA.
    const DocumentNumber bought = books.write("FP", {{"A1", 5, 100}}, {.fields = {{sypohb::doklno, "F-17"}}});
    EditedDocument again = newDocument("FP");
    again.header().set(sypohb::prkod, "ALFA");
    EXPECT_EQ(samePartnersNumber(again, "F-17"), bought);
    EXPECT_EQ(samePartnersNumber(again, ""), std::nullopt);
    again.header().set(sypohb::prkod, "BETA");
    EXPECT_EQ(samePartnersNumber(again, "F-17"), std::nullopt) << "another partner may use the number";
}

TEST_F(DocumentNumbers, OpenDocumentsByTheirVariableSymbol) {
    books.write("FP", {{"A1", 9, 100}});
    const DocumentNumber a = books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::vsymbol, "1234"}}});
    // Written after a, yet expected before it in the result for 123.
    const DocumentNumber b =
        books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::vsymbol, "0000000123"}}});
    books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::vsymbol, "999"}}});
    EditedDocument bank = newDocument("FV");

    QStringList found;
    for (const Record& header : openDocumentsBySymbol(bank, {"FV"}, "123"))
        found << header[sypohb::doklad].text();
    EXPECT_EQ(found, QStringList({b.text(), a.text()})) << "with its leading zeros, and 1234, which begins with it";
    EXPECT_EQ(openDocumentsBySymbol(bank, {"FP"}, "123").size(), 0u);
    // The match runs one way only: 1234 begins with 123, but 0000000123 without its zeros does not
    // begin with 1234, so one document remains.
    EXPECT_EQ(openDocumentsBySymbol(bank, {"FV"}, "1234").size(), 1u);
    EXPECT_EQ(openDocumentsBySymbol(bank, {"FV"}, "").size(), 3u) << "an empty symbol offers every open one";

    // Besides the symbol, the header takes the found document's number into odoklad and what is
    // still to be paid into devcastka.
    takeSymbolsOf(bank, books.header(a));
    EXPECT_EQ(bank.header()[sypohb::vsymbol], "1234");
    EXPECT_EQ(bank.header()[sypohb::odoklad], a);
    EXPECT_EQ(bank.header()[sypohb::devcastka], remainingAmount(books.header(a)));
}

TEST_F(DocumentNumbers, PairedItemsPointAtEachOther) {
    EditedDocument order = newDocument("OP");
    order.newCopies();
    for (const QString code : {"A1", "A2"}) {
        Record item = order.items().newRecord();
        // Every item needs a key of its own, because pairing stores the partner item's cislopz in
        // krodkaz.
        item.set(skpzhb::cislopz, order.nextItemKey()).set(skpzhb::kod, code).set(skpzhb::typ, "SK");
        order.addItem(item);
    }
    order.items().top();
    // A copy, not a reference, so it still holds A1 after bottom() has moved the cursor on to A2.
    const Record first = order.items().record();
    const std::vector<ItemChoice> offered = pairableItems(order, first);
    ASSERT_EQ(offered.size(), 1u) << "the item itself is not offered";
    EXPECT_EQ(offered[0].kod, "A2");

    pairWith(order, first, offered[0].key);
    order.items().bottom();
    EXPECT_EQ(order.items()[skpzhb::krodkaz], first[skpzhb::cislopz]);
}

TEST_F(DocumentNumbers, ASourceItemIsOneOfTheSameDeviceOnTheOtherSide) {
    // Device V1 has two orders: the first issues A1 and A2, the second takes A1 back; V2 takes A1 back too.
    books.write("FP", {{"A1", 9, 100}, {"A2", 9, 100}});
    const auto ofDevice = [](const QString& device) { return Head{.fields = {{sypohb::vcislo, device}}}; };
    const DocumentNumber issued = books.write("OP", {{"A1", 2, 100}, {"A2", 1, 100}}, ofDevice("V1"));
    const DocumentNumber returned = books.write("OP", {{"A1", 1, 100, "01", {}, {}, true}}, ofDevice("V1"));
    books.write("OP", {{"A1", 1, 100, "01", {}, {}, true}}, ofDevice("V2"));

    EditedDocument order = stored(returned);
    const Record taken = books.request(returned);
    // Three other items must stay out: A2 of the same issue has another code, the return for V2
    // another device, and the taken item itself lies on the same side.
    const std::vector<ItemChoice> offered = sameDeviceItems(order, taken);
    ASSERT_EQ(offered.size(), 1u) << "A1 of the issue of V1 only";
    EXPECT_EQ(offered[0].key, books.request(issued)[skpzhb::cislopz]);
    EXPECT_EQ(offered[0].kod, "A1");

    // The issue has two items, and request() gives A1 of them, as the comparison of keys above
    // shows.
    Record given = books.request(issued);
    EditedDocument first = stored(issued);
    ASSERT_EQ(sameDeviceItems(first, given).size(), 1u);
    EXPECT_EQ(sameDeviceItems(first, given)[0].key, taken[skpzhb::cislopz]) << "and back the other way";

    // Only the open document loses its device; the books still hold the issue that was offered a
    // moment ago.
    order.header().set(sypohb::vcislo, QString());
    EXPECT_TRUE(sameDeviceItems(order, taken).empty()) << "no device, no list";
}

TEST_F(DocumentNumbers, FreeStockOfALocation) {
    books.addItem("B1", {{skcisl::komodita, "BARVY"}});
    books.write("FP", {{"A1", 5, 100}, {"B1", 2, 10}});
    const Unit stock = books.unit("FV");
    EXPECT_EQ(freeStockAt(stock, "01", "").size(), 2u);
    // A part of the commodity is enough: BAR finds B1, whose commodity is BARVY, and leaves out
    // A1.
    const std::vector<StockChoice> paints = freeStockAt(stock, "01", "BAR");
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].kod, "B1");
    EXPECT_EQ(paints[0].available, 2_d);
    EXPECT_EQ(freeStockOf(stock, "01", "A1"), 5_d);
    // A location without the item gives a plain 0, so callers need no separate case for it.
    EXPECT_EQ(freeStockOf(stock, "02", "A1"), 0_d);
}

} // namespace
} // namespace tavelorn
