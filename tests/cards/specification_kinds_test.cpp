// The product specification's two kinds (a card's and a print product's), its pages, its texts' width, the
// characters of its stored rows, the right that keeps it, and the production order's own button.

#include "cards/module.h"
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QStringList cardPages{"Kódování",          "Čárový kód", "Boxy / Klipy", "Podpisové pole",
                            "Termoprint / Foto", "Embossing",  "Balení"};
const QStringList printPages{"Formát",    "Mutace",           "Papír", "Zpracování", "Lak/Laminace",
                             "Kooperace", "Dodáno zákazníkem"};

/// A card order OP01 of 1,000 cards KARTA, and a user who keeps the production specification of orders.
struct SpecificationKinds : testing::Test {
    SpecificationKinds() {
        books.on(Date(2026, 3, 2));
        books.addItem("KARTA");
        firm.set("VSPEC", true, {.module = "OP"});
        order = books.write("OP", {{"KARTA", 1000, 5}});
    }

    void openSpecification() {
        user.start([this] { openDocument(order); });
        user.click("uloz");
        user.page("Ostatní").click("vyrspec");
    }

    void saveOrder() { user.click("konec").click("Uložit"); }

    /// The stored rows of a document's block "V" as "type text".
    QStringList storedTexts(const DocumentNumber& document) const {
        QStringList rows;
        Cursor texts = books.unitOf(document).open(sydesc::table, "doklad");
        for (const Record& row : texts.startingWith(document, Prefix{"V"}))
            rows << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]);
        return rows;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerStock, registerWorkflow, registerCards}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber order;
};

// Worked by hand: with VPOLYSPEC the order's button opens the print product's specification on its seven
// pages, under the button's caption. Its fields are all text: "Formát výrobku" desc20 is the first row "V0",
// "Opravit" desc36 the seventeenth "V@" and "Nátisk" desc37 the eighteenth "VA". Each text takes 250
// characters and refuses the 251st.
TEST_F(SpecificationKinds, APrintProductsSpecificationKeepsItsEighteenTextsOnItsOwnPages) {
    firm.set("VPOLYSPEC", true, {.module = "OP"});
    openSpecification();
    EXPECT_EQ(user.title(), "Doplňkový popis");
    EXPECT_EQ(user.pages(), printPages);
    const QString long250 = QString("Obálka C5, ").repeated(23).left(250);
    expectBoxesTakeTheirWidths(user, {{"desc20", 250, long250, {}, "Formát"},
                                      {"desc25", 250, long250, {}, "Papír"},
                                      {"desc36", 250, long250, {}, "Dodáno zákazníkem"}});
    user.page("Formát").retype("desc20", "A4 na výšku").press("TAB");
    user.retype("desc37", "Digitální nátisk").press("TAB");
    user.page("Dodáno zákazníkem").retype("desc36", "Opravit adresu").press("TAB");
    user.page("Papír").tabTo("desc25").press("CTRL+A", "DELETE", "TAB");
    saveOrder();
    EXPECT_THAT(storedTexts(order),
                ElementsAre("V0 A4 na výšku", "V@ Opravit adresu", "VA Digitální nátisk"));
}

// Worked by hand: the card's specification has the pages Kódování … Balení; nothing typed stores no row; a
// text of the card's specification takes 250 characters as well.
TEST_F(SpecificationKinds, ACardsSpecificationLeftEmptyStoresNoRow) {
    openSpecification();
    EXPECT_EQ(user.pages(), cardPages);
    saveOrder();
    EXPECT_THAT(storedTexts(order), IsEmpty());

    openSpecification();
    const QString long250 = QString("Stopa 2 dle ISO, ").repeated(15).left(249) + ".";
    expectBoxesTakeTheirWidths(
        user, {{"desc24", 250, long250, {}, "Kódování"}, {"desc27", 250, long250, {}, "Boxy / Klipy"}});
    saveOrder();
    EXPECT_THAT(storedTexts(order), ElementsAre("V4 " + long250, "V7 " + long250));
}

