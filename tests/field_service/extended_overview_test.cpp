// The extended partner overview: the partner's documents of each kind on a page of their own, a new one for
// the partner, and the devices serviced for it, retired from its page.

#include "core/writes/write_context.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

WriteContext asStored() {
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    return stored;
}

class ExtendedOverview : public testing::Test {
protected:
    ExtendedOverview() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."}, {obprtn::kodskup, "SKUPINA"}});
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}});
        // The business cases are the service documents of the units 9x.
        Cursor units = Unit(session().firm(), "SZ", "01").open(syjedn::table, "jednno");
        units.seek("SZ", "01");
        Record cases = units.record();
        cases.set(syjedn::jednno, "91").set(syjedn::nazev, "Obchodní případy");
        units.insert(cases);
        Cursor headers = books->unit("OP").open(sypohb::table);
        const auto add = [&](const char* module, const char* unit, int number, const char* partner) {
            headers.insert({{sypohb::doklad, DocumentNumber(module, unit, number)},
                            {sypohb::cislodokl, number},
                            {sypohb::prno, "01"},
                            {sypohb::prkod, partner}},
                           asStored());
        };
        add("SZ", "01", 1001, "NOVAK");
        add("SZ", "91", 9001, "NOVAK");
        add("OP", "01", 2001, "NOVAK");
        add("FV", "01", 3001, "NOVAK");
        add("PP", "01", 4001, "NOVAK");
        add("VY", "01", 5001, "NOVAK");
        add("FV", "01", 3002, "KOVO");
        Cursor contacts = Unit(session().firm(), "SK", "01").open(obkont::table);
        for (const auto& [kind, name] : {std::pair{"TECH", "Adam Zelený"}, std::pair{"NAKUP", "Zuzana Bílá"},
                                         std::pair{"NAKUP", "Božena Malá"}})
            contacts.insert({{obkont::prno, "01"},
                             {obkont::prkod, "NOVAK"},
                             {obkont::typ, kind},
                             {obkont::kontakt, name}});
        Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table);
        for (const auto& [serial, owner] :
             {std::pair{"V-SKUPINA", "SKUPINA"}, std::pair{"V-NOVAK", "NOVAK"}, std::pair{"V-KOVO", "KOVO"}})
            devices.insert({{szcisl::vcislo, serial},
                            {szcisl::prno, "01"},
                            {szcisl::prkod, owner},
                            {szcisl::koment, "u kotelny"}});
    }

    void chooseNovak() {
        user.choose("Číselníky", "Obchodní", "Přehled partnerů se servisem");
        user.type("hledej.nazev.hodnota", "novak").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    }

    QStringList numbersOn(const QString& caption, const QString& page) {
        user.page(caption);
        return user.column("info." + page + ".seznam", "Číslo");
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

TEST_F(ExtendedOverview, EachPageListsThePartnersDocumentsOfItsKind) {
    chooseNovak();
    EXPECT_THAT(numbersOn("Servisy", "sz"), ElementsAre("1001")) << "a business case is not a service";
    EXPECT_THAT(numbersOn("Obch.případy", "sz9"), ElementsAre("9001"));
    EXPECT_EQ(session().currentUnit("SZ"), "01")
        << "showing a page changes no unit that other windows work in";
    EXPECT_THAT(numbersOn("Objednávky", "op"), ElementsAre("2001"));
    EXPECT_THAT(numbersOn("Faktury", "fv"), ElementsAre("3001")) << "without FVPP no direct sale";
    EXPECT_THAT(numbersOn("Výroba", "vy"), ElementsAre("5001"));
    user.picture(inRunFolder("prehled_servis.png"));
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"),
                ElementsAre("Božena Malá", "Zuzana Bílá", "Adam Zelený"))
        << "by kind, then by name";
    user.click("Zavřít");

    shell.set("FVPP", true, {.module = "OB", .list = "PRTN"});
    chooseNovak();
    EXPECT_THAT(numbersOn("Faktury", "fv"), UnorderedElementsAre("3001", "4001"));
}

TEST_F(ExtendedOverview, ANewBusinessCaseIsOfferedOnlyInTheUnits9xAndTakesThePartner) {
    chooseNovak();
    user.page("Obch.případy").click("info.sz9.novy");
    EXPECT_EQ(user.title(), "Výběr typu dokladu");
    EXPECT_THAT(user.column("seznam", "Jednotka"), ElementsAre("91"));
    user.pick("seznam", "91").click("Vybrat");
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    user.closeWindow();
    if (user.isAsked("bez uložení"))
        user.click("OK");
}

TEST_F(ExtendedOverview, DevicesOfAGroupAreListedAndRetiredWithTheirFormerPartnerKept) {
    shell.set("DEL", true, {.module = "SZ", .list = "CISL", .unit = "01"});
    chooseNovak();
    user.page("Zařízení");
    EXPECT_THAT(user.column("info.szcisl.seznam", "S/N"), ElementsAre("V-SKUPINA"))
        << "a partner with a group code has the group's devices";
    user.picture(inRunFolder("zarizeni.png"));
    user.pickRow("info.szcisl.seznam", 0)
        .click("Vyřadit")
        .sees("Opravdu chcete zařízení vyřadit?")
        .click("Zrušit");
    EXPECT_EQ(user.rows("info.szcisl.seznam").size(), 1u);
    user.click("Vyřadit").sees("Opravdu chcete zařízení vyřadit?").click("OK");
    EXPECT_THAT(user.rows("info.szcisl.seznam"), IsEmpty());
    Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(devices.seek("V-SKUPINA"));
    EXPECT_EQ(devices[szcisl::prkod], "VYRAZENO");
    EXPECT_EQ(devices[szcisl::ckat], "SKUPINA");
    EXPECT_EQ(devices[szcisl::koment], "Vyřazeno dne " + czech::date(session().gdatum) + " u kotelny");
}

} // namespace
} // namespace tavelorn
