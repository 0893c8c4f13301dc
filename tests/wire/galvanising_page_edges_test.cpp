// The galvanising page at its edges: its lists, the checks of the batch and the weight, the grade carried
// into the output's text, a card declined, the page made ready for the next batch, its buttons, and a loaded
// statement saved again, also after another user removed it.

#include "handles/rychlosti.h"
#include "handles/skpzhb.h"
#include "handles/stroje.h"
#include "handles/sypohb.h"
#include "handles/varianty.h"
#include "listed_entries.h"
#include "plant_pages.h"
#include "platform/files/files.h"
#include "support/offered_rights.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

const QString wire = "Z0560N0800ZN";
const QString otherBatch = "X1        |  |  |  |";

/// Besides the fixture's 1000 kg of rod in its batch, 500 kg of it in a second batch X1: 1500 kg of the code.
class GalvanisingPageEdges : public PlantPages {
protected:
    GalvanisingPageEdges() { addRod(rod, otherBatch, 500); }

    void close() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    /// The output wire 5.60 mm on the winding N0800, the method given, 2 pieces and the weight.
    void enterOutput(const QString& method, const QString& weight = "600") {
        user.pick("odruh", "Z").retype("oprumer", "5,6").pick("onavin", "N0800");
        if (!method.isEmpty())
            user.pick("otyptahu", method);
        typeNumber("odist", "2");
        typeNumber("omnoz", weight);
    }

    QStringList listed(const QString& list) { return listedEntries(user, list); }

    static QString digits(QString shown) { return shown.remove(QRegularExpression("[^0-9]")); }

    const Record* itemOf(const std::vector<Record>& items, const QString& kod) {
        for (const Record& item : items)
            if (item[skpzhb::kod] == kod)
                return &item;
        return nullptr;
    }
};

// The kinds of the code list; the output windings with an empty entry first and no quantities; the methods
// of ZN1 only. The batches: an empty entry, then C9D's 1000 kg and X1's 500; the code has 1500 in all.
TEST_F(GalvanisingPageEdges, TheListsHoldTheCodeListsThePlantsMethodsAndTheBatches) {
    session()
        .firm()
        .open(typytahu::table.text())
        .insert({{typytahu::provoz, "ZN1"},
                 {typytahu::typtahu, "AA"},
                 {typytahu::popis, "Zpracování AA"},
                 {typytahu::skkodu, "AA"}});
    open();
    header("ZN1");
    EXPECT_EQ(listed("idruh"), (QStringList{"V / Válcovaný drát", "Z / Pozinkovaný drát"}));
    EXPECT_EQ(listed("odruh"), (QStringList{"V / Válcovaný drát", "Z / Pozinkovaný drát"}));
    const QStringList windings = listed("onavin");
    ASSERT_EQ(windings.size(), 2) << windings.join("; ").toStdString();
    EXPECT_EQ(QString(windings[0]).remove('/').trimmed(), "");
    EXPECT_EQ(windings[1], "N0800 / Návin 800 kg");
    EXPECT_EQ(listed("otyptahu"), (QStringList{"AA / Zpracování AA", "ZN / Zpracování ZN"}));
    EXPECT_FALSE(user.isEnabled("inavin"));
    enterRod("5,5", "");
    EXPECT_FALSE(user.isEnabled("inavin"));
    EXPECT_TRUE(user.isEnabled("ijakost"));
    const QStringList batches = listed("iprovedeni");
    ASSERT_EQ(batches.size(), 3) << batches.join("; ").toStdString();
    EXPECT_EQ(digits(batches[0]).remove('0'), "") << batches[0].toStdString();
    EXPECT_TRUE(batches[1].startsWith("C9D")) << batches[1].toStdString();
    EXPECT_TRUE(digits(batches[1]).contains("1000")) << batches[1].toStdString();
    EXPECT_TRUE(batches[2].startsWith("X1")) << batches[2].toStdString();
    EXPECT_TRUE(digits(batches[2]).contains("500")) << batches[2].toStdString();
    user.pick("iprovedeni", "X1");
    EXPECT_EQ(user.text("idisp"), "500,000");
    EXPECT_EQ(user.text("icdisp"), "1 500,000");
}

