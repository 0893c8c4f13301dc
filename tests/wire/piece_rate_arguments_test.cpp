// What a piece-rate plant's price function is handed by the drawing page, the wage it makes of the price, and
// the pages that never ask for one.

#include "drawing_plant.h"
#include "handles/rychlosti.h"
#include "handles/stroje.h"
#include "handles/varianty.h"
#include "platform/files/files.h"
#include "support/offered_rights.h"

namespace tavelorn {
namespace {

// The price is found only for the arguments that the drawing page must hand over: the plant, the machine's
// first two characters, the output code, the speed and the variant (two blanks for an empty one) followed by
// the drawing type, false, the header's date. 1.255 Kč a kilogram without a variant, 2 Kč with V2.
const char* const prices = R"(FUNCTION urci_qvt_cenu(provoz, stroj, kod, rychlost, ext, datum)
    DO CASE
    CASE provoz == "TAH1" .AND. stroj == "S1" .AND. ALLTRIM(kod) == "T0250N0800H" .AND. ALLTRIM(rychlost) == "R1  HL" .AND. ext == .F. .AND. datum == {^2026-03-02}
        RETURN 1.255
    CASE provoz == "TAH1" .AND. stroj == "S1" .AND. ALLTRIM(kod) == "T0250N0800H" .AND. ALLTRIM(rychlost) == "R1V2HL" .AND. ext == .F. .AND. datum == {^2026-03-02}
        RETURN 2
    ENDCASE
RETURN .F.
)";

class PieceRateArguments : public Drawing {
protected:
    PieceRateArguments() {
        Database& firm = session().firm();
        for (const QString plant : {"TAH1", "NP1"}) {
            if (plant != u"TAH1")
                firm.open(provozy::table.text())
                    .insert({{provozy::provoz, plant},
                             {provozy::prtyp, 6},
                             {provozy::vyjednno, "VY01"},
                             {provozy::lokace, "01"}});
            Cursor plants = firm.open(provozy::table.text(), "provoz");
            EXPECT_TRUE(plants.seek(plant));
            plants.update({{provozy::typrez, "1"}});
        }
        firm.open(stroje::table.text()).insert({{stroje::provoz, "TAH1"}, {stroje::stroj, "S1"}});
        firm.open(rychlosti::table.text()).insert({{rychlosti::provoz, "TAH1"}, {rychlosti::rychlost, "R1"}});
        firm.open(varianty::table.text()).insert({{varianty::provoz, "TAH1"}, {varianty::varianta, "V2"}});
        grantOffered(shell, "QVTCENY", Value("CENY"), {.module = "VY", .unit = "01"});
        writeBytes(session().firm().folder() + "CENY.PRG", QByteArray(prices));
    }

    void enterOnS1(const QString& variant) {
        open();
        enter();
        user.pick("stroj", "S1").pick("rychlost", "R1");
        if (!variant.isEmpty())
            user.pick("varianta", variant);
    }
};

// 730 kg: at 1.255 Kč 916.15, told as 916,00 Kč; with V2 at 2 Kč 1460,00 Kč. Cancel writes nothing and
// keeps the page; OK saves.
TEST_F(PieceRateArguments, TheDrawingPageHandsItsOwnArgumentsAndAsksTheRoundedWage) {
    const struct {
        const char* variant;
        const char* wage;
    } cases[] = {{"", "916,00 Kč"}, {"V2", "1460,00 Kč"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.variant);
        enterOnS1(each.variant);
        user.click("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(each.wage));
        EXPECT_TRUE(user.isAsked("Chcete pokračovat v ukládání dokladu?"));
        user.click("Zrušit");
        EXPECT_EQ(statements(), 0);
        EXPECT_EQ(user.text("omnoz"), "730,000");
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
    enterOnS1("V2");
    user.click("Uložit").sees("Úkolový výdělek činí").click("OK");
    user.sees("nemá skladovou kartu").click("OK");
    EXPECT_EQ(statements(), 1);
}

// The wage page of a piece-rate plant asks for no wage.
TEST_F(PieceRateArguments, TheWagePageNeverAsksForAPrice) {
    open();
    user.pick("provoz", "NP1");
    user.retype("datum", "2.3.2026");
    user.retype("iscislo", "Údržba").retype("mc", "4");
    user.click("Uložit");
    EXPECT_FALSE(user.isAsked("Úkolový výdělek"));
    EXPECT_EQ(statements(), 1);
}

} // namespace
} // namespace tavelorn
