/*
 * Checks when serial numbers are required, how their quantities are summed and with which result a
 * document is refused. The first tests ask the rule functions directly about a card, a location
 * and a module; the later ones build a document with item(), attach a chosen count of numbers and
 * pass the whole of it to KONTRSC. There 0 means accepted, 18 a wrong count of numbers and 19 a
 * number the transfer did not issue. The outcome depends on flags of the card, the location and
 * the unit together, so a test sets those it relies on before it builds the document.
 */
#include "core/context/unit.h"
#include "documents/checks/serial_numbers.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "pricing/card.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class SerialNumbers : public BooksTest {
protected:
    // These cards differ only in their flags: SN has both serno and vyrno, SP only scprij and SV
    // only scvyd. A1, which the tests use as the item with no such demand of its own, is not
    // created here.
    SerialNumbers() {
        books.addItem("SN", {{skcisl::serno, true}, {skcisl::vyrno, true}});
        books.addItem("SP", {{skcisl::scprij, true}});
        books.addItem("SV", {{skcisl::scvyd, true}});
    }

    Record card(const QString& kod) const { return cardOf(firm.unit("SK"), "SK", kod).row; }

    void location(const QString& lokace, const Changes& fields) {
        Cursor locations = firm.unit("SK").open(skjelo::table, "lokace");
        // ASSERT_TRUE can stand here because the helper returns void; on an unknown location it
        // leaves this helper only, and the calling test runs on with a recorded failure.
        ASSERT_TRUE(locations.seek(lokace));
        locations.update(fields);
    }

    EditedDocument document(const QString& module, const Changes& header = {}) {
        EditedDocument made(firm.unit(module));
        // A DL document is built without keeping totals; all other modules keep them.
        made.keepsTotals = module != "DL";
        made.header().set(header);
        made.newCopies();
        return made;
    }

    /// An item with as many serial numbers, one piece each.
    static QString item(EditedDocument& document, const QString& kod, Decimal mnoz, int numbers,
                        const Changes& fields = {}) {
        const Field<QString> key = document.itemKey();
        Record row = document.items().newRecord();
        row.set({{key, document.nextItemKey()},
                 {skpzhb::kod, kod},
                 {skpzhb::lokace, "01"},
                 {skpzhb::mnoz, mnoz}});
        // The item tables differ by module, so typ is filled only where the row has that field,
        // just as the key field comes from the document.
        if (row.has(skpzhb::typ))
            row.set(skpzhb::typ, "SK");
        document.addItem(row.set(fields));
        // The key is read after the caller's fields were applied, so the numbers below point to
        // the key the item really has.
        const QString itemKey = row[key];
        for (int i = 0; i < numbers; ++i) {
            Record number = document.serialNumbers()->newRecord();
            // Number rows point to their item through cislozb when typpol is ZBHB, otherwise
            // through cislopz. They are named S0, S1 and so on from the start for each item, so
            // two items of one document share names.
            number.set({{document.typpol() == u"ZBHB" ? skschb::cislozb : skschb::cislopz, itemKey},
                        {skschb::lokace, "01"},
                        {skschb::kod, kod},
                        {skschb::scislo, QString("S%1").arg(i)},
                        {skschb::mnoz, 1_d}});
            document.serialNumbers()->insert(number);
        }
        return itemKey;
    }
};

TEST_F(SerialNumbers, WhoNeedsThem) {
    location("01", {{skjelo::scvyd, true}});
    struct Case {
        QString kod, module;
        bool receipt;
        bool needed;
    };
    // Location 01 demands numbers on issue, which is why A1 needs them on FV and SP issues but not
    // on an FP receipt. SP's scprij counts for a purchase yet not for the receipt of a transfer,
    // whereas SN needs numbers in both directions.
    for (const Case& c : {Case{"SN", "FV", false, true},
                          {"SN", "SP", true, true},
                          {"SP", "FP", true, true},
                          {"SP", "FV", false, true},
                          {"SP", "SP", true, false},
                          {"SV", "FV", false, true},
                          {"SV", "FP", true, false},
                          {"A1", "FP", true, false},
                          {"A1", "FV", false, true},
                          {"A1", "SP", false, true}}) {
        EXPECT_EQ(NEEDSC(firm.unit("FV"), c.receipt, "01", c.module, card(c.kod)), c.needed)
            << c.kod.toStdString() << " " << c.module.toStdString() << " " << c.receipt;
    }
    EXPECT_FALSE(NEEDSC(firm.unit("FV"), true, "99", "FP", card("A1"))) << "an unknown location needs none";

    // The setting applies to location 01 only: SN is released there and still needs its numbers at
    // 02.
    firm.set("BLOKALLSC", true, {.module = "SK", .unit = "01", .location = "01"});
    EXPECT_FALSE(NEEDSC(firm.unit("FV"), false, "01", "FV", card("SN")));
    EXPECT_TRUE(NEEDSC(firm.unit("FV"), false, "02", "FV", card("SN")));
}

