// The extruder's and the mesh plants' shifts in a firm made from the sample wire works: a grid line each
// product, every line its statement row and an order that issues what the product is made of, with figures
// worked by hand.

#include "core/context/session.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "maintenance/installation/install.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"
#include "wire/statements/extruder_page.h"
#include "wire/statements/mesh_page.h"
#include "wire/statements/statement_rows.h"

#include "shift_statements.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

const QString core = "H0300K0800ZN";     // 1000 kg at 01, the extruder's input location
const QString meshWire = "H0200K0800ZN"; // 600 kg at SI, the mesh plant's

/// A firm made from the sample wire works on 2 March 2026, its statement window open.
class ShiftGrids : public ShiftStatements {
public:
    // The cases of a refused save type their lines from outside.
    using ShiftStatements::extrude;
    using ShiftStatements::weave;

    void open(const QString& plant = {}, int id = 0) {
        user.start([&] {
            showNamedWindow("wqvt02", "qvt02", {Value(plant), id ? Value(Decimal(id)) : Value()});
        });
    }

    void header(const QString& plant, const QString& date = "2.3.2026") {
        if (!plant.isEmpty())
            user.pick("provoz", plant);
        // The date starts at the working day: an empty one is deleted.
        date.isEmpty() ? user.tabTo("datum").press("CTRL+A", "DEL") : user.retype("datum", date);
        user.pick("smena", "R");
        if (plant == u"SIT" || plant == u"EXTR")
            user.pick("tazec", plant == u"SIT" ? "Pokorný Josef" : "Marek Jiří");
    }

    /// Answers the wage question and the new cards' questions with OK.
    void saveConfirming(const QString& wage) {
        user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(wage));
        user.click("OK");
        while (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
    }

    Record statement(int id) const {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(id);
        return rows.record();
    }

    int statementCount() const {
        const Unit unit = Unit::current();
        return unit.firm().has(unit.tableName(vykazy::table)) ? openTable(vykazy::table).all().count() : 0;
    }

    /// The order's items as "code location quantity", the head item marked.
    QStringList itemsOf(const DocumentNumber& order) const {
        QStringList items;
        for (const Record& item : books->lines(order))
            items << QString("%1 %2 %3%4")
                         .arg(item[skpzhb::kod], item[skpzhb::lokace], item[skpzhb::mnoz].toString(3),
                              item[skpzhb::hlav] ? " hlavní" : "");
        return items;
    }

    /// The batches that the order issues, as "code text quantity".
    QStringList issuedBatches(const DocumentNumber& order) const {
        QStringList moved;
        Cursor serials = books->unit("SK").open(skschb::table);
        for (const Record& item : books->lines(order)) {
            for (const Record& serial : serials.all()) {
                if (serial[skschb::cislopz] == item[skpzhb::cislopz] && !serial[skschb::skstr] &&
                    !serial[skschb::zruseno])
                    moved << item[skpzhb::kod] + " " + serial.padded(skschb::scislo).trimmed() + " " +
                                 serial[skschb::mnoz].toString(3);
            }
        }
        return moved;
    }

};

// The core's share of a coated wire: 7.85 c² / (1.3325 (o² - c²) + 7.85 c²). 100 kg of 3.60 mm over a 3.00
// mm core: 100 × 70.65 / 75.9267 = 93.050 kg of core and 6.950 kg of granulate; 250 kg of 4.00 mm: 250 ×
// 70.65 / 79.9775 = 220.843 and 29.157. The two always add up to the quantity.
TEST(ExtrudedWire, SharesTheQuantityBetweenCoreAndCoatingExactly) {
    const struct {
        Decimal core, outer, quantity, coreNeed;
    } cases[] = {
        {3_d, 3.6_d, 100_d, 93.05_d},
        {3_d, 4_d, 250_d, 220.843_d},
        {2.5_d, 2.5_d, 40_d, 40_d}, // no coating: all core
        {1_d, 3_d, 0.001_d, 0_d},   // a gram is not split: the coating takes it
        {0.7_d, 2.45_d, 333.333_d, 114.562_d},
    };
    for (const auto& each : cases) {
        const ExtrudedWire wire{.core = each.core, .outer = each.outer};
        SCOPED_TRACE(wire.outer.toString(2).toStdString());
        EXPECT_EQ(wire.coreNeed(each.quantity), each.coreNeed);
        EXPECT_EQ(wire.coreNeed(each.quantity) + wire.granulateNeed(each.quantity), each.quantity);
    }
    EXPECT_EQ(ExtrudedWire({.core = 3_d, .outer = 3.6_d}).coreShare().rounded(6), 0.930503_d);
}

