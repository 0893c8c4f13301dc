// The print record correction's entries at the print plant's order K2026-010 (front PVC-LIC, back PVC-RUB
// planned at TI, nothing recorded yet).

#include "entry_checks.h"
#include "platform/formula/registry.h"
#include "print_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct PrintCorrectionEntries : PrintPlant {
    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaoprtisk", "stkorvaoprtisk"}); });
        choose("K2026-010");
    }
};

TEST_F(PrintCorrectionEntries, TheWindowAsksForDifferencesAndNamesItsPressesAndKinds) {
    open();
    for (const char* text :
         {"Zadávejte pouze rozdíly", "Typ tisku", "OFSET", "SÍTO", "INDIGO", "Základní (spotřeba materiálu)",
          "Následný (BEZ spotřeby materiálu)", "Zadaná doba tisku", "Zadaná spotřeba plastu (líc)",
          "Zadaná spotřeba plastu (rub)", "Počet dobrých líců", "Počet dobrých rubů",
          "Jednostraný odpad (v ks)", "Oboustraný odpad (v ks)"})
        user.sees(text);
    user.click("Zavřít");
}

// Nothing is recorded yet, so taking back waste or time goes beyond it: a warning only, and the waste is
// saved as typed.
TEST_F(PrintCorrectionEntries, WasteOrTimeTakenBackBeyondTheRecordedOnlyWarns) {
    open();
    for (const char* field : {"podp", "proz", "rezie0"}) {
        SCOPED_TRACE(field);
        user.type(field, "-2")
            .press("TAB")
            .sees("Nelze opravit více než je zadáno")
            .sees("Chyba")
            .click("OK");
        EXPECT_EQ(user.text(field).remove(' ').section(',', 0, 0), "-2") << "the value stays";
    }
    user.retype("rezie0", "0").pick("smena", "R").click("Uložit");
    EXPECT_THAT(measures(plastic), ElementsAre("TI-ODPAD1 -2.0", "TI-ODPAD2 -2.0"));
}

TEST_F(PrintCorrectionEntries, ABasicPrintChosenAgainTakesTheGoodSheetsIntoThePlastics) {
    open();
    user.tabTo("druh").press("DOWN");
    EXPECT_EQ(user.text("druh"), "Následný (BEZ spotřeby materiálu)");
    user.type("plic", "20").type("prub", "10").press("TAB");
    EXPECT_EQ(user.text("plast0"), "0") << "a follow-up print takes no material";
    EXPECT_EQ(user.text("plast1"), "0");
    user.tabTo("druh").press("UP");
    EXPECT_EQ(user.text("plast0"), "20");
    EXPECT_EQ(user.text("plast1"), "10");
    user.tabTo("druh").press("DOWN");
    EXPECT_EQ(user.text("plast0"), "20") << "a follow-up print leaves what stands";
    EXPECT_EQ(user.text("plast1"), "10");
    user.click("Zavřít");
}

// An order that plans paper shows its paper row, whose difference takes seven digits and refuses the eighth.
TEST_F(PrintCorrectionEntries, ThePaperRowIsNamedAndItsDifferenceTakesSevenDigits) {
    printOrder("KPKARTA", {{"PAPIR", "PAPIR"}}, "K2026-040");
    user.start([] { registry().call("GENOBJEKT", {"wstkorvaoprtisk", "stkorvaoprtisk"}); });
    choose("K2026-040");
    user.sees("Zadaná spotřeba papíru");
    EXPECT_EQ(user.text("pap0"), "PAPIR");
    user.type("papir0", "9999999").press("TAB");
    EXPECT_EQ(user.text("papir0"), "9999999");
    user.type("papir0", "10000000").press("TAB");
    expectToldOver(user, "papir0");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