// From X1 (500): 700 kg within the code's 1500 are told as lacking in this batch, 1600 kg as not there at
// all; the empty batch entry is told as nothing there, and a weight without a batch as a missing
// specification. The weight stays every time.
TEST_F(GalvanisingPageEdges, EachBatchAndWeightCheckTellsAndKeepsTheWeight) {
    const struct {
        const char* batch;
        const char* weight;
        const char* told;
    } cases[] = {{"X1", "700", "Uvedené množství není pro dané provedení k dispozici"},
                 {"X1", "1600", "Uvedené množství není k dispozici"},
                 {"", "100", "Pozor není uvedena specifikace vstupního materiálu"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.weight);
        open();
        header("ZN1");
        enterRod("5,5", each.batch);
        typeNumber("omnoz", each.weight);
        user.press("TAB");
        user.sees(each.told).press("ENTER");
        EXPECT_EQ(user.text("omnoz").remove(' '), QString(each.weight) + ",000");
        close();
    }
    open();
    header("ZN1");
    enterRod("5,5", "");
    user.click("iprovedeni").press("HOME").press("ENTER");
    if (!user.isAsked("Uvedený materiál"))
        user.press("TAB");
    user.sees("Uvedený materiál není k dispozici").press("ENTER");
    EXPECT_EQ(digits(user.text("idisp")), "0000");
}

// With JEJAKOST, 600 kg of rod C9D from its batch into wire 5.60 mm by ZN: the text begins with the grade
// filled to 10, then characters 11-17 of the batch "|  |  |", the suffix ZN and "|"; the card's description
// ends with the grade; the statement row carries the page's fields and the plant's location, the order
// issues the 600 kg from the batch, all permitted as the batch holds 1000, and receives 600 kg, 2 pieces,
// as its head product. Then the page is empty again but for what the code has in all.
TEST_F(GalvanisingPageEdges, TheGradeGoesIntoTheTextAndTheRowAndOrderTakeThePage) {
    grantOffered(shell, "JEJAKOST", true, {.module = "VY"});
    open();
    header("ZN1");
    user.retype("zakazka", "Z7");
    enterRod();
    enterOutput("ZN");
    user.click("Uložit").sees("Uvedený výrobek nemá skladovou kartu").click("OK");
    const QString described = "Tažený drát  5,60 mm - Návin 800 kg C9D";
    Cursor cards = openTable(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek(wire));
    EXPECT_EQ(cards[skcisl::popis], described);

    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::provoz], "ZN1");
    EXPECT_EQ(row[vykazy::datum], Date(2026, 3, 2));
    EXPECT_EQ(row[vykazy::zakazka], "Z7");
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row[vykazy::iscislo], rodBatch);
    EXPECT_EQ(row[vykazy::okod], wire);
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "C9D       |  |  |ZN|");
    EXPECT_EQ(row[vykazy::omnoz], Decimal(600));
    EXPECT_EQ(row[vykazy::odist], Decimal(2));
    EXPECT_EQ(row[vykazy::typtahu], "ZN");
    EXPECT_EQ(row[vykazy::zadaval], session().gaktjmeno);
    EXPECT_EQ(row[vykazy::lokace], "01");
    EXPECT_EQ(row[vykazy::id], Decimal(1));
    EXPECT_EQ(row[vykazy::pruvlakm1], Decimal(0));
    EXPECT_EQ(row[vykazy::muh], Decimal(0));
    EXPECT_EQ(row[vykazy::gkod], "");

    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    const Record head = books->header(order);
    EXPECT_EQ(head[sypohb::fdoklad], "ZN1");
    EXPECT_EQ(head[sypohb::kodsest], wire);
    EXPECT_EQ(head[sypohb::popsest], described);
    EXPECT_EQ(head[sypohb::kssest], Decimal(600));
    EXPECT_EQ(head[sypohb::vcislo], "C9D       |  |  |ZN|");
    const std::vector<Record> items = books->lines(order);
    const Record* issue = itemOf(items, rod);
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ((*issue)[skpzhb::mnoz], Decimal(600));
    // Permitted in whole; the unit's delivery note issues it at once.
    EXPECT_EQ((*issue)[skpzhb::mnpovo] + (*issue)[skpzhb::dodano], Decimal(600));
    EXPECT_EQ((*issue)[skpzhb::mnobje], Decimal(0));
    EXPECT_EQ((*issue)[skpzhb::distmnoz], Decimal(2));
    EXPECT_EQ((*issue)[skpzhb::lokace], "01");
    const Record* product = itemOf(items, wire);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ((*product)[skpzhb::mnoz], Decimal(600));
    EXPECT_EQ((*product)[skpzhb::distmnoz], Decimal(2));
    EXPECT_EQ((*product)[skpzhb::distjedn], "ks");
    EXPECT_TRUE((*product)[skpzhb::hlav]);
    EXPECT_EQ((*product)[skpzhb::popis], described);
    EXPECT_EQ(books->stock(rod), Decimal(900));
    EXPECT_EQ(books->stock(wire), Decimal(600));

    for (const char* box :
         {"idruh", "ijakost", "inavin", "iprovedeni", "odruh", "onavin", "otyptahu", "zakazka"})
        EXPECT_EQ(user.text(box).trimmed(), "") << box;
    for (const char* box : {"iprumer", "oprumer", "idisp", "omnoz", "odist"})
        EXPECT_EQ(digits(user.text(box)).remove('0'), "") << box;
    EXPECT_TRUE(digits(user.text("icdisp")).startsWith("1500")) << user.text("icdisp").toStdString();
    EXPECT_EQ(user.text("provoz"), "ZN1");
}

