#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_save.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/books_test.h"

#include <thread>

namespace tavelorn {
namespace {

/// Items of saved documents saved again as the item window saves them, with none.
class ItemSave : public BooksTest {
protected:
    /// Saves again the first item of the document, as the user saves it unchanged in its window.
    bool saveAgain(const DocumentNumber& document) {
        EditedDocument edited(books.unitOf(document));
        EXPECT_TRUE(tavelorn::nactidata(edited, document));
        edited.loadCopies();
        Record row = shownItem(edited, edited.items().record());
        EditedItem entry{edited, row};
        entry.aktpol = row[edited.itemKey()];
        return ulozpol(entry);
    }

    /// A new document of the module for ALFA, with ten pieces of A1 in stock at location 01.
    EditedDocument& newDocument(const QString& module, const Changes& header = {}) {
        books.write("FP", {{"A1", 10, 100}});
        edited.emplace(books.unit(module));
        tavelorn::nactinova(*edited);
        edited->header().set(sypohb::prkod, "ALFA").set(sypohb::prno, edited->unit().partnerUnit());
        edited->header().set(sypohb::kodp, "TUZ").set(sypohb::zlokace, "01").set(sypohb::dolokace, "02");
        edited->header().set(header);
        edited->newCopies();
        return *edited;
    }
    /// Saves a new item of A1 as its code and price controls fill it and the item window saves it.
    bool saveNew(Decimal mnoz, Decimal price, const Changes& more = {}) {
        EditedDocument& doc = *edited;
        Record row = newItem(doc);
        EditedItem entry{doc, row};
        row.set(skpzhb::kod, "A1").set(skpzhb::mnoz, mnoz).set(skpzhb::djcena, price);
        row.set(skpzhb::dphkod, "T21");
        PLNCENU(doc.unit(), row, currencyOf(doc.header()));
        row.set(more);
        const bool saved = ulozpol(entry);
        saveditem = row;
        return saved;
    }

    /// Enters a new item of A1 as the user does in the item window: its code, then its quantity.
    bool enter(EditedItem& entry, Decimal mnoz) {
        entry.item.set(skpzhb::kod, "A1");
        if (!acceptCode(entry))
            return false;
        entry.item.set(skpzhb::mnoz, mnoz).set(skpzhb::djcena, 200);
        return acceptQuantity(entry);
    }

    std::optional<EditedDocument> edited;
    Record saveditem;
};

/// The steps of an item read its goods' stock once, but what another workstation commits meanwhile is read
/// again by the item's save.
TEST_F(ItemSave, StockTakenElsewhereWhileAnItemIsEnteredIsSeenByItsSave) {
    EditedDocument& doc = newDocument("FV");
    Record row = newItem(doc);
    EditedItem entry{doc, row};
    ASSERT_TRUE(enter(entry, 8));

    Database& home = doc.unit().open(skstlo::table).database();
    const QString states = doc.unit().tableName(skstlo::table);
    const std::uint64_t seen = home.store().version(states);
    // Written as the issue of another workstation would leave it, but without its document
    endsBalanced = false;
    const std::unique_ptr<Store> elsewhere = openStore(home.folder());
    const std::vector<StoredRow> stock = elsewhere->read(states, {.limit = 10});
    ASSERT_EQ(stock.size(), 1u);
    StoredRow taken = stock.front();
    taken.record.set(skstlo::stav, 5);
    elsewhere->update(states, stock.front(), taken);
    // The server tells of the commit a moment after it, without being asked.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (home.store().version(states) == seen && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        home.store().noticeCommits();
    }

