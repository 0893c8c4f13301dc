// A drawing plant's shift as its foreman records it: a rod batch drawn into a new coil saved as a statement
// row and a production order, the statement loaded again by "<" and ">", and cancelled with both movements or
// refused once the coil has been used.

#include "core/context/shared_folder.h"
#include "drawing_plant.h"
#include "handles/stroje.h"
#include "handles/tazci.h"
#include "platform/files/files.h"
#include "support/offered_rights.h"

namespace tavelorn {
namespace {

TEST_F(Drawing, ARodBatchBecomesACoilWithItsOrder) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    const Record row = statement(1);
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row[vykazy::okod], "T0250N0800H");
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "          |  |  |HL|");
    EXPECT_EQ(row[vykazy::omnoz], Decimal(730));
    EXPECT_EQ(row[vykazy::id], Decimal(1));
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(270));
    EXPECT_EQ(books->stock("T0250N0800H"), Decimal(730));
    EXPECT_EQ(books->header(order)[sypohb::fdoklad], "TAH1");
    user.picture(inRunFolder("drawing.png"));
}

// Alt+K leaves a shift that was entered and not saved only after asking, as every entry window does; an
// untouched or a saved one closes at once.
TEST_F(Drawing, LeavingAShiftNotSavedAsksFirst) {
    open();
    user.press("ALT+K");
    EXPECT_NE(user.title(), "Výrobní operace") << "nothing entered, nothing asked";

    enterDrawing();
    user.press("ALT+K").sees("Změny nejsou uloženy").click("Zrušit");
    EXPECT_EQ(user.title(), "Výrobní operace");
    EXPECT_EQ(statements(), 0);
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    EXPECT_EQ(statements(), 1);
    user.press("ALT+K");
    EXPECT_NE(user.title(), "Výrobní operace") << "what was saved is not asked about";

    open();
    user.pick("provoz", "TAH1").sees("Poslední zadaný výkaz").click("OK");
    user.press("ALT+K").sees("Změny nejsou uloženy").click("OK");
    EXPECT_NE(user.title(), "Výrobní operace");
}

// A statement without its date, plant or production unit, or with a diameter that its field cannot hold, is
// told and writes nothing; the page keeps what was typed.
TEST_F(Drawing, BadInputIsToldAndWritesNothing) {
    session()
        .firm()
        .open(provozy::table.text())
        .insert({{provozy::provoz, "TAH9"},
                 {provozy::prtyp, 1},
                 {provozy::vyjednno, "VY07"},
                 {provozy::lokace, "01"}});
    session()
        .firm()
        .open(typytahu::table.text())
        .insert({{typytahu::provoz, "TAH9"}, {typytahu::typtahu, "HL"}, {typytahu::skkodu, "H"}});
    const struct {
        DrawingEntry entry;
        QStringList told;
    } cases[] = {
        {{.date = ""}, {"Je třeba zadat datum"}},
        {{.plant = ""}, {"Je třeba zadat provoz"}},
        {{.plant = "TAH9"}, {"Výrobní jednotka VY07 provozu TAH9 (VYJEDNNO) neexistuje"}},
        {{.diameter = "100"}, {"Průměr musí být menší než 100 mm."}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told.front().toStdString());
        open();
        enter(each.entry);
        user.click("Uložit");
        for (const QString& told : each.told)
            user.sees(told).press("ENTER");
        EXPECT_EQ(statements(), 0);
        EXPECT_EQ(user.text("omnoz"), "730,000");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
    EXPECT_EQ(books->stock(rod), Decimal(1000));
}

// What the chosen batch lacks, or the whole weight when no batch is chosen, is picked in the serial window
// when the order is made; what is picked there is permitted, and what no batch covers is ordered. Leaving the
// weight tells of the batch, and the save still goes on.
TEST_F(Drawing, WhatTheBatchLacksIsPickedInTheSerialWindow) {
    // No batch: the window asks for all 730 kg, and the 730 kg picked of the one batch are permitted. The
    // page's batch text is empty, which is not the pages' layout, so they wait permitted and the rod stays.
    open();
    enter({.batch = ""});
    user.click("Uložit").sees("Pozor není uvedena specifikace vstupního materiálu").click("OK");
    user.sees("nemá skladovou kartu").click("OK");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("sczbmn"), "730,000");
    // The pick covers the issue, and the window closes on it.
    user.pick("scislo", batch);
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Sériová čísla")));
    ASSERT_EQ(statements(), 1);
    const DocumentNumber first = statement(1)[vykazy::doklad];
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(books->request(first, 0)[skpzhb::mnpovo], Decimal(730));
    EXPECT_EQ(books->request(first, 0)[skpzhb::mnobje], Decimal(0));
    EXPECT_EQ(books->stock(rod), Decimal(1000));
    EXPECT_EQ(statement(1)[vykazy::iscislo], "");

    // 1,000.5 kg of the batch of 1,000 kg: the batch gives its 1,000 kg at once, the window asks for the
    // 0.5 kg left and is closed without a pick, so 0.5 kg stay ordered.
    enter({.weight = "1000,5"});
    user.click("Uložit").sees("Uvedené množství není k dispozici").press("ENTER");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("sczbmn"), "0,500");
    user.click("Skonči").sees("Sériová čísla nepokrývají množství položky").press("ENTER");
    ASSERT_EQ(statements(), 2);
    const DocumentNumber second = statement(2)[vykazy::doklad];
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(books->request(second, 0)[skpzhb::dodano], Decimal(1000));
    EXPECT_EQ(books->request(second, 0)[skpzhb::mnobje], 0.5_d);
    EXPECT_EQ(books->stock(rod), Decimal(0));
    EXPECT_EQ(books->stock("T0250N0800H"), 730_d + 1000.5_d) << "both coils are received";
}

