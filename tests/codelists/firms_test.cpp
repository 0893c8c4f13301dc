/*
 * Founds and edits firms through the windows an administrator uses, then reads the tables to see
 * what a save left behind. Two tests found a second firm, with its own folder, users and units;
 * the others work on the firm that the fixture supplies and open its detail from the menu. Where
 * an entry is refused and then corrected, the correction happens in the same window and relies on
 * what was typed before.
 */
#include "code_lists_test.h"
#include "core/access/secrets.h"
#include "core/context/shared_tables.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/uccpze.h"
#include "maintenance/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "support/sealed_secret.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

struct FirmEditor : CodeListsTest {
    FirmEditor() { registerMaintenance(registry()); }

    // Leaves the new firm unsaved on the system page, where the caller goes on with the folder and
    // the period. The ico has only seven digits: 1234567 must come out in the list as 01234567.
    User& newFirm() {
        user.choose("Správa", "Firmy").click("Nový").type("nazev", "Druhá s.r.o.").type("ico", "1234567");
        return user.page("Externí sklad").page("Systémové informace");
    }
    // Counts the rows of all firms together: the users go from 2 to 4 once a second firm exists.
    static int count(TableStem table) { return openTable(table).all().count(); }
};

TEST_F(FirmEditor, CreatesAFirmWithItsDataAndUsers) {
    newFirm().click("Uložit").sees("Není vyplněna cesta").click("OK");
    user.type("pathf", "data").click("Uložit").sees("už používá firma Zkušební firma").click("OK");
    user.type("pathf", "druha").type("startdat", "1.7.2026").type("enddat", "30.6.2027").check("archivovat");
    user.click("Uložit").click("Zavřít").sees("Firma je založena").click("OK");

    EXPECT_THAT(user.column("polozky", "Hlavička"), ElementsAre("Zkušební firma", "Druhá s.r.o."));
    EXPECT_THAT(user.column("polozky", "IČO"), ElementsAre("", "01234567"));
    // Rows count from 0, so 1 is the new firm. The list has to stand on it, because "Opravit"
    // below edits the selected row.
    EXPECT_EQ(user.currentRow("polozky"), 1);
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(2));
    EXPECT_EQ(firms[symain::pathf], "DRUHA\\");
    EXPECT_EQ(firms[symain::archivuj], "A");
    // No step above touches this switch, so a new firm has it on from the start.
    EXPECT_TRUE(firms[symain::uconline]);
    EXPECT_TRUE(openTable(sylusk::table, "jmeno").seek("_SPRAVCE", 2));
    EXPECT_EQ(Unit(Database::at("DRUHA\\"), "FV", "01").row()[syjedn::hdat], Date(2027, 6, 30));

    user.click("Opravit").page("Systémové informace");
    EXPECT_FALSE(user.isEnabled("pathf"));
    EXPECT_FALSE(user.isEnabled("vyberpathf"));
    // Moving the end back from 30.6.2027 must also reach the units already created in the firm's
    // own database.
    user.type("enddat", "31.12.2026").click("Uložit");
    EXPECT_EQ(Unit(Database::at("DRUHA\\"), "FV", "01").row()[syjedn::hdat], Date(2026, 12, 31));
}

TEST_F(FirmEditor, AFailureLeavesNothingAndKeepsWhatWasTyped) {
    // Folder names are kept in upper case, so "prekazka" meets this file and the folder cannot be
    // made. The save then fails although no box was refused.
    writeText("PREKAZKA", "a file where the folder should be");
    newFirm().type("pathf", "prekazka").click("Uložit").click("Zavřít").sees("nepodařilo uložit").click("OK");
    EXPECT_EQ(count(symain::table), 1);
    EXPECT_EQ(count(sylusk::table), 2);

    // Only the folder is typed again, so the name in the list below shows that the window kept the
    // rest. The 4 users at the end also show that the failed attempt added none.
    user.type("pathf", "druha").click("Uložit").click("Zavřít").sees("Firma je založena").click("OK");
    EXPECT_THAT(user.column("polozky", "Hlavička"), ElementsAre("Zkušební firma", "Druhá s.r.o."));
    EXPECT_EQ(count(sylusk::table), 4);
}

TEST_F(FirmEditor, ThePeriodHoldsTheEarliestDateAndReachesTheUnits) {
    user.choose("Správa", "Údaje firmy…").page("Systémové informace");
    // The earliest accounting date follows the start of the period: 1.3.2026 moves it to that same
    // day.
    EXPECT_EQ(user.type("startdat", "1.3.2026").press("TAB").text("minucdat"), "01.03.2026");
    // 1.2.2026 lies before the start and is refused; 1.11.2026 is taken, which gives the next end
    // date something to pull back.
    user.type("minucdat", "1.2.2026")
        .press("TAB")
        .sees("musí ležet mezi")
        .click("OK")
        .type("minucdat", "1.11.2026");
    // The new end pulls the date from 1.11. down to 31.1.2026, even though the period starts on
    // 1.3. That the end precedes the start is reported only on saving.
    EXPECT_EQ(user.type("enddat", "31.1.2026").press("TAB").text("minucdat"), "31.01.2026");
    user.click("Uložit").sees("Maximální nesmí být dřívější").click("OK");
    user.type("enddat", "31.10.2026").click("Barva pozadí").picksColor({1, 2, 3}).click("Uložit");

    EXPECT_EQ(firmRow()[symain::barvadesk], (Color{1, 2, 3}.number()));
    EXPECT_EQ(firmRow()[symain::ajmeno], "");
    for (const Record& unit : openTable(syjedn::table).all()) {
        EXPECT_EQ(unit[syjedn::ddat], Date(2026, 3, 1));
        EXPECT_EQ(unit[syjedn::hdat], Date(2026, 10, 31));
    }
}

