/*
 * Drives the finishing windows (sewing, folding, gluing, completing, cutting) through a simulated
 * user and checks what each save leaves in the order's records. One group of tests reaches the
 * windows from the menu on the sample plant; the others call the registry directly on the card
 * plant. A typical test chooses an order by its serial, fills in counts, minutes and shift, saves,
 * then chooses the order again, since the totals shown beside the entries come from earlier saves.
 * The last fixture repeats this on a records table that has columns for the minutes.
 */
#include "card_plant.h"
#include "cards/card_menu.h"
#include "core/context/session.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class PolygraphyMenu : public SamplePlant {};

TEST_F(PolygraphyMenu, EveryRowOpensItsOperation) {
    const std::pair<const char*, const char*> rows[]{{"Šití", "Polygrafie - Šití"},
                                                     {"Skládání", "Polygrafie - Skládání"},
                                                     {"Lepení", "Polygrafie - Lepení"},
                                                     {"Kompletace", "Polygrafie - Kompletace"},
                                                     {"Řezání", "Polygrafie - Řezání"}};
    for (const auto& [row, caption] : rows) {
        // The window has to be closed at the end of each pass, because the next choice starts from
        // the menu again.
        user.chooseByKeys(cardMenu({"Polygrafie", row}));
        EXPECT_EQ(user.title(), caption);
        EXPECT_EQ(user.focus(), "vcislo");
        user.click("Zavřít");
    }
}

TEST_F(PolygraphyMenu, FoldingIsRecordedByKeyboardAndItsTotalsAddUp) {
    const DocumentNumber order("VY0100000004");
    const QStringList planned = detailedItems(order);
    // Each call chooses the order anew, since a save empties the window: `doklad` is blank
    // afterwards.
    const auto fold = [this](const char* pieces, const char* nonconforming, const char* minutes) {
        choose("LETNA");
        user.retype("sit0", pieces).retype("odp0", nonconforming).retype("rezie0", minutes);
        user.retype("pripr", "10").tabTo("smena").press("O");
        user.pressAccessKey("Uložit");
    };
    user.chooseByKeys(cardMenu({"Polygrafie", "Skládání"}));
    fold("100", "3", "30");
    const QString row = " _SPRAVCE _SPRAVCE 20.01.2026 O";
    // ElementsAre also fixes the order of writing: pieces, nonconforming, minutes, preparation.
    EXPECT_THAT(records(order), ElementsAre("SKLA-KS 100" + row, "SKLA-ODP 3" + row, "SKLA-DOBA 30" + row,
                                            "SKLA-PRIPR 10" + row));
    EXPECT_EQ(detailedItems(order), planned) << "no stock moves";
    EXPECT_EQ(user.text("doklad"), "");

    // Zero minutes this time, so the second save adds to every total but one: pieces 100 + 100 =
    // 200, nonconforming 3 + 3 = 6, preparation 10 + 10 = 20, while the minutes stay at 30 + 0 =
    // 30.
    fold("100", "3", "0");
    choose("LETNA");
    EXPECT_EQ(user.text("sit1"), "200");
    EXPECT_EQ(user.text("odp1"), "6");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "20,000");
    user.picture(inRunFolder("polygrafie_skladani.png"));
}

struct Finishing : CardPlant {
    // The operation type goes in the fourth argument and the order in the third, left empty here
    // so that the test chooses it in the window.
    void open(const QString& type = "SITI", const QString& name = "wpoly") {
        user.start([=] { registry().call("GEN3PAROBJEKT", {name, "stkorvapoly1", "", type, ""}); });
    }
    // No operation type is passed; the kind of cut is picked inside the window, in `typ`.
    void openCutting() {
        user.start([] { registry().call("GENOBJEKT", {"wrez", "stkorvapoly2"}); });
    }
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }

    User user;
};