// A loaded statement corrected rewrites its own row and closes the window; its order and the stock stay as
// they were.
TEST_F(Drawing, ACorrectionRewritesOnlyItsRow) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    const DocumentNumber order = statement(1)[vykazy::doklad];
    user.click("<").click("omnoz").press("CTRL+A").type("700");
    // The batch list was not opened again, so nothing counts as available.
    user.click("Uložit").sees("Uvedené množství není k dispozici").press("ENTER");
    EXPECT_EQ(statements(), 1);
    EXPECT_EQ(statement(1)[vykazy::omnoz], Decimal(700));
    EXPECT_EQ(statement(1)[vykazy::doklad], order);
    EXPECT_EQ(books->stock("T0250N0800H"), Decimal(730));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// The header layout file of the shared-tables folder shows a drawing plant only the fields it names, under
// its captions.
TEST_F(Drawing, TheLayoutFileShapesTheHeader) {
    writeText(sharedTablesFolder() + "provozy.ini", ":1\r\nstroj: Linka\r\ntazec: Tahač\r\n");
    open();
    user.pick("provoz", "TAH1");
    EXPECT_TRUE(user.isVisible("stroj"));
    EXPECT_EQ(user.text("lstroj"), "Linka");
    EXPECT_FALSE(user.isVisible("datum"));
    EXPECT_FALSE(user.isVisible("zakazka"));
    EXPECT_TRUE(user.isVisible("provoz"));
}

// Without the new coil's card the order cannot be saved, but the save goes on: the shift's work is stored as
// a statement row without its order, and the page is ready for the next one.
TEST_F(Drawing, DecliningTheCardStoresTheRowWithoutItsOrder) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("Zrušit");
    user.sees("Kód sestavy není v číselníku skladových položek.").press("ENTER");
    ASSERT_EQ(statements(), 1);
    EXPECT_TRUE(statement(1)[vykazy::doklad].isEmpty());
    EXPECT_EQ(statement(1)[vykazy::omnoz], Decimal(730));
    EXPECT_EQ(user.text("omnoz"), "0,000");
}

// A batch text in the layout of the pages is delivered as the unit says; one of another layout waits
// permitted, and the rod stays in stock.
TEST_F(Drawing, ABatchOfAnotherLayoutIsOnlyPermitted) {
    const QString other = "C9D       *  *  *  *";
    books->write("FP",
                 {{.kod = rod, .mnoz = 500, .price = 20, .serialNumbers = {other}, .serialForWhole = true}});
    open();
    // The list tells it from the pages' batch "C9D" by its own separator.
    enter({.batch = "C9D *", .weight = "400"});
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    const DocumentNumber order = statement(1)[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(1500));
    EXPECT_EQ(books->request(order, 0)[skpzhb::mnpovo], Decimal(400));
}