TEST_F(SerialNumbers, StockPerNumber) {
    const Unit unit = firm.unit("FV");
    books.addItem("SB", {{skcisl::scprij, true}, {skcisl::scvyd, true}});
    EXPECT_TRUE(NEEDZBYVA(unit, true, "01", "FV", card("SN")));
    EXPECT_TRUE(NEEDZBYVA(unit, true, "01", "FV", card("SB")));
    // Both flags on the card are enough for a sale but not for a transfer. Both flags on the
    // location, set below, work for a transfer too, even with A1.
    EXPECT_FALSE(NEEDZBYVA(unit, true, "01", "SP", card("SB")));
    EXPECT_FALSE(NEEDZBYVA(unit, true, "01", "FV", card("SP")));
    location("01", {{skjelo::scprij, true}, {skjelo::scvyd, true}});
    EXPECT_TRUE(NEEDZBYVA(unit, true, "01", "SP", card("A1")));
}

TEST_F(SerialNumbers, TheStockOfNumbers) {
    books.write("FP", {{"SN", 2, 100, "01", {"S0", "S1"}}});
    const Unit unit = firm.unit("FV");
    // An empty number sums all numbers of the item at the location, here S0 and S1 with one piece
    // each.
    EXPECT_EQ(SUMSTAVSC(unit, "01", "SN", ""), 2_d);
    EXPECT_EQ(SUMSTAVSC(unit, "01", "SN", "S1"), 1_d);
    EXPECT_EQ(SUMSTAVSC(unit, "02", "SN", ""), 0_d);

    EditedDocument sale = document("FV");
    item(sale, "SN", 1, 1);
    // Two pieces in stock less the one the unsaved sale has entered leave 1.
    EXPECT_EQ(SUMSCSTAV(unit, *sale.serialNumbers(), "UCHB", "01", "SN"), 1_d) << "S0 is taken by the sale";
}

TEST_F(SerialNumbers, SumsAndDuplicatesOfAnItem) {
    EditedDocument order = document("OP");
    const QString first = item(order, "SN", 3, 3), second = item(order, "SN", 1, 1);
    // The cursor must stay on S1 of the first item for the rest of the test, because SUMSCMNOZ and
    // FOUNDREC treat the row it stands on as the one being edited.
    Cursor serials = order.serialNumbers()->clone();
    serials.locate(
        [&](const Record& row) { return row[skschb::cislopz] == first && row[skschb::scislo] == "S1"; });
    serials.update({{skschb::urrez, "P"}});

    EXPECT_EQ(SUMSC(serials, "PZHB", first), 3_d);
    // The last argument limits the sum to rows whose urrez is P, and only S1 was marked so.
    EXPECT_EQ(SUMSC(serials, "PZHB", first, true), 1_d);
    EXPECT_EQ(SUMSC(serials, "PZHB", second), 1_d);
    // Both items together hold four pieces of SN at 01. The current row is taken off only if item
    // and number both match it, giving 3; with S2 or with the second item the sum stays 4.
    EXPECT_EQ(SUMSCMNOZ(serials, "PZHB", first, "01", "SN", "S1"), 3_d) << "less the row being entered";
    EXPECT_EQ(SUMSCMNOZ(serials, "PZHB", first, "01", "SN", "S2"), 4_d);
    EXPECT_EQ(SUMSCMNOZ(serials, "PZHB", second, "01", "SN", "S1"), 4_d);

    EXPECT_TRUE(FOUNDREC(serials, "01", "SN", "S0", true));
    EXPECT_FALSE(FOUNDREC(serials, "01", "SN", "S1", false)) << "the edited row itself";
    EXPECT_TRUE(FOUNDREC(serials, "01", "SN", "S2", false)) << "renamed to another row's number";
    EXPECT_TRUE(FOUNDREC(serials, "01", "SN", "S0", false)) << "S0 is in both items";
    EXPECT_FALSE(FOUNDREC(serials, "01", "SN", "S9", true));
}

