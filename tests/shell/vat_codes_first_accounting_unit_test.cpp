// Which accounting unit decides whether a login brings the VAT codes of 2013: the first one by its number,
// its currency compared in capitals, and none at all means no move.

#include "shell_test.h"

#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"

namespace tavelorn {
namespace {

struct Currencies {
    const char* first;  // of accounting unit 01; empty: the firm has no accounting unit
    const char* second; // of accounting unit 02; empty: there is none
    const char* item;   // the item's codes after the login
};

struct VatCodesFirstAccountingUnit : ShellTest, testing::WithParamInterface<Currencies> {
    /// A firm not yet moved (no T21) whose item carries T20, logged in to; the item's codes after.
    QString itemAfterLogin(const Currencies& each);
};

QString VatCodesFirstAccountingUnit::itemAfterLogin(const Currencies& each) {
    Cursor units = openTable("DATA\\SYJEDN00", "jednno");
    EXPECT_TRUE(units.seek("UC", "01"));
    if (QString(each.second) != "")
        units.insert(Record(units.record())
                         .set({{syjedn::jednno, "02"}, {syjedn::mena, each.second}, {syjedn::nrrec, 0}}));
    units.seek("UC", "01");
    if (QString(each.first) == "")
        units.remove();
    else
        units.update({{syjedn::mena, each.first}});
    Cursor codes = openTable("DATA\\UCDPHK01", "dphkod");
    if (codes.seek("T21"))
        codes.remove();
    if (!codes.seek("T20"))
        codes.insert({{ucdphk::dphkod, "T20"}, {ucdphk::ucetno, "343"}, {ucdphk::proc, Decimal(20)}});
    openTable("DATA\\SKCISL01")
        .insert({{skcisl::kod, "STARA"}, {skcisl::dphnak, "T20"}, {skcisl::dphprod, "T20"}});

    shell.logIn();

    Cursor item = openTable("DATA\\SKCISL01", "kod");
    if (!item.seek("STARA"))
        return "none";
    return item[skcisl::dphnak] + "/" + item[skcisl::dphprod];
}

// By hand: the move runs when the lowest-numbered unit of module UC keeps a currency beginning with "KČ" once
// upper-cased: "kč" does; EUR in unit 01 keeps T20 whatever unit 02 keeps, Kč in unit 01 moves it whatever
// unit 02 keeps, and a firm without an accounting unit keeps T20.
TEST_P(VatCodesFirstAccountingUnit, DecidesTheMoveAtTheLogin) {
    EXPECT_EQ(itemAfterLogin(GetParam()), QString(GetParam().item));
}

// By hand: "Kčs" begins with "KČ" once upper-cased, so the firm is moved.
TEST_F(VatCodesFirstAccountingUnit, OfACurrencyThatBeginsWithCrownsMovesTheCodes) {
    EXPECT_EQ(itemAfterLogin({"Kčs", "", "T21/T21"}), "T21/T21");
    Cursor unit = openTable("DATA\\SYJEDN00", "jednno");
    ASSERT_TRUE(unit.seek("UC", "01"));
    EXPECT_EQ(unit[syjedn::mena].trimmed(), "Kčs"); // kept whole, so it is the comparison that decides
}

INSTANTIATE_TEST_SUITE_P(, VatCodesFirstAccountingUnit,
                         testing::Values(Currencies{"kč", "", "T21/T21"}, Currencies{"EUR", "Kč", "T20/T20"},
                                         Currencies{"Kč", "EUR", "T21/T21"}, Currencies{"", "", "T20/T20"}));

} // namespace
} // namespace tavelorn
