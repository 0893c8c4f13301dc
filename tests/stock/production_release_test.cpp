// The items of a production order released as its states advance, through the register's "Stavy".

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/vyduvo.h"
#include "platform/formula/registry.h"
#include "set_of_two.h"
#include "stock/production/release_state_editor.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "workflow/states/state_tables.h"
#include "workflow/states/state_writing.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class ProductionRelease : public testing::Test {
protected:
    ProductionRelease() {
        shell.logIn();
        books.emplace(session().firm());
        for (const char* code : {"K1", "K2"})
            books->addItem(code);
        books->addWork("PRACE");
        // One K1 in stock for the two that a piece needs; K2 plenty.
        books->write("FP", {{"K1", 1, 30}, {"K2", 10, 20}});
        addSetOfTwo(*books, "PRACE");
    }

    void setState(const QString& state, const Changes& fields) {
        Cursor states = openStates(books->unit("VY"));
        ASSERT_TRUE(states.seek(state));
        states.update(fields);
    }

    void fill(const QString& field, const QString& text) {
        for (int step = 0; step < 80 && user.focus() != field; ++step)
            user.press("TAB");
        ASSERT_EQ(user.focus(), field);
        user.press("CTRL+A").type(text);
    }

    /// A piece of S1 for ALFA, typed into the register's new order: 2 × K1, 1 × K2, 1 × PRACE.
    DocumentNumber newOrder() {
        user.press("ALT+L");
        user.press("v");
        user.pressAccessKey("Nový doklad");
        fill("prkod", "ALFA");
        user.press("TAB");
        user.pressAccessKey("Výrobek");
        fill("kodsest", "S1");
        user.press("TAB");
        user.pressAccessKey("Uložit");
        user.sees("Chcete jej vytisknout?").press("ESC");
        Cursor headers = openHeaders(books->unit("VY"));
        headers.seekLast(Prefix{QString("VY01")});
        return headers[sypohb::doklad];
    }

    void changeTo(const QString& state) {
        user.click("Stavy").choose("Změna stavu").pick("nstav", state).click("Změna stavu");
    }

    /// "code MNOZ/MNOBJE/MNPOVO/DODANO" of each stored item, the product marked.
    QStringList levels(const DocumentNumber& order) {
        QStringList rows;
        for (const Record& row : books->lines(order))
            if (!row[skpzhb::zruseno])
                rows << QString("%1 %2/%3/%4/%5%6")
                            .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(0),
                                 row[skpzhb::mnobje].toString(0), row[skpzhb::mnpovo].toString(0),
                                 row[skpzhb::dodano].toString(0), row[skpzhb::hlav] ? " hlav" : "");
        return rows;
    }

    QString state(const DocumentNumber& order) {
        return QString(books->header(order)[sypohb::stav]).trimmed();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The unit puts new items on OBJE. Entering VYDEJ, which a new firm's states write finished and make a state
// both before and during the issue (the check of a state during the issue wants something released already),
// releases the components: K1 gets the one that is free and keeps 2 - 1 = 1 ordered, K2 its 1, the work its
// 1, and the unit, which issues delivery notes (DLVYD), delivers what was released at once; the product stays
// as it was.
TEST_F(ProductionRelease, ComponentsAreReleasedAsFarAsStockAllowsAndTheStateIsWrittenAnyway) {
    const DocumentNumber order = newOrder();
    const QStringList entered{"K1 2/2/0/0", "K2 1/1/0/0", "PRACE 1/1/0/0", "S1 1/1/0/0 hlav"};
    EXPECT_EQ(levels(order), entered);
    changeTo("VYDEJ");
    EXPECT_EQ(state(order), "VYDEJ");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/1/0/1", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/1/0/0 hlav"}));
    user.picture(inRunFolder("vy_release_change.png"));
}

// STPOVOLENI lets a short release refuse the state: what could be raised is written (and delivered), the one
// K1 that is missing stays ordered, and the order stays in ZADANY. Once a second K1 has come, the next
// attempt releases it and the state is written.
TEST_F(ProductionRelease, AShortReleaseOfAllItemsRefusesTheStateUntilStockComes) {
    setState("VYDEJ", {{st::predvyd, true}, {st::prubezne, false}, {st::vykonej, "STPOVOLENI"}});
    const DocumentNumber order = newOrder();
    user.click("Stavy").choose("Změna stavu").pick("nstav", "VYDEJ").click("Změna stavu");
    user.sees("se nepodařilo změnit").click("OK");
    EXPECT_EQ(state(order), "ZADANY");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/1/0/1", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/0/0/1 hlav"}));
    books->write("FP", {{"K1", 1, 30}});
    changeTo("VYDEJ");
    EXPECT_EQ(state(order), "VYDEJ");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/0/0/1 hlav"}));
}