// The card declined: none is made and the save goes on, so the statement row is written with the bare code.
// Should the order framework refuse a product without a card, the row keeps an empty order number; an order
// saved names its product by the code itself, in kg.
TEST_F(GalvanisingPageEdges, ACardDeclinedLeavesTheBareCodeInKilograms) {
    open();
    header("ZN1");
    enterRod();
    enterOutput("ZN");
    user.click("Uložit").sees("Uvedený výrobek nemá skladovou kartu").click("Zrušit");
    while (user.isAsked("Kód sestavy"))
        user.press("ENTER");
    EXPECT_FALSE(openTable(skcisl::table, "kod").seek(wire));
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::okod], wire);
    EXPECT_EQ(row[vykazy::omnoz], Decimal(600));
    const DocumentNumber order = row[vykazy::doklad];
    if (!order.isEmpty()) {
        EXPECT_EQ(books->header(order)[sypohb::popsest], wire);
        const std::vector<Record> items = books->lines(order);
        const Record* product = itemOf(items, wire);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ((*product)[skpzhb::popis], wire);
        EXPECT_EQ((*product)[skpzhb::mjedn], "kg");
    }
}

// No method chosen: the suffix is two blanks, so the code ends with the winding, characters 18 and 19 of the
// text are blank and the row has no method.
TEST_F(GalvanisingPageEdges, WithoutAMethodTheSuffixIsTwoBlanks) {
    open();
    header("ZN1");
    enterRod();
    enterOutput("");
    user.click("Uložit").sees("Uvedený výrobek nemá skladovou kartu").click("OK");
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::okod], "Z0560N0800");
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "          |  |  |  |");
    EXPECT_EQ(row[vykazy::typtahu], "");
    EXPECT_FALSE(row[vykazy::doklad].isEmpty());
}

// The plant pays by the piece: the wage not confirmed, nothing is written and the page keeps its values.
TEST_F(GalvanisingPageEdges, AWageNotConfirmedWritesNothing) {
    Cursor plants = session().firm().open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("ZN1"));
    plants.update({{provozy::typrez, "1"}});
    open();
    header("ZN1");
    enterRod();
    enterOutput("ZN");
    user.click("Uložit").sees("Úkolový výdělek činí").click("Zrušit");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    EXPECT_FALSE(openTable(skcisl::table, "kod").seek(wire));
    EXPECT_EQ(books->stock(rod), Decimal(1500));
    EXPECT_EQ(user.text("omnoz"), "600,000");
    EXPECT_EQ(user.text("otyptahu"), "ZN");
}

// "Skončit" with its right, "Zrušit" with its right and a loaded statement, ">" only with a loaded statement,
// "<" always; each caption as the table gives it.
TEST_F(GalvanisingPageEdges, TheButtonsFollowTheRightsAndTheLoadedStatement) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    grantOffered(shell, "ZOBRKONEC", true, {.module = "SY"});
    open();
    header("ZN1");
    enterRod();
    enterOutput("ZN");
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    for (const char* caption : {"Uložit", "Skončit", "<", ">"})
        EXPECT_TRUE(user.isVisible(caption)) << caption;
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_TRUE(user.isEnabled("<"));
    EXPECT_FALSE(user.isEnabled(">"));
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "600,000");
    EXPECT_TRUE(user.isVisible("Zrušit"));
    EXPECT_TRUE(user.isEnabled(">"));
    close();

    grantOffered(shell, "ZOBRVYDEL", false, {.module = "SY"});
    grantOffered(shell, "ZOBRKONEC", false, {.module = "SY"});
    open();
    user.pick("provoz", "ZN1");
    if (user.isAsked("Poslední zadaný výkaz"))
        user.press("ENTER");
    EXPECT_FALSE(user.isVisible("Skončit"));
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "600,000");
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_TRUE(user.isEnabled(">"));
}

