/*
 * Runs AKTDOKLCENY on small edited documents and checks the prices, discounts, VAT and totals it
 * leaves behind. A test prepares cards or settings through BooksTest, builds a document with
 * document(), adds rows with line(), reprices it and then reads the rows back or looks at the
 * document's totals. Rows start with amounts unrelated to their price, so one that repricing
 * passed over can be told from one it calculated.
 */
#include "core/context/unit.h"
#include "documents/checks/repricing.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class Repricing : public BooksTest {
protected:
    EditedDocument document(const QString& module) {
        EditedDocument made(firm.unit(module));
        made.header().set({{sypohb::mena, "Kč"}, {sypohb::vystdat, Date(2026, 3, 2)}});
        made.newCopies();
        return made;
    }

    static void line(EditedDocument& document, const QString& type, const QString& kod, Decimal djcena,
                     const Changes& fields = {}) {
        // The 7 in dcena and 1 in dcenadph do not follow from djcena; finding them later means the
        // row was not repriced. The caller's fields go in last and can replace any default, as the
        // rounding row does with its 0.4.
        Record row = document.items().newRecord();
        row.set({{skuchb::cislouc, document.nextItemKey()},
                 {skuchb::typ, type},
                 {skuchb::kod, kod},
                 {skuchb::lokace, "01"},
                 {skuchb::dphkod, "T21"},
                 {skuchb::mnoz, 1_d},
                 {skuchb::djcena, djcena},
                 {skuchb::dcena, 7_d},
                 {skuchb::dcenadph, 1_d}});
        document.addItem(row.set(fields));
    }

    static std::vector<Record> lines(EditedDocument& document) {
        return document.items().clone().all().records();
    }
};

TEST_F(Repricing, ADiscountIsGivenToEveryPricedItemAtItsPresentPrice) {
    books.addWork("W1");
    EditedDocument invoice = document("FV");
    line(invoice, "SK", "A1", 100);
    line(invoice, "VK", "W1", 50);
    line(invoice, "SK", "A1", 100, {{skuchb::skstr, true}});
    line(invoice, "NE", "TEXT", 0);
    line(invoice, "SK", "GONE", 10);

    AKTDOKLCENY(invoice, 10);
    const std::vector<Record> rows = lines(invoice);
    ASSERT_EQ(rows.size(), 5u);
    const auto amounts = [](const Record& row) {
        return std::tuple{row[skuchb::djcena], row[skuchb::sleva], row[skuchb::dcena], row[skuchb::dcenadph]};
    };
    // Discount 10 takes 100 to 90 net, 21 % VAT adds 18.9, and dcena holds the sum of 108.9. The
    // unit price itself stays at 100, since the discount is kept apart in sleva.
    EXPECT_EQ(amounts(rows[0]), std::tuple(100_d, 10_d, 108.9_d, 18.9_d));
    EXPECT_EQ(amounts(rows[1]), std::tuple(50_d, 10_d, 54.45_d, 9.45_d));
    EXPECT_EQ(amounts(rows[2]), std::tuple(100_d, 10_d, -108.9_d, -18.9_d)) << "a return reduces the total";
    EXPECT_EQ(amounts(rows[3]), std::tuple(0_d, 0_d, 7_d, 1_d)) << "a text line keeps its amounts";
    EXPECT_EQ(amounts(rows[4]), std::tuple(10_d, 0_d, 7_d, 1_d)) << "so does an item whose card is gone";
    // Rows that were passed over still count with their stored amounts: the 7 + 7 and 1 + 1 bring
    // the totals to 68.45 and 11.45.
    EXPECT_EQ(invoice.totals.doklcena, 108.9_d + 54.45_d - 108.9_d + 7 + 7);
    EXPECT_EQ(invoice.totals.dokldph, 18.9_d + 9.45_d - 18.9_d + 1 + 1);
}

TEST_F(Repricing, AMarkUpReplacesThePriceAndLeavesTheStoredDiscount) {
    books.addSalePrice("A1", 100);
    const struct {
        const char* priceType;
        Decimal price, discount;
    } cases[] = {{"13", 110, 3}, {"1 ", 100, 10}};
    // The row starts at price 1 with discount 3. Type 13 takes the sale price of 100, raises it by
    // the header's 10 % to 110 and keeps the 3; the other type takes the plain 100 and writes 10
    // as the discount.
    for (const auto& [priceType, price, discount] : cases) {
        EditedDocument invoice = document("FV");
        invoice.header().set({{sypohb::cena, priceType}, {sypohb::slevproc, 10}, {sypohb::slevsk, 1}});
        line(invoice, "SK", "A1", 1, {{skuchb::sleva, 3}});
        AKTDOKLCENY(invoice, 0);
        const Record row = lines(invoice).at(0);
        EXPECT_EQ(row[skuchb::djcena], price) << priceType;
        EXPECT_EQ(row[skuchb::sleva], discount) << priceType;
    }
}

TEST_F(Repricing, TheRoundingLineStandsAsideFromTheUnroundedTotal) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    units.update({{syjedn::zaokrkod, ""}});
    EditedDocument invoice = document("FV");
    invoice.header().set(sypohb::prrozl, true);
    line(invoice, "NE", "TEXT", 0);
    line(invoice, "NE", "ZAOKROUHLENI", 0, {{skuchb::dcena, 0.4_d}, {skuchb::dcenadph, 0}});
    AKTDOKLCENY(invoice);
    EXPECT_EQ(invoice.totals.doklcena, 7.4_d);
    EXPECT_EQ(invoice.totals.nezaokrdoklcena, 7);
}

TEST_F(Repricing, APurchaseIsPricedNetWhateverTheCardSaysOfSales) {
    // The card's price of 121 must be taken as net although sdph is set: 121 plus 21 % is 146.41.
    // Read as a price with VAT, it would give 100 net instead.
    books.addItem("G1", {{skcisl::sdph, true}, {skcisl::acena, 121_d}});
    EditedDocument bought = document("FP");
    line(bought, "SK", "G1", 1, {{skuchb::skstr, true}, {skuchb::ucstr, true}});
    int rounded = 0;
    AKTDOKLCENY(bought, 0, [&](EditedDocument&) { ++rounded; });
    const Record row = lines(bought).at(0);
    EXPECT_EQ(row[skuchb::djcena], 121_d);
    EXPECT_EQ(row[skuchb::dcena], 146.41_d);
    EXPECT_EQ(row[skuchb::skcena], 121_d);
    EXPECT_EQ(rounded, 1);
}

TEST_F(Repricing, TheUnitPriceBeforeCanBeKeptAsTheCountry) {
    firm.set("PLNZEMI", true, {"FV"});
    EditedDocument invoice = document("FV");
    line(invoice, "SK", "A1", 12.5_d);
    AKTDOKLCENY(invoice, 5);
    // The text holds the 12.5 from before the discount of 5, written with four decimals.
    EXPECT_EQ(lines(invoice).at(0)[skuchb::zeme], "12.5000");
}

} // namespace
} // namespace tavelorn