// Codes and cards of the two pages, as a foreman reads them: the extruded wire's outer and core diameter,
// granulate type and the input's finish; the mesh's height, mesh size, length and the input's finish.
TEST(ShiftGridCodes, PutTheProductsPropertiesInTheirPlaces) {
    EXPECT_EQ(ExtruderPage::outputCode("E", 3.6_d, 3_d, "GPE", "ZN"), "E0360X0300PEZN");
    EXPECT_EQ(ExtruderPage::outputCode("", 12.5_d, 10_d, "GPV", "Z"), "E1250X1000PVZ");
    EXPECT_EQ(ExtruderPage::inputSuffix("ZN", false), "ZN");
    EXPECT_EQ(ExtruderPage::inputSuffix("H0300K0800ZN", true), "ZN");
    EXPECT_EQ(ExtruderPage::cardDescription(1.2_d, 2.5_d, "GPV", "TR"), "Drát  1,20 mmx 2,50 mmPVCTR");
    EXPECT_EQ(ExtruderPage::cardDescription(10_d, 12.5_d, "GPE", "Z "), "Drát 10,00 mmx12,50 mmPEZ");
    EXPECT_EQ(MeshPage::inputNeed(100_d, 0.15_d, 1000_d), 15_d);
    EXPECT_EQ(MeshPage::inputNeed(33_d, 0.0333_d, 1234_d), 1.356_d);
    EXPECT_EQ(MeshPage::cardDescription("O", 2_d, 1000, 50, 25, "ZN  ", false),
              "Pletivo 1000x50x 2,00-25 m ZN");
    EXPECT_EQ(MeshPage::cardDescription("Q", 2.04_d, 1000, 50, 25, "PV  ", true),
              "Pletivo 1000x50x 2,10 PVC s ND");
}

// The shift's hours go to 24: 24,25 is refused with the range and the focus stays, 24 is taken, and no minus
// sign is.
TEST_F(ShiftGrids, TheHoursKeepToTheDay) {
    open();
    header("EXTR");
    const qsizetype earlier = user.notices().size();
    user.click("pc").press("CTRL+A").type("24,25").press("TAB");
    EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od 0 do 24").isEmpty());
    EXPECT_EQ(user.focus(), "pc");
    user.click("pc").press("CTRL+A").type("24").press("TAB");
    EXPECT_EQ(user.text("pc"), "24,00");
    user.click("pc").press("CTRL+A").type("-1").press("TAB");
    EXPECT_FALSE(user.text("pc").startsWith('-')) << user.text("pc").toStdString();
}

