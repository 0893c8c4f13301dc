// A service intervention of a unit whose layout is 02, from its defaults as a new document to its save, and
// its edit button as the state of a saved one allows it.

#include "handles/skpzhb.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szstav.h"
#include "handles/sztypy.h"
#include "handles/uckohb.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class LayoutTwoLife : public testing::Test {
protected:
    LayoutTwoLife() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        books.changeUnit("SZ", {{syjedn::wdno, 2}});
    }

    Cursor states() const { return firm.unit("SZ").open(szstav::table, "stav"); }
    void setState(const QString& code, const Changes& changes) {
        Cursor state = states();
        ASSERT_TRUE(state.seek(code));
        state.update(changes);
    }
    DocumentNumber newJob() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// A new intervention takes the type of kind 1 (else the first type), starts in the state of the smallest
// place that is not 0, finished when that state is not running, and gets the variable symbol from its number.
TEST_F(LayoutTwoLife, ANewJobTakesItsTypeItsFirstStateAndItsSymbol) {
    QString kindOne, firstType;
    for (const Record& type : firm.unit("SZ").open(sztypy::table, "typ").all()) {
        if (firstType.isEmpty())
            firstType = type[sztypy::typ];
        if (kindOne.isEmpty() && type[sztypy::druh] == 1)
            kindOne = type[sztypy::typ];
    }
    ASSERT_FALSE(firstType.isEmpty());
    setState("PRIJATO", {{st::poradi, 0}}); // DIAGNOSTIKA, at 2, now has the smallest place
    bool running = false;
    {
        Cursor state = states();
        ASSERT_TRUE(state.seek(QString("DIAGNOSTIKA")));
        running = state[st::prubezne];
    }
    const DocumentNumber job = newJob();
    const Record header = books.header(job);
    EXPECT_EQ(header[sypohb::fdoklad], kindOne.isEmpty() ? firstType : kindOne);
    EXPECT_EQ(QString(header[sypohb::stav]).trimmed(), "DIAGNOSTIKA");
    EXPECT_EQ(header[sypohb::konecst], !running);
    EXPECT_EQ(QString(header[sypohb::vsymbol]).trimmed(), job.text().mid(2, 10));
}

// A saved intervention opens to be seen; its button to edit it is there to use only while its state allows
// editing, and not for a state that the table no longer has.
TEST_F(LayoutTwoLife, AJobIsEditedOnlyInAStateThatAllowsIt) {
    const DocumentNumber job = newJob();
    const QString state = QString(books.header(job)[sypohb::stav]).trimmed();
    user.closeWindow();
    struct Case {
        bool allowed;
        bool stateThere;
        bool editable;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.allowed).arg(c.stateThere).toStdString());
        setState(state, {{st::editdokl, c.allowed}});
        if (!c.stateThere) {
            Cursor header = openHeaders(firm.unit("SZ"));
            ASSERT_TRUE(header.seek(job));
            header.update({{sypohb::stav, QString("NENIVTABULCE")}});
        }
        user.start([] { GENMODUL("SZ"); });
        user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
        // The save button, which a shown document offers to edit it ("Opravit").
        EXPECT_EQ(user.isVisible("uloz") && user.isEnabled("uloz"), c.editable);
        user.closeWindow().closeWindow();
    }
}

