// The blasting page at its edges: the statement row and the order a save makes, the finish mark cut to two
// characters and the supplement dropped, the direct issue that a batch's mark switches off, the price
// function's arguments, the hour boxes, and a loaded statement saved again.

#include "handles/rychlosti.h"
#include "handles/skpzhb.h"
#include "handles/stroje.h"
#include "handles/sypohb.h"
#include "handles/varianty.h"
#include "plant_pages.h"
#include "platform/files/files.h"
#include "support/offered_rights.h"
#include "wire/statements/material_lists.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A batch with the annealed mark HL and a supplement X1 after character 20.
const QString annealed = "C9D       |  |  |HL|X1";

/// Besides the fixture's rod batch, 400 kg of the annealed batch; TR1 also blasts by the type TX, whose mark
/// ABC is one character too long.
class BlastingPageEdges : public PlantPages {
protected:
    BlastingPageEdges() {
        addRod(rod, annealed, 400);
        session()
            .firm()
            .open(typytahu::table.text())
            .insert({{typytahu::provoz, "TR1"},
                     {typytahu::typtahu, "TX"},
                     {typytahu::popis, "Zpracování TX"},
                     {typytahu::skkodu, "ABC"}});
    }

    void close() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    void blast(const QString& batch, const QString& type, const QString& weight = "300") {
        enterRod("5,5", batch);
        user.pick("otyptahu", type);
        typeNumber("odist", "2");
        typeNumber("omnoz", weight);
    }

    static QString digits(QString shown) { return shown.remove(QRegularExpression("[^0-9]")); }

    static const Record* itemOf(const std::vector<Record>& items, bool receipt) {
        for (const Record& item : items)
            if (item[skpzhb::kod] == rod && item[skpzhb::skstr] == receipt)
                return &item;
        return nullptr;
    }
};

// 300 kg of the annealed batch blasted by TX, with all four hours: the mark is cut to AB and the text ends at
// character 20, "C9D       |AB|  |HL|"; the row takes the page and the header and leaves the output code, the
// dies and the granulate empty; the order issues and receives the rod, 2 pieces, the receipt its head item.
// Then the page is cleared but for the type.
TEST_F(BlastingPageEdges, TheRowAndTheOrderTakeThePageAndTheMarkIsCutToTwo) {
    open();
    header("TR1");
    user.retype("zakazka", "Z5");
    blast(readableBatch(annealed), "TX");
    user.retype("mu", "7,5").retype("mc", "1").retype("pu", "0,5").retype("pc", "0,25");
    user.click("Uložit");
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::provoz], "TR1");
    EXPECT_EQ(row[vykazy::datum], Date(2026, 3, 2));
    EXPECT_EQ(row[vykazy::zakazka], "Z5");
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row[vykazy::iscislo], annealed);
    EXPECT_EQ(row.padded(vykazy::oscislo).trimmed(), "C9D       |AB|  |HL|");
    EXPECT_EQ(row[vykazy::omnoz], Decimal(300));
    EXPECT_EQ(row[vykazy::odist], Decimal(2));
    EXPECT_EQ(row[vykazy::typtahu], "TX");
    EXPECT_EQ(row[vykazy::muh], Decimal(75) / 10);
    EXPECT_EQ(row[vykazy::mch], Decimal(1));
    EXPECT_EQ(row[vykazy::puh], Decimal(5) / 10);
    EXPECT_EQ(row[vykazy::pch], Decimal(25) / 100);
    EXPECT_EQ(row[vykazy::zadaval], session().gaktjmeno);
    EXPECT_EQ(row[vykazy::lokace], "01");
    EXPECT_EQ(row[vykazy::id], Decimal(1));
    EXPECT_EQ(row[vykazy::okod], "");
    EXPECT_EQ(row[vykazy::pruvlakm1], Decimal(0));
    EXPECT_EQ(row[vykazy::gkod], "");

    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    const Record head = books->header(order);
    EXPECT_EQ(head[sypohb::fdoklad], "TR1");
    EXPECT_EQ(head[sypohb::kodsest], rod);
    EXPECT_EQ(head[sypohb::kssest], Decimal(300));
    EXPECT_EQ(head[sypohb::vcislo], "C9D       |AB|  |HL|");
    const std::vector<Record> items = books->lines(order);
    const Record* issue = itemOf(items, false);
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ((*issue)[skpzhb::mnoz], Decimal(300));
    EXPECT_EQ((*issue)[skpzhb::distmnoz], Decimal(2));
    EXPECT_EQ((*issue)[skpzhb::mnobje], Decimal(0));
    EXPECT_EQ((*issue)[skpzhb::lokace], "01");
    EXPECT_EQ((*issue)[skpzhb::mjedn], "kg");
    const Record* product = itemOf(items, true);
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE((*product)[skpzhb::hlav]);
    EXPECT_EQ((*product)[skpzhb::mnoz], Decimal(300));
    EXPECT_EQ((*product)[skpzhb::distmnoz], Decimal(2));
    EXPECT_EQ((*product)[skpzhb::distjedn], "ks");
    EXPECT_EQ((*product)[skpzhb::lokace], "01");
    EXPECT_EQ(books->stock(rod), Decimal(1400));

    for (const char* box : {"idruh", "ijakost", "inavin", "iprovedeni", "zakazka"})
        EXPECT_EQ(user.text(box).trimmed(), "") << box;
    for (const char* box : {"iprumer", "idisp", "omnoz", "odist", "mu", "mc", "pu", "pc"})
        EXPECT_EQ(digits(user.text(box)).remove('0'), "") << box;
    EXPECT_EQ(user.text("otyptahu"), "TX");
}