TEST_F(ShiftGrids, AnExtruderShiftIssuesCoreAndGranulateInTheirShares) {
    open();
    header("EXTR");
    extrude(0, "3,6", "100");
    // Leaving the line tells what it earns: 100 × 0.55.
    user.clickCell("seznam", 1, "Průměr vstupu").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("55,00 Kč"));
    user.press("ENTER");
    extrude(1, "4", "250");
    user.retype("mu", "7,5");
    user.pictureOfWindow(inRunFolder("extruder.png"));
    // 100 × 0.55 + 250 × 0.55 = 55 + 137.50, rounded line by line to 55 + 138.
    saveConfirming("193,00");

    ASSERT_EQ(statementCount(), 2);
    const Record first = statement(1), second = statement(2);
    EXPECT_EQ(first[vykazy::okod], "E0360X0300PEZN");
    EXPECT_EQ(first[vykazy::ikod], core);
    EXPECT_EQ(first[vykazy::gkod], "GPE");
    EXPECT_EQ(first.padded(vykazy::oscislo).trimmed(), QString("GPE").leftJustified(20) + "ZN");
    EXPECT_EQ(first[vykazy::lokace], "EX");
    EXPECT_EQ(first[vykazy::stroj], "E1");
    EXPECT_EQ(first[vykazy::pruvlakm1], 2_d) << "the cube count";
    EXPECT_EQ(first[vykazy::muh], 7.5_d);
    EXPECT_EQ(second[vykazy::muh], 0_d) << "the shift's hours are counted once";
    EXPECT_EQ(second[vykazy::okod], "E0400X0300PEZN");

    const DocumentNumber order = first[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_THAT(itemsOf(order),
                ElementsAre(core + " 01 93.050", "GPE 01 6.950", "E0360X0300PEZN EX 100.000 hlavní"));
    EXPECT_THAT(issuedBatches(order),
                UnorderedElementsAre(core + " |M |Z |ZN| 93.050", "GPE PE-2025-12 6.950"));
    EXPECT_EQ(books->header(order)[sypohb::kssest], 100_d);
    EXPECT_EQ(books->stock(core, "01"), 686.107_d);
    EXPECT_EQ(books->stock("GPE", "01"), 463.893_d);
    EXPECT_EQ(books->stock("E0400X0300PEZN", "EX"), 250_d);
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("E0360X0300PEZN"));
    EXPECT_EQ(cards[skcisl::popis], "Drát  3,00 mmx 3,60 mmPEZN")
        << "each diameter as the drawing page writes it";

    // The grid is ready for the next shift.
    EXPECT_EQ(user.rows("seznam").size(), 20u);
    EXPECT_EQ(user.column("seznam", "Množství").front(), "0");
}

TEST_F(ShiftGrids, AMeshShiftIssuesTheWireThatItsMeshesTake) {
    user.chooseByKeys({"Sklad", "Výroba drátu", "Výrobní operace"});
    header("SIT");
    // 100 m × 0.15 × 1000 / 1000 = 15 kg and 40 m × 0.2 × 1500 / 1000 = 12 kg of wire.
    weave(0, "1000", "50", "25", "100", "0,15");
    weave(1, "1500", "60", "10", "40", "0,2");
    user.pictureOfWindow(inRunFolder("mesh.png"));
    saveConfirming("112,00");

    ASSERT_EQ(statementCount(), 2);
    const Record first = statement(1);
    EXPECT_EQ(first[vykazy::okod], "O0200X1000X50X25ZN");
    EXPECT_EQ(first[vykazy::ikod], meshWire);
    EXPECT_EQ(first[vykazy::odist], 0.15_d);
    EXPECT_EQ(first[vykazy::pruvlakm1], 25_d);
    EXPECT_EQ(statement(2)[vykazy::okod], "O0200X1500X60X10ZN");
    const DocumentNumber order = first[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_THAT(itemsOf(order), ElementsAre(meshWire + " SI 15.000", "O0200X1000X50X25ZN SI 100.000 hlavní"));
    EXPECT_EQ(books->stock(meshWire, "SI"), 573_d);
    EXPECT_EQ(books->stock("O0200X1000X50X25ZN", "SI"), 100_d);
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("O0200X1000X50X25ZN"));
    EXPECT_EQ(cards[skcisl::popis], "Pletivo 1000x50x 2,00-25 m ZN");
    EXPECT_EQ(cards[skcisl::mjedn], "m");
}

