// The generic operation at the card plant's order K2026-001, with the types AA-RUCKONT and ZZ-BALENI offered
// and AA-SKRYTA kept out of the selections: its boxes, its question, its type emptied, its minutes in columns
// and an order deleted meanwhile.

#include "counting_plant.h"
#include "handles/vyprty.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct GeneralOperationEntries : CountingPlant {
    GeneralOperationEntries() {
        Cursor types = books.unitOf(order).open(vyprty::table);
        for (const auto& [code, text, offered] : {std::tuple{"ZZ-BALENI", "Balení", true},
                                                  {"AA-RUCKONT", "Ruční kontrola", true},
                                                  {"AA-SKRYTA", "Skrytá", false}})
            types.insert({{vyprty::korvaoptyp, code}, {vyprty::popis, text}, {vyprty::jevyber, offered}});
    }
    void open() {
        openFromMenu("stkorvaobecne");
        choose("K2026-001");
    }
};

TEST_F(GeneralOperationEntries, TheBoxesHaveTheirCaptionsAndWidths) {
    open();
    for (const char* caption : {"Typ operace", "Množství", "Již zpracováno",
                                "Doba zpracování (v min.):", "Doba přípravy (v min.):"})
        user.sees(caption);
    QStringList offered;
    for (const QStringList& row : user.rows("korvaoptyp"))
        offered << row.join(' ');
    EXPECT_THAT(offered, ElementsAre("AA-RUCKONT Ruční kontrola", "ZZ-BALENI Balení"));
    user.pick("korvaoptyp", "AA-RUCKONT").press("TAB");
    for (const char* shown : {"oppopis", "vysk0", "rezie1", "pripr1"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    const struct {
        const char* box;
        QString largest, over;
    } widths[]{
        {"vysk", "99999999", "100000000"}, {"rezie0", "9999,999", "10000"}, {"pripr", "9999,999", "10000"}};
    for (const auto& [box, largest, over] : widths) {
        SCOPED_TRACE(box);
        EXPECT_EQ(QString(user.text(box)).remove(',').remove('0'), "") << "starts at zero";
        user.retype(box, over).press("TAB");
        const QString told = user.notice();
        EXPECT_TRUE(told.contains("Zadejte číslo od") || told.contains("Číslo se do pole nevejde.")) << told;
        EXPECT_EQ(user.focus(), box);
        user.retype(box, largest).press("TAB");
        EXPECT_EQ(user.text(box).remove(' ').remove(','), QString(largest).remove(','));
    }
    user.click("Zavřít");
}

// The question about an empty quantity keeps Cancel for Enter; with OPRVYRMN a negative quantity is warned
// about and saved, a negative time never.
TEST_F(GeneralOperationEntries, EnterAnswersTheQuestionWithCancelAndTheRightLetsANegativeQuantityThrough) {
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    user.pick("korvaoptyp", "AA-RUCKONT").press("TAB");
    user.pick("smena", "R").click("Uložit");
    user.sees("Není zadáno množství výrobní operace.\nChcete pokračovat?").press("ENTER");
    EXPECT_THAT(records(order), IsEmpty()) << "Enter is Cancel";

    user.retype("rezie0", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    user.retype("rezie0", "0")
        .retype("vysk", "-6")
        .press("TAB")
        .sees("Pozor !!!\nZadáváte množství < 0.")
        .click("OK");
    EXPECT_EQ(user.text("vysk"), "-6");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(quantities(order), ElementsAre("AA-RUCKONT -6"));
    EXPECT_EQ(user.text("korvaoptyp"), "AA-RUCKONT") << "the type stays after the save";
    user.click("Zavřít");
}

// The Delete key empties the type; leaving the field then zeroes only the quantity, and the save asks for a
// type.
TEST_F(GeneralOperationEntries, AnEmptiedTypeLeavesTheTimesAndIsAskedFor) {
    open();
    user.pick("korvaoptyp", "AA-RUCKONT").press("TAB");
    user.retype("vysk", "12").retype("rezie0", "30").pick("smena", "R");
    user.click("korvaoptyp").press("DELETE").press("TAB");
    EXPECT_EQ(user.text("korvaoptyp"), "");
    EXPECT_EQ(user.text("oppopis"), "");
    EXPECT_EQ(user.text("vysk"), "0");
    EXPECT_EQ(user.text("rezie0"), "30,000") << "no type: only the quantity is cleared";
    EXPECT_EQ(user.text("smena"), "R");
    user.click("Uložit").sees("Není zadán typ výrobní operace.").sees("Chyba").click("OK");
    EXPECT_THAT(records(order), IsEmpty());
    user.click("Zavřít");
}

// With the minutes in columns the type's record carries them; the totals take only the rows of AA-, so the
// 20 + 4 minutes of ZZ-BALENI are saved but not shown.
TEST_F(GeneralOperationEntries, WithTimeColumnsTheRecordCarriesTheMinutesAndTheTotalsOnlyThoseOfAA) {
    keepMinutesInColumns();
    open();
    user.pick("korvaoptyp", "AA-RUCKONT").press("TAB");
    user.retype("vysk", "5").retype("rezie0", "7").retype("pripr", "1").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    user.pick("korvaoptyp", "ZZ-BALENI").press("TAB");
    user.retype("vysk", "3").retype("rezie0", "20").retype("pripr", "4").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("AA-RUCKONT 5 7+1", "ZZ-BALENI 3 20+4"));
    choose("K2026-001");
    user.click("korvaoptyp").press("TAB");
    EXPECT_EQ(user.text("vysk0"), "3");
    EXPECT_EQ(user.text("rezie1"), "7,000");
    EXPECT_EQ(user.text("pripr1"), "1,000");
    user.click("Zavřít");
}

TEST_F(GeneralOperationEntries, AnOrderDeletedMeanwhileTakesNoRecords) {
    open();
    user.pick("korvaoptyp", "AA-RUCKONT").press("TAB");
    user.retype("vysk", "9").pick("smena", "R");
    ASSERT_TRUE(deletedMeanwhile(books, order));
    expectSaveRefusedWithout(user, order);
    EXPECT_THAT(records(order), IsEmpty());
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