// A batch whose 11th character is "|" is issued at once by the unit's delivery note; one with another 11th
// character is only permitted, the unit's direct issue switched off for that one save.
TEST_F(BlastingPageEdges, ABatchWithoutTheBarAtElevenIsNotIssuedAtOnce) {
    const QString marked = "C9D       X  |  |  |";
    addRod(rod, marked, 200);
    const struct {
        QString batch;
        Decimal delivered;
        Decimal permitted;
    } cases[] = {{"C9D", Decimal(100), Decimal(0)}, {readableBatch(marked), Decimal(0), Decimal(100)}};
    open();
    header("TR1");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.batch.toStdString());
        blast(each.batch, "TR", "100");
        user.click("Uložit");
        const DocumentNumber order = rowOf(vykazy::table, rowsOf(vykazy::table))[vykazy::doklad];
        ASSERT_FALSE(order.isEmpty());
        const std::vector<Record> items = books->lines(order);
        const Record* issue = itemOf(items, false);
        ASSERT_NE(issue, nullptr);
        EXPECT_EQ((*issue)[skpzhb::dodano], each.delivered);
        EXPECT_EQ((*issue)[skpzhb::mnpovo], each.permitted);
    }
}

// The price is found only for what the blasting page must hand over: the plant, the machine's first two
// characters, the input code, the speed followed by the variant's first two characters or by nothing at all,
// false and the header's date. 500 kg at 1.255 Kč are 627.50, told as 628,00 Kč; with V2 at 2 Kč 1000,00 Kč.
// Cancel writes nothing and keeps the page.
TEST_F(BlastingPageEdges, ThePriceFunctionGetsTheInputCodeAndTheBareSpeed) {
    const char* const prices = R"(FUNCTION urci_qvt_cenu(provoz, stroj, kod, rychlost, ext, datum)
    DO CASE
    CASE provoz == "TR1" .AND. stroj == "S1" .AND. ALLTRIM(kod) == "V0550C9D" .AND. rychlost == "R1" .AND. ext == .F. .AND. datum == {^2026-03-02}
        RETURN 1.255
    CASE provoz == "TR1" .AND. stroj == "S1" .AND. ALLTRIM(kod) == "V0550C9D" .AND. rychlost == "R1V2" .AND. ext == .F. .AND. datum == {^2026-03-02}
        RETURN 2
    ENDCASE
RETURN .F.
)";
    Database& firm = session().firm();
    Cursor plants = firm.open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("TR1"));
    plants.update({{provozy::typrez, "1"}});
    firm.open(stroje::table.text()).insert({{stroje::provoz, "TR1"}, {stroje::stroj, "S1"}});
    firm.open(rychlosti::table.text()).insert({{rychlosti::provoz, "TR1"}, {rychlosti::rychlost, "R1"}});
    firm.open(varianty::table.text()).insert({{varianty::provoz, "TR1"}, {varianty::varianta, "V2"}});
    grantOffered(shell, "QVTCENY", Value("CENY"), {.module = "VY", .unit = "01"});
    writeBytes(session().firm().folder() + "CENY.PRG", QByteArray(prices));
    const struct {
        const char* variant;
        const char* wage;
    } cases[] = {{"", "628,00 Kč"}, {"V2", "1000,00 Kč"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.variant);
        open();
        header("TR1");
        user.pick("stroj", "S1").pick("rychlost", "R1");
        if (*each.variant)
            user.pick("varianta", each.variant);
        blast("C9D", "TR", "500");
        user.click("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(each.wage));
        user.click("Zrušit");
        EXPECT_EQ(rowsOf(vykazy::table), 0);
        EXPECT_EQ(user.text("omnoz"), "500,000");
        close();
    }
}