// An input that the stock cannot give yet is ordered whole, and the line is saved: the check of incomplete
// production delivers it later. Over a 3.00 mm core, 400 kg of 6.25 mm take 400 × 70.65 / 110.708281 =
// 255.265 kg of core and 144.735 kg of granulate, which leaves 355.265 of the 500 kg of GPE; 1,000 kg take
// 638.164 and 361.836, more than that, so that granulate is ordered whole, while its core leaves 1,000 -
// 255.265 - 638.164 = 106.571 kg; 200 kg of 3.60 mm then take 186.101 kg of core, more than is left, and
// 13.899 of granulate, which leaves 341.366.
TEST_F(ShiftGrids, AnInputThatTheStockCannotGiveIsOrderedWhole) {
    open();
    header("EXTR");
    extrude(0, "6,25", "400");
    extrude(1, "6,25", "1000");
    extrude(2, "3,6", "200");
    // 1,600 kg × 0.55.
    saveConfirming("880,00");
    ASSERT_EQ(statementCount(), 3);
    const auto issue = [this](int id, int item) {
        return books->request(statement(id)[vykazy::doklad], item);
    };
    EXPECT_EQ(issue(2, 1)[skpzhb::kod], "GPE");
    EXPECT_EQ(issue(2, 1)[skpzhb::mnobje], 361.836_d);
    EXPECT_EQ(issue(2, 1)[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(issue(2, 0)[skpzhb::dodano], 638.164_d) << "its core is delivered";
    EXPECT_EQ(issue(3, 0)[skpzhb::mnobje], 186.101_d);
    EXPECT_EQ(issue(3, 0)[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(issue(3, 1)[skpzhb::dodano], 13.899_d);
    EXPECT_EQ(books->stock(core, "01"), 106.571_d);
    EXPECT_EQ(books->stock("GPE", "01"), 341.366_d);
    EXPECT_EQ(books->stock("E0625X0300PEZN", "EX"), 1400_d) << "the products are received whole";
    EXPECT_EQ(books->stock("E0360X0300PEZN", "EX"), 200_d);

    // 5,000 m of mesh take 5000 × 0.15 × 1000 / 1000 = 750 kg of the 600 kg of wire at SI.
    user.closeWindow();
    open();
    header("SIT");
    weave(0, "1000", "50", "25", "5000", "0,15");
    saveConfirming("4000,00");
    ASSERT_EQ(statementCount(), 4);
    EXPECT_EQ(issue(4, 0)[skpzhb::mnobje], 750_d);
    EXPECT_EQ(books->stock(meshWire, "SI"), 600_d);
}

// A reopened shift shows its lines; saving it again rewrites their rows and makes no second order, and
// "Zrušit" takes one line back with both its issues and its receipt.
TEST_F(ShiftGrids, AReopenedShiftRewritesItsRowsAndCancelsALine) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    open();
    header("EXTR");
    extrude(0, "3,6", "100");
    extrude(1, "4", "250");
    saveConfirming("193,00");
    user.closeWindow();
    const DocumentNumber firstOrder = statement(1)[vykazy::doklad];

    open("EXTR", 1);
    EXPECT_THAT(user.column("seznam", "Vnější průměr").mid(0, 3), ElementsAre("3,60", "4,00", "0,00"));
    cell(0, "Kostky", "3");
    saveConfirming("193,00");
    EXPECT_EQ(statementCount(), 2) << "no line was appended again";
    EXPECT_EQ(statement(1)[vykazy::pruvlakm1], 3_d);
    EXPECT_EQ(statement(1)[vykazy::doklad], firstOrder);
    EXPECT_EQ(books->stock(core, "01"), 686.107_d) << "nothing was issued twice";

    open("EXTR", 1);
    into(1, "Množství");
    user.pictureOfWindow(inRunFolder("extruder_reopened.png"));
    user.pressAccessKey("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    EXPECT_EQ(books->stock(core, "01"), 906.95_d);
    EXPECT_EQ(books->stock("GPE", "01"), 493.05_d);
    EXPECT_EQ(books->stock("E0400X0300PEZN", "EX"), 0_d);
    EXPECT_EQ(statementCount(), 1);
    EXPECT_THAT(user.column("seznam", "Vnější průměr").mid(0, 2), ElementsAre("3,60", "0,00"));
    EXPECT_EQ(user.title(), "Výrobní operace") << "the window stays open";
}

// A line whose order was refused when it was saved has a row without an order: saved again, it gets its
// order in that row, and the shift still has one row.
TEST_F(ShiftGrids, ALoadedLineWithoutItsOrderGetsOneInItsOwnRow) {
    writeStatement(8, 0,
                   {Change::named("PROVOZ", "EXTR"), Change::named("DATUM", Date(2026, 3, 2)),
                    Change::named("SMENA", "R"), Change::named("TAZEC", "Marek Jiří"),
                    Change::named("STROJ", "E1"), Change::named("IKOD", core),
                    Change::named("OKOD", "E0360X0300PEZN"), Change::named("GKOD", "GPE"),
                    Change::named("OMNOZ", 100_d), Change::named("PRUVLAKM1", 2_d)});
    open("EXTR", 1);
    EXPECT_EQ(user.column("seznam", "Provedení").front(), "ZN");
    saveConfirming("55,00");
    EXPECT_EQ(statementCount(), 1);
    EXPECT_FALSE(statement(1)[vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock(core, "01"), 906.95_d);
    EXPECT_EQ(books->stock("E0360X0300PEZN", "EX"), 100_d);
}

// What cannot be made as it stands is told with the line's number; nothing of the shift is written, and the
// grid keeps what was typed.
TEST_F(ShiftGrids, BadLinesAreToldAndWriteNothing) {
    session()
        .firm()
        .open(provozy::table.text())
        .insert({{provozy::provoz, "EXTR9"},
                 {provozy::popis, "Extruze bez jednotky"},
                 {provozy::prtyp, 8},
                 {provozy::vyjednno, "VY07"},
                 {provozy::lokace, "EX"},
                 {provozy::inlokace, "01"}});
    const struct {
        QString plant;
        QString date;
        std::function<void(ShiftGrids&)> typed;
        QString told;
    } cases[] = {
        {"EXTR", "", [](ShiftGrids& t) { t.extrude(0, "3,6", "100"); }, "Je třeba zadat datum"},
        {"EXTR9", "2.3.2026", [](ShiftGrids& t) { t.extrude(0, "3,6", "100"); },
         "Výrobní jednotka VY07 provozu EXTR9 (VYJEDNNO) neexistuje"},
        {"EXTR", "2.3.2026", [](ShiftGrids& t) { t.extrude(0, "2,5", "100"); },
         "Řádek 1: vnější průměr musí být větší než průměr jádra"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told.toStdString());
        open();
        header(each.plant, each.date);
        each.typed(*this);
        const std::vector<QStringList> typed = user.rows("seznam");
        user.pressAccessKey("Uložit").sees(each.told).press("ENTER");
        EXPECT_EQ(statementCount(), 0);
        EXPECT_EQ(user.rows("seznam"), typed);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
    EXPECT_EQ(books->stock(core, "01"), 1000_d);
    EXPECT_EQ(books->stock(meshWire, "SI"), 600_d);

    // A diameter of 100 mm does not even go into its cell.
    open();
    header("EXTR");
    extrude(0, "3,6", "100");
    into(0, "Vnější průměr").press("HOME", "SHIFT+END").type("100\n");
    user.sees("Číslo se do pole nevejde").press("ENTER");
    user.press("ESCAPE");
    EXPECT_EQ(user.column("seznam", "Vnější průměr").front(), "3,60");
}

} // namespace
} // namespace tavelorn
