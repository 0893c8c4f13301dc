// A drawing plant's shift as its foreman records it: a rod batch drawn into a new coil saved as a statement
// row and a production order, the statement loaded again by "<" and ">", and cancelled with both movements or
// refused once the coil has been used.

#include "core/context/session.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString rod = "V0550C9D";
const QString batch = "C9D       |  |  |  |";

/// What the foreman types for one drawing.
struct Entry {
    QString plant = "TAH1";
    QString date = "2.3.2026";
    QString batch = tavelorn::batch;
    QString diameter = "2,5";
    QString weight = "730";
};

/// Plant TAH1 draws at location 01 into orders of VY01, which keeps no states here; 1000 kg of rod 5.50 mm
/// of grade C9D lie there in one batch.
class Drawing : public testing::Test {
protected:
    Drawing() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        Database& firm = session().firm();
        for (Cursor states = books->unit("VY").open(vystav::table); states.top();)
            states.remove();
        firm.open(provozy::table.text())
            .insert({{provozy::provoz, "TAH1"},
                     {provozy::popis, "Tahárna 1"},
                     {provozy::prtyp, 1},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "V"}, {druhy::popis, "Válcovaný drát"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
        firm.open(jakosti::table.text()).insert({{jakosti::jakost, "C9D"}});
        firm.open(naviny::table.text()).insert({{naviny::navin, "N0800"}, {naviny::popis, "Návin 800 kg"}});
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, "TAH1"},
                     {typytahu::typtahu, "HL"},
                     {typytahu::popis, "Hladký tah"},
                     {typytahu::skkodu, "H"}});
        books->addItem(rod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->write(
            "FP",
            {{.kod = rod, .mnoz = 1000, .price = 20, .serialNumbers = {batch}, .serialForWhole = true}});
    }

    void open() {
        user.start([] { showNamedWindow("wqvt02", "qvt02"); });
    }

    /// Enters a drawing of the rod into a coil of the entry's diameter and weight, by default 730 kg of 2.50
    /// mm.
    void enter(const Entry& entry = {}) {
        if (!entry.plant.isEmpty())
            user.pick("provoz", entry.plant);
        user.retype("datum", entry.date);
        user.pick("idruh", "V").retype("iprumer", "5,5").pick("ijakost", "C9D");
        if (!entry.batch.isEmpty())
            user.pick("iprovedeni", entry.batch);
        user.pick("odruh", "T").retype("oprumer", entry.diameter).pick("onavin", "N0800");
        if (!entry.plant.isEmpty())
            user.pick("otyptahu", "HL");
        // Clicked, as the drawing types that Tab passes on the way ask for the plant first.
        user.click("odist").press("CTRL+A").type("1").click("omnoz").press("CTRL+A").type(entry.weight);
    }

    void enterDrawing() {
        open();
        enter();
    }

    /// A right of SY given to the logged-in user, as the administrator would.
    void grant(const QString& right) const {
        const Value given(true);
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, "SY"},
                     {sypris::typ, QString(QChar(char(given.type())))},
                     {sypris::pravo, right},
                     {sypris::val, given.toDisplay()}});
    }

    int statements() { return openTable(vykazy::table).all().count(); }

    Record statement(int id) {
        Cursor rows = openTable(vykazy::table);
        rows.goTo(id);
        return rows.record();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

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

// What the stock cannot give, or a statement without its date, plant or production unit, is told and writes
// nothing; the page keeps what was typed. Leaving the weight tells of the batch already.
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
        Entry entry;
        QStringList told;
    } cases[] = {
        {{.date = ""}, {"Je třeba zadat datum"}},
        {{.plant = ""}, {"Je třeba zadat provoz"}},
        {{.plant = "TAH9"}, {"Výrobní jednotka VY07 provozu TAH9 (VYJEDNNO) neexistuje"}},
        {{.diameter = "100"}, {"Průměr musí být menší než 100 mm."}},
        {{.batch = ""},
         {"Pozor není uvedena specifikace vstupního materiálu",
          "Pozor není uvedena specifikace vstupního materiálu"}},
        {{.weight = "1000,5"}, {"Uvedené množství není k dispozici", "Uvedené množství není k dispozici"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told.front().toStdString());
        open();
        enter(each.entry);
        user.click("Uložit");
        for (const QString& told : each.told)
            user.sees(told).press("ENTER");
        EXPECT_EQ(statements(), 0);
        EXPECT_EQ(user.text("omnoz"), each.entry.weight == u"730" ? "730,000" : "1 000,500");
        user.closeWindow();
    }
    EXPECT_EQ(books->stock(rod), Decimal(1000));
}

// Without the new coil's card the order cannot be saved, so nothing is: no statement row waits without its
// order.
TEST_F(Drawing, DecliningTheCardWritesNothing) {
    enterDrawing();
    user.click("Uložit").sees("nemá skladovou kartu").click("Zrušit");
    user.sees("Kód sestavy není v číselníku skladových položek.").press("ENTER");
    EXPECT_EQ(statements(), 0);
    EXPECT_EQ(user.text("omnoz"), "730,000");
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    EXPECT_EQ(statements(), 1);
    EXPECT_FALSE(statement(1)[vykazy::doklad].isEmpty());
}

// A batch text in the layout of the pages is delivered as the unit says; one of another layout waits
// permitted, and the rod stays in stock.
TEST_F(Drawing, ABatchOfAnotherLayoutIsOnlyPermitted) {
    const QString other = "C9D       *  *  *  *";
    books->write("FP",
                 {{.kod = rod, .mnoz = 500, .price = 20, .serialNumbers = {other}, .serialForWhole = true}});
    open();
    enter({.batch = other, .weight = "400"});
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
    grant("ZOBRVYDEL");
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

} // namespace
} // namespace tavelorn