TEST_F(Finishing, RefusesWhatCannotBeSavedAndWritesNothing) {
    // Minutes without pieces are refused under both settings of OPRVYRMN, so the setting loosens
    // only the check on negative counts.
    for (const bool mayCorrect : {false, true}) {
        firm.set("OPRVYRMN", mayCorrect, {"VY"});
        open();
        choose("K2026-001");
        user.type("rezie0", "20").pick("smena", "R").click("Uložit");
        user.sees("Není zadán počet zpracovaných kusů.").click("OK");
        user.click("Zavřít");
    }
    // The loop ends with the setting on, under which -5 would only be warned about; it must be off
    // for the refusal below.
    firm.set("OPRVYRMN", false, {"VY"});
    open("SITI", "wsiti"); // restores nothing of the windows before
    choose("K2026-001");
    user.type("sit0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "sit0");
    user.type("sit0", "50")
        .type("rezie0", "-1")
        .press("TAB")
        .sees("Doba zpracování musí být > 0")
        .click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    // Pieces and minutes are valid by now, so the missing shift is the only thing left to stop the
    // save.
    user.type("rezie0", "20").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    EXPECT_EQ(user.text("sit0"), "50") << "the window keeps what was typed";
}

TEST_F(Finishing, WithOprvyrmnANegativeCountIsOnlyWarnedAboutAndSaved) {
    firm.set("OPRVYRMN", true, {"VY"});
    open("KOMP");
    EXPECT_EQ(user.title(), "Polygrafie - Kompletace");
    choose("K2026-001");
    user.type("sit0", "-20").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit");
    // One record only: the counts and minutes left untouched write no rows.
    EXPECT_THAT(records(order), ElementsAre("KOMP-KS -20 _SPRAVCE _SPRAVCE 02.03.2026 N"));
}

TEST_F(Finishing, OpenedForAnOrderItTakesThatOrderAndSavesOnce) {
    user.start([this] {
        // Here the order is the third argument and the type the fourth. With the order given, the
        // serial field is disabled and the save closes the window instead of clearing it for
        // another order.
        registry().call("GENKORVAOBJEKT", {"wskla", "stkorvapoly1", order.text(), "SKLA"});
    });
    EXPECT_EQ(user.title(), "Polygrafie - Skládání") << "the type in the recipient's place";
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_FALSE(user.isEnabled("vcislo"));
    user.type("sit0", "60").pick("smena", "R").click("Uložit");
    EXPECT_EQ(user.title(), "") << "closed once saved";
    EXPECT_THAT(records(order), ElementsAre("SKLA-KS 60 _SPRAVCE _SPRAVCE 02.03.2026 R"));
}

TEST_F(Finishing, AnUnknownOperationOpensNoWindow) {
    open("VAZB");
    user.sees("Okno polygrafie nezná typ operace VAZB.").click("OK");
    EXPECT_EQ(user.title(), "");
}

TEST_F(Finishing, CuttingRecordsItsKindWithEverySaveAndKeepsIt) {
    openCutting();
    EXPECT_EQ(user.text("typ"), "Řezání na tiskový formát");
    choose("K2026-001");
    // Two steps down from the first kind reach the third, which is recorded as REZA-TYP 3.
    user.tabTo("typ").press("DOWN", "DOWN");
    // Unlike the sewing window, cutting accepts minutes without any pieces.
    user.type("rezie0", "12").type("pripr", "4").pick("smena", "R").click("Uložit");
    EXPECT_EQ(user.text("typ"), "Řezání na výsledný formát") << "kept for the next order";
    choose("K2026-001");
    user.type("sit0", "500").type("odp0", "2").pick("smena", "R").click("Uložit");
    const QString row = " _SPRAVCE _SPRAVCE 02.03.2026 R";
    // Each save starts with its own REZA-TYP row, and the waste comes before the sheets.
    EXPECT_THAT(records(order), ElementsAre("REZA-TYP 3" + row, "RE-DOBA 12" + row, "RE-PRIPR 4" + row,
                                            "REZA-TYP 3" + row, "REZA-ODP 2" + row, "REZA-SIT 500" + row));
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "500");
    EXPECT_EQ(user.text("odp1"), "2");
    EXPECT_EQ(user.text("rezie1"), "12,000");
    user.picture(inRunFolder("polygrafie_rezani.png"));
}

TEST_F(Finishing, ClosedAndOpenedAgainTheCuttingShowsItsOrderAndKindOfCut) {
    openCutting();
    choose("K2026-002");
    // Nothing is saved before closing, so what reappears was kept from the window itself and not
    // read from records.
    user.tabTo("typ").press("DOWN").type("sit0", "30").click("Zavřít");
    openCutting();
    EXPECT_EQ(user.text("doklad"), second.text());
    EXPECT_EQ(user.text("typ"), "Řezání na formát pro další zpracování");
    EXPECT_EQ(user.text("sit0"), "30");
}

/// A firm whose records table came over from an installation that keeps the minutes in columns.
struct FinishingWithTimeColumns : Finishing {
    // The base fixture has already made the order, whose unit names the table; the columns must be
    // added before a window writes to it.
    FinishingWithTimeColumns() {
        const QString name = books.unitOf(order).tableName(vypreb::table);
        TableDefinition definition = firm.database().definition(name);
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,0"));
        firm.database().alter(definition);
    }

    /// The order's records as "code quantity minutes+minutes".
    QStringList timed() const {
        QStringList rows;
        // The added columns are read by name, and a row that carries no minutes shows as 0+0.
        for (const Record& row : books.unitOf(order).open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                        row.value("DOBA").as<Decimal>().toString(0) + "+" +
                        row.value("PRIPR").as<Decimal>().toString(0);
        return rows;
    }
};

TEST_F(FinishingWithTimeColumns, TheMinutesStandOnThePiecesRecord) {
    open("LEPE");
    choose("K2026-001");
    user.type("sit0", "80").type("odp0", "1").type("rezie0", "25").type("pripr", "5").pick("smena", "R");
    user.click("Uložit");
    openCutting();
    choose("K2026-001");
    user.type("sit0", "40").type("rezie0", "10").type("pripr", "2").pick("smena", "R").click("Uložit");
    // With the columns present there are no separate rows for minutes or preparation: 25+5 sits on
    // LEPE-KS and 10+2 on REZA-SIT, while the waste and kind rows carry 0+0.
    EXPECT_THAT(timed(),
                ElementsAre("LEPE-KS 80 25+5", "LEPE-ODP 1 0+0", "REZA-TYP 1 0+0", "REZA-SIT 40 10+2"));
    choose("K2026-001");
    // The gluing's 25 minutes are on the same order, yet the total is 10 and not 35.
    EXPECT_EQ(user.text("rezie1"), "10,000") << "the cutting's own minutes";
    EXPECT_EQ(user.text("pripr1"), "2,000");
}

} // namespace
} // namespace tavelorn
