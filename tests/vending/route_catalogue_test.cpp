// The route reports as a user reaches them, from Servis → Sestavy: the criteria of the report generator, the
// result shown and printed by its layout.

#include "route_month.h"

#include "core/context/session.h"
#include "support/pdf_text.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class RouteCatalogue : public testing::Test {
protected:
    RouteCatalogue() {
        shell.addExtension("AUTOMATY");
        shell.logIn();
        month.emplace(session().firm());
        month->saveMonth();
    }

    /// Opens a report from its menu row with the visits of March as its criterion.
    User& openMarch(const QString& menuRow) {
        user.choose("Servis", "Sestavy", menuRow);
        return user.clickCell("vyber", 0, "Dle")
            .clickCell("vyber", 0, "Hodnota")
            .type("1.3.2026,31.3.2026\t");
    }

    /// Prints the report of the criteria into a PDF file, and gives its text.
    QString printed(const QString& name) {
        const QString file = inRunFolder(name);
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        const QString text = pdfText(file, true);
        user.click("Skončit");
        return text;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<RouteMonth> month;
};

TEST_F(RouteCatalogue, TheCounterFeesOfAMonthAreShownAndPrintedFromTheMenu) {
    openMarch("Počítadla a poplatky").click("Zobrazit");
    EXPECT_EQ(user.title(), "Počítadla a poplatky automatů");
    EXPECT_THAT(user.column("zobraz", "Zákazník"), ElementsAre("ALFA", "BETA", "GAMA"));
    EXPECT_THAT(user.column("zobraz", "Poplatek"), ElementsAre("80,00", "60,00", "150,00"));
    user.picture(inRunFolder("pocitadla.png"));
    user.click("Zavřít");
    const QString text = printed("pocitadla.pdf");
    EXPECT_TRUE(text.contains("Počítadla a poplatky automatů")) << text.toStdString();
    EXPECT_TRUE(text.contains("150,00") && text.contains("27.02.2026")) << text.toStdString();
}

TEST_F(RouteCatalogue, EachRouteReportPrintsItsMonth) {
    struct Case {
        const char* row;
        const char* title;
        const char* figure; ///< a figure of the month that its print shows
    };
    const Case cases[]{
        {"Výkazy podle komodit", "Výkazy automatů podle komodit", "2 500,00"},
        {"Přehled odběru", "Přehled odběru automatů", "1 620,00"},
        {"Denní průměry", "Denní průměry automatů", "2 015,00"},
        {"Spotřeba proti tržbě", "Spotřeba proti počítadlu a tržbě", "5 272,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        openMarch(c.row).click("Zobrazit");
        EXPECT_EQ(user.title(), c.title);
        user.picture(inRunFolder(QString(c.row) + ".png"));
        user.click("Zavřít");
        const QString text = printed(QString(c.row) + ".pdf");
        EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.figure)) << text.toStdString();
    }
}

// The total line of the list by commodity adds up each commodity as well as the takings and tokens: 0,5 + 0,3
// + 0,2 + 1 + 0,4 + 0,1 kg of beans, 50 + 100 + 30 cups and 5 biscuits; the customer's code and name stand in
// columns of their own.
TEST_F(RouteCatalogue, TheListByCommodityTotalsEachCommodityAndKeepsTheCustomersCodeApartFromItsName) {
    openMarch("Výkazy podle komodit").click("Zobrazit").click("Zavřít");
    const QStringList lines = printed("komodity.pdf").split(u'\n');
    const auto total =
        std::ranges::find_if(lines, [](const QString& line) { return line.contains("Celkem"); });
    ASSERT_NE(total, lines.end());
    EXPECT_THAT(total->simplified().toStdString(), testing::EndsWith("Celkem 9 6 170,00"));
    const auto commodities =
        std::find_if(total + 1, lines.end(), [](const QString& line) { return !line.trimmed().isEmpty(); });
    ASSERT_NE(commodities, lines.end());
    EXPECT_EQ(commodities->simplified(), "2,500 180,000 5,000");
    const auto visit =
        std::ranges::find_if(lines, [](const QString& line) { return line.contains("16.03.2026"); });
    ASSERT_NE(visit, lines.end());
    EXPECT_TRUE(visit->contains(QRegularExpression("A1 +ALFA {2,}ALFA +1 400"))) << visit->toStdString();
}

} // namespace
} // namespace tavelorn