// A loaded statement saved again: its row is overwritten in place, the window closes and its order is left
// as it was. Loaded again and removed by another user meanwhile, its save appends a row of its own, with no
// order, and the window closes.
TEST_F(GalvanisingPageEdges, ALoadedStatementIsRewrittenWithoutTouchingItsOrder) {
    open();
    header("ZN1");
    enterRod();
    enterOutput("ZN");
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    const DocumentNumber order = rowOf(vykazy::table, 1)[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    const size_t items = books->lines(order).size();
    user.click("<");
    typeNumber("odist", "3");
    user.press("TAB");
    user.click("Uložit");
    while (user.isAsked("k dispozici"))
        user.press("ENTER");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::odist], Decimal(3));
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row[vykazy::okod], wire);
    EXPECT_EQ(row[vykazy::doklad], order);
    EXPECT_EQ(books->lines(order).size(), items);
    EXPECT_EQ(books->stock(rod), Decimal(900));
    EXPECT_EQ(books->stock(wire), Decimal(600));

    open();
    user.pick("provoz", "ZN1");
    if (user.isAsked("Poslední zadaný výkaz"))
        user.press("ENTER");
    user.click("<");
    EXPECT_EQ(digits(user.text("odist")).remove(QRegularExpression("0+$")), "3");
    {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(1);
        rows.remove();
    }
    typeNumber("odist", "4");
    user.press("TAB");
    user.click("Uložit");
    while (user.isAsked("k dispozici"))
        user.press("ENTER");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    std::vector<Record> rows;
    for (const Record& each : openTable(vykazy::table).all())
        rows.push_back(each);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::odist], Decimal(4));
    EXPECT_EQ(rows[0][vykazy::okod], wire);
    EXPECT_TRUE(rows[0][vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(900));
}

// The page under its labels; a fresh page shows zeros, with the winding closed and what is available read
// only; the diameter steps by a tenth and takes nothing below 0. An input kind other than rod opens the
// winding and closes the grade. Opened on the page without a plant in the header, the method refuses the
// focus.
TEST_F(GalvanisingPageEdges, TheControlsStandUnderTheirLabelsAndTheMethodWaitsForAPlant) {
    open();
    header("ZN1");
    for (const char* label : {"Vstup", "Výstup", "Druh materiálu", "Průměr", "Jakost", "Návin", "Provedení",
                              "K dispozici", "Hmotnost", "Kusy", "Způsob zpracování"})
        user.sees(label);
    for (const char* box : {"idisp", "icdisp", "omnoz", "odist"})
        EXPECT_EQ(digits(user.text(box)).remove('0'), "") << box;
    EXPECT_TRUE(user.isReadOnly("idisp"));
    EXPECT_TRUE(user.isReadOnly("icdisp"));
    EXPECT_FALSE(user.isEnabled("inavin"));
    for (const char* box : {"iprumer", "oprumer"}) {
        SCOPED_TRACE(box);
        user.click(box).press("UP");
        EXPECT_EQ(user.text(box), "0,10");
        user.click(box).press("CTRL+A").type("-1").click("odist");
        EXPECT_FALSE(user.text(box).startsWith('-')) << user.text(box).toStdString();
    }
    user.pick("idruh", "Z");
    EXPECT_TRUE(user.isEnabled("inavin"));
    EXPECT_FALSE(user.isEnabled("ijakost"));
    user.pick("idruh", "V");
    EXPECT_FALSE(user.isEnabled("inavin"));
    EXPECT_TRUE(user.isEnabled("ijakost"));

    close();

    // Opened for a statement of ZN1 that is not there: the galvanising page, and no plant in the header.
    user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("ZN1"), Value(99)}); });
    ASSERT_EQ(user.text("provoz").trimmed(), "");
    user.sees("Způsob zpracování");
    EXPECT_FALSE(user.isVisible("pruvlakm1")) << "the drawing page's dies";
    user.click("otyptahu").sees("Je třeba zadat provoz").press("ENTER");
    EXPECT_NE(user.focus(), QString("otyptahu"));
    close();
}

