// The boxes of the tax depreciation history of an asset card, as the user types into them.

#include "accounting/module.h"
#include "handles/ucmdhi.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct TaxHistoryBoxes : EditorsTest {
    TaxHistoryBoxes() : EditorsTest(registerAccounting) {}
    User& openNew() { return user.choose("Číselníky", "Účetní", "Daňová historie majetku").click("Nový"); }
    /// Types into the box and leaves it; a value held in its box is replaced by 1.
    void typeAndLeave(const QString& control, const QString& text) {
        user.type(control, text).press("TAB");
        while (user.isAsked(""))
            user.click("OK");
        if (user.focus() == control)
            user.type(control, "1").press("TAB");
    }
};

// Worked by hand: the editor is "Daňová historie"; each of the five amounts takes nine digits before the
// decimal point and two after it, so 999 999 999,99 is stored as typed; the card number takes 12 characters
// in capitals and the year four digits.
TEST_F(TaxHistoryBoxes, EachAmountTakesNineDigitsAndTwoDecimals) {
    openNew();
    EXPECT_EQ(user.title(), "Daňová historie");
    user.type("doklad", "ma0100000007").type("rok", "2026");
    const std::pair<const char*, Field<Decimal>> amounts[] = {{"doprpoc", ucmdhi::doprpoc},
                                                              {"dopr", ucmdhi::dopr},
                                                              {"dodppoc", ucmdhi::dodppoc},
                                                              {"dodp", ucmdhi::dodp},
                                                              {"dvstup", ucmdhi::dvstup}};
    for (const auto& [control, field] : amounts)
        typeAndLeave(control, "999999999,99");
    user.click("Uložit");
    Cursor history = openTable(ucmdhi::table, "doklad");
    ASSERT_FALSE(history.atEnd());
    EXPECT_EQ(history[ucmdhi::doklad].text(), "MA0100000007");
    EXPECT_EQ(history[ucmdhi::rok], 2026);
    for (const auto& [control, field] : amounts)
        EXPECT_EQ(history[field], 999999999.99_d) << control;
}

// One over: a ten-digit amount, a five-digit year and a thirteenth character of the card number never reach
// the row, whatever the box does with them (refuses, holds or does not take the extra character).
TEST_F(TaxHistoryBoxes, NothingBeyondTheirWidthsIsStored) {
    openNew();
    typeAndLeave("doklad", "MA01000000071");
    typeAndLeave("rok", "20261");
    for (const char* control : {"doprpoc", "dopr", "dodppoc", "dodp", "dvstup"})
        typeAndLeave(control, "1000000000");
    user.click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    Cursor history = openTable(ucmdhi::table, "doklad");
    ASSERT_EQ(history.rowCount(), 1) << "the row is stored with what fitted";
    for (const Record& row : history.all()) {
        EXPECT_LE(row[ucmdhi::doklad].text().trimmed().size(), 12);
        EXPECT_LE(row[ucmdhi::rok], 9999);
        for (const Field<Decimal> field :
             {ucmdhi::doprpoc, ucmdhi::dopr, ucmdhi::dodppoc, ucmdhi::dodp, ucmdhi::dvstup})
            EXPECT_LT(row[field], 1000000000_d);
    }
}

} // namespace
} // namespace tavelorn
