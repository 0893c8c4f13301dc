/*
 * Drives the general operation window by keyboard and mouse and compares the rows it writes for an
 * order, read back as "code quantity user user date shift". One fixture opens the window from the
 * sample plant's menu and uses the types found there; the other inserts two types, calls the
 * window through the registry and enters the order, so its tests begin at the type box. An entry
 * runs from order to type to quantity, times and shift. That order matters, because leaving the
 * type box clears what was typed after it.
 */
#include "card_plant.h"
#include "cards/card_menu.h"
#include "handles/vyprty.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class GeneralOperationMenu : public SamplePlant {};

TEST_F(GeneralOperationMenu, AnOperationWithoutAWindowIsRecordedUnderItsTypeByKeyboard) {
    const DocumentNumber order("VY0100000002");
    // Taken before the window opens, so that the comparison after the save shows the order's items
    // unchanged.
    const QStringList planned = detailedItems(order);
    openFor({"Obecná operace"}, "DPJ-V");
    EXPECT_EQ(user.text("doklad"), order.text());
    QStringList offered;
    for (const QStringList& row : user.rows("korvaoptyp"))
        offered << row[0];
    EXPECT_THAT(offered, ElementsAre("AA-CISTENI", "AA-OBALKY", "AA-PREBAL", "AA-RUCKONT", "AA-TRIDENI"))
        << "only the types offered in selection lists, in code order";
    user.pick("korvaoptyp", "AA-OBALKY").press("TAB");
    EXPECT_EQ(user.text("oppopis"), "Vkládání karet do obálek");
    // One save writes three rows: the quantity 1800 under the chosen type, the 95 of rezie0 as
    // AA-DOBA and the 10 of pripr as AA-PRIPR.
    user.retype("vysk", "1800").retype("rezie0", "95").retype("pripr", "10").tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    const QString row = " _SPRAVCE _SPRAVCE 20.01.2026 R";
    EXPECT_THAT(records(order), ElementsAre("AA-OBALKY 1800" + row, "AA-DOBA 95" + row, "AA-PRIPR 10" + row));
    EXPECT_EQ(detailedItems(order), planned) << "no stock moves";
    EXPECT_EQ(user.text("korvaoptyp"), "AA-OBALKY") << "the type stays for the next order";

    // The type left from the save is still in its box, so entering the order is enough to load the
    // totals, with no new pick.
    choose("DPJ-V");
    EXPECT_EQ(user.text("vysk0"), "1800") << "the order's totals of the type at once";
    EXPECT_EQ(user.text("rezie1"), "95,000");
    user.picture(inRunFolder("obecna_operace.png"));
    choose("SPH");
    EXPECT_EQ(user.text("vysk0"), "0") << "another order's";
}

TEST_F(GeneralOperationMenu, ATypeNoLongerOfferedIsNotRecorded) {
    const DocumentNumber order("VY0100000002");
    const auto open = [&] {
        user.chooseByKeys(cardMenu({"Obecná operace"}));
        choose("DPJ-V");
    };
    const auto save = [&] {
        user.retype("vysk", "10").tabTo("smena").press("R");
        user.pressAccessKey("Uložit");
    };
    // Opened in the order of korvaoptyp, so seek finds a row by its code. The remove and the
    // update below act on the row found, hence the assertion on each seek.
    Cursor types = books->unitOf(order).open(vyprty::table, "korvaoptyp");
    // Taken out of the list between two openings, the type that the window kept is gone from the window.
    open();
    user.pick("korvaoptyp", "AA-OBALKY").press("TAB");
    user.click("Zavřít");
    ASSERT_TRUE(types.seek(QString("AA-OBALKY")));
    types.remove();
    open();
    EXPECT_EQ(user.text("korvaoptyp"), "");
    EXPECT_EQ(user.text("oppopis"), "");
    save();
    user.sees("Není zadán typ výrobní operace.").click("OK");
    // Taken out of the offer while the window is open, it is refused at the save.
    user.pick("korvaoptyp", "AA-PREBAL").press("TAB");
    ASSERT_TRUE(types.seek(QString("AA-PREBAL")));
    // The row stays in the table with jevyber off, so this refusal rests on the flag and not on a
    // missing row.
    types.update({{vyprty::jevyber, false}});
    save();
    user.sees("Není zadán typ výrobní operace.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
}

// The types have to be in the table before the window starts, since the tests pick them at once.
struct GeneralOperation : CardPlant {
    GeneralOperation() {
        Cursor types = books.unitOf(order).open(vyprty::table);
        for (const auto& [code, text] :
             {std::pair{"AA-RUCKONT", "Ruční kontrola"}, {"AA-CISTENI", "Čištění"}})
            types.insert({{vyprty::korvaoptyp, code}, {vyprty::popis, text}, {vyprty::jevyber, true}});
        user.start([] { registry().call("GENOBJEKT", {"wobecne", "stkorvaobecne"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }

    // As a member of the derived struct it is built after the CardPlant base and destroyed before
    // it, so the plant outlives the user.
    User user;
};

TEST_F(GeneralOperation, RefusesWhatCannotBeSavedAndRecordsAConfirmedZero) {
    user.type("vysk", "10").click("Uložit").sees("Není zadán typ výrobní operace.").click("OK");
    // Picking the type starts the entry again, so the 10 typed before it is gone and the quantity
    // counts as not entered.
    user.pick("korvaoptyp", "AA-RUCKONT").type("rezie0", "30").type("pripr", "5").click("Uložit");
    user.sees("Není zadáno množství výrobní operace.").click("Zrušit");
    // The quantity question comes before the shift check. Its OK is not remembered when the
    // missing shift stops the save, so the next save asks again.
    user.click("Uložit").sees("Není zadáno množství výrobní operace.").click("OK");
    user.sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    user.pick("smena", "O").click("Uložit").sees("Není zadáno množství výrobní operace.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("AA-RUCKONT 0 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "AA-DOBA 30 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "AA-PRIPR 5 _SPRAVCE _SPRAVCE 02.03.2026 O"));
}

TEST_F(GeneralOperation, VisitingTheTypeStartsTheEntryAgainAndTheTimesCoverEveryType) {
    user.pick("korvaoptyp", "AA-RUCKONT").type("vysk", "40").type("rezie0", "20").pick("smena", "R");
    user.click("Uložit");
    user.type("vcislo", "K2026-001").press("TAB");
    // The 30 and 15 typed here are never saved. The totals below therefore come from the first
    // save alone: 0 pieces of AA-CISTENI, but 20 minutes, which were entered for AA-RUCKONT.
    user.pick("korvaoptyp", "AA-CISTENI").type("vysk", "30").type("rezie0", "15").pick("smena", "R");
    // Entering and leaving the type box is enough to clear quantity, time and shift, even with the
    // type unchanged.
    user.click("korvaoptyp").press("TAB");
    EXPECT_EQ(user.text("vysk"), "0");
    EXPECT_EQ(user.text("rezie0"), "0,000");
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_EQ(user.text("vysk0"), "0") << "nothing of this type yet";
    EXPECT_EQ(user.text("rezie1"), "20,000") << "the minutes of every such operation of the order";
    user.type("vysk", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "vysk");
}

} // namespace
} // namespace tavelorn
