#include "documents/checks/repricing.h"
#include "handles/skacen.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Re-pricing a whole invoice under the switches that choose its price date, its VAT codes and the quantity
/// that its amounts follow.
class RepricingSettings : public BooksTest {
protected:
    RepricingSettings() {
        books.addSalePrice("A1", 100, Date(2026, 1, 1));
        books.addSalePrice("A1", 200, Date(2026, 3, 1));
        books.addSalePrice("A1", 300, Date(2026, 5, 1));
    }

    /// Issued on 2 March, dated 15 February, its VAT falling on 10 May.
    EditedDocument invoice() {
        EditedDocument made(firm.unit("FV"));
        made.header().set({{sypohb::mena, "Kč"},
                           {sypohb::vystdat, Date(2026, 3, 2)},
                           {sypohb::dokldat, Date(2026, 2, 15)},
                           {sypohb::phdat, Date(2026, 5, 10)}});
        made.newCopies();
        return made;
    }
    static void line(EditedDocument& document, const QString& code, const Changes& fields = {}) {
        Record row = document.items().newRecord();
        row.set({{skuchb::cislouc, document.nextItemKey()},
                 {skuchb::typ, "SK"},
                 {skuchb::kod, code},
                 {skuchb::lokace, "01"},
                 {skuchb::dphkod, "T21"},
                 {skuchb::mnoz, 1_d},
                 {skuchb::djcena, 1_d}});
        document.addItem(row.set(fields));
    }
    static Record first(EditedDocument& document) { return document.items().clone().all().records().at(0); }
};

/// The issue date, unless the document date or the taxable supply date is asked for; the document date
/// comes first when both are.
TEST_F(RepricingSettings, ThePriceDateFollowsTheSwitches) {
    const struct {
        bool documentDate, supplyDate;
        Decimal price, total;
    } cases[] = {
        {false, false, 200, 242}, // 2 March
        {false, true, 300, 363},  // 10 May
        {true, false, 100, 121},  // 15 February
        {true, true, 100, 121},
    };
    for (const auto& [documentDate, supplyDate, price, total] : cases) {
        SCOPED_TRACE(testing::Message() << documentDate << supplyDate);
        firm.set("CENYDLEDO", documentDate, {"FV"});
        firm.set("CENYDLEDP", supplyDate, {"FV"});
        EditedDocument document = invoice();
        line(document, "A1");
        AKTDOKLCENY(document, 0);
        const Record row = first(document);
        EXPECT_EQ(row[skuchb::djcena], price);
        EXPECT_EQ(row[skuchb::dcena], total);
        EXPECT_EQ(document.totals.doklcena, total);
    }
}

/// Each run reads the price list afresh: a price that another login changed after the first run is taken by
/// the next.
TEST_F(RepricingSettings, APriceChangedMeanwhileIsTakenByTheNextRun) {
    EditedDocument document = invoice();
    line(document, "A1");
    AKTDOKLCENY(document, 0);
    EXPECT_EQ(first(document)[skuchb::djcena], 200);

    Cursor list = firm.unit("FV").open(skcsci::table, "kod");
    ASSERT_TRUE(list.seek("A1", QString(), QString(), Date(2026, 3, 1)));
    list.update({{skcsci::cena1, 250}});
    AKTDOKLCENY(document, 0);
    EXPECT_EQ(first(document)[skuchb::djcena], 250);
    EXPECT_EQ(first(document)[skuchb::dcena], 302.5_d);
}

/// The VAT code of every item is chosen again only when the document's unit asks for it.
TEST_F(RepricingSettings, TheVatCodesAreChosenAgainOnlyWhenAskedFor) {
    books.addItem("G1", {{skcisl::dphprod, "T21"}});
    books.addSalePrice("G1", 100);
    for (const auto& [again, code, total] : {std::tuple{false, "T0", 100_d}, {true, "T21", 121_d}}) {
        SCOPED_TRACE(again);
        firm.set("PREPDPH", again, {"FV"});
        EditedDocument document = invoice();
        line(document, "G1", {{skuchb::dphkod, "T0"}});
        AKTDOKLCENY(document, 0);
        const Record row = first(document);
        EXPECT_EQ(row[skuchb::dphkod], code);
        EXPECT_EQ(row[skuchb::dcena], total);
    }
}

