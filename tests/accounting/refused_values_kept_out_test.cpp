// A value that a field refuses is never stored: not when the user saves at once with it still in the box,
// nor when it is typed back after the refusal.

#include "accounting/module.h"
#include "core/messages.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct RefusedValuesKeptOut : EditorsTest {
    RefusedValuesKeptOut() : EditorsTest(registerAccounting) {}
    User& openList(const QString& prompt) { return user.choose("Číselníky", "Účetní", prompt); }
    /// What the save answers, answered; empty when it answers nothing.
    QString answerToSave(const QString& button = "Uložit") {
        user.click(button);
        if (!user.isAsked(""))
            return {};
        user.click("OK");
        return "asked";
    }
};

// A gains account refused as a loss account, typed back and then saved at once: the currency is either
// refused or stored without it.
TEST_F(RefusedValuesKeptOut, AnAccountRefusedInACurrencyIsNotStored) {
    openTable(uctype::table, "ucetno").insert({{uctype::ucetno, "663901"}, {uctype::dal, true}});
    openList("Měny").click("Nový").type("mena", "QQQ");
    for (int attempt = 0; attempt < 2; ++attempt) {
        user.type("ucetkzt", "663901").press("TAB");
        ASSERT_EQ(user.focus(), "ucetkzt") << "refused, attempt " << attempt;
        user.press("ESC");
    }
    user.type("ucetkzt", "663901");
    answerToSave();
    Cursor currencies = openTable(ucmeny::table, "mena");
    if (currencies.seek("QQQ")) {
        EXPECT_NE(currencies[ucmeny::ucetkzt], "663901");
    }
}

// A row beyond the statement's twenty, refused, and saved at once with it still in the box.
TEST_F(RefusedValuesKeptOut, ARowBeyondTheStatementIsNotStored) {
    openTable(ucvyka::table, "vykaz")
        .insert({{ucvyka::vykaz, "MALY"}, {ucvyka::maxr, 20}, {ucvyka::maxs, 2}});
    openList("Vazby výkazů na účty").click("Nový").pick("vykaz", "MALY").type("ucetno", "311");
    user.type("radek", "21").press("TAB").sees("do 20");
    user.type("radek", "21");
    answerToSave();
    for (const Record& link : openTable(ucvypo::table, "vykaz").startingWith("MALY"))
        EXPECT_LE(link[ucvypo::radek], 20);
}

} // namespace
} // namespace tavelorn