    user.expect("nepokryje");
    EXPECT_FALSE(ulozpol(entry));
}

/// On the server the checks and prices of an item read its goods' stock state, layers and request in one
/// round trip, from its code to its save.
TEST_F(ItemSave, AnItemOfGoodsReadsItsStockInOneRoundTrip) {
    if (!std::getenv("TAVELORN_TEST_SERVER"))
        GTEST_SKIP() << "counted on the server";
    EditedDocument& doc = newDocument("FV");
    for (int item = 0; item < 2; ++item) {
        Record row = newItem(doc);
        EditedItem entry{doc, row};
        const std::map<QString, std::int64_t> before = serverRoundTripsByKind();
        ASSERT_TRUE(enter(entry, 1));
        ASSERT_TRUE(ulozpol(entry));
        std::int64_t stockReads = 0;
        for (const auto& [kind, count] : serverRoundTripsByKind()) {
            const auto earlier = before.find(kind);
            if (kind.contains("SKSTLO") || kind.contains("SKROHB") || kind.contains("SKPZHB"))
                stockReads += count - (earlier == before.end() ? 0 : earlier->second);
        }
        EXPECT_EQ(stockReads, 1) << "item " << item;
    }
}

TEST_F(ItemSave, AReceiptWithoutPriceIsRefusedWhileItStillHasGoodsToInvoice) {
    const DocumentNumber invoiced = books.write("OV", {{"A1", 2, 0}});
    books.invoice(invoiced);
    ASSERT_EQ(books.request(invoiced)[skpzhb::mnozuc], 2_d);
    const DocumentNumber open = books.write("OV", {{"A1", 2, 0}});
    const struct {
        DocumentNumber order;
        bool nulnakcena;
        bool saved;
    } cases[] = {
        {invoiced, false, true},
        {open, false, false},
        {open, true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.order.text().toStdString() + (each.nulnakcena ? " NULNAKCENA" : ""));
        firm.set("NULNAKCENA", each.nulnakcena, {.module = "OV"});
        if (!each.saved)
            user.expect("nákupní cen");
        EXPECT_EQ(saveAgain(each.order), each.saved);
    }
}

TEST_F(ItemSave, UnderPodstavATransferOverTheStockIsToldAndSaved) {
    EditedDocument& transfer = newDocument("SP");
    // The user is told how much is free of what was bought, ten pieces.
    user.expect("nepokryje zadané množství: volných je jen 10");
    EXPECT_FALSE(saveNew(50, 200));
    firm.set("PODSTAV", true, placeOf(transfer.unit()));
    user.expect("nepokryje");
    EXPECT_TRUE(saveNew(50, 200));
}

TEST_F(ItemSave, HomeAmountsTypedInAForeignDocumentStayUnderZmenuccenu) {
    books.addRate("EUR", Date(2026, 1, 1), 25_d);
    EditedDocument& doc = newDocument("FV", {{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25}});
    const Changes typed{{skpzhb::cena, 4000}, {skpzhb::cenadph, 694.21_d}};
    ASSERT_TRUE(saveNew(1, 200, typed));
    EXPECT_EQ(saveditem[skpzhb::cena], 6050_d) << "242 EUR at 25";
    firm.set("ZMENUCCENU", true, placeOf(doc.unit()));
    ASSERT_TRUE(saveNew(1, 200, typed));
    EXPECT_EQ(saveditem[skpzhb::cena], 4000_d);
    EXPECT_EQ(saveditem[skpzhb::cenadph], 694.21_d);
}

TEST_F(ItemSave, ANewItemTakesTheLocationAndTheProjectThatTheSettingsGive) {
    firm.set("PROJEKT", "P7", {"UC"});
    for (const bool set : {false, true}) {
        EditedDocument& doc = newDocument("FV", {{sypohb::projekt, "HLAVNI"}});
        firm.set("DEFLOKACE", set ? "02" : "", placeOf(doc.unit()));
        firm.set("UZPROJEKT", set, placeOf(doc.unit()));
        const Record item = newItem(doc);
        EXPECT_EQ(item[skpzhb::lokace], set ? "02" : "01");
        EXPECT_EQ(item[skpzhb::projekt], set ? "P7" : "HLAVNI");
    }
}

TEST_F(ItemSave, FlagsOfTheModuleAndOfTheStockUnitDecideTheirChecks) {
    const auto setModule = [](const QString& module, const Changes& flags) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(module));
        modules.update(flags);
    };
    const struct {
        const char* name;
        const char* module;
        std::function<void(bool)> set;
        const char* message; // told when set, else with the flag off
        bool toldWhenSet;
        bool refuses; // or only warns
        Decimal mnoz, price;
    } cases[] = {
        // A request asks the stock for all it holds, not for what its levels change.
        {"SKKDISP", "OP",
         [&](bool on) {
             setModule("OP", {{symods::skkdisp, on}});
             books.changeUnit("OP", {{syjedn::urrez, ""}}); // reserving would need no stock
         },
         "nepokryje", true, true, 50, 200},
        // A module that prices from stock does not warn of a sale below it.
        {"SKCENA", "FV",
         [&](bool on) {
             setModule("FV", {{symods::skcena, on}});
         },
         "nižší než skladová", false, false, 1, 50},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        for (const bool on : {false, true}) {
            each.set(on);
            newDocument(each.module, {{sypohb::stredisko, ""}});
            const bool told = on == each.toldWhenSet;
            if (told)
                user.expect(each.message);
            EXPECT_EQ(saveNew(each.mnoz, each.price), !(told && each.refuses));
            each.set(false);
        }
    }
}

