// The drawing page at its edges: which input fields a kind opens, the lists of grades and batches, the
// quantity check, a drawing without a drawing type, the supplement read back, and a new coil's card.

#include "drawing_plant.h"
#include "listed_entries.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

/// Besides the fixture's batch, 500 kg of the same rod in a second batch X1, and a grade C9 that no stock
/// code holds alone.
class DrawingPageEdges : public Drawing {
protected:
    DrawingPageEdges() {
        books->write("FP", {{.kod = rod,
                             .mnoz = 500,
                             .price = 20,
                             .serialNumbers = {"X1        |  |  |  |"},
                             .serialForWhole = true}});
        Database& firm = session().firm();
        firm.open(jakosti::table.text()).insert({{jakosti::jakost, "C9"}});
        firm.open(jakosti::table.text()).insert({{jakosti::jakost, "SAE"}});
    }

    void close() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    /// The input rod and the output coil, without a drawing type.
    void enterWithoutType(const QString& batch = "C9D") {
        user.pick("provoz", "TAH1").retype("datum", "2.3.2026");
        user.pick("idruh", "V").retype("iprumer", "5,5").pick("ijakost", "C9D").pick("iprovedeni", batch);
        user.pick("odruh", "T").retype("oprumer", "2,5").pick("onavin", "N0800");
        user.click("odist").press("CTRL+A").type("1");
    }

    QStringList listed(const QString& list) { return listedEntries(user, list); }
};

// The grade is open at the start and the winding closed; rod keeps it so, any other kind turns it round.
// The available quantities start at 0 and cannot be typed into.
TEST_F(DrawingPageEdges, TheKindOpensTheGradeOrTheWinding) {
    open();
    user.pick("provoz", "TAH1");
    EXPECT_TRUE(user.isEnabled("ijakost"));
    EXPECT_FALSE(user.isEnabled("inavin"));
    for (const char* box : {"idisp", "icdisp"}) {
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
        EXPECT_EQ(user.text(box).remove(',').remove('0').trimmed(), "") << box;
    }
    user.pick("idruh", "T");
    EXPECT_TRUE(user.isEnabled("inavin"));
    EXPECT_FALSE(user.isEnabled("ijakost"));
    user.pick("idruh", "V");
    EXPECT_TRUE(user.isEnabled("ijakost"));
    EXPECT_FALSE(user.isEnabled("inavin"));
}