// A state finished in another window shows when the user comes back to the intervention.
TEST_F(LayoutTwoLife, AStateFinishedElsewhereShowsOnReturn) {
    const DocumentNumber job = newJob();
    user.closeWindow();
    user.start([] { GENMODUL("SZ"); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    const QString jobTitle = user.title();
    for (const bool finished : {false, true}) {
        Cursor header = openHeaders(firm.unit("SZ"));
        ASSERT_TRUE(header.seek(job));
        header.update({{sypohb::konecst, finished}});
        user.switchTo(registerTitle).switchTo(jobTitle);
        EXPECT_EQ(user.text("prubehst"), finished ? "Stav ukončen" : "Stav probíhá");
    }
}

// The window shows the code of the intervention's current state, also after another window changed it.
TEST_F(LayoutTwoLife, TheCurrentStateIsShownByItsCode) {
    const DocumentNumber job = newJob();
    const QString first = QString(books.header(job)[sypohb::stav]).trimmed();
    user.closeWindow();
    user.start([] { GENMODUL("SZ"); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    EXPECT_EQ(user.text("stav"), first);
    EXPECT_EQ(user.text("lszstav"), "Aktuální stav");
    Cursor header = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(header.seek(job));
    header.update({{sypohb::stav, QString("OPRAVA")}});
    const QString jobTitle = user.title();
    user.switchTo(registerTitle).switchTo(jobTitle);
    EXPECT_EQ(user.text("stav"), "OPRAVA");
}

// Worked by hand: the unit's internal open-item account 395, a job estimated at 400 whose coffee machine
// comes to 121 with VAT: saved, it holds the line "W" of 400 on 395; once the 400 has been paid (by another
// user's cash document), the job saved again has no live line "W" left.
TEST_F(LayoutTwoLife, APaidEstimateCancelsItsInternalOpenItemLine) {
    books.changeUnit("SZ", {{syjedn::iucetno, "395"}});
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    user.page("Pořízení / ceny").retype("fdevcastka", "400").press("TAB");
    user.click("Vlož").type("kod", "KAVOVAR").press("TAB").page("Cena");
    user.retype("neuctmn", "1").press("TAB").retype("djcena", "100").press("TAB");
    user.retype("dphkod", "T21").press("TAB").click("Ulož").click("Skončit");
    service_desk::save(user);
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
    const auto liveOpenItemLines = [&] {
        QStringList lines;
        for (const Record& line : firm.unit("SZ").open(uckohb::table, "doklad").startingWith(job))
            if (line[uckohb::pricina] == u"W" && !line[uckohb::zruseno])
                lines << line[uckohb::ucetno].trimmed() + " " + line[uckohb::castka].toString(2);
        return lines;
    };
    ASSERT_EQ(liveOpenItemLines(), QStringList{"395 400.00"});

    Cursor headers = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(headers.seek(job));
    headers.update({{sypohb::devuhraz, 400}});
    const int newest = int(user.rows("doklady").size()) - 1;
    user.pickRow("doklady", newest).click("Detail").click("Opravit").click("Uložit");
    EXPECT_EQ(liveOpenItemLines(), QStringList());
}

// Worked by hand: the unit's discount category OBJ (prices with VAT) gives 3 % from a sum of 50; ALFA has no
// discount kind of its own, so the unit's category holds. A coffee machine at 100 and 21 % VAT comes to 121,
// above 50: the save asks whether to give the 3 %. Yes re-prices it at 97 and 20,37 of VAT, 117,37, and the
// header keeps 3 %; no leaves the 121 and no discount. Either way the job is saved.
TEST_F(LayoutTwoLife, TheSaveOffersTheVolumeDiscountOfTheSum) {
    books.changeUnit("SZ", {{syjedn::slkat, "OBJ"}});
    firm.unit("SK").open(skskat::table).insert({{skskat::slkat, "OBJ"}, {skskat::bezdph, false}});
    firm.unit("SK")
        .open(skstab::table)
        .insert({{skstab::slkat, "OBJ"}, {skstab::cena, 50}, {skstab::slevproc, 3}});
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        user.click("Vlož").type("kod", "KAVOVAR").press("TAB").page("Cena");
        user.retype("neuctmn", "1").press("TAB").retype("djcena", "100").press("TAB");
        user.retype("dphkod", "T21").press("TAB").click("Ulož").click("Skončit");
        user.click("Uložit").sees("sleva 3 %").click(accepted ? "OK" : "Zrušit");
        user.sees("Doklad byl uložen").click("OK");
        if (user.title() == "Správce tisku")
            user.click("Skončit");
        const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
        const Record item = books.request(job);
        EXPECT_EQ(item[skpzhb::sleva], accepted ? 3_d : 0_d);
        EXPECT_EQ(item[skpzhb::dcena], accepted ? Decimal::fromScaled(11737, 2) : 121_d);
        EXPECT_EQ(books.header(job)[sypohb::slevproc], accepted ? 3_d : 0_d);
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