// The material consumption of a production order at its state: the overhead work REZIE, marked for
// production documents, is added without VAT; given 2 of it and a reason, every line of the order may go out
// whole (nothing stays ordered, the permitted and the delivered make up the quantity), and the reason is kept
// in VYDUVO of the production unit with the state the order stood in, ZADANY.
TEST_F(ProductionRelease, TheConsumptionOfAnOrderKeepsItsReasonInTheProductionUnit) {
    books->write("FP", {{"K1", 2, 30}});
    books->addWork("REZIE", {{card_fields::zemep, "KELMREZIE"}});
    setState("VYDEJ", {{st::vykonej, "STKELMVYR"}, {st::prubezne, false}});
    const DocumentNumber order = newOrder();
    changeTo("VYDEJ");
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    user.pick("polozky", "REZIE").click("Edituj").retype("mnoz", "2").press("TAB");
    user.click("Ulož");
    user.type("duvod", "Výměna nože");
    user.click("Ulož");
    EXPECT_EQ(state(order), "VYDEJ");
    bool overhead = false;
    for (const Record& row : books->lines(order)) {
        if (row[skpzhb::zruseno])
            continue;
        const QString code = QString(row[skpzhb::kod]).trimmed();
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(row[skpzhb::mnobje] + row[skpzhb::mnreze] + row[skpzhb::mnblok], 0_d);
        EXPECT_EQ(row[skpzhb::mnpovo] + row[skpzhb::dodano], row[skpzhb::mnoz]);
        if (code == u"REZIE") {
            overhead = true;
            EXPECT_EQ(row[skpzhb::mnoz], 2_d);
            EXPECT_TRUE(QString(row[skpzhb::dphkod]).trimmed().isEmpty());
        }
    }
    EXPECT_TRUE(overhead);
    QStringList kept;
    for (const Record& row : books->unit("VY").open(vyduvo::table, "doklad").all())
        kept << row[vyduvo::doklad].text() + " " + QString(row[vyduvo::stav]).trimmed() + " " +
                    QString(row[vyduvo::duvod]).trimmed();
    EXPECT_EQ(kept, QStringList{order.text() + " ZADANY Výměna nože"});
}

// A backward change runs no release, and STVYDEJZBOZI leaves the work and the product alone.
TEST_F(ProductionRelease, OnlyAForwardChangeReleasesAndTheGoodsReleaseLeavesTheWork) {
    books->write("FP", {{"K1", 1, 30}});
    setState("ZADANY", {{st::vykonej, "STVYDEJZBOZI"}, {st::prubvyd, true}, {st::prubezne, false}});
    setState("VYDEJ", {{st::vykonej, ""}});
    const DocumentNumber order = newOrder();
    const QStringList entered{"K1 2/2/0/0", "K2 1/1/0/0", "PRACE 1/1/0/0", "S1 1/1/0/0 hlav"};
    EXPECT_EQ(levels(order), entered) << "the first state is written by the save, outside a change";
    changeTo("VYDEJ");
    changeTo("ZADANY");
    EXPECT_EQ(state(order), "ZADANY");
    EXPECT_EQ(levels(order), entered);
    setState("VYDEJ", {{st::vykonej, "STVYDEJZBOZI"}, {st::prubvyd, true}});
    changeTo("VYDEJ");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", "K2 1/0/0/1", "PRACE 1/1/0/0", "S1 1/1/0/0 hlav"}));
}

