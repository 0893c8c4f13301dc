// The extended partner overview: the partner's documents of each kind on a page of their own, a new one for
// the partner, and the devices serviced for it, retired from its page.

#include "core/writes/write_context.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/values/czech.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// The rights and settings of the devices are those of the register of service unit 01.
const RightPlace deviceRegister{.module = "SZ", .list = "CISL", .unit = "01"};

// Sets the two flags in one chained assignment and leaves the rest of the context at its defaults.
// The fixture passes it only for the document headers; contacts and devices are inserted without a
// context.
WriteContext asStored() {
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    return stored;
}

// GoogleTest constructs the fixture anew for each test, so the records below are the common
// starting point and a test adds only what it needs beyond them. Changing a record here shifts the
// exact lists expected in several tests.
class ExtendedOverview : public testing::Test {
protected:
    // The login has to come first: the firm that the bookkeeper and the opened units are built
    // from is read from the session.
    ExtendedOverview() {
        shell.logIn();
        books.emplace(session().firm());
        // NOVAK has a group code and KOVO has none. The device tests rest on this difference,
        // since NOVAK's page lists devices under SKUPINA rather than under NOVAK.
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."}, {obprtn::kodskup, "SKUPINA"}});
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}});
        Cursor headers = books->unit("OP").open(sypohb::table);
        // Headers of all modules go through the one cursor opened on unit OP, so a document's
        // module and unit are carried by its DocumentNumber alone. The "01" in prno belongs to the
        // partner's key and does not follow the unit argument.
        const auto add = [&](const char* module, const char* unit, int number, const char* partner) {
            headers.insert({{sypohb::doklad, DocumentNumber(module, unit, number)},
                            {sypohb::cislodokl, number},
                            {sypohb::prno, "01"},
                            {sypohb::prkod, partner}},
                           asStored());
        };
        // 1001 and 9001 share the module SZ and differ only in the unit, 01 against 91, which is
        // what separates the pages "sz" and "sz9".
        add("SZ", "01", 1001, "NOVAK");
        add("SZ", "91", 9001, "NOVAK");
        add("OP", "01", 2001, "NOVAK");
        add("FV", "01", 3001, "NOVAK");
        add("PP", "01", 4001, "NOVAK");
        add("VY", "01", 5001, "NOVAK");
        // An invoice of another partner: it would turn up beside 3001 if the page did not filter
        // by partner.
        add("FV", "01", 3002, "KOVO");
        Cursor contacts = Unit(session().firm(), "SK", "01").open(obkont::table);
        // The insertion order differs from the expected one. Sorting by name alone would put Adam
        // first; by kind NAKUP precedes TECH, so the page shows Božena, Zuzana, Adam.
        for (const auto& [kind, name] : {std::pair{"TECH", "Adam Zelený"}, std::pair{"NAKUP", "Zuzana Bílá"},
                                         std::pair{"NAKUP", "Božena Malá"}})
            contacts.insert({{obkont::prno, "01"},
                             {obkont::prkod, "NOVAK"},
                             {obkont::typ, kind},
                             {obkont::kontakt, name}});
        Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table);
        // One device under the group code, one under NOVAK's own code and one under a stranger's,
        // so that a list shows by its serial numbers which code it was read by.
        for (const auto& [serial, owner] :
             {std::pair{"V-SKUPINA", "SKUPINA"}, std::pair{"V-NOVAK", "NOVAK"}, std::pair{"V-KOVO", "KOVO"}})
            devices.insert({{szcisl::vcislo, serial},
                            {szcisl::prno, "01"},
                            {szcisl::prkod, owner},
                            {szcisl::koment, "u kotelny"}});
    }

    // Opens the overview and makes NOVAK the current partner. The unaccented "novak" finds "Novák,
    // s.r.o." and leaves out KOVO, so row 0 is the wanted one. Callers pick the page afterwards.
    void chooseNovak() {
        user.choose("Číselníky", "Obchodní", "Přehled partnerů se servisem");
        user.type("hledej.nazev.hodnota", "novak").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    }

    // Brings the page to the front as a side effect, and it stays there for the caller's next
    // clicks. The caption and the short name must mean the same page: "Obch.případy" goes with
    // "sz9", read from "info.sz9.seznam".
    QStringList numbersOn(const QString& caption, const QString& page) {
        user.page(caption);
        return user.column("info." + page + ".seznam", "Číslo");
    }

    // The order of the members matters: user refers into shell, so shell must be constructed
    // before it. The bookkeeper is optional because it can be built only after the login in the
    // constructor body.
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

    // The setting is changed between two openings of the overview, so the second window starts
    // with it. The PP document 4001 then joins the invoices, while KOVO's 3002 still must not.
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
    // The question about unsaved changes is answered if it comes, but its appearance is not part
    // of what is tested.
    if (user.isAsked("bez uložení"))
        user.click("OK");
}