// The spinners keep to their ranges: a diameter to 100, the dies to 99, the hours to 24; a value over is
// refused and the focus stays, the largest is taken, and no minus sign is taken.
TEST_F(DrawingPageEdges, TheSpinnersKeepToTheirRanges) {
    open();
    user.pick("provoz", "TAH1");
    const struct {
        const char* box;
        const char* over;
        const char* largest;
        const char* shown;
    } cases[] = {
        {"iprumer", "100,1", "100", "100,00"}, {"oprumer", "100,1", "100", "100,00"},
        {"pruvlakm1", "100", "99", "99"},      {"pruvlakm2", "100", "99", "99"},
        {"mu", "24,25", "24", "24,00"},        {"mc", "24,25", "24", "24,00"},
        {"pu", "24,25", "24", "24,00"},        {"pc", "24,25", "24", "24,00"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        // A box's refusal is told in the window's notice, as every masked box tells it.
        const qsizetype earlier = user.notices().size();
        user.click(each.box).press("CTRL+A").type(each.over).press("TAB");
        if (!user.notices().mid(earlier).filter("Zadejte číslo od").isEmpty()) {
            EXPECT_EQ(user.focus(), each.box);
        } else {
            ADD_FAILURE() << "over the range taken as " << user.text(each.box).toStdString();
        }
        user.click(each.box).press("CTRL+A").type(each.largest).press("TAB");
        EXPECT_EQ(user.text(each.box), each.shown);
        user.click(each.box).press("CTRL+A").type("-1").press("TAB");
        EXPECT_FALSE(user.text(each.box).startsWith('-')) << user.text(each.box).toStdString();
    }
}

// The window opens on the drawing page before a plant is chosen: the drawing types and the locations, which
// belong to the plant, refuse the focus until one is.
TEST_F(DrawingPageEdges, TheDrawingTypeAndTheLocationWaitForAPlant) {
    grant("ZOBRQVTLOK");
    open();
    for (const char* list : {"otyptahu", "lokace"}) {
        SCOPED_TRACE(list);
        user.click(list).sees("Je třeba zadat provoz").press("ENTER");
        EXPECT_NE(user.focus(), QString(list));
    }
}

// The grades of 5.50 mm rod: an empty entry, then only C9D with its 1500 kg; C9 is only the beginning of the
// code's grade and SAE has no stock. The batches list C9D's 1000 and X1's 500, and all the code has is 1500.
TEST_F(DrawingPageEdges, TheGradeAndBatchListsHoldWhatTheLocationHas) {
    open();
    user.pick("provoz", "TAH1");
    user.pick("idruh", "V").retype("iprumer", "5,5");
    const QStringList grades = listed("ijakost");
    ASSERT_EQ(grades.size(), 2);
    EXPECT_EQ(QString(grades[0]).remove(QChar('/')).trimmed(), "");
    EXPECT_TRUE(grades[1].startsWith("C9D")) << grades[1].toStdString();
    EXPECT_TRUE(QString(grades[1]).remove(' ').contains("1500")) << grades[1].toStdString();
    user.pick("ijakost", "C9D");
    const QStringList batches = listed("iprovedeni");
    ASSERT_EQ(batches.size(), 3) << batches.join("; ").toStdString();
    EXPECT_TRUE(QString(batches[1]).remove(' ').contains("1000")) << batches[1].toStdString();
    EXPECT_TRUE(batches[2].contains("500")) << batches[2].toStdString();
    user.pick("iprovedeni", "X1");
    EXPECT_EQ(user.text("idisp"), "500,000");
    EXPECT_EQ(user.text("icdisp"), "1 500,000");
}

// 700 kg from X1 (500) within the code's 1500: told that this batch lacks it; 1600 kg: told that it is not
// there at all. The weight stays in both.
TEST_F(DrawingPageEdges, TheWeightIsCheckedAgainstTheBatchAndTheWholeCode) {
    const struct {
        const char* weight;
        const char* told;
    } cases[] = {{"700", "Uvedené množství není pro dané provedení k dispozici"},
                 {"1600", "Uvedené množství není k dispozici"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.weight);
        open();
        enterWithoutType("X1");
        user.click("omnoz").press("CTRL+A").type(each.weight).press("TAB");
        user.sees(each.told).press("ENTER");
        EXPECT_EQ(user.text("omnoz").remove(' '), QString(each.weight) + ",000");
        close();
    }
}

// No drawing type: no suffix on the coil's code, blanks in 18 and 19 of its text and the supplement still
// from 21, read back from there when the statement is loaded. The supplement takes ten characters.
TEST_F(DrawingPageEdges, WithoutADrawingTypeTheSupplementStillStartsAt21) {
    grant("ZOBRDODAT", "VY");
    open();
    enterWithoutType();
    expectBoxesTakeTheirWidths(user, {{.box = "dodatek", .width = 10, .typed = "D123456789"}});
    user.click("dodatek").press("CTRL+A").type("D1");
    user.click("omnoz").press("CTRL+A").type("100");
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    ASSERT_EQ(statements(), 1);
    EXPECT_EQ(statement(1)[vykazy::okod], "T0250N0800");
    EXPECT_EQ(statement(1).padded(vykazy::oscislo).trimmed(), "|  |  |  |D1");
    EXPECT_EQ(statement(1).padded(vykazy::oscislo).mid(17, 2), "  ");
    user.click("<");
    EXPECT_EQ(user.text("dodatek"), "D1");
}

// A drawing type that is taken away from the plant's types after it was chosen gives the coil's code no
// suffix, so the card question names the code filled to fifteen; the statement keeps the type, and the
// text its first two characters at 18 and 19.
TEST_F(DrawingPageEdges, ADrawingTypeGoneBeforeTheSaveGivesNoSuffix) {
    open();
    enterWithoutType();
    user.pick("otyptahu", "HL");
    user.click("omnoz").press("CTRL+A").type("100");
    for (Cursor types = session().firm().open(typytahu::table.text()); types.top();)
        types.remove();
    user.click("Uložit");
    EXPECT_TRUE(user.isAsked("Uvedený výrobek T0250N0800      nemá skladovou kartu"));
    user.sees("nemá skladovou kartu").click("OK");
    ASSERT_EQ(statements(), 1);
    EXPECT_EQ(statement(1)[vykazy::okod], "T0250N0800");
    EXPECT_EQ(statement(1)[vykazy::typtahu], "HL");
    EXPECT_EQ(statement(1).padded(vykazy::oscislo).mid(17, 2), "HL");
}

// A plant whose location holds none of the input: the grade and batch lists hold only their empty entry, and
// the save issues the rod code without a grade in full through the serial-number window, which, closed
// without a pick, leaves all 730 kg ordered at the plant's location.
TEST_F(DrawingPageEdges, NoStockAtThePlantsLocationLeavesTheWholeWeightOrdered) {
    Cursor plants = session().firm().open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("TAH1"));
    plants.update({{provozy::lokace, "02"}});
    open();
    user.pick("provoz", "TAH1").retype("datum", "2.3.2026");
    user.pick("idruh", "V").retype("iprumer", "5,5");
    const QStringList grades = listed("ijakost");
    ASSERT_EQ(grades.size(), 1) << grades.join("; ").toStdString();
    EXPECT_EQ(QString(grades[0]).remove(QChar('/')).trimmed(), "");
    // The empty entry: no batch text and no rest of a code.
    user.click("iprovedeni");
    const std::vector<QStringList> batches = user.rows("iprovedeni");
    user.press("ESC");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].value(0).trimmed(), "");
    EXPECT_EQ(batches[0].value(1).trimmed(), "");
    EXPECT_EQ(user.text("icdisp"), "0,000");
    // Left without a batch, the batch box tells that nothing is there.
    user.click("odruh").sees("Uvedený materiál není k dispozici").press("ENTER");
    user.pick("odruh", "T").retype("oprumer", "2,5").pick("onavin", "N0800").pick("otyptahu", "HL");
    user.click("odist").press("CTRL+A").type("1").click("omnoz").press("CTRL+A").type("730");
    user.click("Uložit").sees("Pozor není uvedena specifikace vstupního materiálu").click("OK");
    user.sees("nemá skladovou kartu").click("OK");
    ASSERT_EQ(user.title(), "Sériová čísla");
    user.click("Skonči");
    if (user.isAsked("Sériová čísla nepokrývají"))
        user.press("ENTER");
    ASSERT_EQ(statements(), 1);
    EXPECT_EQ(statement(1)[vykazy::ikod], "V0550");
    EXPECT_EQ(statement(1)[vykazy::iscislo], "");
    EXPECT_EQ(statement(1)[vykazy::lokace], "02");
    const DocumentNumber order = statement(1)[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->request(order, 0)[skpzhb::mnpovo], Decimal(0));
    EXPECT_EQ(books->request(order, 0)[skpzhb::mnobje], Decimal(730));
    EXPECT_EQ(books->request(order, 0)[skpzhb::lokace], "02");
    EXPECT_EQ(books->stock(rod), Decimal(1500));
}

