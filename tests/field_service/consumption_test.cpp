// The material consumed at a finished state of a service intervention: the overhead line waits for its
// quantity and the reason, the technician states his missing days, and the lines and the reason are stored
// with the document.

#include "consumption_firm.h"
#include "core/context/session.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/long_texts.h"
#include "field_service/consumption/reasons.h"
#include "field_service/module.h"
#include "handles/card_fields.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/syvyka.h"
#include "handles/szstav.h"
#include "handles/vyduvo.h"
#include "service/service_desk.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class Consumption : public ConsumptionFirm {
protected:
    Consumption() { addOverhead(); }
};

TEST_F(Consumption, TheOverheadAndTheReasonAreStoredOnceTheDaysAreStated) {
    // The production unit that the user works in keeps its texts elsewhere than the service document.
    session().setCurrentUnit("VY", "02");
    const DocumentNumber document = job();
    diagnose();
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"REZIE"});
    EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
    user.click("Ulož").sees("Není zadána výrobní režie.").click("OK");
    user.click("Edituj").retype("mnoz", "2").press("TAB");
    user.picture(inRunFolder("fs/vypol.png"));
    user.click("Ulož");
    user.click("Ulož").sees("Je třeba zadat důvod zásahu.").click("OK");
    user.type("duvod", "Vyměněno čerpadlo");
    user.picture(inRunFolder("fs/stkelmvyr.png"));

    user.click("Ulož");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_EQ(user.column("data", "Datum"), QStringList{"09.03.2026"});
    user.click("Uložit").sees("Je třeba vyplnit typ").click("OK");
    user.clickCell("data", 0, "Typ").pick("typ", "Bez servisu");
    user.click("Uložit");

    EXPECT_EQ(lastState(document), "DIAGNOSTIKA");
    const Record overhead = books.request(document);
    EXPECT_EQ(overhead[skpzhb::kod].trimmed(), "REZIE");
    EXPECT_EQ(overhead[skpzhb::mnoz], 2_d);
    EXPECT_EQ(overhead[skpzhb::mnpovo], 2_d) << "the whole quantity may go out";
    EXPECT_EQ(overhead[skpzhb::stredisko].trimmed(), "SZ1");
    EXPECT_TRUE(workTexts(document).startsWith("Vyměněno čerpadlo")) << workTexts(document).toStdString();
}

// Worked by hand: the job holds 3 gaskets at 40 beside the overhead line that the window adds. A reason does
// not let an overhead of 0 through; with an overhead of 1 the save lets every line go out whole: the
// gaskets' 3 permitted, nothing ordered, reserved or blocked.
TEST_F(Consumption, EveryLineMayGoOutOnceTheOverheadIsGiven) {
    books.addItem("TESNENI");
    books.write("FP", {{"TESNENI", 10, 20}});
    const DocumentNumber document = books.write(
        "SZ", {{"TESNENI", 3, 40}},
        {.fields = {{sypohb::kodsest, "KAVOVAR"}, {sypohb::zodpoved, "NOVAK"}, {sypohb::stredisko, "SZ1"}}});
    diagnose();
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"TESNENI", "REZIE"}));
    user.type("duvod", "Výměna těsnění");
    user.click("Ulož").sees("Není zadána výrobní režie.").click("OK");
    EXPECT_EQ(books.request(document)[skpzhb::mnpovo], 0_d) << "nothing written";
    user.pick("polozky", "REZIE").click("Edituj").retype("mnoz", "1").press("TAB");
    user.click("Ulož");
    user.click("Ulož");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    user.clickCell("data", 0, "Typ").pick("typ", "Bez servisu");
    user.click("Uložit");
    EXPECT_EQ(lastState(document), "DIAGNOSTIKA");
    const Record gaskets = books.request(document);
    EXPECT_EQ(gaskets[skpzhb::kod].trimmed(), "TESNENI");
    EXPECT_EQ(gaskets[skpzhb::mnpovo], 3_d);
    EXPECT_EQ(gaskets[skpzhb::mnobje] + gaskets[skpzhb::mnreze] + gaskets[skpzhb::mnblok], 0_d);
}