// Worked by hand: under DETPOPBLOK the characters start at "!": desc20 → "V!", desc36 → "V1", desc37 → "V2";
// opened again, each value comes back in its own field.
TEST_F(SpecificationKinds, UnderTheBlockRightTheRowsRunFromTheExclamationMark) {
    firm.set("DETPOPBLOK", true, {.module = "OP"});
    openSpecification();
    user.page("Kódování").type("desc20", "Vlastní kódování").press("TAB");
    user.page("Balení").type("desc36", "Po 100 kusech").press("TAB");
    user.page("Čárový kód").type("desc37", "Rub vpravo").press("TAB");
    saveOrder();
    EXPECT_THAT(storedTexts(order), ElementsAre("V! Vlastní kódování", "V1 Po 100 kusech", "V2 Rub vpravo"));

    openSpecification();
    user.page("Kódování");
    EXPECT_EQ(user.text("desc20"), "Vlastní kódování");
    user.page("Balení");
    EXPECT_EQ(user.text("desc36"), "Po 100 kusech");
    user.page("Čárový kód");
    EXPECT_EQ(user.text("desc37"), "Rub vpravo");
}

// Worked by hand: a user without VSPEC does not see the button, and the order saved by him keeps the
// specification stored before (the block is neither loaded nor saved for him, so it is not emptied).
TEST_F(SpecificationKinds, WithoutTheRightTheButtonIsMissingAndTheStoredSpecificationStays) {
    openSpecification();
    user.page("Embossing").type("desc35", "Zlatá ražba").press("TAB");
    saveOrder();
    ASSERT_THAT(storedTexts(order), ElementsAre("V? Zlatá ražba"));

    firm.set("VSPEC", false, {.module = "OP"});
    user.start([this] { openDocument(order); });
    user.click("uloz");
    user.page("Ostatní");
    EXPECT_FALSE(user.isVisible("vyrspec"));
    user.click("Uložit");
    EXPECT_THAT(storedTexts(order), ElementsAre("V? Zlatá ražba"));
}

// Worked by hand: the production order's button on its product page opens the card's specification even for a
// user with VPOLYSPEC; its values are stored with the production order ("Typ" desc20 → "V0").
TEST_F(SpecificationKinds, TheProductionOrdersButtonAlwaysOpensTheCardsSpecification) {
    firm.set("VPOLYSPEC", true, {.module = "OP"});
    const DocumentNumber production = books.produce({"KARTA", 1000, 0}, {});
    Cursor headers = openHeaders(books.unitOf(production));
    ASSERT_TRUE(headers.seek(production));
    headers.update({{sypohb::prkod, "ALFA"}});
    user.start([&] { openDocument(production); });
    user.click("uloz");
    user.pressAccessKey("Výrobek").click("vyrspecifikace");
    EXPECT_EQ(user.pages(), cardPages);
    user.page("Kódování").type("desc20", "HiCo").press("TAB");
    user.click("konec").click("Uložit");
    if (user.isAsked("Chcete jej vytisknout?"))
        user.press("ESC");
    EXPECT_THAT(storedTexts(production), ElementsAre("V0 HiCo"));
}

// Worked by hand: the production order's button (shown with VSPEC of OP) opens the card's specification; the
// order stores it as its own block: "Typ" desc20 → "V0", read back when the order is opened again.
TEST_F(SpecificationKinds, TheProductionOrderStoresItsSpecificationAndReadsItBack) {
    const DocumentNumber production = books.produce({"KARTA", 1000, 0}, {});
    Cursor headers = openHeaders(books.unitOf(production));
    ASSERT_TRUE(headers.seek(production));
    headers.update({{sypohb::prkod, "ALFA"}});
    const auto openIt = [&] {
        user.start([&] { openDocument(production); });
        user.click("uloz");
        user.pressAccessKey("Výrobek").click("vyrspecifikace");
    };
    openIt();
    EXPECT_EQ(user.pages(), cardPages);
    user.page("Kódování").type("desc20", "HiCo").press("TAB");
    user.click("konec").click("Uložit");
    if (user.isAsked("Chcete jej vytisknout?"))
        user.press("ESC");
    EXPECT_THAT(storedTexts(production), ElementsAre("V0 HiCo"));
    openIt();
    user.page("Kódování");
    EXPECT_EQ(user.text("desc20"), "HiCo");
}

