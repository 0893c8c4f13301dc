#include "due_documents_desk.h"

#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/row_colours.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace tavelorn {
namespace {

/// An accountant who makes the payment orders of BP01, whose constant symbol is 0308, from the received
/// invoices that are due, through the register's Import.
class DueDocumentChoice : public DueDocumentsDesk {
protected:
    DueDocumentChoice() { books->changeUnit("BP", {{syjedn::ksymbol, "0308"}}); }

    /// A received invoice due on the day.
    DocumentNumber due(Decimal amount, Date dueDate, const Changes& more = {}) {
        return DueDocumentsDesk::due("FP", amount, dueDate, 1, more);
    }

    User& chooseDue() { return user.choose("Finance", "Bankovní příkazy").click("Import"); }
};

TEST_F(DueDocumentChoice, TheWindowsControlsAsItsTableNamesThem) {
    due(100, Date(2026, 3, 3));
    chooseDue();
    EXPECT_EQ(user.title(), "Bankovní příkazy");
    user.sees("Datum splatnosti");
    EXPECT_EQ(user.text("vyber"), "Vybrat");
    EXPECT_EQ(user.text("vybervse"), "Vybrat vše");
    EXPECT_EQ(user.text("vybernic"), "Zrušit výběr");
    EXPECT_EQ(user.text("konec"), "Pokračovat");
    EXPECT_EQ(user.rows("polozky").size(), 1u);
    user.click("vyber").click("vyber");
    EXPECT_EQ(user.text("vyber"), "Vybrat") << "marking twice unmarks";
    user.click("konec");
    EXPECT_TRUE(orders().empty());
}

// A document without a constant symbol is paid with the unit's; one with its own keeps it. The order is
// entered and answered for by the user who made it.
TEST_F(DueDocumentChoice, TheConstantSymbolIsTheDocumentsOrElseTheUnits) {
    const DocumentNumber plain = due(100, Date(2026, 3, 3), {{sypohb::vsymbol, "11"}});
    const DocumentNumber own =
        due(200, Date(2026, 3, 4), {{sypohb::vsymbol, "22"}, {sypohb::ksymbol, "558"}});
    chooseDue().click("Vybrat vše").type("spldat", "06.03.2026").click("Pokračovat");
    const std::vector<Record> made = orders();
    ASSERT_EQ(made.size(), 2u);
    for (const Record& order : made) {
        SCOPED_TRACE(order[sypohb::vsymbol].toStdString());
        const bool ofPlain = order[sypohb::odoklad] == plain;
        EXPECT_TRUE(ofPlain || order[sypohb::odoklad] == own);
        EXPECT_EQ(order[sypohb::ksymbol].trimmed(), ofPlain ? "0308" : "558");
        EXPECT_EQ(order[sypohb::zadaval].trimmed(), session().gaktjmeno.trimmed());
        EXPECT_EQ(order[sypohb::zodpoved].trimmed(), session().gaktjmeno.trimmed());
        EXPECT_EQ(order[sypohb::vystdat], Date(2026, 3, 6));
    }
}

// Esc is a way out like "Pokračovat": the marked row is paid, dated with the entered date, the others not.
TEST_F(DueDocumentChoice, EscKeepsWhatIsMarked) {
    const DocumentNumber first = due(100, Date(2026, 3, 3));
    due(200, Date(2026, 3, 4));
    chooseDue().pick("polozky", first.text()).click("vyber").type("spldat", "09.03.2026");
    user.press("ESCAPE");
    const std::vector<Record> made = orders();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][sypohb::odoklad], first);
    EXPECT_EQ(made[0][sypohb::devcastka], 100_d);
    EXPECT_EQ(made[0][sypohb::vystdat], Date(2026, 3, 9));
    EXPECT_EQ(made[0][sypohb::phdat], Date(2026, 3, 9));
    EXPECT_EQ(made[0][sypohb::spldat], Date(2026, 3, 3));
}

// While the window is active, the main toolbar's select, select-all and select-none buttons mark its rows.
TEST_F(DueDocumentChoice, TheToolbarsSelectButtonsMarkTheRows) {
    due(100, Date(2026, 3, 3));
    const DocumentNumber second = due(200, Date(2026, 3, 4));
    chooseDue();
    EXPECT_TRUE(session().gsydata && session().gsymark);
    user.click("b_selall");
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    user.click("b_selno");
    EXPECT_EQ(user.text("vyber"), "Vybrat");
    user.pick("polozky", second.text()).click("b_sel");
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    user.type("spldat", "05.03.2026").click("Pokračovat");
    const std::vector<Record> made = orders();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][sypohb::odoklad], second);
}

// Three due invoices; the first marked, the cursor on the third: the marked row is drawn white on blue in
// every column, the unmarked second black on white.
TEST_F(DueDocumentChoice, AMarkedRowIsDrawnWhiteOnBlue) {
    for (const int day : {3, 4, 5})
        due(100 * day, Date(2026, 3, day));
    chooseDue();
    ASSERT_EQ(user.rows("polozky").size(), 3u);
    user.pickRow("polozky", 0).click("vyber");
    ASSERT_EQ(user.text("vyber"), "Nevybrat");
    user.pickRow("polozky", 2);
    // Smoothing softens the drawn colours, so each is named by its main light.
    const auto named = [](const QString& colour) -> QString {
        const auto channel = [&](int at) { return colour.mid(at, 2).toInt(nullptr, 16); };
        const int red = channel(1), green = channel(3), blue = channel(5);
        if (std::min({red, green, blue}) >= 200)
            return "white";
        if (std::max({red, green, blue}) <= 64)
            return "black";
        if (blue >= 200 && std::max(red, green) <= 64)
            return "blue";
        return colour;
    };
    for (const auto& [row, ink, paper] : {std::tuple{0, "white", "blue"}, {1, "black", "white"}}) {
        SCOPED_TRACE(row);
        QStringList inks, papers;
        for (const QString& drawn : rowInks("polozky", row))
            if (!drawn.isEmpty())
                inks << named(drawn);
        for (const RowColours& cell : rowColours("polozky", row))
            papers << named(cell.background);
        EXPECT_FALSE(inks.isEmpty());
        EXPECT_EQ(inks, QStringList(inks.size(), ink));
        EXPECT_EQ(papers, QStringList(papers.size(), paper));
    }
    user.click("konec");
}

// Two due invoices of 300 and 400; while the window stands another user pays the first in full. It is still
// offered, with the 300 read when the window filled, and the rows are as they were.
TEST_F(DueDocumentChoice, ADocumentPaidMeanwhileIsStillOfferedAsItWasRead) {
    const DocumentNumber first = due(300, Date(2026, 3, 3));
    due(400, Date(2026, 3, 4));
    chooseDue();
    const std::vector<QStringList> before = user.rows("polozky");
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(before[0].join(' ').contains("300,00")) << before[0].join(" | ").toStdString();
    books->pay(first);
    ASSERT_EQ(books->openRest(first), 0_d);
    user.pickRow("polozky", 1).pickRow("polozky", 0);
    EXPECT_EQ(user.rows("polozky"), before);
    user.click("konec");
}

} // namespace
} // namespace tavelorn