// Without its overhead line the window saves nothing, whatever else is given.
TEST_F(Consumption, TheOverheadLineCannotBeLeftOut) {
    const DocumentNumber document = job();
    diagnose();
    user.pick("polozky", "REZIE").click("Zruš").sees("Opravdu chcete položku zrušit?").click("OK");
    user.type("duvod", "Čištění");
    user.click("Ulož").sees("Není zadán kód výrobní režie.").click("OK");
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    user.sees("se nepodařilo změnit").click("OK");
    EXPECT_NE(lastState(document), "DIAGNOSTIKA");
    EXPECT_TRUE(books.lines(document).empty());
}

// Leaving the statement stops the save and keeps the window; leaving the window refuses the state.
TEST_F(Consumption, LeavingWithoutSavingRefusesTheState) {
    const DocumentNumber document = job();
    diagnose();
    user.click("Edituj").retype("mnoz", "1").press("TAB");
    user.click("Ulož");
    user.type("duvod", "Čištění");
    user.click("Ulož");
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    user.sees("se nepodařilo změnit").click("OK");
    EXPECT_NE(lastState(document), "DIAGNOSTIKA");
    EXPECT_TRUE(books.lines(document).empty());
    EXPECT_TRUE(workTexts(document).remove('|').isEmpty());
}

// Leaving asks only where something entered would be lost; the overhead line as the window put it is not.
TEST_F(Consumption, LeavingAsksOnlyWhenSomethingEnteredWouldBeLost) {
    const DocumentNumber document = job();
    const struct {
        const char* entered;
        std::function<void()> enter;
        bool asked;
    } cases[]{
        {"nothing", [] {}, false},
        {"a reason", [this] { user.type("duvod", "Čištění"); }, true},
        {"the overhead's quantity",
         [this] { user.click("Edituj").retype("mnoz", "1").press("TAB").click("Ulož"); }, true},
    };
    for (const auto& [entered, enter, asked] : cases) {
        diagnose();
        ASSERT_EQ(user.title(), "Zadání spotřeby materiálu") << entered;
        enter();
        user.click("Skončit");
        const bool wasAsked = user.isAsked("Změny nejsou uloženy");
        EXPECT_EQ(wasAsked, asked) << entered;
        if (wasAsked)
            user.click("OK");
        user.sees("se nepodařilo změnit").click("OK");
        user.closeWindow();
    }
    EXPECT_NE(lastState(document), "DIAGNOSTIKA");
}

// A reason follows the document's highest text of the work done; a production document's goes to VYDUVO of
// its unit, which is made when the unit has none yet.
TEST_F(Consumption, AReasonIsAppendedWhereItsDocumentKeepsIt) {
    const DocumentNumber document = job();
    Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
    for (const char* type : {" 0", " 3", "A0"})
        texts.insert({{sydesc::doklad, document}, {sydesc::typ, type}, {sydesc::popis, type}});
    keepInTexts(firm.unit("SZ"), {.doklad = document, .stav = "OPRAVA", .duvod = "Seřízení"});
    ASSERT_TRUE(texts.seek(document, " 4"));
    EXPECT_EQ(texts[sydesc::popis].trimmed(), "Seřízení");

    const Unit production = firm.unit("VY");
    const DocumentNumber order("VY", production.number(), 7);
    keepInProduction(production, {.doklad = order, .stav = "HOTOVO", .duvod = "Výměna nože"});
    keepInProduction(production, {.doklad = order, .stav = "HOTOVO", .duvod = {}});
    QStringList kept;
    for (const Record& row : production.open(vyduvo::table, "doklad").all())
        kept << row[vyduvo::doklad].text() + " " + row[vyduvo::stav].trimmed() + " " +
                    row[vyduvo::duvod].trimmed();
    EXPECT_THAT(kept, ElementsAre(order.text() + " HOTOVO Výměna nože", order.text() + " HOTOVO "));
}

} // namespace
} // namespace tavelorn
