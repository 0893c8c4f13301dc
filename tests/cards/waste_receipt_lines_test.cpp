// The usable waste receipt at the card plant's order K2026-001: the form of its lines, its boxes, and an
// issue of an item that the location has never held.

#include "card_plant.h"
#include "cards/stock/waste_receipt.h"
#include "platform/formula/registry.h"
#include "support/box_widths.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct WasteReceiptLines : CardPlant {
    WasteReceiptLines() {
        books.addItem("ODPADPLAST1");
        books.addItem("ODPADPLAST12345");
    }
    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaprijodp", "stkorvaprijodp"}); });
    }
    void choose(const QString& serial) { user.retype("vcislo", serial).press("TAB"); }
    std::vector<Record> added() const {
        std::vector<Record> lines = books.lines(order);
        lines.erase(lines.begin(), lines.begin() + planned);
        return lines;
    }

    const qsizetype planned = qsizetype(books.lines(order).size());
    User user;
};

// The second code alone, 7 pieces: one receipt line at 01 priced at nothing, dated by the working day, with
// the item's description and unit and the order's partner; then the window is empty for the next order.
TEST_F(WasteReceiptLines, ALineTakesItsFormAndTheWindowEmptiesForTheNext) {
    open();
    choose("K2026-001");
    user.retype("kovor", "ODPADPLAST1").press("TAB");
    EXPECT_EQ(user.text("kovorpopis"), "ODPADPLAST1");
    user.retype("kovor0", "7").press("TAB").click("Uložit");
    const std::vector<Record> lines = added();
    ASSERT_EQ(lines.size(), 1u);
    const Record& line = lines.front();
    EXPECT_TRUE(QString(line[skpzhb::cislopz]).startsWith(order.text())) << QString(line[skpzhb::cislopz]);
    EXPECT_EQ(QString(line[skpzhb::typ]), "SK");
    EXPECT_EQ(QString(line[skpzhb::kod]).trimmed(), "ODPADPLAST1");
    EXPECT_EQ(QString(line[skpzhb::lokace]).trimmed(), "01");
    EXPECT_EQ(QString(line[skpzhb::cillok]).trimmed(), "01");
    EXPECT_EQ(line[skpzhb::datum], Date(2026, 3, 2));
    EXPECT_EQ(line[skpzhb::datusk], Date(2026, 3, 2));
    EXPECT_EQ(line[skpzhb::mnoz], 7);
    EXPECT_EQ(line[skpzhb::mnpovo] + line[skpzhb::dodano], 7) << "permitted, or delivered once taken in";
    EXPECT_EQ(line[skpzhb::djcena], 0);
    EXPECT_EQ(line[skpzhb::cena], 0);
    EXPECT_TRUE(line[skpzhb::skstr]) << "a receipt";
    const Record header = books.header(order);
    EXPECT_EQ(QString(line[skpzhb::prkod]), QString(header[sypohb::prkod]));
    EXPECT_EQ(QString(line[skpzhb::mjedn]).trimmed(), "ks");
    EXPECT_THAT(records(order), IsEmpty());
    for (const char* box : {"kovol", "kovolpopis", "kovor", "kovorpopis"})
        EXPECT_EQ(user.text(box), "") << box;
    EXPECT_EQ(user.text("kovor0"), "0");
    user.click("Zavřít");
}

TEST_F(WasteReceiptLines, TheCodesTakeFifteenCapitalsAndTheQuantitiesSevenDigits) {
    open();
    choose("K2026-001");
    expectBoxesTakeTheirWidths(user, {{"kovol", 15, "odpadplast12345", "ODPADPLAST12345"},
                                      {"kovor", 15, "odpadplast12345", "ODPADPLAST12345"}});
    for (const char* shown : {"kovolpopis", "kovorpopis"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    for (const char* box : {"kovol0", "kovor0"}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(user.text(box), "0");
        user.retype(box, "10000000").press("TAB");
        const QString told = user.notice();
        EXPECT_TRUE(told.contains("Zadejte číslo od") || told.contains("Číslo se do pole nevejde.")) << told;
        EXPECT_EQ(user.focus(), box);
        user.retype(box, "9999999").press("TAB");
        EXPECT_EQ(user.text(box).remove(' '), "9999999");
    }
    user.click("Uložit");
    QStringList got;
    for (const Record& line : added())
        got << QString(line[skpzhb::kod]).trimmed() + " " + line[skpzhb::mnoz].toString(0);
    EXPECT_THAT(got, ElementsAre("ODPADPLAST12345 9999999", "ODPADPLAST12345 9999999"));
    user.click("Zavřít");
}

// ODPADPLAST1 has no stock row at 01: with OPRVYRMN an issue of one piece is warned about, then refused as
// not there, and the user stays in the box.
TEST_F(WasteReceiptLines, AnIssueOfAnItemTheLocationNeverHeldIsRefused) {
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    choose("K2026-001");
    user.retype("kovol", "ODPADPLAST1").retype("kovol0", "-1").press("TAB");
    user.sees("Pozor !!!\nZadáváte množství < 0.").click("OK");
    user.sees("Uvedené množství není k dispozici.").sees("Chyba").click("OK");
    EXPECT_EQ(user.focus(), "kovol0");
    user.retype("kovol0", "0").press("TAB").click("Uložit");
    EXPECT_THAT(added(), IsEmpty()) << "a code with quantity 0 gives no line";
    user.click("Zavřít");
}

TEST_F(WasteReceiptLines, TheButtonBesideACodeOpensTheStockList) {
    open();
    choose("K2026-001");
    user.click("...");
    EXPECT_EQ(user.title(), "Číselník zásob");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "kovol") << "the first button leads to the first code";
    user.click("Zavřít");
}

// A modal window with a code and quantity 0 writes nothing and still closes as saved.
TEST_F(WasteReceiptLines, AModalWindowWithACodeAtZeroClosesSaved) {
    std::optional<bool> result;
    user.start([&] { result = stkorvabase::vratvyst<stkorvaprijodp>(order); });
    user.retype("kovol", "ODPADPLAST1").press("TAB").click("Uložit");
    EXPECT_EQ(result, true);
    EXPECT_THAT(added(), IsEmpty());
}

// An order that another user deleted while it stood in the window takes no line.
TEST_F(WasteReceiptLines, AnOrderDeletedMeanwhileTakesNoLine) {
    open();
    choose("K2026-001");
    user.retype("kovol", "ODPADPLAST1").retype("kovol0", "4").press("TAB");
    ASSERT_TRUE(deletedMeanwhile(books, order));
    expectSaveRefusedWithout(user, order);
    EXPECT_THAT(added(), IsEmpty());
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
