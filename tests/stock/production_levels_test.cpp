#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A production order of 2 × P from 10 × M, with 10 of M in stock, in a state of the unit's sequence.
class ProductionLevels : public testing::Test {
protected:
    ProductionLevels() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("M");
        books->addItem("P");
        books->write("FP", {{"M", 10, 20}});
        order = books->write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        Cursor headers = openHeaders(books->unit("VY"));
        headers.seek(order);
        headers.update({{sypohb::kodsest, "P"}, {sypohb::kssest, 2}});
    }

    /// The refusal of a state. Its texts are installed with the release of items through states; where they
    /// are not, the general text stands in.
    void refused() {
        if (!user.isAsked("Stav dokladu nedovoluje"))
            user.sees("Akci nelze provést");
        user.click("OK");
    }

    void inState(const QString& state) {
        Cursor headers = openHeaders(books->unit("VY"));
        headers.seek(order);
        headers.update({{sypohb::stav, state}});
    }

    /// The window from the register, where the order is the one selected.
    void open() {
        user.start([] { GENMODUL("VY"); }).click("Rezervace");
        ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    }

    /// The level of an item as the grid shows it.
    QString level(const QString& code, const QString& column) {
        return user.column("polozky", column).at(rowOf(code));
    }
    /// The grid's row of the product and of the component.
    int rowOf(const QString& code) { return user.column("polozky", "Kód").indexOf(code); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    DocumentNumber order;
};

// Worked by hand: while the components are being issued (VYDEJ) the 10 of M are blocked with all items and
// then permitted, all 10 being in stock; the product's 2 stay ordered, for the product waits until the
// components are issued and it is received.
TEST_F(ProductionLevels, TheStateDecidesWhichRowsMayMove) {
    inState("VYDEJ");
    open();
    EXPECT_EQ(user.text("kodsest"), "P");
    user.pickRow("polozky", rowOf("P")).click("Povolit");
    refused();
    user.click("Zvýšit vše");
    EXPECT_EQ(user.title(), "Zvýšení rezervace u všech položek");
    user.click("Blokováno");
    EXPECT_EQ(level("M", "Blokováno"), "10,000");
    EXPECT_EQ(level("P", "Blokováno") + " " + level("P", "Objednáno"), "0,000 2,000")
        << "the product row keeps its levels";
    user.pickRow("polozky", rowOf("M")).click("Povolit");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    EXPECT_EQ(level("M", "Povoleno"), "10,000");
    const int edits = books->header(order)[sypohb::pocopra];
    user.click("Uložit");
    EXPECT_EQ(user.windows().size(), 2) << "the register stays, with the menu";
    EXPECT_EQ(books->header(order)[sypohb::pocopra], edits + 1);

    // Once entered, before any issue, no component moves either.
    inState("ZADANY");
    open();
    user.pickRow("polozky", rowOf("M")).click("Opravit");
    refused();
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    user.click("Zvýšit vše");
    refused();
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