// "<" from a new statement loads the plant's last one, and ">" past the last returns to a new one with the
// values shown; the plant chosen again tells its last statement.
TEST_F(Drawing, BrowsingWalksThePlantsStatements) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    enter({.weight = "120"});
    user.click("Uložit");
    EXPECT_EQ(statements(), 2);
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "120,000");
    EXPECT_TRUE(user.isEnabled(">"));
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "730,000");
    EXPECT_EQ(user.text("oprumer"), "2,50");
    user.click(">");
    EXPECT_EQ(user.text("omnoz"), "120,000");
    user.click(">");
    EXPECT_EQ(user.text("omnoz"), "120,000");
    EXPECT_FALSE(user.isEnabled(">"));
    user.closeWindow();
    open();
    user.pick("provoz", "TAH1").sees("Poslední zadaný výkaz pro tento provoz je :");
    EXPECT_TRUE(user.isAsked("Datum: 02.03.2026"));
    EXPECT_TRUE(user.isAsked("Množství: 120"));
    user.press("ENTER");
}

// "Zrušit" takes back the coil and the rod together; a coil that has been used meanwhile refuses, and the
// statement and both movements stay.
TEST_F(Drawing, CancellingTakesBackBothMovementsOrNone) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    enter({.weight = "100"});
    user.click("Uložit");
    const QString coil = "T0250N0800H";
    const QString drawn = statement(1)[vykazy::oscislo];
    // Taken from the older layer, the first statement's.
    books->write("ID",
                 {{.kod = coil, .mnoz = 50, .price = 0, .serialNumbers = {drawn}, .serialForWhole = true}});
    const DocumentNumber order = statement(2)[vykazy::doklad];

    user.click("<").click("<");
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    user.sees("Záznam nelze zrušit").press("ENTER");
    EXPECT_EQ(statements(), 2);
    EXPECT_EQ(books->stock(rod), Decimal(170));
    EXPECT_EQ(books->stock(coil), Decimal(780));

    user.click(">").click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    EXPECT_EQ(statements(), 1);
    EXPECT_EQ(books->stock(rod), Decimal(270));
    EXPECT_EQ(books->stock(coil), Decimal(680));
    for (const Record& item : books->lines(order))
        EXPECT_EQ(item[skpzhb::mnpovo], Decimal(0)) << QString(item[skpzhb::kod]).toStdString();
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// The machine and the worker belong to their plant: another plant chosen drops those it does not have, so
// that its statement is never saved with the machine of the plant before, and keeps those it shares.
TEST_F(Drawing, AnotherPlantDropsTheMachineItDoesNotHave) {
    Database& firm = session().firm();
    firm.open(provozy::table.text())
        .insert({{provozy::provoz, "TAH2"},
                 {provozy::prtyp, 1},
                 {provozy::vyjednno, "VY01"},
                 {provozy::lokace, "01"}});
    for (const char* plant : {"TAH1", "TAH2"})
        firm.open(tazci::table.text()).insert({{tazci::provoz, plant}, {tazci::tazec, "NOVAK"}});
    firm.open(stroje::table.text()).insert({{stroje::provoz, "TAH1"}, {stroje::stroj, "S1"}});
    open();
    user.pick("provoz", "TAH1").pick("stroj", "S1").pick("tazec", "NOVAK");
    user.pick("provoz", "TAH2");
    EXPECT_EQ(user.text("stroj"), "");
    EXPECT_EQ(user.text("tazec"), "NOVAK");
}

// A new shift starts on the working day; the material lists open by F4 as by Alt+Down; a new coil's card is
// asked for by its code as it reads; a saved drawing opened again shows its batch as the list does and tells
// what the batch and the code still hold.
TEST_F(Drawing, TheForemanWorksTheHeaderAndTheMaterialByKeys) {
    open();
    EXPECT_EQ(user.text("datum"), "02.03.2026");
    user.pick("provoz", "TAH1");
    for (const QString name : {"smena", "idruh", "ijakost"}) {
        SCOPED_TRACE(name.toStdString());
        user.tabTo(name).press("F4");
        EXPECT_TRUE(user.isDroppedDown(name));
        user.press("ESC").press("ALT+DOWN");
        EXPECT_TRUE(user.isDroppedDown(name));
        user.press("ESC");
    }
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    enterDrawing();
    user.click("Uložit").sees("Uvedený výrobek T0250N0800H     nemá skladovou kartu").click("OK");
    user.click("<");
    EXPECT_EQ(user.text("omnoz"), "730,000") << "the saved drawing";
    EXPECT_EQ(user.text("iprovedeni"), "C9D") << "its batch as the list of batches shows it";
    // 1000 kg came in one batch and 730 kg were drawn of it.
    EXPECT_EQ(user.text("idisp"), "270,000");
    EXPECT_EQ(user.text("icdisp"), "270,000");
}

} // namespace
} // namespace tavelorn
