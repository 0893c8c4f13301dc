// The route reports as a user reaches them, from Servis → Sestavy: the criteria of the report generator, the
// result shown and printed by its layout.

#include "route_month.h"

#include "core/context/session.h"
#include "support/pdf_text.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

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
        return user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.3.2026,31.3.2026\t");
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

} // namespace
} // namespace tavelorn
