// What every card entry window shares before its own fields: the order's header as it is shown, the choices
// of person, date and shift as they start, the orders that the S/N offers, a save without an order, the
// product's components under "Specifikace", and the state file left by a window opened for an order.

#include "card_plant.h"
#include "cards/entry/entry_window.h"
#include "cards/entry/form_state.h"
#include "cards/punching/punching_windows.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct EntryWindowHeader : CardPlant {
    EntryWindowHeader() {
        Cursor items = books.unit("SK").open(skcisl::table, "kod");
        EXPECT_TRUE(items.seek("KARTA"));
        items.update({{skcisl::mjedn, "ks"}});
        EXPECT_TRUE(items.seek("PLAST"));
        items.update({{skcisl::popis, "Deska PVC"}});
    }

    void openFromMenu() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaover", "stkorvaover"}); });
    }
    void choose(const QString& serial) { user.retype("vcislo", serial).press("TAB"); }

    QStringList firstColumn(const QString& control) {
        QStringList cells;
        for (const QStringList& row : user.rows(control))
            cells << row.value(0).trimmed();
        return cells;
    }

    User user;
};

// Worked by hand: opened from the menu with OPRVYRMN, before an order is chosen, "Uložit" says
// "Je třeba vybrat konkrétní výrobní příkaz." and writes nothing. The person starts as the logged-in user
// and offers the firm's users (_SPRAVCE, NOVAK), not CIZI of another firm; the date is the working date
// 02.03.2026; the shift starts empty and offers R, O, N. K2026-001 chosen shows its number, its run of 1,000
// and the unit "ks" of its product KARTA, none of them open to typing; an order whose product is no item
// shows no unit.
TEST_F(EntryWindowHeader, TheHeaderIsTheOrdersAndTheChoicesStartAsTheyShould) {
    openTable(sylusk::table).insert({{sylusk::jmeno, "CIZI"}, {sylusk::fino, session().gfino + 1}});
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    user.click("Uložit").sees("Je třeba vybrat konkrétní výrobní příkaz.").click("OK");
    EXPECT_THAT(records(order), IsEmpty());

    EXPECT_EQ(user.text("zodpoved"), session().gaktjmeno);
    const QStringList people = firstColumn("zodpoved");
    EXPECT_TRUE(people.contains("NOVAK"));
    EXPECT_TRUE(people.contains(session().gaktjmeno));
    EXPECT_FALSE(people.contains("CIZI")) << "a user of another firm";
    EXPECT_EQ(user.text("cas"), "02.03.2026");
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_THAT(firstColumn("smena"), ElementsAre("R", "O", "N"));

    choose("K2026-001");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("vcislo"), "K2026-001");
    EXPECT_EQ(QString(user.text("kssest")).remove(' '), "1000,000");
    EXPECT_EQ(user.text("mjedn"), "ks");
    for (const char* shown : {"doklad", "projekt", "nazev", "popis", "kssest", "mjedn"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;

    Cursor headers = openHeaders(books.unitOf(second));
    ASSERT_TRUE(headers.seek(second));
    headers.update({{sypohb::kodsest, "NENI"}});
    choose("K2026-002");
    EXPECT_EQ(user.text("doklad"), second.text());
    EXPECT_EQ(user.text("mjedn"), "");
}

// Worked by hand: without KORVAFILTR the S/N offers the unfinished VY orders K2026-001 and K2026-002: the
// finished K2026-003 and a received order that carries the S/N K2026-004 are not taken; the field keeps the
// user, and nothing is loaded.
TEST_F(EntryWindowHeader, TheSerialNumberOffersOnlyUnfinishedProductionOrders) {
    const DocumentNumber received = books.write("OP", {{"KARTA", 10, 5}});
    Cursor headers = openHeaders(books.unitOf(received));
    ASSERT_TRUE(headers.seek(received));
    headers.update({{sypohb::vcislo, "K2026-004"}});
    openFromMenu();
    for (const char* refused : {"K2026-003", "K2026-004"}) {
        user.retype("vcislo", refused).press("TAB");
        EXPECT_EQ(user.focus(), "vcislo") << refused;
        EXPECT_EQ(user.text("doklad"), "") << refused;
        EXPECT_THAT(firstColumn("vcislo"), ElementsAre("K2026-001", "K2026-002")) << refused;
        user.press("ESC");
    }
}

// Worked by hand: the product's components in key order, each its code, a tab, its description (50 blanks
// for an item that is not there), one more tab under 20 characters, a tab, the quantity as "999 999", a
// carriage return, a tab, the comment and a carriage return: PLAST "Deska PVC" 1,500 "Matný", then NENI 2
// without a comment; the box is titled "Výrobní specifikace".
TEST_F(EntryWindowHeader, SpecifikaceListsTheComponentsInItsColumns) {
    const std::vector<Record> lines = books.lines(order);
    const auto product = std::ranges::find_if(lines, [](const Record& line) { return line[skpzhb::hlav]; });
    ASSERT_NE(product, lines.end());
    Cursor components = books.unitOf(order).open(skkomp::table);
    components.insert({{skkomp::cislopz, (*product)[skpzhb::cislopz]},
                       {skkomp::detno, 1},
                       {skkomp::kod, "PLAST"},
                       {skkomp::mnoz, 1500},
                       {skkomp::koment, "Matný"}});
    components.insert({{skkomp::cislopz, (*product)[skpzhb::cislopz]},
                       {skkomp::detno, 2},
                       {skkomp::kod, "NENI"},
                       {skkomp::mnoz, 2}});
    openFromMenu();
    choose("K2026-001");
    user.click("Specifikace").sees("Výrobní specifikace");
    user.sees("PLAST\tDeska PVC\t\t  1 500\n\tMatný\nNENI\t" + QString(50, ' ') + "\t\t      2\n\t\n")
        .click("OK");
}

// Worked by hand: a window opened for an order keeps its values in the state file when it closes, under its
// name; it reads nothing of the file itself. The same window opened from the menu then comes back with that
// order and its count, and the file is gone.
TEST_F(EntryWindowHeader, AWindowOpenedForAnOrderLeavesItsValuesForTheMenuWindowOfItsName) {
    writeText(formStateFile(), "wstkorvaover:THISFORMSET.form1.vysk.value=33.000\r\n");
    user.start([this] {
        registry().call("GENKORVAOBJEKT", {"wstkorvaover", "stkorvaover", order.text(), ""});
    });
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("vysk"), "0") << "a window opened for an order reads no state";
    user.type("vysk", "12").click("Zavřít");
    ASSERT_TRUE(fileExists(formStateFile()));

    openFromMenu();
    EXPECT_EQ(user.text("vcislo"), "K2026-001");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("vysk"), "12") << "the last line of the field wins";
    EXPECT_FALSE(fileExists(formStateFile()));
}

