/*
 * Fills in statements through the menu and then reads the table, to show that a day can be held
 * once by each cost centre but not twice by the same one.
 */
#include "accounting/module.h"
#include "core/context/session.h"
#include "handles/syvyka.h"
#include "handles/ucstre.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

/// The daily work statements of a firm with two cost centres, whose user works in VYR.
struct WorkStatements : EditorsTest {
    WorkStatements() : EditorsTest(registerAccounting) {
        Cursor centres = Unit(session().firm(), {.accounting = session().gucakt}).open(ucstre::table);
        centres.insert({{ucstre::stredisko, "VYR"}, {ucstre::popis, "Výroba"}});
        centres.insert({{ucstre::stredisko, "OBCH"}, {ucstre::popis, "Obchod"}});
        firm.set("STREDISKO", "VYR", {"UC"});
    }

    User& newStatement(const QString& day) {
        return user.click("Nový").type("datum", day).pick("typ", "Služební cesta");
    }
};

TEST_F(WorkStatements, OneStatementADayForEachCostCentre) {
    user.choose("Číselníky", "Servisní", "Výkazy pracovní doby");
    // Saved blank, the statement is refused but stays open, so the lines below fill in this same
    // one.
    user.click("Nový").click("Uložit").sees("Není vyplněn").click("OK");
    EXPECT_EQ(user.text("stredisko"), "VYR") << "the user's own cost centre";
    user.type("datum", "02.03.2026")
        .pick("typ", "Služební cesta")
        .type("zacatekpr", "7")
        .type("konecpr", "15,5");
    user.click("Uložit");
    // The new statement starts in VYR too, so it collides with the first until OBCH is picked.
    newStatement("02.03.2026").click("Uložit").sees("již existuje").click("OK");
    user.pick("stredisko", "OBCH").click("Uložit");

    QStringList stored;
    for (const Record& row : openTable(syvyka::table, "datum").all())
        stored << QString("%1 %2 %3 %4")
                      .arg(row[syvyka::stredisko], row[syvyka::typ], row[syvyka::zacatekpr].toString(),
                           row[syvyka::konecpr].toString());
    // Reason 6 is "Služební cesta"; the typed 15,5 is stored as 15.5, and times left untyped as 0.
    EXPECT_THAT(stored, ElementsAre("OBCH 6 0 0", "VYR 6 7 15.5"));
}

} // namespace
} // namespace tavelorn