// Each hour box goes to 24: one over is refused with its range and keeps the focus; 24 is taken.
TEST_F(BlastingPageEdges, EachHourBoxKeepsToADay) {
    open();
    header("TR1");
    for (const char* box : {"mc", "pu", "pc"}) {
        SCOPED_TRACE(box);
        const qsizetype earlier = user.notices().size();
        typeNumber(box, "24,25");
        user.press("TAB");
        EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od 0 do 24").isEmpty());
        EXPECT_EQ(user.focus(), box);
        typeNumber(box, "24");
        user.press("TAB");
        EXPECT_EQ(user.text(box), "24,00");
    }
}

// A loaded statement whose type the code list no longer holds, saved again: the mark becomes "M ", the row is
// rewritten in place keeping the output code and the dies that it had, its order is left as it was and the
// window closes.
TEST_F(BlastingPageEdges, ALoadedStatementIsRewrittenKeepingWhatThePageDoesNotWrite) {
    open();
    header("TR1");
    blast(readableBatch(annealed), "TX");
    user.click("Uložit");
    const DocumentNumber order = rowOf(vykazy::table, 1)[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    const size_t items = books->lines(order).size();
    {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(1);
        rows.update({{vykazy::typtahu, "XX"}, {vykazy::okod, "KEEP"}, {vykazy::pruvlakm1, Decimal(5)}});
    }
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "300,000");
    typeNumber("odist", "3");
    user.press("TAB");
    user.click("Uložit");
    while (user.isAsked("k dispozici"))
        user.press("ENTER");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::odist], Decimal(3));
    EXPECT_EQ(row.padded(vykazy::oscislo).trimmed(), "C9D       |M |  |HL|");
    EXPECT_EQ(row[vykazy::okod], "KEEP");
    EXPECT_EQ(row[vykazy::pruvlakm1], Decimal(5));
    EXPECT_EQ(row[vykazy::doklad], order);
    EXPECT_EQ(books->lines(order).size(), items);
    EXPECT_EQ(books->stock(rod), Decimal(1400));
}

// From the rod's batch (1000 of the code's 1400): 1200 kg are told as lacking in this batch, with its full
// stop; 1500 kg as not there at all; a weight without a batch as a missing specification. Each weight stays.
TEST_F(BlastingPageEdges, EachWeightCheckTellsAndKeepsTheWeight) {
    const struct {
        const char* batch;
        const char* weight;
        const char* told;
    } cases[] = {{"C9D", "1200", "Uvedené množství není pro dané provedení k dispozici."},
                 {"C9D", "1500", "Uvedené množství není k dispozici"},
                 {"", "100", "Pozor není uvedena specifikace vstupního materiálu"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.weight);
        open();
        header("TR1");
        enterRod("5,5", each.batch);
        EXPECT_EQ(digits(user.text("icdisp")), *each.batch ? "1400000" : "0000");
        typeNumber("omnoz", each.weight);
        user.press("TAB");
        user.sees(each.told).press("ENTER");
        EXPECT_EQ(user.text("omnoz").remove(' '), QString(each.weight) + ",000");
        close();
    }
}