// Worked by hand: a menu row that names an order opens the window for it: its number, its S/N, the S/N closed
// to change; "Uložit" records the count on that order and closes the window.
TEST_F(EntryWindowHeader, AWindowOpenedByItsLauncherForAnOrderShowsItAndSavesOnIt) {
    user.start([this] {
        registry().call("GENKORVAOBJEKT", {"wstkorvaover", "stkorvaover", order.text(), ""});
    });
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("vcislo"), "K2026-001");
    EXPECT_FALSE(user.isEnabled("vcislo"));
    user.type("vysk", "7").type("rezie0", "3").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 7 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-DOBA 3 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výsek")));
}

// Worked by hand: the punching state's action opens the window for the order under the name "_okno"; closed
// with 12 typed, the action answers false and every line it left in the state file is "_okno"'s. The punching
// window opened from the menu (wstkorvaover) takes none of them: no order and 0; and the file is gone.
TEST_F(EntryWindowHeader, AWindowOfAStateLeavesLinesThatNoMenuWindowTakes) {
    Value result;
    user.start([&] {
        RunningChange change{.krokstavu = 1};
        StateActionCall call{order, true, "VYSEK", &change};
        result = stateActions().run("STKORVAOVER", call);
    });
    EXPECT_EQ(user.text("doklad"), order.text());
    user.type("vysk", "12").click("Zavřít");
    EXPECT_EQ(result, Value(false));
    ASSERT_TRUE(fileExists(formStateFile()));
    const QStringList lines =
        readText(formStateFile()).split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith("_okno:")) << line.toStdString();

    openFromMenu();
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("vysk"), "0");
    EXPECT_FALSE(fileExists(formStateFile()));
}

// A count refused by its check stands in its field when the user closes the window, by "Zavřít" or by the
// title bar's close box: the check does not run and nothing is recorded.
TEST_F(EntryWindowHeader, ClosingOverARefusedCountLeavesAtOnceWithNothingRecorded) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Zavřít");
        openFromMenu();
        choose("K2026-001");
        user.type("vysk", "-5");
        if (closeBox)
            user.closeWindow();
        else
            user.click("Zavřít");
        // Closing an entry window means leaving it unsaved, so it goes without a question.
        EXPECT_FALSE(user.isAsked("")) << "no check's refusal and no question";
        if (user.isAsked(""))
            user.click("OK");
        EXPECT_FALSE(user.windows().contains("Výsek"));
        EXPECT_THAT(records(order), ElementsAre());
    }
}

// Worked by hand: an order of 123,456,789.5 pieces whose S/N takes all of its 21 characters: chosen by it,
// the S/N stands whole and the run in its groups of three with three decimals.
TEST_F(EntryWindowHeader, TheRunStandsInItsGroupsAndTheSerialNumberTakesTwentyOneCharacters) {
    const QString serial = "K2026-ABCDEFGHIJKLMNO";
    ASSERT_EQ(serial.size(), 21);
    const DocumentNumber large = newOrder(serial);
    Cursor headers = openHeaders(books.unitOf(large));
    ASSERT_TRUE(headers.seek(large));
    headers.update({{sypohb::kssest, 123456789.5_d}});
    openFromMenu();
    choose(serial);
    EXPECT_EQ(user.text("doklad"), large.text());
    EXPECT_EQ(user.text("vcislo"), serial);
    EXPECT_EQ(user.text("kssest").replace(QChar(0xA0), ' '), "123 456 789,500");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
