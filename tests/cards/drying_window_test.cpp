/*
 * Drives the drying window as a user would and compares the order's stored records, and the tasks
 * sent, with what was typed. The fixture opens the window with an optional recipient, chooses an
 * order by its S/N and reads the records back as text. Records pile up on one order within a test,
 * so later expectations build on earlier saves. The clock stands still unless a test moves it,
 * which makes the stored moments predictable.
 */
#include "card_plant.h"
#include "cards/records/operation_save.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct Drying : CardPlant {
    Drying() { Clock::set(DateTime(Date(2026, 3, 2), 8, 0, 0)); }

    void open(const QString& recipient = {}) {
        user.start([=] {
            // The lambda holds its own copy of recipient, because the default argument is a
            // temporary that ends with the call to open.
            registry().call("GENKORVAOBJEKT", {"wstkorvauseni", "stkorvauseni", "", recipient});
        });
    }
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }

    /// The order's drying records as "code quantity moment".
    QStringList drying() const {
        QStringList rows;
        for (const Record& row : books.unitOf(order).open(vypreb::table).all()) {
            const DateTime moment = row[vypreb::cas];
            // The code is trimmed and the quantity has no decimals, so a row reads "SU-IN-LIC 100
            // 02.03.2026 07:30:00"; a dash stands for an empty moment.
            rows << QString("%1 %2 %3")
                        .arg(QString(row[vypreb::stav]).trimmed(), row[vypreb::mnoz].toString(0),
                             moment.isEmpty() ? "-" : czech::dateTime(moment));
        }
        return rows;
    }

    User user;
};

TEST_F(Drying, SheetsPutInAndTakenOutAreRecordedWithTheirMomentsAndChecked) {
    open("NOVAK");
    EXPECT_EQ(user.title(), "Sušení potištěných šitů");
    choose("K2026-001");
    EXPECT_EQ(user.text("cas1"), "02.03.2026 08:00:00");
    EXPECT_FALSE(user.isEnabled("sit2"));
    user.type("sit0", "100").type("cas1", "2.3.2026 07:30:00").type("rub0", "90").type("polin", "5");
    // Moving the clock after the order was chosen separates the sources of a moment: the backs
    // keep the 08:00:00 filled in at the choice, not the time of the save.
    Clock::set(DateTime(Date(2026, 3, 2), 8, 15, 0));
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(drying(), ElementsAre("SU-IN-LIC 100 02.03.2026 07:30:00", "SU-IN-RUB 90 02.03.2026 08:00:00",
                                      "SU-IN-POL 5 02.03.2026 08:15:00"))
        << "the follow-up drying at the moment of the save";
    EXPECT_THAT(tasks(), ElementsAre());

    // More fronts taken out than put in: a task, though the backs balance.
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "100");
    EXPECT_EQ(user.text("rub1"), "90");
    EXPECT_EQ(user.text("polstav"), "5");
    user.tabTo("sit").press("DOWN");
    EXPECT_TRUE(user.isEnabled("sit2"));
    EXPECT_FALSE(user.isEnabled("sit0"));
    // 120 out against 100 in makes the excess. The backs row still stands on putting in with no
    // count, so the save names it but goes on.
    user.type("sit2", "120").type("polout", "8").pick("smena", "O");
    user.picture(inRunFolder("suseni.png"));
    user.click("Uložit").sees("Není zadán počet uložených rubů.").click("OK");
    EXPECT_EQ(drying().mid(3),
              QStringList({"SU-OUT-LIC 120 02.03.2026 08:15:00", "SU-OUT-POL 8 02.03.2026 08:15:00"}));
    EXPECT_THAT(tasks(), ElementsAre("NOVAK Sebráno více šitů než než bylo uloženo."));

    choose("K2026-001");
    EXPECT_EQ(user.text("sit3"), "120");
    // 5 put in less 8 taken out: the balance of the follow-up drying may go below zero.
    EXPECT_EQ(user.text("polstav"), "-3");
    // Every save while the excess lasts tells again, even one that records nothing.
    user.tabTo("sit").press("DOWN");
    user.pick("smena", "R").click("Uložit").sees("Není zadán počet sebraných liců.").click("OK");
    user.sees("Není zadán počet uložených rubů.").click("OK");
    EXPECT_EQ(drying().size(), 5);
    EXPECT_EQ(tasks().size(), 2);
}

TEST_F(Drying, AMissingMomentRefusesTheSaveUnlessTheUserMayCorrect) {
    for (const bool mayCorrect : {false, true}) {
        firm.set("OPRVYRMN", mayCorrect, {"VY"});
        open();
        choose("K2026-001");
        user.type("sit0", "40").type("cas1", "").type("rub0", "40").pick("smena", "R").click("Uložit");
        user.sees("Není zadán čas uložení líců.").click("OK");
        // Both passes use the same order, so the count of 2, fronts and backs, also relies on the
        // refused first pass having written nothing.
        EXPECT_EQ(drying().size(), mayCorrect ? 2 : 0) << mayCorrect;
        user.click("Zavřít");
    }
    EXPECT_EQ(drying().first(), "SU-IN-LIC 40 -");
}

TEST_F(Drying, RefusesANegativeCountAndASaveWithoutAShift) {
    open();
    choose("K2026-001");
    user.type("sit0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "sit0");
    user.type("sit0", "5").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(drying(), ElementsAre());
}

TEST_F(Drying, AWindowReopenedFromTheMenuShowsItsRestoredOrdersTotalsAfresh) {
    open();
    choose("K2026-001");
    user.type("sit0", "100").type("rub0", "100").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    user.type("sit0", "7").click("Zavřít");
    // Recorded by another window meanwhile.
    appendRecords(books.unitOf(order), order,
                  {.operation = Operation("SU"),
                   .measures = {{"SU-IN-LIC", 20}},
                   .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 2), "R")});

    open();
    EXPECT_EQ(user.text("doklad"), order.text());
    // 100 saved here plus 20 appended while the window was closed; the 7 typed but never saved
    // does not count.
    EXPECT_EQ(user.text("sit1"), "120");
    EXPECT_EQ(user.text("sit0"), "0") << "what was typed is cleared";
}

} // namespace
} // namespace tavelorn