// Worked by hand: the property TYPMP defined with HiCo and LoCo: "Typ" picks LoCo and stores "V0 LoCo";
// opened again, the Delete key empties the field and the next save removes the row.
TEST_F(SpecificationKinds, DeleteEmptiesAPickedListField) {
    openTable(syprop::table).insert({{syprop::cisel, "SKCISL"}, {syprop::vlastn, "TYPMP"}});
    for (const auto& [code, text] : {std::pair{"1", "HiCo"}, {"2", "LoCo"}})
        openTable(sypval::table)
            .insert({{sypval::cisel, "SKCISL"},
                     {sypval::vlastn, "TYPMP"},
                     {sypval::vkod, code},
                     {sypval::popis, text}});
    openSpecification();
    user.pick("desc20", "LoCo");
    saveOrder();
    ASSERT_THAT(storedTexts(order), ElementsAre("V0 LoCo"));
    openSpecification();
    EXPECT_EQ(user.text("desc20"), "LoCo");
    user.tabTo("desc20").press("DELETE", "TAB");
    EXPECT_EQ(user.text("desc20"), "");
    saveOrder();
    EXPECT_THAT(storedTexts(order), IsEmpty());
}

// Worked by hand: the unit OP 01 has the file OP01INFO.TXT in the current folder; a new order, which has no
// row of the block yet, shows its whole text as the card's "Typ" (desc20), the other fields empty.
TEST_F(SpecificationKinds, ANewOrderStartsItsFirstTextFromTheUnitsInfoFile) {
    writeText("OP01INFO.TXT", "Karty s čipem, balit po 500");
    user.start([] { GENMODUL("OP"); }).click("Nový doklad");
    user.page("Ostatní").click("vyrspec");
    user.page("Kódování");
    EXPECT_EQ(user.text("desc20"), "Karty s čipem, balit po 500");
    EXPECT_EQ(user.text("desc22"), "");
}

// Worked by hand: each page of both kinds shows the labels of its fields.
TEST_F(SpecificationKinds, EachPageNamesItsFields) {
    const std::vector<std::pair<QString, QStringList>> card{
        {"Kódování", {"Typ", "Umístění", "1.stopa", "2.stopa", "3.stopa"}},
        {"Čárový kód", {"Druh", "Poznámka", "Umístění"}},
        {"Boxy / Klipy", {"Boxy", "Klipy"}},
        {"Podpisové pole", {"Typ", "Poznámka"}},
        {"Termoprint / Foto", {"Barevnost", "Umístění", "Poznámka"}},
        {"Embossing", {"Barva", "Poznámka"}},
        {"Balení", {"Poznámka"}}};
    const std::vector<std::pair<QString, QStringList>> print{
        {"Formát", {"Formát výrobku", "Barevnost", "Rozsah", "Nátisk"}},
        {"Mutace", {"Mutace"}},
        {"Papír", {"Papír"}},
        {"Zpracování", {"Knih.zpracování", "Skládání", "Balení"}},
        {"Lak/Laminace", {"UV lak", "Laminace"}},
        {"Kooperace", {"Jiná kooperace"}},
        {"Dodáno zákazníkem", {"Produkce", "Poznámka", "Nátisk", "Vzor", "Opravit"}}};
    openSpecification();
    for (const auto& [page, labels] : card) {
        SCOPED_TRACE(page.toStdString());
        user.page(page);
        for (const QString& label : labels)
            user.sees(label);
    }
    saveOrder();

    firm.set("VPOLYSPEC", true, {.module = "OP"});
    openSpecification();
    for (const auto& [page, labels] : print) {
        SCOPED_TRACE(page.toStdString());
        user.page(page);
        for (const QString& label : labels)
            user.sees(label);
    }
    saveOrder();
}

// Esc closes the card's specification window as "Zavřít" does, what was typed staying with the order to be
// saved with it.
TEST_F(SpecificationKinds, EscClosesTheSpecificationAndKeepsWhatWasTyped) {
    openSpecification();
    const QString title = user.title();
    user.page("Balení").type("desc36", "Po 50 kusech").press("TAB");
    user.press("ESC");
    EXPECT_FALSE(user.windows().contains(title));
    user.click("Uložit");
    EXPECT_THAT(storedTexts(order), ElementsAre("V@ Po 50 kusech"));
}

} // namespace
} // namespace tavelorn