// Rod blasted by TR, whose mark is the single letter M: the winding stays closed for rod, and the output text
// is the input's first twenty characters with "M " at 12 and 13: "C9D       |M |  |  |"; the order receives
// the rod under its own code. The page's hour boxes stand under their labels.
TEST_F(BlastingPageEdges, AMarkOfOneLetterIsPaddedToTwoAndRodKeepsItsCode) {
    open();
    header("TR1");
    for (const char* label : {"Mzda Ú.(h)", "Mzda Č.(h)", "Přesčas Ú. (h)", "Přesčas Č.(h)"})
        user.sees(label);
    enterRod();
    EXPECT_FALSE(user.isEnabled("inavin"));
    blast(readableBatch(rodBatch), "TR", "200");
    user.click("Uložit");
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "C9D       |M |  |  |");
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    const std::vector<Record> items = books->lines(order);
    ASSERT_NE(itemOf(items, true), nullptr) << "the rod received under its own code";
    EXPECT_EQ((*itemOf(items, true))[skpzhb::mnoz], Decimal(200));
}

// A coil of galvanised wire 5.60 mm on the winding N0800ZN, 500 kg in the batch K7, blasted by TR: kind Z
// closes the grade and opens the winding; the code is Z0560N0800ZN, built from the winding, and stays the
// output's code; the text takes "M " at 12 and 13, "K7        |M |  |ZN|". The order issues 200 kg of the
// coil and receives 200 kg and 2 pieces of it as its head item. Then the page is empty but for the type.
TEST_F(BlastingPageEdges, ACoilIsBlastedUnderTheCodeOfItsWinding) {
    const QString coil = "Z0560N0800ZN";
    const QString coilBatch = "K7        |  |  |ZN|";
    addRod(coil, coilBatch, 500);
    open();
    header("TR1");
    user.pick("idruh", "Z");
    EXPECT_FALSE(user.isEnabled("ijakost"));
    EXPECT_TRUE(user.isEnabled("inavin"));
    user.retype("iprumer", "5,6").pick("inavin", "N0800ZN").pick("iprovedeni", readableBatch(coilBatch));
    EXPECT_EQ(digits(user.text("idisp")), "500000");
    user.pick("otyptahu", "TR");
    typeNumber("odist", "2");
    typeNumber("omnoz", "200");
    user.click("Uložit");
    ASSERT_EQ(rowsOf(vykazy::table), 1);
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::ikod], coil);
    EXPECT_EQ(row[vykazy::iscislo], coilBatch);
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "K7        |M |  |ZN|");
    EXPECT_EQ(row[vykazy::okod], "");
    EXPECT_EQ(row[vykazy::omnoz], Decimal(200));
    EXPECT_EQ(row[vykazy::typtahu], "TR");
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->header(order)[sypohb::kodsest], coil);
    EXPECT_EQ(books->header(order)[sypohb::vcislo], "K7        |M |  |ZN|");
    const Record* issue = nullptr;
    const Record* product = nullptr;
    const std::vector<Record> items = books->lines(order);
    for (const Record& item : items) {
        EXPECT_EQ(item[skpzhb::kod], coil);
        (item[skpzhb::skstr] ? product : issue) = &item;
    }
    ASSERT_NE(issue, nullptr);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ((*issue)[skpzhb::mnoz], Decimal(200));
    EXPECT_EQ((*product)[skpzhb::mnoz], Decimal(200));
    EXPECT_EQ((*product)[skpzhb::distmnoz], Decimal(2));
    EXPECT_EQ((*product)[skpzhb::distjedn], "ks");
    EXPECT_TRUE((*product)[skpzhb::hlav]);
    for (const char* box : {"idruh", "ijakost", "inavin", "iprovedeni"})
        EXPECT_EQ(user.text(box).trimmed(), "") << box;
    EXPECT_EQ(user.text("otyptahu"), "TR");
}

} // namespace
} // namespace tavelorn