// The drawn coil's text from rod: with JEJAKOST the rod's grade filled to ten characters, without it (and
// without ZOBRDODAT) ten blanks; then the batch's finish, two blanks and the drawing type.
TEST_F(DrawingPageEdges, TheCoilsTextFromRodBeginsWithItsGradeOnlyUnderJEJAKOST) {
    const struct {
        bool grade;
        const char* text;
    } cases[] = {{false, "          |  |  |HL|"}, {true, "C9D       |  |  |HL|"}};
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        if (each.grade)
            grant("JEJAKOST", "VY");
        enter({.weight = "10"});
        user.click("Uložit");
        while (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
        const int id = statements();
        EXPECT_EQ(statement(id).padded(vykazy::oscislo).left(20), each.text);
        EXPECT_EQ(statement(id)[vykazy::okod], "T0250N0800H");
    }
}

// A new coil's card: "Tažený drát", the diameter in two integer places (" 2,50" for 2.50 mm), " mm - " and
// the winding's description; with JEJAKOST the rod's grade after a blank.
TEST_F(DrawingPageEdges, ANewCoilsCardIsDescribedByItsDiameterAndWinding) {
    const struct {
        bool grade;
        const char* described;
    } cases[] = {{false, "Tažený drát  2,50 mm - Návin 800 kg"},
                 {true, "Tažený drát  2,50 mm - Návin 800 kg C9D"}};
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.described);
        if (each.grade)
            grant("JEJAKOST", "VY");
        // The same plant again, on the same window: its last statement is not told.
        enter({.weight = "10"});
        user.click("Uložit").sees("nemá skladovou kartu").click("OK");
        Cursor cards = openTable(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek("T0250N0800H"));
        EXPECT_EQ(cards[skcisl::popis], each.described);
        EXPECT_EQ(cards[skcisl::upopis], QString(each.described).toUpper());
        EXPECT_EQ(cards[skcisl::mjedn], "kg");
        cards.remove();
    }
}

// The page as its table gives it: the input and the output under their captions, each control under its
// label; the supplement hidden without ZOBRDODAT. The diameters step by a tenth and the hours by a quarter.
TEST_F(DrawingPageEdges, TheControlsStandUnderTheirLabelsAndTheHoursStepByAQuarter) {
    open();
    user.pick("provoz", "TAH1");
    for (const char* label :
         {"Vstup", "Výstup", "Druh materiálu", "Průměr", "Jakost", "Návin", "Provedení", "K dispozici",
          "Způsob zpracování", "Hmotnost", "Kusy", "Počet nových průvlaků", "Počet přeleštěných průvlaků",
          "Mzda Ú.(h)", "Mzda Č.(h)", "Přesčas Ú. (h)", "Přesčas Č.(h)"})
        user.sees(label);
    EXPECT_FALSE(user.isVisible("dodatek")) << "without ZOBRDODAT";
    user.click("mu").press("UP");
    EXPECT_EQ(user.text("mu"), "0,25");
    user.click("iprumer").press("UP");
    EXPECT_EQ(user.text("iprumer"), "0,10");
    user.click("pruvlakm1").press("UP");
    EXPECT_EQ(user.text("pruvlakm1"), "1");
    close();
}

} // namespace
} // namespace tavelorn