// Worked by hand: the method ZNA of three characters goes whole onto the code, Z0560N0800ZNA, and with its
// first two into characters 18 and 19 of the text. Without JEJAKOST the text's first ten characters are
// blanks, whatever the grade of the rod: "          |  |  |ZN|".
TEST_F(GalvanisingPageEdges, ALongSuffixGoesWholeOnTheCodeAndWithTwoCharactersIntoTheText) {
    session()
        .firm()
        .open(typytahu::table.text())
        .insert({{typytahu::provoz, "ZN1"},
                 {typytahu::typtahu, "ZNA"},
                 {typytahu::popis, "Zinek A"},
                 {typytahu::skkodu, "ZNA"}});
    open();
    header("ZN1");
    enterRod();
    enterOutput("ZNA");
    user.click("Uložit");
    while (user.isAsked("nemá skladovou kartu"))
        user.click("OK");
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::okod], "Z0560N0800ZNA");
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "          |  |  |ZN|");
}

// A piece-rate galvanising plant hands its price function the plant, the machine's first two characters, the
// output code, the speed followed by the variant (an empty variant adds nothing), false and the header's
// date: 600 kg at 1.5 Kč without a variant, at 2.25 Kč with V2. The wage is asked before anything is written;
// Cancel keeps the page, OK saves.
TEST_F(GalvanisingPageEdges, APieceRatePlantAsksTheWageOfItsOwnArguments) {
    Database& firm = session().firm();
    Cursor plants = firm.open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("ZN1"));
    plants.update({{provozy::typrez, "1"}});
    firm.open(stroje::table.text()).insert({{stroje::provoz, "ZN1"}, {stroje::stroj, "G12"}});
    firm.open(rychlosti::table.text()).insert({{rychlosti::provoz, "ZN1"}, {rychlosti::rychlost, "R1"}});
    firm.open(varianty::table.text()).insert({{varianty::provoz, "ZN1"}, {varianty::varianta, "V2"}});
    grantOffered(shell, "QVTCENY", Value("CENY"), {.module = "VY", .unit = "01"});
    writeBytes(firm.folder() + "CENY.PRG",
               QByteArray(R"(FUNCTION urci_qvt_cenu(provoz, stroj, kod, rychlost, ext, datum)
    DO CASE
    CASE provoz == "ZN1" .AND. stroj == "G1" .AND. ALLTRIM(kod) == "Z0560N0800ZN" .AND. rychlost == "R1" .AND. LEN(rychlost) == 2 .AND. ext == .F. .AND. datum == {^2026-03-02}
        RETURN 1.5
    CASE provoz == "ZN1" .AND. stroj == "G1" .AND. ALLTRIM(kod) == "Z0560N0800ZN" .AND. rychlost == "R1V2" .AND. LEN(rychlost) == 4 .AND. ext == .F. .AND. datum == {^2026-03-02}
        RETURN 2.25
    ENDCASE
RETURN 0
)"));
    const struct {
        const char* variant;
        const char* wage;
    } cases[] = {{"", "900,00 Kč"}, {"V2", "1350,00 Kč"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.variant);
        open();
        header("ZN1");
        user.pick("stroj", "G12").pick("rychlost", "R1");
        if (*each.variant)
            user.pick("varianta", each.variant);
        enterRod("5,5", "C9D");
        enterOutput("ZN");
        user.click("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(each.wage));
        EXPECT_TRUE(user.isAsked("Chcete pokračovat v ukládání dokladu?"));
        user.click("Zrušit");
        EXPECT_EQ(rowsOf(vykazy::table), 0);
        EXPECT_EQ(user.text("omnoz"), "600,000");
        close();
    }
    open();
    header("ZN1");
    user.pick("stroj", "G12").pick("rychlost", "R1");
    enterRod("5,5", "C9D");
    enterOutput("ZN");
    user.click("Uložit").sees("Úkolový výdělek činí").click("OK");
    while (user.isAsked("nemá skladovou kartu"))
        user.click("OK");
    EXPECT_EQ(rowsOf(vykazy::table), 1);
}

} // namespace
} // namespace tavelorn