TEST_F(SerialNumbers, ARequestNeedsAsManyAsItMoves) {
    struct Case {
        std::optional<bool> strict;
        int numbers;
        int result;
    };
    // With quantity 10, dodano 2 and mnpovo 3, the loose check accepts from 2 + 3 = 5 up to 10
    // numbers. The strict one wants 10 - 2 = 8, so the 5 that passed before is refused. Without a
    // value, 6 passes as in the loose check.
    for (const Case& c : {Case{false, 5, 0},
                          {false, 10, 0},
                          {false, 4, 18},
                          {false, 11, 18},
                          {true, 8, 0},
                          {true, 5, 18},
                          {std::nullopt, 6, 0}}) {
        EditedDocument order = document("OP");
        // A1 comes first and needs no numbers, so after top() the cursor stands on a row that is
        // in order; only the check itself can move it to the SN item.
        item(order, "A1", 10, 0);
        const QString key = item(order, "SN", 10, c.numbers, {{skpzhb::dodano, 2_d}, {skpzhb::mnpovo, 3_d}});
        order.items().top();
        EXPECT_EQ(KONTRSC(order, c.strict), c.result) << c.numbers;
        if (c.result) {
            EXPECT_EQ(order.items()[skpzhb::cislopz], key) << "the window opens on the item";
        }
    }
}

TEST_F(SerialNumbers, AnInvoiceItemMovesWhatItsUnitInvoices) {
    books.write("FP", {{"SN", 10, 100, "01", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}}});
    const DocumentNumber order = books.write("OP", {{"SN", 10, 100}});
    ASSERT_TRUE(books.permit(order, {{.line = 0, .mnoz = 4}}));
    const QString request = books.request(order)[skpzhb::cislopz];
    const struct {
        bool bezdod;
        int povol;
        int numbers;
        int result;
    } cases[] = {
        {false, 0, 4, 18}, // without invoicing before delivery the item moves all its ten
        {true, 0, 4, 0},   // else what its request permits
        {true, 1, 4, 0},   // the smaller of the two for another document's request
        {true, 2, 4, 18},  // or all of it
        {true, 2, 10, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.bezdod << " " << each.povol << " " << each.numbers);
        books.changeUnit("FV", {{syjedn::bezdod, each.bezdod}, {syjedn::povol, each.povol}});
        EditedDocument invoice = document("FV");
        // The helper adds no numbers here, since an invoice's number row must carry both the
        // invoice item in cislouc and the request in cislopz. The loop below writes them, starting
        // from A as in the receipt.
        const QString key = item(invoice, "SN", 10, 0, {{skpzhb::cislopz, request}});
        for (int i = 0; i < each.numbers; ++i)
            invoice.serialNumbers()->insert({{skschb::cislouc, key},
                                             {skschb::cislopz, request},
                                             {skschb::lokace, "01"},
                                             {skschb::kod, "SN"},
                                             {skschb::scislo, QString(QChar(u'A' + i))},
                                             {skschb::mnoz, 1}});
        EXPECT_EQ(KONTRSC(invoice, false), each.result);
    }
}

TEST_F(SerialNumbers, WhereNotesAreMadeAtOnceTheLocationAndTheItemDecide) {
    // The item has two pieces and no number, so any demand ends in 18. SV asks for numbers on
    // issue only while the location's dlvyd is on.
    for (const auto& [notes, kod, result] :
         {std::tuple{false, "SV", 0}, {true, "SV", 18}, {true, "SN", 18}}) {
        SCOPED_TRACE(testing::Message() << notes << " " << kod);
        location("01", {{skjelo::dlvyd, notes}});
        EditedDocument invoice = document("FV");
        item(invoice, kod, 2, 0);
        EXPECT_EQ(KONTRSC(invoice, false), result) << "SV needs them on issue, but has no production number";
    }
}

