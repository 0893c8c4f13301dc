/*
 * Plays a user through the personalisation and mailing window, then checks what its save wrote.
 * The window is opened through the registry, either from the menu, where the order is chosen by
 * its serial, or with the order's number in the call. The tests type counts and times, save, and
 * compare the records of the order and its material lines with the entries. Refused entries are
 * checked on both sides: the message and focus in the window, and the records and lines that
 * stayed as they were.
 */
#include "card_plant.h"
#include "handles/skpzhb.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The added location "SD" is where the released lines end up: a line reads "PLAST 50 0 01" before
// a save and "PLAST 50 50 SD" after it.
struct PersonalisationMailing : CardPlant {
    PersonalisationMailing() { books.addLocation("SD"); }

    // The call names no order, so a test chooses one next or relies on the window to bring back
    // the last.
    void openFromMenu() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvamailpers", "stkorvamailpers"}); });
    }
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }
    /// The order's lines but its product, as "code quantity permitted location".
    QStringList released(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of)) {
            if (!line[skpzhb::hlav])
                rows << QString("%1 %2 %3 %4")
                            .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                                 line[skpzhb::mnpovo].toString(0), QString(line[skpzhb::lokace]).trimmed());
        }
        return rows;
    }

    User user;
};

TEST_F(PersonalisationMailing, RecordsTheCardsWithTheirOperationsAndReleasesWhatTheLinesHaveOutstanding) {
    openFromMenu();
    EXPECT_EQ(user.title(), "Personalizace a mailing");
    choose("K2026-001");
    // The window shows three decimals after a comma, so "50,000" is the fifty that released()
    // prints as 50.
    EXPECT_THAT(user.rows("polozky"), ElementsAre(ElementsAre("PLAST", testing::_, "50,000")))
        << "the product is not listed";
    // Each count is a different number, so a record under the wrong code shows up at once.
    user.type("sit0", "980").type("podp", "12").type("podpo", "3").type("podpd", "2").type("podpp", "1");
    user.type("rezie0", "45").type("pripr", "10").click("mail").click("laser").click("initcip");
    // CTRL+A selects the old quantity, so 60 replaces it instead of being added to its digits.
    user.pick("smena", "R").clickCell("polozky", 0, "Množství").press("CTRL+A").type("60");
    user.click("Uložit");
    // The code of the good cards carries flags: KARTM000000L with the boxes ticked, KART00000000
    // after the second save, which ticks none.
    EXPECT_THAT(records(order), ElementsAre("PL-KARTM000000L 980 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "PL-ODPADK 12 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "PL-ODPADO 3 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "PL-ODPADP 1 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "PL-ODPADD 2 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "PL-DOBA 45 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "PL-PRIPR 10 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_THAT(released(order), ElementsAre("PLAST 60 60 SD")) << "raised, and all of it released";
    EXPECT_EQ(user.text("doklad"), "");

    choose("K2026-001");
    // Fields ending in 1 show what is already recorded, apart from the new entries.
    EXPECT_EQ(user.text("sit1"), "980");
    EXPECT_EQ(user.text("podp1"), "12");
    EXPECT_EQ(user.text("rezie1"), "45,000");
    EXPECT_FALSE(user.isChecked("mail")) << "a new entry";
    user.picture(inRunFolder("personalizace_mailing.png"));
    // Lowered to no more than is permitted: nothing of the line is written back.
    user.type("sit0", "20").pick("smena", "O");
    user.clickCell("polozky", 0, "Množství").press("CTRL+A").type("55").click("Uložit");
    EXPECT_THAT(released(order), ElementsAre("PLAST 60 60 SD"));
    // Seven records of the first save and one of the second, whose empty waste and time entries
    // write none.
    EXPECT_EQ(records(order).size(), 8);
    EXPECT_EQ(records(order)[7], "PL-KART00000000 20 _SPRAVCE _SPRAVCE 02.03.2026 O");
}

TEST_F(PersonalisationMailing, WithoutGoodCardsOnlyOprvyrmnMaySaveAndNegativeTimesAreRefusedToAll) {
    openFromMenu();
    choose("K2026-001");
    user.type("podp", "4")
        .pick("smena", "R")
        .click("Uložit")
        .sees("Není zadán počet dobrých karet.")
        .click("OK");
    // The refused save left both sides alone: no record, and the line still at "01" with nothing
    // permitted.
    EXPECT_THAT(records(order), ElementsAre());
    EXPECT_THAT(released(order), ElementsAre("PLAST 50 0 01"));
    user.type("podp", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "podp");
    user.type("podp", "4").click("Zavřít");

    // With OPRVYRMN set for VY, a negative count and missing good cards bring only a message and
    // the work goes on; a negative time is still refused.
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    EXPECT_EQ(user.text("doklad"), order.text()) << "the order comes back from the user's file";
    EXPECT_EQ(user.text("podp"), "0") << "loaded afresh, with empty entries";
    user.type("pripr", "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "pripr");
    user.type("pripr", "0").type("podp", "-4").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit").sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("PL-ODPADK -4 _SPRAVCE _SPRAVCE 02.03.2026 N"))
        << "no record of good cards, so no flags";
    EXPECT_THAT(released(order), ElementsAre("PLAST 50 50 SD"));
}

TEST_F(PersonalisationMailing, AWindowOpenedForAnOrderLoadsItAtOnce) {
    books.add(order, {{"KARTA", 5, 0, "S1"}});
    Value result;
    user.start([&] {
        result = registry().call("GENKORVAOBJEKT", {"wmail", "stkorvamailpers", order.text(), ""});
    });
    EXPECT_EQ(user.rows("polozky").size(), 2);
    user.type("sit0", "5").pick("smena", "R").click("Uložit");
    // Read after the save, when the call that opened the window has its answer.
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(released(order), ElementsAre("PLAST 50 50 SD", "KARTA 5 5 SD"));
}

} // namespace
} // namespace tavelorn
