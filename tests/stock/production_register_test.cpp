// The register of production orders: the states page of the selected order and the buttons that act on it.

#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/systhb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ProductionOrders : public testing::Test {
protected:
    /// Without `stockHistory` the firm keeps no state history of its stock set (SYSTHB), and each unit of
    /// production orders keeps its own (VYSTHB01).
    explicit ProductionOrders(bool stockHistory = true) {
        shell.logIn();
        if (!stockHistory)
            session().firm().drop("SYSTHB01");
        books.emplace(session().firm());
        books->addItem("M");
        books->addItem("P");
        books->write("FP", {{"M", 20, 20}});
    }

    DocumentNumber order() {
        return books->write(
            "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 5}});
    }

    /// Replaces what the history holds of the order by these states, stored in the order given.
    void history(const DocumentNumber& order, std::vector<std::pair<QString, Date>> states) {
        Cursor rows = openHistory(books->unit("VY"));
        while (rows.seek(order))
            rows.remove();
        for (const auto& [state, day] : states)
            rows.insert({{systhb::doklad, order}, {systhb::stav, state}, {systhb::sdatum, day}});
    }

    QStringList statesPage() {
        QStringList shown;
        const QStringList days = user.column("stavy", "Od"), states = user.column("stavy", "Stav");
        for (qsizetype row = 0; row < days.size(); ++row)
            shown << days[row] + " " + states[row];
        return shown;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: the first order's states stored as VYDEJ 5 March, ZADANO 2 March, HOTOVO 9 March are
// listed by the day each began; the second order's one state is not among them, and is all that its own
// page lists.
class ProductionRegister : public ProductionOrders, public testing::WithParamInterface<bool> {
protected:
    ProductionRegister() : ProductionOrders(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(History, ProductionRegister, testing::Bool(),
                         [](const auto& info) { return info.param ? "OfTheStockSet" : "OfTheUnit"; });

TEST_P(ProductionRegister, TheStatesPageListsTheSelectedOrdersStatesByTheDayEachBegan) {
    const DocumentNumber first = order(), second = order();
    history(first, {{"VYDEJ", Date(2026, 3, 5)}, {"ZADANO", Date(2026, 3, 2)}, {"HOTOVO", Date(2026, 3, 9)}});
    history(second, {{"ZADANO", Date(2026, 3, 3)}});

    user.start([] { GENMODUL("VY"); }).pickRow("doklady", 0).page("Stavy");
    EXPECT_THAT(statesPage(), ElementsAre("02.03.2026 ZADANO", "05.03.2026 VYDEJ", "09.03.2026 HOTOVO"));
    user.pickRow("doklady", 1);
    EXPECT_THAT(statesPage(), ElementsAre("03.03.2026 ZADANO"));
    EXPECT_EQ(session().firm().has("VYSTHB01"), !GetParam());
}

// A unit that has never written a state has no history of its own yet: its register still opens, and the
// page lists nothing.
TEST_P(ProductionRegister, AnOrderWithoutAHistoryListsNoStates) {
    order();
    if (session().firm().has("VYSTHB01"))
        session().firm().drop("VYSTHB01");
    user.start([] { GENMODUL("VY"); }).page("Stavy");
    EXPECT_EQ(user.title(), "VY - Výrobní příkazy : 01 Výrobní příkazy");
    EXPECT_TRUE(user.rows("stavy").empty());
}

TEST_F(ProductionOrders, TheButtonsOfTheSelectedOrderNeedOne) {
    user.start([] { GENMODUL("VY"); });
    for (const QString button : {"Stavy", "Rezervace", "Skl. akce"}) {
        SCOPED_TRACE(button.toStdString());
        user.click(button).sees("Není vybrán žádný doklad").click("OK");
        EXPECT_EQ(user.windows().size(), 2) << "nothing opened";
    }
}

TEST_F(ProductionOrders, TheReservationsOfAnOrderOpenOnce) {
    const DocumentNumber made = order();
    user.start([] { GENMODUL("VY"); }).click("Rezervace");
    const QString reservations = "Změna úrovně rezervace dokladu " + made.text();
    ASSERT_EQ(user.title(), reservations);
    user.switchTo("Výrobní příkazy").click("Rezervace");
    EXPECT_EQ(user.title(), reservations);
    EXPECT_EQ(user.windows().count(reservations), 1);
}

} // namespace
} // namespace tavelorn
