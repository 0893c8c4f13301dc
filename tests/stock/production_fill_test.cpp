// The product of an order made for a received order, and its components taken from that order's item.

#include "codelists/module.h"
#include "core/context/shared_tables.h"
#include "documents/framework/document_opening.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "stock/production/linked_order.h"
#include "stock/production/production_fill.h"
#include "stock/production/production_order.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ProductionFill : testing::Test {
    ProductionFill() {
        books.addItem("K1");
        books.addItem("S1", {{skcisl::rozklad, true}});
        books.addItem("S2", {{skcisl::rozklad, true}, {skcisl::rozklvyr, true}});
    }

    /// A production order of this many pieces already made for the order item.
    void madeAlready(const QString& item, int pieces) {
        const Unit unit = books.unit("VY");
        const UnitScope current(unit);
        Cursor headers = openHeaders(unit);
        headers.insert(headers.newRecord().set(sypohb::doklno, item).set(sypohb::kssest, pieces));
    }

    EditedDocument orderFor(const DocumentNumber& received, const QString& product) {
        EditedDocument order(books.unit("VY"));
        nactinova(order);
        order.header().set(sypohb::odoklad, received).set(sypohb::kodsest, product);
        order.newCopies();
        return order;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
};

// Ten ordered, four made: six are left. A product decomposed as a whole is one order of six, another is six
// orders of one piece; with all ten made the product is gone and so is the choice.
TEST_F(ProductionFill, TheProductOfAReceivedOrderIsWhatIsLeftToMake) {
    const DocumentNumber received = books.write("OP", {{"S1", 10, 500}, {"S2", 10, 700}});
    const QString first = books.request(received, 0)[skpzhb::cislopz],
                  second = books.request(received, 1)[skpzhb::cislopz];
    madeAlready(first, 4);
    madeAlready(second, 4);
    for (const auto& [product, pieces, copies] : {std::tuple{"S1", 1, 6}, std::tuple{"S2", 6, 1}}) {
        SCOPED_TRACE(product);
        EditedDocument order = orderFor(received, product);
        int made = 1;
        EXPECT_TRUE(VYBERZDOC(order, made));
        EXPECT_EQ(order.header()[sypohb::kssest], Decimal(pieces));
        EXPECT_EQ(made, copies);
        // The preliminary price is the order item's net line price.
        EXPECT_EQ(order.header()[sypohb::fdevcastka], Decimal(QString(product) == u"S1" ? 5000 : 7000));
    }
    madeAlready(first, 6);
    madeAlready(second, 6);
    EditedDocument order = orderFor(received, "S1");
    int made = 1;
    ScriptedPrompter script;
    script.expect("Z objednávky už nezbývá žádný výrobek k výrobě.");
    EXPECT_FALSE(VYBERZDOC(order, made));
    EXPECT_TRUE(order.header()[sypohb::kodsest].isEmpty());
}

// Three pieces ordered, each of two K1: six K1 are issued, unless only one piece's components are wanted.
TEST_F(ProductionFill, ComponentsOfAnOrderItemCountEveryPieceOrdered) {
    const DocumentNumber received = books.write("OP", {{"S1", 3, 500}});
    const QString item = books.request(received, 0)[skpzhb::cislopz];
    Cursor components = books.unit("OP").open(skkomp::table);
    components.insert({{skkomp::cislopz, item},
                       {skkomp::detno, 1},
                       {skkomp::typ, "SK"},
                       {skkomp::kod, "K1"},
                       {skkomp::mnoz, 2}});
    components.insert({{skkomp::cislopz, item},
                       {skkomp::detno, 2},
                       {skkomp::typ, "SK"},
                       {skkomp::kod, "K1"},
                       {skkomp::mnoz, 5},
                       {skkomp::zruseno, true}});
    for (const auto& [onePiece, quantity] : {std::pair{false, 6}, std::pair{true, 2}}) {
        firm.set("JENVZORMN", onePiece, {"VY"});
        EditedDocument order = orderFor(received, "S1");
        order.header().set(sypohb::doklno, item);
        PLNOBJDOC(order);
        Cursor rows = order.items().clone();
        QStringList made;
        for (const Record& row : rows.all())
            made << QString(row[skpzhb::kod]) + " " + row[skpzhb::mnoz].toString(0);
        EXPECT_EQ(made, QStringList{"K1 " + QString::number(quantity)})
            << "the cancelled component gives none";
    }
}