// "Servisy" starts the choice from the user's own service unit and "Obch.případy" from the business cases'
// one; a choice left without a unit leaves the service module there.
TEST_F(ExtendedOverview, ANewDocumentsUnitChoiceStartsFromThePagesUnit) {
    grantOffered(shell, "JEDNAKT", QString("01"), {"SZ"});
    // Starts from 91 so that the 01 expected after the first choice can only come from that
    // choice. The second choice then starts from 01 and must end at 91, so neither check passes on
    // an unchanged unit.
    session().setCurrentUnit("SZ", "91");
    chooseNovak();
    user.page("Servisy").click("info.sz.novy");
    EXPECT_THAT(user.column("seznam", "Jednotka"), ElementsAre("01", "91"))
        << "every service unit that the user may add to";
    user.press("ESCAPE");
    EXPECT_EQ(session().currentUnit("SZ"), "01");
    user.page("Obch.případy").click("info.sz9.novy").press("ESCAPE");
    EXPECT_EQ(session().currentUnit("SZ"), "91");
}

// A partner that the credit check refuses (KREDITINFO) gets no new document shown; one that passes gets it.
TEST_F(ExtendedOverview, ANewDocumentIsNotShownForAPartnerThatTheCreditCheckRefuses) {
    books->addItem("MLYNEK");
    // The invoice is written before KREDITINFO is switched on, so the setting is in force only for
    // the order started from the page.
    books->write("FV", {{"MLYNEK", 1, 500}},
                 {.partner = "NOVAK", .fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    shell.set("KREDITINFO", true, {"OP"});
    chooseNovak();
    user.page("Objednávky").click("info.op.novy").pick("seznam", "01").click("Vybrat");
    // The same message comes both times and the answer decides: "Zrušit" returns to the overview
    // without a document, "OK" goes on to the new order with the partner filled in.
    user.sees("překročil nastavený kredit").click("Zrušit");
    EXPECT_EQ(user.title(), "Přehled partnerů");
    user.click("info.op.novy").pick("seznam", "01").click("Vybrat");
    user.sees("překročil nastavený kredit").click("OK");
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    user.closeWindow();
    if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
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
    // A declined question leaves the row in place and still chosen, so the second "Vyřadit" needs
    // no new pick.
    EXPECT_EQ(user.rows("info.szcisl.seznam").size(), 1u);
    user.click("Vyřadit").sees("Opravdu chcete zařízení vyřadit?").click("OK");
    EXPECT_THAT(user.rows("info.szcisl.seznam"), IsEmpty());
    Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(devices.seek("V-SKUPINA"));
    // Retiring moves the code the device stood under into ckat and puts VYRAZENO in its place.
    // That code is SKUPINA, not NOVAK, although it was retired from NOVAK's page. The note is put
    // in front of the old comment, which is kept, and its date is the session's, not the clock's.
    EXPECT_EQ(devices[szcisl::prkod], "VYRAZENO");
    EXPECT_EQ(devices[szcisl::ckat], "SKUPINA");
    EXPECT_EQ(devices[szcisl::koment], "Vyřazeno dne " + czech::date(session().gdatum) + " u kotelny");
}

// The devices stand by their serial numbers and the competitors' equipment by its kind, whatever order they
// were recorded in and whichever of the partner's codes they are under.
TEST_F(ExtendedOverview, DevicesStandBySerialNumberAndCompetitorsByKind) {
    Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table);
    for (const char* serial : {"C-300", "A-100"})
        devices.insert({{szcisl::vcislo, serial}, {szcisl::prno, "01"}, {szcisl::prkod, "SKUPINA"}});
    Cursor competitors = Unit(session().firm(), "SK", "01").open(szkonk::table);
    // Unlike the devices, competitors are listed under both of the partner's codes: K1 comes from
    // SKUPINA, K2 and K3 from NOVAK. K0 belongs to KOVO and would stand first if it slipped in.
    for (const auto& [kind, owner] : {std::pair{"K2", "NOVAK"}, std::pair{"K1", "SKUPINA"},
                                      std::pair{"K3", "NOVAK"}, std::pair{"K0", "KOVO"}})
        competitors.insert({{szkonk::prno, "01"}, {szkonk::prkod, owner}, {szkonk::typ, kind}});
    chooseNovak();
    user.page("Zařízení");
    EXPECT_THAT(user.column("info.szcisl.seznam", "S/N"), ElementsAre("A-100", "C-300", "V-SKUPINA"));
    EXPECT_THAT(user.column("info.szcisl.konkur", "Typ zařízení"), ElementsAre("K1", "K2", "K3"));
}

// A function that VYRAZFCE names retires the device itself, without the question.
TEST_F(ExtendedOverview, UnderVyrazfceTheNamedFunctionRetiresTheDevice) {
    QStringList retired;
    // The name registered here must equal the value given to VYRAZFCE below, as that is how the
    // page finds the function. The serial number is trimmed before it is recorded, so padding does
    // not disturb the comparison.
    registry().routine("VYRADZAR", [&retired](const QString& serial) {
        retired << serial.trimmed();
        Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
        if (devices.seek(serial))
            devices.update({{szcisl::prkod, "SKLAD"}});
        // Moving the device to SKLAD takes it out of the group's list, which lets the test see
        // that the page reads the list again.
        return true;
    });
    shell.set("DEL", true, deviceRegister);
    grantOffered(shell, "VYRAZFCE", QString("VYRADZAR"), deviceRegister);
    chooseNovak();
    user.page("Zařízení").pickRow("info.szcisl.seznam", 0).click("Vyřadit");
    EXPECT_THAT(retired, ElementsAre("V-SKUPINA"));
    EXPECT_THAT(user.rows("info.szcisl.seznam"), IsEmpty()) << "the list is read again";
    Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(devices.seek("V-SKUPINA"));
    // The built-in retirement would have stored SKUPINA here; an empty field shows that it did not
    // run in addition to the function.
    EXPECT_EQ(devices[szcisl::ckat], "") << "the function did all of it";
}

// A device added here is registered under the partner's own code, so that a partner with a group code does
// not list it; one edited is saved in the same editor. A competitor's equipment goes under the group code,
// and a cancelled one leaves the list.
TEST_F(ExtendedOverview, DevicesAndCompetitorsAreAddedEditedAndCancelledFromThePage) {
    books->addItem("KAV200");
    Cursor catalogue = Unit(session().firm(), "SZ", "01").open(szkcis::table);
    for (const char* type : {"K1", "K2"})
        catalogue.insert({{szkcis::kod, type}, {szkcis::vyrobil, "Beta"}});
    for (const char* right : {"INS", "EDIT", "DEL"})
        shell.set(right, true, deviceRegister);
    chooseNovak();
    user.page("Zařízení").click("info.szcisl.Command1");
    EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    user.type("kod", "KAV200").press("TAB").type("vcislo", "V-NOVY").click("Uložit");
    Cursor devices = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(devices.seek("V-NOVY"));
    EXPECT_EQ(devices[szcisl::prkod], "NOVAK");
    // V-NOVY is stored under NOVAK while the list goes by SKUPINA, so the list stays as it was.
    EXPECT_THAT(user.column("info.szcisl.seznam", "S/N"), ElementsAre("V-SKUPINA"));

    user.pickRow("info.szcisl.seznam", 0).click("info.szcisl.Command2");
    EXPECT_EQ(user.text("vcislo"), "V-SKUPINA");
    user.retype("koment", "ve sklepě").click("Uložit");
    // Seeks again so that the comment is read from the record as saved by the editor.
    ASSERT_TRUE(devices.seek("V-SKUPINA"));
    EXPECT_EQ(devices[szcisl::koment], "ve sklepě");

    user.click("info.szcisl.plus").type("typ", "K1").click("Ulož");
    EXPECT_EQ(user.rows("info.szcisl.konkur").size(), 1u);
    Cursor competitors = Unit(session().firm(), "SZ", "01").open(szkonk::table, "nrrec");
    // The fixture records no competitors, so the first record is the one just added. The same call
    // returning false at the end shows that the cancelled record is gone from the table and not
    // merely from the list.
    ASSERT_TRUE(competitors.top());
    EXPECT_EQ(competitors[szkonk::prkod], "SKUPINA");
    user.pickRow("info.szcisl.konkur", 0).click("info.szcisl.edit").retype("typ", "K2").click("Ulož");
    ASSERT_TRUE(competitors.top());
    EXPECT_EQ(competitors[szkonk::typ], "K2");
    user.pickRow("info.szcisl.konkur", 0).click("info.szcisl.del").sees("Opravdu chcete položku zrušit?").click("OK");
    EXPECT_THAT(user.rows("info.szcisl.konkur"), IsEmpty());
    EXPECT_FALSE(competitors.top());
}

} // namespace
} // namespace tavelorn