// After the release above, a return of all components from "Skl. akce" counts what was issued as returned,
// books a receipt of it, and asks for it again. The unit's level is OBJE, so each new row of a stock item is
// ordered as far as free stock goes: none of K1 (none left), 1 of K2 (9 left); the work all of its 1.
TEST_F(ProductionRelease, AReturnOfComponentsBooksThemBackAndRequestsThemAgain) {
    const DocumentNumber order = newOrder();
    changeTo("VYDEJ");
    user.click("Skl. akce").choose("Vrácení komponent");
    user.sees("Akce je dokončena.").click("OK");
    QStringList rows;
    for (const Record& row : books->lines(order))
        rows << QString("%1 %2 opr %3 obj %4 %5 %6")
                    .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(0),
                         row[skpzhb::mnozopr].toString(0), row[skpzhb::mnobje].toString(0),
                         row[skpzhb::skstr] ? "P" : "V", row[skpzhb::cena].toString(2));
    EXPECT_EQ(rows, (QStringList{"K1 2 opr 1 obj 1 V 60.00", "K2 1 opr 1 obj 0 V 20.00",
                                 "PRACE 1 opr 1 obj 0 V 0.00", "S1 1 opr 0 obj 1 P 80.00",
                                 "K1 1 opr 1 obj 0 P -30.00", "K1 1 opr 0 obj 0 V 30.00",
                                 "K2 1 opr 1 obj 1 P -20.00", "K2 1 opr 0 obj 1 V 20.00",
                                 "PRACE 1 opr 1 obj 1 P 0.00", "PRACE 1 opr 0 obj 1 V 0.00"}));
    user.click("Skl. akce").choose("Vrácení komponent");
    user.sees("Akce je dokončena.").click("OK");
    EXPECT_EQ(books->lines(order).size(), 10) << "nothing is left to return";
}

// The chosen return: every row comes marked; "Nevracet nic" unmarks them, and K2 marked again while
// "Vracet jako vadné" is ticked goes back into the unit's faulty-goods location 99, its repeat request asking
// for it from 01 again. "Skončit" returns nothing.
TEST_F(ProductionRelease, TheUserChoosesWhatGoesBackAndWhetherAsFaultyGoods) {
    books->addLocation("99");
    books->changeUnit("VY", {{syjedn::loknovad, "99"}});
    const DocumentNumber order = newOrder();
    changeTo("VYDEJ");
    user.click("Skl. akce").choose("Vrácení vybraných komponent");
    EXPECT_EQ(user.title(), "Vracení položek výrobního příkazu");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2", "PRACE"}));
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"1,000", "1,000", "1,000"}));
    user.click("Skončit");
    EXPECT_EQ(books->lines(order).size(), 4);
    user.click("Skl. akce").choose("Vrácení vybraných komponent");
    user.check("jakovad").click("Nevracet nic");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"0,000", "0,000", "0,000"}));
    user.pickRow("polozky", 1).click("Vrátit");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "99", "01"}));
    user.picture(inRunFolder("vy_return_window.png"));
    user.click("Uložit").sees("Akce je dokončena.").click("OK");
    QStringList rows;
    for (const Record& row : books->lines(order))
        rows << QString("%1 %2 %3 opr %4")
                    .arg(QString(row[skpzhb::kod]).trimmed(), QString(row[skpzhb::lokace]).trimmed(),
                         row[skpzhb::mnoz].toString(0), row[skpzhb::mnozopr].toString(0));
    EXPECT_EQ(rows, (QStringList{"K1 01 2 opr 0", "K2 01 1 opr 1", "PRACE 01 1 opr 0", "S1 01 1 opr 0",
                                 "K2 99 1 opr 1", "K2 01 1 opr 0"}));
}

// With a second K1 the components are released and issued in full; a state after the issue and the receipt
// then releases the product, which the unit receives at once. Returned, the piece goes out again by a return
// row of -80, and a repeat request of one piece is ordered.
TEST_F(ProductionRelease, TheProductIsReleasedAfterItsComponentsAndReturnedWhileInStock) {
    books->write("FP", {{"K1", 1, 30}});
    const DocumentNumber order = newOrder();
    changeTo("VYDEJ");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/1/0/0 hlav"}));
    changeTo("VYROBA");
    user.click("Skl. akce").choose("Vrácení výrobku").sees("nedovoluje").click("OK");
    changeTo("HOTOVO");
    EXPECT_EQ(state(order), "HOTOVO");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/0/0/1 hlav"}));
    user.click("Skl. akce").choose("Vrácení výrobku");
    user.sees("Akce je dokončena.").click("OK");
    QStringList product;
    for (const Record& row : books->lines(order))
        if (row[skpzhb::kod] == "S1")
            product << QString("%1 opr %2 %3 %4")
                           .arg(row[skpzhb::mnoz].toString(0), row[skpzhb::mnozopr].toString(0),
                                row[skpzhb::skstr] ? "P" : "V", row[skpzhb::cena].toString(2));
    EXPECT_EQ(product, (QStringList{"1 opr 1 P 80.00", "1 opr 1 V -80.00", "1 opr 0 P 80.00"}));
}