// A save carries the firm's period into every unit whose dates differ, though the period stays as it was.
TEST_F(FirmEditor, EverySaveGivesTheUnitsThePeriodAndAnUntouchedArchiveSwitchKeepsItsValue) {
    openTable(symain::table).update({{symain::archivuj, "A"}});
    const Record firm = firmRow();
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    // The unit gets a period that cannot come from the firm: it begins ten days after the firm's
    // start and ends on that start.
    units.update({{syjedn::ddat, firm[symain::startdat] + 10}, {syjedn::hdat, firm[symain::startdat]}});

    user.choose("Správa", "Údaje firmy…").type("telfax", "123 456 789").click("Uložit");
    // The cursor was placed before the window saved, so it must read its row again to see the new
    // dates.
    units.refresh();
    EXPECT_EQ(units[syjedn::ddat], firm[symain::startdat]);
    EXPECT_EQ(units[syjedn::hdat], firm[symain::enddat]);
    EXPECT_EQ(firmRow()[symain::archivuj], "A");
    EXPECT_EQ(firmRow()[symain::telfax], "123 456 789");
}

// An IČO has eight digits, and a leading zero is one of them.
TEST_F(FirmEditor, ShowsAndKeepsTheIcoAsItsEightDigits) {
    user.choose("Správa", "Údaje firmy…").type("ico", "00045123").click("Uložit");
    // The field is a number and loses the zeros; the box pads 45123 back to 00045123 when the firm
    // is opened again.
    EXPECT_EQ(firmRow()[symain::ico], 45123);
    user.choose("Správa", "Údaje firmy…");
    EXPECT_EQ(user.text("ico"), "00045123");
    user.type("ico", "123456789").press("TAB").sees("Číslo se do pole nevejde");
    EXPECT_EQ(user.focus(), "ico");
}

// A region of more letters than the field holds is not cut to what fits: the box keeps it until it fits.
// The field holds the name of every Czech region with its word "kraj".
TEST_F(FirmEditor, RefusesARegionLongerThanItsField) {
    // This text has 29 characters against the 25 of the field; the one that is saved in the end
    // has 20.
    const QString longer = "Jihomoravský kraj, okres Brno";
    user.choose("Správa", "Údaje firmy…").type("mesto", "Brno").type("kraj", longer);
    user.sees("Nejvyšší počet znaků je 25");
    EXPECT_EQ(user.text("kraj"), longer);
    user.click("Uložit").sees("Nejvyšší počet znaků je 25");
    EXPECT_EQ(user.focus(), "kraj");
    EXPECT_EQ(firmRow()[symain::mesto], "") << "nothing is saved while the region does not fit";
    user.type("kraj", "Moravskoslezský kraj").click("Uložit");
    EXPECT_EQ(firmRow()[symain::kraj], "Moravskoslezský kraj");
}

TEST_F(FirmEditor, PicksTheCountryFromTheListOfCountries) {
    firm.database().open("UCCPZE01").insert({{uccpze::zeme, "SK"}, {uccpze::popis, "Slovensko"}});
    // The key opens the list for the box that has the focus, hence the click on the box first. The
    // box takes over the country's name, not its code SK.
    user.choose("Správa", "Údaje firmy…").click("stat").press("SHIFT+3").pick("seznam", "SK - Slovensko");
    user.click("Vybrat");
    EXPECT_EQ(user.text("stat"), "Slovensko");
    user.page("Externí sklad").click("prstat").press("SHIFT+3").pick("seznam", "SK - Slovensko");
    user.click("Vybrat").click("Uložit");
    EXPECT_EQ(firmRow()[symain::stat], "Slovensko");
    EXPECT_EQ(firmRow()[symain::prstat], "Slovensko");
}

// The firm's folder of additional tables, the port of its exchange server and the certificate that signs its
// PDF output, whose password is kept sealed and never shown again.
TEST_F(FirmEditor, KeepsTheFolderOfAdditionalTablesThePortAndTheCertificate) {
    writeText("FIRMA.PFX", "certifikát");
    user.choose("Správa", "Údaje firmy…").page("Systémové informace");
    user.type("pathz", "spol")
        .type("dataport", "6001")
        .type("pfxsb", "firma.pfx")
        .type("pfxpw", "tajné heslo");
    user.picture(inRunFolder("system.png")).click("Uložit");
    Record firm = firmRow();
    EXPECT_EQ(firm[symain::pathz], "SPOL\\");
    EXPECT_EQ(int(firm[symain::dataport]), 6001);
    EXPECT_EQ(firm[symain::pfxsb], "FIRMA.PFX");
    EXPECT_EQ(storedSecret(firm, symain::pfxpw), "tajné heslo");
    expectGivesNothingAway(firm[symain::pfxpw], "tajné heslo");

    user.choose("Správa", "Údaje firmy…").page("Systémové informace");
    // Looks for a fragment, so that showing only part of the password would fail too.
    EXPECT_FALSE(user.text("pfxpw").contains("tajn"));
    user.type("dataport", "0").click("Uložit");
    firm = firmRow();
    EXPECT_EQ(storedSecret(firm, symain::pfxpw), "tajné heslo") << "the untouched password stays";
    EXPECT_EQ(int(firm[symain::dataport]), 0);

    // An emptied box differs from an untouched one: it removes the stored password, while the save
    // before kept it.
    user.choose("Správa", "Údaje firmy…").page("Systémové informace").type("pfxpw", "").click("Uložit");
    EXPECT_EQ(storedSecret(firmRow(), symain::pfxpw), "");
}

} // namespace
} // namespace tavelorn