TEST_F(SerialNumbers, TheSetOfAnAssemblyNeedsNoProductionNumbers) {
    books.addItem("VN", {{skcisl::vyrno, true}});
    // Notes at once are switched off at both the location and the unit, which leaves the card's
    // vyrno as the reason for the 18. The head row is exempt from it.
    location("01", {{skjelo::dlprij, false}, {skjelo::dlvyd, false}});
    books.changeUnit("JM", {{syjedn::dlprij, false}, {syjedn::dlvyd, false}});
    for (const bool head : {false, true}) {
        EditedDocument assembly = document("JM");
        item(assembly, "VN", 2, 0, {{skpzhb::hlav, head}, {skpzhb::mnpovo, 2}});
        EXPECT_EQ(KONTRSC(assembly, false), head ? 0 : 18) << head;
    }
}

TEST_F(SerialNumbers, ADeliveryNeedsThemOnlyWhereTheyAreNeeded) {
    // Five pieces are delivered. Too few numbers matter only for SN, which needs them, but six are
    // refused for A1 as well: numbers may never exceed the quantity.
    for (const auto& [kod, numbers, result] :
         {std::tuple{"A1", 3, 0}, {"SN", 3, 18}, {"SN", 5, 0}, {"A1", 6, 18}, {"SN", 6, 18}}) {
        EditedDocument note = document("DL", {{sypohb::skstr, false}});
        item(note, kod, 5, numbers);
        EXPECT_EQ(KONTRSC(note), result) << kod << " " << numbers;
    }
}

// SP records numbers on receipt: its issue on a transfer needs none, unless the receiving location makes its
// note at once, when the issue must carry what the receipt will need.
TEST_F(SerialNumbers, AnIssueReceivedAtOnceNeedsTheReceiptsNumbers) {
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce);
        location("02", {{skjelo::dlprij, atOnce}});
        EditedDocument note = document("DL", {{sypohb::skstr, false}});
        item(note, "SP", 2, 0,
             {{skzbhb::cislopr, "SP0100000001" + QString(8, u'0') + "2"}, {skzbhb::prno, "02"}});
        EXPECT_EQ(KONTRSC(note), atOnce ? 18 : 0);
    }
}

TEST_F(SerialNumbers, ATransferReceivesOnlyWhatItIssued) {
    books.write("FP", {{"SN", 1, 100, "01", {"S0"}}});
    const DocumentNumber moved = books.transfer("01", "02", {{"SN", 1, 0, "01", {"S0"}}});
    // The first line of the stored transfer names its receiving item in cislopr; both the delivery
    // item and its number row must refer to that key.
    const QString receiving = books.lines(moved).at(0)[skpzhb::cislopr];
    // One number for one piece satisfies the count in both cases, so 19 can only come from S9 not
    // being among the numbers issued.
    for (const auto& [number, result] : {std::pair{"S0", 0}, {"S9", 19}}) {
        EditedDocument note = document("DL", {{sypohb::skstr, true}, {sypohb::odoklad, moved}});
        Record row = note.items().newRecord();
        row.set({{skzbhb::cislozb, note.nextItemKey()},
                 {skzbhb::cislopz, receiving},
                 {skzbhb::kod, "SN"},
                 {skzbhb::lokace, "02"},
                 {skzbhb::skstr, true},
                 {skzbhb::mnoz, 1_d}});
        note.addItem(row);
        note.serialNumbers()->insert({{skschb::cislozb, row[skzbhb::cislozb]},
                                      {skschb::cislopz, receiving},
                                      {skschb::lokace, "02"},
                                      {skschb::kod, "SN"},
                                      {skschb::scislo, number},
                                      {skschb::mnoz, 1_d}});
        EXPECT_EQ(KONTRSC(note), result) << number;
    }
}

TEST_F(SerialNumbers, ADeliveryRowOfItsWindow) {
    const Unit unit = firm.unit("DL");
    EditedDocument note = document("DL");
    const QString key = item(note, "SN", 2, 1);
    // The note holds one number. Quantity 2 lacks one and gives 34 for SN, while A1 may go
    // without; quantity 0 leaves one too many and gives 35 even for A1.
    EXPECT_EQ(KONTRSCZB(unit, *note.serialNumbers(), "OP01", key, false, "01", 2, card("SN")), 34);
    EXPECT_EQ(KONTRSCZB(unit, *note.serialNumbers(), "OP01", key, false, "01", 1, card("SN")), 0);
    EXPECT_EQ(KONTRSCZB(unit, *note.serialNumbers(), "OP01", key, false, "01", 2, card("A1")), 0);
    EXPECT_EQ(KONTRSCZB(unit, *note.serialNumbers(), "OP01", key, false, "01", 0, card("A1")), 35);
}

} // namespace
} // namespace tavelorn
