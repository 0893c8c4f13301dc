#include "support/pdf_text.h"

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A trading firm that buys and sells through the real saves, and its stock reports opened from their menu
/// rows under Sklad → Sestavy, with the figures worked out by hand.
class StockReports : public testing::Test {
protected:
    StockReports() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1", {{skcisl::popis, "Šrouby"}});
        books->addItem("A2", {{skcisl::popis, "Matice"}});
    }

    /// Goods received on a day from a received invoice, whose tax date may be another.
    DocumentNumber buy(Date day, const std::vector<Line>& lines, Date taxDate = {}) {
        books->on(day);
        Head head;
        if (!taxDate.isEmpty())
            head.fields = {{sypohb::phdat, taxDate}};
        return books->write("FP", lines, head);
    }

    /// Goods issued on a day to an order received.
    DocumentNumber sell(Date day, const std::vector<Line>& lines, const Head& head = {}) {
        books->on(day);
        const DocumentNumber order = books->write("OP", lines, head);
        books->permit(order);
        books->deliver(order);
        return order;
    }

    /// Opens a report from its menu row and ticks its criteria with these values.
    User& open(const QString& menuRow, const std::vector<std::pair<int, QString>>& criteria) {
        books->on(Date(2026, 4, 30));
        user.choose("Sklad", "Sestavy", menuRow);
        for (const auto& [row, value] : criteria)
            user.clickCell("vyber", row, "Dle").clickCell("vyber", row, "Hodnota").type(value + "\t");
        return user;
    }

    /// Prints the report of the criteria into a PDF file, and gives its text.
    QString printed(const QString& name) {
        const QString file = shell.path() + "/" + name;
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        const QString text = pdfText(file);
        user.click("Skončit");
        return text;
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

TEST_F(StockReports, TheStockToADayLeavesOutAReceiptWhoseTaxDateFallsAfterIt) {
    buy(Date(2026, 3, 1), {{"A1", 10, 100}, {"A2", 2, 50}});
    buy(Date(2026, 3, 5), {{"A1", 5, 120}}, Date(2026, 3, 20));
    sell(Date(2026, 3, 8), {{"A1", 4, 200}, {"A2", 2, 90}});

    open("Stav zásob ke dni", {{0, "10.3.2026"}}).click("Zobrazit");
    EXPECT_EQ(user.title(), "Stav zásob ke dni");
    user.picture("/tmp/stock_to_day.png");
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "A2"));
    EXPECT_THAT(user.column("zobraz", "Přijato"), ElementsAre("10,000", "2,000"))
        << "the five pieces received on 5 March belong to the stock from their tax date, 20 March";
    EXPECT_THAT(user.column("zobraz", "Vydáno"), ElementsAre("4,000", "2,000"));
    EXPECT_THAT(user.column("zobraz", "Stav"), ElementsAre("6,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "Hodnota stavu"), ElementsAre("600,00", "0,00"));
    user.click("Zavřít");

    // Later the receipt counts, and only what is left in stock is listed.
    user.clickCell("vyber", 0, "Hodnota").type("25.3.2026\t");
    user.clickCell("vyber", 3, "Dle").clickCell("vyber", 3, "Hodnota").type(".T.\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1"));
    EXPECT_THAT(user.column("zobraz", "Přijato"), ElementsAre("15,000"));
    EXPECT_THAT(user.column("zobraz", "Cena příjmů"), ElementsAre("1 600,00"));
    EXPECT_THAT(user.column("zobraz", "Hodnota stavu"), ElementsAre("1 200,00"));
    user.click("Zavřít");
    const QString text = printed("stav.pdf");
    EXPECT_TRUE(text.contains("Stav zásob ke dni") && text.contains("Šrouby") && text.contains("1 200,00"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Matice")) << text.toStdString();
}

TEST_F(StockReports, TurnoverWeighsEachIntervalByTheStockHeldDuringIt) {
    buy(Date(2026, 2, 20), {{"A1", 10, 100}});
    buy(Date(2026, 3, 1), {{"A2", 3, 50}});
    sell(Date(2026, 3, 11), {{"A1", 5, 200}});
    sell(Date(2026, 3, 25), {{"A1", 2, 200}});
    sell(Date(2026, 4, 2), {{"A1", 1, 200}});

    open("Obrátka zásob", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture("/tmp/stock_turnover.png");
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1", "A2"));
    EXPECT_THAT(user.column("zobraz", "Počáteční stav"), ElementsAre("10,000", "0,000"));
    EXPECT_THAT(user.column("zobraz", "Konečný stav"), ElementsAre("3,000", "3,000"));
    // 10 pieces held 10 days, 5 held 14 days and 3 held 6 days; 7 issued. A2 came and never left.
    EXPECT_THAT(user.column("zobraz", "Stav × dny"), ElementsAre("188,000", "90,000"));
    EXPECT_THAT(user.column("zobraz", "Vydáno"), ElementsAre("7,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Obrátka dní"), ElementsAre("26,857", "99 999,999"));
    EXPECT_THAT(user.column("zobraz", "Vydáno Kč"), ElementsAre("700,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Obrátka dní v Kč"), ElementsAre("26,857", "99 999,999"));
    user.click("Zavřít");
    const QString text = printed("obratka.pdf");
    EXPECT_TRUE(text.contains("Obrátka zásob") && text.contains("26,857")) << text.toStdString();

    open("Doba skladování", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture("/tmp/stock_time.png");
    // 5 pieces after 19 days and 2 after 33, each from the layer of 20 February.
    EXPECT_THAT(user.column("zobraz", "Zboží"), ElementsAre("A1"));
    EXPECT_THAT(user.column("zobraz", "Vydáno"), ElementsAre("7,000"));
    EXPECT_THAT(user.column("zobraz", "Průměr dní"), ElementsAre("23,0"));
    EXPECT_THAT(user.column("zobraz", "Nejméně dní"), ElementsAre("19"));
    EXPECT_THAT(user.column("zobraz", "Nejvíce dní"), ElementsAre("33"));
    user.click("Zavřít");
    const QString time = printed("doba.pdf");
    EXPECT_TRUE(time.contains("Doba skladování") && time.contains("23,0")) << time.toStdString();
}

} // namespace
} // namespace tavelorn