// From the product's definition: goods first, then work, a share of work priced on the goods' amounts; a
// cancelled row gives nothing, and a code without a card an item left as it came, with a notice.
TEST_F(ProductionFill, TheDefinitionGivesTheGoodsThenTheWorkPricedOnThem) {
    books.write("FP", {{"K1", 10, 30}});
    books.addWork("W1");
    Cursor breakdown = books.unit("SK").open(skvkus::table);
    const auto define = [&](const char* type, const char* code, const Changes& more) {
        breakdown.insert(
            breakdown.newRecord()
                .set({{skvkus::kod, "S1"}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, 2}})
                .set(more));
    };
    define("VK", "W1", {{skvkus::cenatyp, true}, {skvkus::cenaproc, 10}, {skvkus::mnoz, 1}});
    define("SK", "K1", {});
    define("SK", "K2", {{skvkus::zruseno, true}});
    define("SK", "NIC", {});
    define("VK", "NIKDO", {});

    EditedDocument order(books.unit("VY"));
    nactinova(order);
    order.header().set(sypohb::kodsest, "S1").set(sypohb::kssest, 1).set(sypohb::zlokace, "01");
    order.newCopies();
    ScriptedPrompter script;
    PLNCISKOMP(order);
    ASSERT_EQ(script.notices().size(), 2);
    EXPECT_TRUE(script.notices()[0].contains("nemá kartu v číselníku zásob")) << script.notices()[0];
    EXPECT_TRUE(script.notices()[1].contains("nemá kartu v číselníku prací")) << script.notices()[1];
    QStringList made;
    for (const Record& row : order.items().clone().all())
        made << QString(row[skpzhb::kod]) + " " + row[skpzhb::djcena].toString() + " " +
                    row[skpzhb::dcena].toString();
    EXPECT_EQ(made, (QStringList{"K1 30 60", "NIC 0 0", "W1 6 6", "NIKDO 0 0"}))
        << "2 × 30 at the stock price, without VAT; 10 % of 60";
}

// Filled again from its product, a stored order gives up the items it had: they are not left stored beside
// the new ones.
TEST_F(ProductionFill, FilledAgainAStoredOrderKeepsOnlyTheNewItems) {
    books.write("FP", {{"K1", 10, 30}});
    Cursor breakdown = books.unit("SK").open(skvkus::table);
    breakdown.insert({{skvkus::kod, "S1"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K1"}, {skvkus::mnoz, 2}});
    EditedDocument order(books.unit("VY"));
    nactinova(order);
    order.header().set(sypohb::prkod, "ALFA").set(sypohb::kodsest, "S1").set(sypohb::kssest, 1);
    order.header().set(sypohb::zlokace, "01").set(sypohb::dolokace, "01");
    order.newCopies();
    PLNCISKOMP(order);
    ASSERT_TRUE(vydoklad01::productionSaving().save(order).complete());
    order.loadCopies();
    PLNCISKOMP(order);
    ASSERT_TRUE(vydoklad01::productionSaving().save(order).complete());
    int live = 0;
    for (const Record& row : books.lines(order.number()))
        live += !row[skpzhb::zruseno] && !row[skpzhb::hlav];
    EXPECT_EQ(live, 1);
}

// The product's production specification is kept a row per text in block "V": texts 20 and 25 are two rows
// five places apart, and a text emptied takes its row away.
TEST_F(ProductionFill, TheSpecificationKeepsARowPerText) {
    EditedDocument order(books.unit("VY"));
    nactinova(order);
    order.desc.resize(37);
    order.header().set(sypohb::prkod, "ALFA").set(sypohb::kodsest, "S1").set(sypohb::kssest, 1);
    order.header().set(sypohb::zlokace, "01").set(sypohb::dolokace, "01");
    order.newCopies();
    order.desc[19] = "Typ karty";
    order.desc[24] = "EAN 13";
    ASSERT_TRUE(vydoklad01::productionSaving().save(order).complete());
    const auto rows = [&] {
        QStringList found;
        Cursor texts = books.unit("VY").open(sydesc::table, "doklad");
        for (const Record& row : texts.startingWith(order.number(), Prefix{QString("V")}))
            found << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]).trimmed();
        return found;
    };
    EXPECT_EQ(rows(), (QStringList{"V0 Typ karty", "V5 EAN 13"}));
    order.loadCopies();
    order.desc[24].clear();
    ASSERT_TRUE(vydoklad01::productionSaving().save(order).complete());
    EXPECT_EQ(rows(), QStringList{"V0 Typ karty"});
}

// Linked by hand, a service document brings its device as the product; an order brings only its customer.
TEST_F(ProductionFill, ALinkedServiceDocumentBringsItsProduct) {
    EditedDocument order = orderFor({}, "S1");
    order.header().set(sypohb::popsest, "Výrobek");
    const auto linked = [&](const QString& module) {
        Record header = openHeaders(books.unit("OP")).newRecord();
        return header.set({{sypohb::doklad, DocumentNumber(module + "0120260001")},
                           {sypohb::prkod, "ALFA"},
                           {sypohb::kodsest, "TISK1"},
                           {sypohb::popsest, "Tiskárna"},
                           {sypohb::komosest, "8443"}});
    };
    const struct {
        QString module;
        QString product;
    } cases[] = {{"OP", "S1 Výrobek "}, {"SZ", "TISK1 Tiskárna 8443"}};
    for (const auto& each : cases) {
        linkDocument(order, linked(each.module));
        const Record& header = order.header();
        EXPECT_EQ(header[sypohb::prkod], "ALFA");
        EXPECT_EQ(QString("%1 %2 %3")
                      .arg(header[sypohb::kodsest], header[sypohb::popsest], header[sypohb::komosest]),
                  each.product)
            << each.module.toStdString();
    }
}

} // namespace
} // namespace tavelorn