// The states that a new firm gets, walked through the state window in their order: the components are issued
// on entering VYDEJ, the product received on entering HOTOVO, and the order is handed over. Before its
// components are issued the order cannot be finished.
TEST_F(ProductionRelease, ANewFirmsOrderWalksItsStatesFromEntryToHandOver) {
    books->write("FP", {{"K1", 1, 30}});
    const DocumentNumber order = newOrder();
    EXPECT_EQ(state(order), "ZADANY");
    user.click("Stavy").choose("Změna stavu").pick("nstav", "HOTOVO").click("Změna stavu");
    user.sees("se nepodařilo změnit").click("OK");
    EXPECT_EQ(state(order), "ZADANY");
    changeTo("VYDEJ");
    EXPECT_EQ(state(order), "VYDEJ");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/1/0/0 hlav"}));
    EXPECT_EQ(books->stock("K1"), 0_d);
    changeTo("VYROBA");
    changeTo("HOTOVO");
    EXPECT_EQ(state(order), "HOTOVO");
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", "K2 1/0/0/1", "PRACE 1/0/0/1", "S1 1/0/0/1 hlav"}));
    EXPECT_EQ(books->stock("S1"), 1_d);
    changeTo("PREDANO");
    EXPECT_EQ(state(order), "PREDANO");
}

// K2 is numbered at issue and has no serial numbers recorded. A firm whose stock layers do not keep the
// serial numbers (no SCROHB in its database) leaves K2 unreleased and says why; the other components go. One
// whose layers keep them releases and issues K2 too.
struct SerialRelease : ProductionRelease, testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(LayersKeepNumbers, SerialRelease, testing::Bool());

TEST_P(SerialRelease, AComponentWithoutItsSerialNumbersIsReleasedOnlyWhereLayersKeepThem) {
    const bool layersKeepNumbers = GetParam();
    if (!layersKeepNumbers)
        session().firm().setComment("");
    books->write("FP", {{"K1", 1, 30}});
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("K2"));
    cards.update({{skcisl::scvyd, true}});
    const DocumentNumber order = newOrder();
    user.click("Stavy").choose("Změna stavu").pick("nstav", "VYDEJ").click("Změna stavu");
    if (!layersKeepNumbers)
        user.sees("nemají sériová čísla").click("OK");
    EXPECT_EQ(state(order), "VYDEJ") << "the components' release does not decide the state";
    EXPECT_EQ(levels(order), (QStringList{"K1 2/0/0/2", layersKeepNumbers ? "K2 1/0/0/1" : "K2 1/1/0/0",
                                          "PRACE 1/0/0/1", "S1 1/1/0/0 hlav"}));
}

/// "STAV place" of every production state, in the order of their codes.
QStringList places(const Unit& unit) {
    QStringList rows;
    Cursor states = openStates(unit);
    for (bool more = states.top(); more; more = states.next())
        rows << QString("%1 %2").arg(QString(states[st::stav]).trimmed()).arg(int(states[st::poradi]));
    return rows;
}

// A new state put at the second place from the menu moves the others on; taken out of the sequence again, it
// moves them back. A new state is offered the place after the last.
TEST_F(ProductionRelease, TheStateEditorKeepsTheSequenceWhenAStateIsAddedOrMoved) {
    const Unit unit = books->unit("VY");
    user.choose("Číselníky", "Skladové", "Stavy výrobních příkazů");
    user.click("Nový");
    EXPECT_EQ(user.title(), "Definice výrobního stavu");
    EXPECT_EQ(user.text("poradi"), "6") << "the highest place is 5";
    EXPECT_FALSE(user.isEnabled("dalsistav"));
    user.type("stav", "KONTROLA").type("popis", "Kontrola komponent").type("poradi", "2");
    user.check("prubvyd");
    user.picture(inRunFolder("vy_state_editor.png"));
    user.click("Uložit");
    EXPECT_EQ(places(unit), (QStringList{"HOTOVO 5", "KONTROLA 2", "PREDANO 6", "STOP 0", "VYDEJ 3",
                                         "VYROBA 4", "ZADANY 1"}));
    user.click("Opravit");
    EXPECT_FALSE(user.isEnabled("stav"));
    user.type("poradi", "0").click("Uložit");
    EXPECT_EQ(places(unit), (QStringList{"HOTOVO 4", "KONTROLA 0", "PREDANO 5", "STOP 0", "VYDEJ 2",
                                         "VYROBA 3", "ZADANY 1"}));
}

