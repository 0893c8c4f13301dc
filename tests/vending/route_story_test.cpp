// A driver's day in the sample vending firm, typed as its operator types it: the car of the route is loaded
// from the store, an espresso machine and a VENDO machine are filled, their counters and takings read, goods
// come back, and the statement is saved, checked, opened again and printed.

#include "sample_firm_story.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/szcisl.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include "line_kinds.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A new firm made from the sample vending firm by its user on 2 February 2026, logged into as the
/// administrator; the takings are checked against the drinks' prices of the machines' components.
class RouteStory : public VendingSampleFirm {
protected:
    RouteStory() : VendingSampleFirm(Date(2026, 2, 2)) {
        // The sample keeps its drinks' prices in the machines' components, so its takings are checked.
        EXPECT_TRUE(Ispris("NOVECENY", devicePlace()));
        // and its intervention types open the windows of a machine's description that they name.
        EXPECT_TRUE(Ispris("KAVAPOPZA", {.module = "SZ", .unit = "01"}));
    }
};

TEST_F(RouteStory, TheCarIsLoadedTheMachinesFilledAndTheStatementSaved) {
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    EXPECT_EQ(user.text("vykaz"), "0") << "a new statement, which its first line numbers";
    user.tabTo("lokace").pick("lokace", "T1");
    user.pressAccessKey("Nové nakládání auta");
    EXPECT_EQ(user.text("vykaz"), "1") << "the counter's first statement";

    // The car takes coffee and sugar from the central store.
    user.clickCell("vykazy", 0, "Kód 1.").pick("kod1", "KAVA");
    user.clickCell("vykazy", 0, "Kód 2.").pick("kod2", "CUKR");
    cell(0, "Množství 1.", "6");
    cell(0, "Množství 2.", "3");

    // The espresso machine in the hospital.
    user.pressAccessKey("Nové plnění automatu").type("NA-0101\n");
    EXPECT_THAT(column("Předch.stav"), ElementsAre("0", "48210"))
        << "the loading, which has no counter, shows 0";
    user.clickCell("vykazy", 1, "Kód 1.").pick("kod1", "KAVA");
    cell(1, "Množství 1.", "1.5");
    cell(1, "Stav počítadla", "48530");
    cell(1, "Žetony", "4");

    // The VENDO machine in the technology park: its line gets the twin of what it distributed.
    user.pressAccessKey("Nové plnění automatu").type("NA-0102\n");
    EXPECT_THAT(lineKinds(user), ElementsAre("Nakládka", "Automat", "Automat", "Rozdělení"));
    user.clickCell("vykazy", 2, "Kód 1.").pick("kod1", "KAVA");
    cell(2, "Množství 1.", "2");
    cell(3, "Množství 1.", "1.6");
    cell(2, "Stav počítadla", "15610");

    // What was left over goes back to the store.
    user.pressAccessKey("Nové vrácení zboží").pick("kod1", "CUKR");
    cell(4, "Množství 1.", "2");
    user.picture(inRunFolder("vykaz-trasy.png"));
    user.press("ESC");

    // The transfers deliver at once, as the sample's unit SP01 does for any transfer; the machines were
    // filled from what the car had and was loaded with.
    EXPECT_EQ(books->stock("KAVA", "T1"), 6.5_d) << "4 in the car, 6 loaded, 1.5 and 2 into the machines";
    const auto items = [&](const QString& line) {
        QStringList found;
        for (const Record& item : books->lines(header(line)[sypohb::doklad]))
            found << QString("%1 %2 %3%4")
                         .arg(item[skuchb::kod].trimmed(), item[skuchb::lokace],
                              item[skuchb::mnoz].toString(), item[skuchb::skstr] ? " příjem" : "");
        return found;
    };
    EXPECT_THAT(items("SP0100100001"), ElementsAre("KAVA 01 6", "CUKR 01 3"));
    EXPECT_THAT(items("SP0100110001"), ElementsAre("CUKR T1 2"));
    EXPECT_EQ(header("SP0100110001")[sypohb::dolokace], "01");
    const Record vendo = header("ID0100001002");
    EXPECT_EQ(DocumentNumber(vendo[sypohb::doklad]).text().left(4), "ID02");
    EXPECT_EQ(books->lines(vendo[sypohb::doklad]).at(0)[skuchb::distmnoz], 1.6_d);
    EXPECT_EQ(header("ID0100001001")[sypohb::vypno], 48530_d);
    EXPECT_EQ(machine("NA-0101"), "48530 02.02.2026");
    EXPECT_EQ(machine("NA-0102"), "15610 02.02.2026");

    // Opened again: the same lines, and the takings of the saved espresso line are checked against its
    // counter, 4 tokens at 20 (the first statement of the machine has no earlier reading to count from).
    user.chooseByKeys({"Servis", "Výkazy automatů"});
    user.retype("vykaz", "1").press("TAB");
    EXPECT_THAT(lineKinds(user), ElementsAre("Nakládka", "Automat", "Automat", "Rozdělení", "Vrácení"));
    EXPECT_THAT(column("Množství 1."), ElementsAre("6,000", "1,500", "2,000", "1,600", "2,000"));
    cell(1, "Tržba", "8700");
    user.sees("Vybraná tržba:   8 700,00").sees("Vybrané žetony:      80,00").press("ENTER");

    // The loading list for the driver.
    user.click("Tisk");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString file = inRunFolder("nakladka-trasy.pdf");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const std::string printed = pdfText(file).toStdString();
    EXPECT_THAT(printed, HasSubstr("Nakládka auta"));
    EXPECT_THAT(printed, HasSubstr("Káva zrnková"));
    user.press("ESC");

    // The espresso machine's statement in the register of the route statements.
    user.chooseByKeys({"Sklad", "Interní doklady"});
    user.click("Změna aktuální jednotky").choose("02 Výkazy automatů");
    user.pressAccessKey("Detail");
    user.picture(inRunFolder("vykaz-automatu.png"));
    EXPECT_EQ(user.text("vcislo"), "NA-0102");
    EXPECT_EQ(user.text("cislovykazu"), "00001");
    EXPECT_EQ(user.text("vypno"), "15610");
    EXPECT_EQ(user.text("nazev"), "Technologický park Medlánky s.r.o.");
    EXPECT_THAT(user.column("polozky", "Rozděleno"), ElementsAre("1,600"));
}

} // namespace
} // namespace tavelorn
