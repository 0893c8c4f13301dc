// The responsible technician of a new intervention at the keys: who is offered, by the firm, the selection
// kinds and the right that names them, and the cost centre the chosen one brings.

#include "handles/sylusk.h"
#include "handles/symain.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// NOVAK and DVORAK take part in selections, PRAZDNY in none, MIMO is marked "M" and CIZI belongs to another
/// firm. NOVAK's own cost centre is S5; DVORAK has none of his own, only his template's S7.
class InterventionResponsible : public testing::Test {
protected:
    InterventionResponsible() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        Cursor firmRow = openTable(symain::table);
        firmRow.top();
        const int fino = firmRow[symain::fino];
        Cursor users = openTable(sylusk::table);
        users.insert({{sylusk::jmeno, "NOVAK"}, {sylusk::fino, fino}, {sylusk::dsw, "SZ"}});
        users.insert({{sylusk::jmeno, "DVORAK"},
                      {sylusk::fino, fino},
                      {sylusk::dsw, "OB"},
                      {sylusk::vzorpris, "VZOR"}});
        users.insert({{sylusk::jmeno, "PRAZDNY"}, {sylusk::fino, fino}, {sylusk::dsw, ""}});
        users.insert(
            {{sylusk::jmeno, "MIMO"}, {sylusk::fino, fino}, {sylusk::dsw, "SZ"}, {sylusk::status, "M"}});
        users.insert({{sylusk::jmeno, "CIZI"}, {sylusk::fino, fino + 1}, {sylusk::dsw, "SZ"}});
        users.insert({{sylusk::jmeno, "VZOR"}, {sylusk::fino, fino}, {sylusk::dsw, ""}});
        const QString me = session().gaktjmeno;
        session().gaktjmeno = "NOVAK";
        firm.set("STREDISKO", QString("S5"), {"UC"});
        session().gaktjmeno = "VZOR";
        firm.set("STREDISKO", QString("S7"), {"UC"});
        session().gaktjmeno = me;
    }

    QStringList offered() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Ostatní").click("zodpoved");
        QStringList names;
        for (const QStringList& row : user.rows("zodpoved"))
            names << row.value(0).trimmed();
        return names;
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InterventionResponsible, TheFirmsUsersOfTheSelectionsAreOffered) {
    const QStringList names = offered();
    EXPECT_TRUE(names.contains("NOVAK"));
    EXPECT_TRUE(names.contains("DVORAK"));
    for (const char* left : {"PRAZDNY", "MIMO", "CIZI"})
        EXPECT_FALSE(names.contains(left)) << left;
}

// With the text SZ in the right DSWTYP of the service module only those whose selection kinds contain it are
// offered: NOVAK, not DVORAK.
TEST_F(InterventionResponsible, TheRightNamesTheSelectionKindOffered) {
    firm.set("DSWTYP", QString("SZ"), {"SZ"});
    const QStringList names = offered();
    EXPECT_TRUE(names.contains("NOVAK"));
    EXPECT_FALSE(names.contains("DVORAK"));
}

// Under STRDLEZODP the chosen technician brings his own cost centre; a template's is not his.
TEST_F(InterventionResponsible, UnderStrdlezodpTheTechnicianBringsHisOwnCostCentre) {
    firm.set("STRDLEZODP", true, {"SZ"});
    offered();
    user.press("ESCAPE");
    const QString before = user.text("stredisko");
    user.pick("zodpoved", "DVORAK").press("TAB");
    EXPECT_EQ(user.text("stredisko"), before) << "only his template has one";
    user.pick("zodpoved", "NOVAK").press("TAB");
    EXPECT_EQ(user.text("stredisko"), "S5");
}

} // namespace
} // namespace tavelorn