// The function that the list's KONTRAKCE names may keep a new state from being saved.
TEST_F(ProductionRelease, TheStateEditorSavesOnlyWhatTheListsCheckAccepts) {
    bool accepts = false;
    registry().routine("StavOk", [&accepts](const QString&) { return accepts; });
    grantOffered(shell, "KONTRAKCE", QString("StavOk"), {"VY", "STAV"});
    user.choose("Číselníky", "Skladové", "Stavy výrobních příkazů").click("Nový");
    user.type("stav", "KONTROLA").type("popis", "Kontrola komponent").click("Uložit");
    EXPECT_FALSE(openStates(books->unit("VY")).seek(QString("KONTROLA")));
    accepts = true;
    user.click("Uložit");
    EXPECT_TRUE(openStates(books->unit("VY")).seek(QString("KONTROLA")));
}

// A state that a terminal reader may set is given its readers in the state editor, as numbers, and a reader's
// number then finds it.
TEST_F(ProductionRelease, TheStateEditorGivesAStateItsReaders) {
    user.choose("Číselníky", "Skladové", "Stavy výrobních příkazů");
    user.pick("polozky", "VYROBA").click("Opravit");
    EXPECT_FALSE(user.isEnabled("snimace"));
    user.check("ifsnimac").type("snimace", "3, x").press("TAB").sees("celá čísla od 1 do 99").click("OK");
    user.type("snimace", "3; 17").press("TAB").click("Uložit");
    Cursor states = openStates(books->unit("VY"));
    ASSERT_TRUE(states.seek(QString("VYROBA")));
    EXPECT_TRUE(states[st::ifsnimac]);
    EXPECT_EQ(states[st::cislosn], ",03,17");
    user.click("Opravit");
    EXPECT_EQ(user.text("snimace"), "3, 17");
    user.closeWindow();

    StateRun run(books->unit("VY"), "Novák");
    EXPECT_EQ(TESTSTAV(run, Value(17), false), 1);
    EXPECT_EQ(run.states[st::stav], "VYROBA");
}

// An action that the value lists do not offer is typed into either combo and kept, in capitals.
TEST_F(ProductionRelease, TheStateEditorKeepsAnActionTypedThatTheListsLack) {
    user.choose("Číselníky", "Skladové", "Stavy výrobních příkazů");
    user.pick("polozky", "VYROBA").click("Opravit");
    user.type("vykonej", "mojeakce").press("TAB").type("skupakce", "SKUPINA1").press("TAB").click("Uložit");
    Cursor states = openStates(books->unit("VY"));
    ASSERT_TRUE(states.seek(QString("VYROBA")));
    EXPECT_EQ(QString(states[st::vykonej]).trimmed(), "MOJEAKCE");
    EXPECT_EQ(QString(states[st::skupakce]).trimmed(), "SKUPINA1");

    user.click("Opravit");
    EXPECT_EQ(user.text("vykonej"), "MOJEAKCE") << "a stored action that the list lacks is still shown";
    user.closeWindow();
}

// The places of the other states after one state's place changes, as the state editor writes them.
TEST(ProductionStatePlaces, KeepTheSequenceWithoutGapsOrDoubles) {
    struct Case {
        const char* what;
        int before, after;
        bool inserted;
        std::vector<int> places; // of the states 0, 1 … 5 and 9 as they become
    };
    for (const Case& c : std::initializer_list<Case>{
             {"a new state at 2", 0, 2, true, {0, 1, 3, 4, 5, 6, 10}},
             {"a new state at 0", 0, 0, true, {0, 1, 2, 3, 4, 5, 9}},
             {"5 moved to 2", 5, 2, false, {0, 1, 3, 4, 5, 6, 9}},
             {"2 moved to 5", 2, 5, false, {0, 1, 1, 2, 3, 4, 9}},
             {"3 taken out", 3, 0, false, {0, 1, 2, 2, 3, 4, 8}},
             {"0 put at 3", 0, 3, false, {0, 1, 2, 4, 5, 6, 10}},
         }) {
        std::vector<int> places;
        for (int place : {0, 1, 2, 3, 4, 5, 9})
            places.push_back(renumbered(place, c.before, c.after, c.inserted));
        EXPECT_EQ(places, c.places) << c.what;
    }
}

} // namespace
} // namespace tavelorn