TEST_F(ItemSave, ATransferOrAnAssemblyTakesGoodsFromTheSourceLocation) {
    for (const char* module : {"FV", "SP", "JM"})
        firm.set("SKTYP", "VK", {.module = module});
    const struct {
        const char* module;
        const char* type;
        const char* location;
    } cases[] = {
        {"FV", "VK", "01"},
        {"SP", "SK", "02"},
        {"JM", "SK", "02"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.module);
        EditedDocument& doc = newDocument(each.module, {{sypohb::zlokace, "02"}});
        const Record item = newItem(doc);
        EXPECT_EQ(item[skpzhb::typ], each.type);
        EXPECT_EQ(item[skpzhb::lokace], each.location);
    }
}

TEST_F(ItemSave, AModuleOfBothDirectionsShowsAnItemAgainstItsAccountsAsNegative) {
    EditedDocument internal(books.unit("ID"));
    internal.newCopies();
    for (const auto& [receipt, debit, shown] :
         {std::tuple{true, true, 3}, {true, false, -3}, {false, true, -3}}) {
        Record row = internal.items().newRecord();
        row.set(skpzhb::skstr, receipt).set(skpzhb::ucstr, debit).set(skpzhb::mnoz, 3);
        EXPECT_EQ(shownItem(internal, row)[skpzhb::mnoz], Decimal(shown)) << receipt << debit;
    }
}

TEST_F(ItemSave, ALocationClosedByZamekTakesNoNewItemAndNoOtherQuantity) {
    EditedDocument& doc = newDocument("FV");
    ASSERT_TRUE(saveNew(1, 200));
    firm.set("ZAMEK", true, {.module = "SK", .unit = doc.unit().sets().stock, .location = "01"});
    user.expect("nové položky na ni zadávat nelze");
    EXPECT_FALSE(saveNew(1, 200));

    Record row = shownItem(doc, doc.items().record());
    EditedItem entry{doc, row};
    entry.aktpol = row[doc.itemKey()];
    EXPECT_TRUE(ulozpol(entry)) << "its quantity as it was";
    row.set(skpzhb::mnoz, 2);
    user.expect("množství položky na ní měnit nelze");
    EXPECT_FALSE(ulozpol(entry));
}

TEST_F(ItemSave, ASaleBelowTheStockPriceIsRefusedUnderNadcenou) {
    newDocument("FV");
    user.expect("nižší než skladová");
    EXPECT_TRUE(saveNew(1, 50)) << "a warning";
    firm.set("NADCENOU", true, {"SK"});
    user.expect("nižší než skladová");
    EXPECT_FALSE(saveNew(1, 50));
}

TEST_F(ItemSave, ARequestHasNoMoreSerialPiecesThanItsQuantity) {
    EditedDocument& order = newDocument("OP");
    Record row = newItem(order);
    const auto numbered = [&](Decimal pieces) {
        Cursor& serials = *order.serialNumbers();
        for (const Record& serial : serials.clone().all())
            serials.update(Record(serial).set(skschb::zruseno, true));
        serials.insert({{skschb::cislopz, row[skpzhb::cislopz]},
                        {skschb::lokace, "01"},
                        {skschb::kod, "A1"},
                        {skschb::scislo, "DAVKA-1"},
                        {skschb::mnoz, pieces}});
    };
    row.set(skpzhb::kod, "A1").set(skpzhb::mnoz, 2).set(skpzhb::djcena, 100).set(skpzhb::dphkod, "T21");
    PLNCENU(order.unit(), row, currencyOf(order.header()));
    EditedItem entry{order, row};
    numbered(3); // one number of a batch of three
    user.expect("více sériových čísel");
    EXPECT_FALSE(ulozpol(entry));
    numbered(2);
    EXPECT_TRUE(ulozpol(entry));
}

TEST_F(ItemSave, UnderPlnzlokaceTheStockOfTheConsignmentLocationCountsToo) {
    books.write("FP", {{"A1", 10, 100, "02"}});
    for (const bool consigned : {false, true}) {
        SCOPED_TRACE(consigned);
        EditedDocument& doc = newDocument("FV");
        firm.set("PLNZLOKACE", consigned ? "02" : "", placeOf(doc.unit()));
        if (!consigned)
            user.expect("nepokryje");
        EXPECT_EQ(saveNew(15, 200), consigned) << "ten here and ten there";
    }
}

} // namespace
} // namespace tavelorn