/// Chosen again, the VAT code brings its bound codes into the line.
TEST_F(RepricingSettings, AVatCodeChosenAgainBringsItsBoundCodes) {
    firm.unit("FV")
        .open(ucdphk::table)
        .insert(Changes{{ucdphk::dphkod, "EU"}, {ucdphk::dphkmd, "EV"}, {ucdphk::dphkdal, "EP"}});
    firm.set("PREPDPH", true, {"FV"});
    EditedDocument document = invoice();
    document.header().set(sypohb::dphkod, "EU");
    line(document, "A1", {{skuchb::saldo, DocumentNumber()}});
    AKTDOKLCENY(document, 0);
    const Record row = first(document);
    EXPECT_EQ(row[skuchb::dphkod], "EU");
    EXPECT_EQ(row[skuchb::saldo].text().trimmed(), "EV EP");
}

/// Under the item window of distribution units the amounts follow the distribution quantity.
TEST_F(RepricingSettings, DistributionUnitsPriceTheDistributionQuantity) {
    books.addItem("G1", {{skcisl::dphprod, "T21"}});
    books.addSalePrice("G1", 50);
    for (const auto& [layout, total] : {std::pair{"", 1452_d}, {"S3", 121_d}}) {
        SCOPED_TRACE(layout);
        firm.set("POLWDNO", QString(layout), {"FV"});
        EditedDocument document = invoice();
        line(document, "G1", {{skuchb::mnoz, 24}, {skuchb::distmnoz, 2}});
        AKTDOKLCENY(document, 0);
        EXPECT_EQ(first(document)[skuchb::dcena], total) << "50 × 24 or 50 × 2, with 21 %";
    }
}

/// A won action discount becomes the item's discount on the full path; a work line whose code names only
/// goods is not priced again and keeps its amounts.
TEST_F(RepricingSettings, AnActionDiscountIsTheItemsAndAWorkLineWithoutItsCardIsLeft) {
    firm.unit("FV")
        .open(skacen::table)
        .insert(Changes{{skacen::kod, "A1"},
                        {skacen::datumod, Date(2026, 3, 1)},
                        {skacen::datumdo, Date(2026, 3, 31)},
                        {skacen::sleva, 20}});
    EditedDocument document = invoice();
    document.header().set({{sypohb::slevproc, 10}, {sypohb::slevsk, 1}});
    line(document, "A1");
    line(document, "A1", {{skuchb::typ, "VK"}, {skuchb::dcena, 7}, {skuchb::dcenadph, 1}});
    AKTDOKLCENY(document, 0);
    const std::vector<Record> rows = document.items().clone().all().records();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][skuchb::djcena], 200);
    EXPECT_EQ(rows[0][skuchb::sleva], 20) << "200 less 20 % beats 200 less 10 %";
    EXPECT_EQ(rows[0][skuchb::dcena], 193.6_d);
    EXPECT_EQ(rows[1][skuchb::djcena], 1);
    EXPECT_EQ(rows[1][skuchb::dcena], 7);
    EXPECT_EQ(document.totals.doklcena, 200.6_d);
}

/// The surcharge function gets the commodity and the partner as values, whatever characters they hold.
TEST_F(RepricingSettings, TheSurchargeFunctionGetsItsArgumentsAsValues) {
    registry().routine("PRIRAZKA3", [](std::span<Value> given) {
        return Value(given[0].text().trimmed() == u"K'O\")" && given[1].text().trimmed() == u"AL\"FA" ? 3
                                                                                                      : 1);
    });
    firm.set("PLUSREFCN", "PRIRAZKA3", {"SK"});
    books.addItem("G1", {{skcisl::komodita, "K'O\")"}});
    books.addSalePrice("G1", 100);
    EditedDocument document = invoice();
    document.header().set(sypohb::prkod, "AL\"FA");
    line(document, "G1");
    AKTDOKLCENY(document, 0);
    EXPECT_EQ(first(document)[skuchb::snc], 3);
}

} // namespace
} // namespace tavelorn
