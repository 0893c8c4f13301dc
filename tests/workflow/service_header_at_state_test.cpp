// The header of a service job completed at a state ("Naplnění hlavičky dokladu"): the state DIAGNOSTIKA asks
// for it as it is finished on the way to OPRAVA. The job is for ALFA's coffee maker KV-001; KV-002 is BETA's,
// made by Jura, sold by Elektro Beta on FP-2025-77.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/state_definition.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szcisl.h"
#include "handles/szstav.h"
#include "handles/ucmeny.h"
#include "handles/ucstre.h"
#include "output/module.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "service/module.h"
#include "service/service_desk.h"
#include "stock_codelists/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"
#include "workflow/states/state_change_window.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class ServiceHeaderAtState : public testing::Test {
protected:
    ServiceHeaderAtState() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("MLYNEK", {{card_fields::popis, QString("Mlýnek na kávu")}});
        books.addPartner("BETA");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        service_desk::addDevice(
            firm.unit("SZ"), "KV-002", "BETA",
            {{szcisl::vyrobil, "Jura"}, {szcisl::prodal, "Elektro Beta"}, {szcisl::doklno, "FP-2025-77"}});
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        for ([[maybe_unused]] const Record& state : states.all())
            states.update({{st::vykonej, QString()}});
        EXPECT_TRUE(states.seek(QString("DIAGNOSTIKA")));
        states.update({{st::vykonej, QString("STZADEJHLAV")}});
        job = books.write(
            "SZ", {{"MLYNEK", 1, 500}},
            {.fields = {{sypohb::vcislo, "KV-001"}, {sypohb::prkod, "ALFA"}, {sypohb::doklno, "OBJ-1"}}});
        enterFirstState(job);
        changeTo("DIAGNOSTIKA");
    }

    User& changeTo(const QString& state) {
        const DocumentNumber document = job;
        user.start([document] { openStateChange(document, {}); });
        return user.pick("nstav", state).click("Změna stavu");
    }
    /// The change on to OPRAVA, which stops in the header window.
    void openHeader() {
        changeTo("OPRAVA");
        ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    }
    /// "Skončit", and the change that it refuses.
    void leaveUnsaved() { user.click("Skončit").sees("se nepodařilo změnit").click("OK"); }

    QString history() {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(systhb::table, "DOKLAD").startingWith(job))
            rows << QString(row[systhb::stav]).trimmed() + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }
    /// The device description rows of the job, "A0 text".
    QStringList descriptions() {
        QStringList stored;
        for (const Record& row : firm.unit("SZ").open(sydesc::table, "doklad").startingWith(job))
            stored << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]).trimmed();
        return stored;
    }

    /// The job's block A made of the older rows, the five lines typed in "Popis zařízení" and the header
    /// saved; what block A then holds.
    QStringList saveDescriptions(const QStringList& older, const QStringList& typed) {
        firm.set("EDITPOPIS", true, {"SZ"});
        Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
        for (const QString& row : older)
            texts.insert({{sydesc::doklad, job}, {sydesc::typ, row}, {sydesc::popis, "stará " + row}});
        openHeader();
        user.page("Zařízení").click("Popis zařízení");
        EXPECT_EQ(user.title(), "Popis zařízení");
        for (int line = 0; line < 5; ++line) {
            const QString box = QString("popis%1").arg(line + 1);
            user.retype(box, typed[line]);
            if (typed[line].isEmpty())
                user.press("DEL");
        }
        user.click("Zavřít").click("Ulož");
        EXPECT_EQ(history(), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
        return descriptions();
    }

    TestFirm firm{service_desk::modules({registerStockCodeLists})};
    Bookkeeper books{firm.database()};
    DocumentNumber job;
    User user;
};

// Worked by hand, each line rewritten in place from the first row of block A: lines "a", (empty), "c" over
// the older A0, A1, A2: A0 holds a, A1 is deleted, the older A2 becomes A1 and holds c.
TEST_F(ServiceHeaderAtState, AnEmptiedDescriptionLineClosesUpTheLinesAfterIt) {
    EXPECT_EQ(saveDescriptions({"A0", "A1", "A2"}, {"a", "", "c", "", ""}), (QStringList{"A0 a", "A1 c"}));
}

// Worked by hand: five lines typed for a job that had none: A0 to A4 appended in their order.
TEST_F(ServiceHeaderAtState, FiveDescriptionLinesOfANewJobAreAppendedInOrder) {
    EXPECT_EQ(saveDescriptions({}, {"první", "druhý", "třetí", "čtvrtý", "pátý"}),
              (QStringList{"A0 první", "A1 druhý", "A2 třetí", "A3 čtvrtý", "A4 pátý"}));
}

// Worked by hand: the unit requiring a cost centre (POVSTRE) with none given refuses the save with ULOZENI
// 10, a project (POVPROJ) with ULOZENI 11, both with 10 first; an emptied customer code with ULOZENI 12, an
// emptied serial number with ULOZENI 28 (the job stored without them, as a document saved earlier may be).
// Each keeps the window open and writes nothing; left with "Skončit", the state is not written.
TEST_F(ServiceHeaderAtState, TheSaveStopsAtWhatTheUnitOrTheJobLacks) {
    struct Case {
        Changes unit;
        Changes header;
        QString message;
    };
    const Case cases[]{
        {{{syjedn::povstre, true}}, {}, messageText("ULOZENI", 10)},
        {{{syjedn::povproj, true}}, {}, messageText("ULOZENI", 11)},
        {{{syjedn::povstre, true}, {syjedn::povproj, true}}, {}, messageText("ULOZENI", 10)},
        {{}, {{sypohb::prkod, QString()}}, messageText("ULOZENI", 12)},
        // Told in the words of the device's serial number, which both texts ask for.
        {{}, {{sypohb::vcislo, QString()}}, "Vyplňte výrobní číslo"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.message.toStdString());
        books.changeUnit("SZ", {{syjedn::povstre, false}, {syjedn::povproj, false}});
        if (!each.unit.empty())
            books.changeUnit("SZ", each.unit);
        books.changeHeader(job, {{sypohb::prkod, QString("ALFA")}, {sypohb::vcislo, QString("KV-001")}});
        if (!each.header.empty())
            books.changeHeader(job, each.header);
        const Record before = books.header(job);
        openHeader();
        user.click("Ulož").sees(each.message).click("OK");
        EXPECT_EQ(user.title(), "Naplnění hlavičky dokladu") << "the window stays";
        EXPECT_EQ(books.header(job)[sypohb::datopra], before[sypohb::datopra]);
        EXPECT_EQ(books.header(job)[sypohb::prkod], before[sypohb::prkod]);
        leaveUnsaved();
        EXPECT_EQ(history(), "PRIJATO+ DIAGNOSTIKA-");
    }
}

// Worked by hand: KV-002 typed as the serial number fills the model KAVOVAR, "Kávovar X200", the maker Jura
// and the seller Elektro Beta; DOKLNO becomes FP-2025-77 unless the right NEDOKLNO keeps OBJ-1; the customer
// becomes BETA unless NEPRKOD keeps ALFA. A serial number not in the list changes none of them.
TEST_F(ServiceHeaderAtState, ADeviceFoundFillsItsFieldsAsTheRightsAllow) {
    struct Case {
        bool neprkod, nedoklno;
        QString serial, kodsest, popsest, donazev, znazev, doklno, prkod;
    };
    const Case cases[]{
        {false, false, "KV-002", "KAVOVAR", "Kávovar X200", "Jura", "Elektro Beta", "FP-2025-77", "BETA"},
        {true, false, "KV-002", "KAVOVAR", "Kávovar X200", "Jura", "Elektro Beta", "FP-2025-77", "ALFA"},
        {false, true, "KV-002", "KAVOVAR", "Kávovar X200", "Jura", "Elektro Beta", "OBJ-1", "BETA"},
        {false, false, "NEZNAME-9", "", "", "", "", "OBJ-1", "ALFA"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(QString("%1 NEPRKOD %2 NEDOKLNO %3")
                         .arg(each.serial)
                         .arg(each.neprkod)
                         .arg(each.nedoklno)
                         .toStdString());
        books.changeHeader(job, {{sypohb::vcislo, QString("KV-001")},
                                 {sypohb::prkod, QString("ALFA")},
                                 {sypohb::kodsest, QString()},
                                 {sypohb::popsest, QString()},
                                 {sypohb::donazev, QString()},
                                 {sypohb::znazev, QString()},
                                 {sypohb::doklno, QString("OBJ-1")}});
        firm.set("NEPRKOD", each.neprkod, {"SZ"});
        firm.set("NEDOKLNO", each.nedoklno, {"SZ"});
        openHeader();
        user.page("Zařízení").retype("vcislo", each.serial).press("TAB");
        user.click("Ulož");
        const Record header = books.header(job);
        EXPECT_EQ(QString(header[sypohb::vcislo]).trimmed(), each.serial);
        EXPECT_EQ(QString(header[sypohb::kodsest]).trimmed(), each.kodsest);
        EXPECT_EQ(QString(header[sypohb::popsest]).trimmed(), each.popsest);
        EXPECT_EQ(QString(header[sypohb::donazev]).trimmed(), each.donazev);
        EXPECT_EQ(QString(header[sypohb::znazev]).trimmed(), each.znazev);
        EXPECT_EQ(QString(header[sypohb::doklno]).trimmed(), each.doklno);
        EXPECT_EQ(QString(header[sypohb::prkod]).trimmed(), each.prkod);
        EXPECT_TRUE(history().endsWith("DIAGNOSTIKA+ OPRAVA-")) << history().toStdString();
        changeTo("DIAGNOSTIKA");
    }
}

// Worked by hand: leaving "Kód modelu" with MLYNEK puts the item's description "Mlýnek na kávu" into "Popis".
TEST_F(ServiceHeaderAtState, AModelCodeBringsTheItemsDescription) {
    openHeader();
    user.page("Zařízení").retype("kodsest", "MLYNEK").press("TAB");
    EXPECT_EQ(user.text("popsest"), "Mlýnek na kávu");
    user.click("Ulož");
    EXPECT_EQ(QString(books.header(job)[sypohb::popsest]).trimmed(), "Mlýnek na kávu");
}

// Worked by hand: with the right ODBOBJ, DOKLNO is the customer's order: "Odb. obj." and "ze dne" show on
// "Zákazník" and "Pořizovací doklad" does not on "Pořízení"; without it the other way round.
TEST_F(ServiceHeaderAtState, TheRightOdbobjDecidesWhereTheDocumentNumberIsEdited) {
    for (const bool odbobj : {true, false}) {
        SCOPED_TRACE(odbobj);
        firm.set("ODBOBJ", odbobj, {"SZ"});
        openHeader();
        const auto shown = [this](const QString& page, const QString& caption) {
            user.page(page);
            try {
                user.sees(caption);
                return true;
            } catch (const UserFailure&) {
                return false;
            }
        };
        EXPECT_EQ(shown("Zákazník", "Odb. obj."), odbobj);
        EXPECT_EQ(shown("Zákazník", "ze dne"), odbobj);
        EXPECT_EQ(shown("Pořízení", "Pořizovací doklad"), !odbobj);
        leaveUnsaved();
    }
}

// Worked by hand: the window's pages in their order, its document number shown and not editable, "Skončit"
// and "Ulož" with their keys, "Načíst konfiguraci" shown only with the right SZCONFBUT; "Stav počítadla"
// takes 10 digits, "Pečeť" 8, "Hmotnost" 8 digits and 3 decimals, and a digit more is refused, keeping the
// user in the box.
TEST_F(ServiceHeaderAtState, ItsPagesButtonsAndNumberBoxesAreAsDesigned) {
    openHeader();
    EXPECT_EQ(user.pages(), (QStringList{"Zařízení", "Zákazník", "Pořízení", "Ostatní"}));
    EXPECT_EQ(user.text("doklad"), job.text());
    EXPECT_TRUE(user.isReadOnly("doklad") || !user.isEnabled("doklad"));
    const AccessKeyList keys = user.accessKeys();
    EXPECT_THAT(keys, testing::Contains(std::pair{QChar('k'), QString("Skončit")}))
        << "Alt+K closes every window";
    EXPECT_THAT(keys, testing::Contains(std::pair{QChar('u'), QString("Ulož")}));
    EXPECT_TRUE(user.isVisible("Popis zařízení"));
    EXPECT_TRUE(user.isVisible("Převzít z dokladu"));
    EXPECT_FALSE(user.isVisible("Načíst konfiguraci")) << "only under SZCONFBUT";

    struct Box {
        const char* name;
        QString largest, over;
        Decimal stored;
    };
    const Box boxes[]{{"vypno", "9999999999", "99999999999", Decimal::fromScaled(9999999999LL, 0)},
                      {"porident", "99999999", "999999999", 99999999_d},
                      {"kssest", "99999999,999", "999999999,999", Decimal::fromScaled(99999999999LL, 3)}};
    user.page("Ostatní");
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        user.retype(box.name, box.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), box.name) << "a number over its digits is let through";
        user.retype(box.name, box.largest).press("TAB");
        EXPECT_NE(user.focus(), box.name);
    }
    user.click("Ulož");
    const Record header = books.header(job);
    EXPECT_EQ(Decimal(header[sypohb::vypno]), boxes[0].stored);
    EXPECT_EQ(Decimal(header[sypohb::porident]), boxes[1].stored);
    EXPECT_EQ(Decimal(header[sypohb::kssest]), boxes[2].stored);

    firm.set("SZCONFBUT", true, {"SZ"});
    changeTo("DIAGNOSTIKA");
    openHeader();
    EXPECT_TRUE(user.page("Zařízení").isVisible("Načíst konfiguraci"));
    leaveUnsaved();
}

// Worked by hand: the job's one grinder at 500 with VAT of 21 % gives DEVCASTKA 605.00. The job is in EUR at
// 25; the currency changed to HUF (whose rate counts for 100 units; the rate list has none, which the user is
// told) and the rate shown set to 8: saved, CASTKA = 605 × 8 ÷ 100 = 48.40. OPRAVIL is the logged-in user.
TEST_F(ServiceHeaderAtState, ASavedHeaderRecomputesItsAmountAtTheRateShown) {
    Unit(firm.database(), {.accounting = session().gucakt})
        .open(ucmeny::table)
        .insert({{ucmeny::mena, "HUF"}, {ucmeny::popis, "Forint"}, {ucmeny::jednotka, 100}});
    books.changeHeader(job,
                       {{sypohb::mena, QString("EUR")}, {sypohb::kurzmn, 25}, {sypohb::opravil, QString()}});
    openHeader();
    user.page("Pořízení").pick("mena", "HUF").sees("V kurzovním lístku není žádný kurz měny HUF").click("OK");
    user.retype("kurzmn", "8").press("TAB");
    user.click("Ulož");
    const Record header = books.header(job);
    EXPECT_EQ(QString(header[sypohb::mena]).trimmed(), "HUF");
    EXPECT_EQ(header[sypohb::kurzmn], 8_d);
    EXPECT_EQ(header[sypohb::devcastka], 605_d);
    EXPECT_EQ(header[sypohb::castka], Decimal::fromScaled(4840, 2));
    EXPECT_EQ(QString(header[sypohb::opravil]).trimmed(), session().gaktjmeno.trimmed());
}

// Worked by hand: NOVAK, a user of this firm, has the cost centre VYR (right STREDISKO of UC). With
// STRDLEZODP, choosing NOVAK as "Servisní technik" puts VYR into "Středisko"; without it the cost centre
// stays empty.
TEST_F(ServiceHeaderAtState, TheTechniciansCostCentreFollowsUnderStrdlezodp) {
    Unit(firm.database(), {.accounting = session().gucakt})
        .open(ucstre::table)
        .insert({{ucstre::stredisko, "VYR"}, {ucstre::popis, "Výroba"}});
    Cursor firmRow = openTable(symain::table);
    firmRow.top();
    openTable(sylusk::table)
        .insert({{sylusk::jmeno, "NOVAK"}, {sylusk::fino, int(firmRow[symain::fino])}, {sylusk::dsw, "SZ"}});
    const QString me = session().gaktjmeno;
    session().gaktjmeno = "NOVAK";
    firm.set("STREDISKO", QString("VYR"), {"UC"});
    session().gaktjmeno = me;
    for (const bool strdlezodp : {true, false}) {
        SCOPED_TRACE(strdlezodp);
        books.changeHeader(job, {{sypohb::stredisko, QString()}, {sypohb::zodpoved, QString()}});
        firm.set("STRDLEZODP", strdlezodp, {"SZ"});
        openHeader();
        user.page("Ostatní").pick("zodpoved", "NOVAK");
        EXPECT_EQ(user.text("stredisko").startsWith("VYR"), strdlezodp)
            << user.text("stredisko").toStdString();
        user.click("Ulož");
        EXPECT_EQ(QString(books.header(job)[sypohb::zodpoved]).trimmed(), "NOVAK");
        EXPECT_EQ(QString(books.header(job)[sypohb::stredisko]).trimmed(), strdlezodp ? "VYR" : "");
        changeTo("DIAGNOSTIKA");
    }
}

// Worked by hand: without the right EDITPOPIS the device description opens with its lines shown, not
// editable.
TEST_F(ServiceHeaderAtState, WithoutEditpopisTheDeviceDescriptionIsOnlyShown) {
    firm.set("EDITPOPIS", false, {"SZ"});
    firm.unit("SZ")
        .open(sydesc::table, "doklad")
        .insert({{sydesc::doklad, job},
                 {sydesc::typ, QString("A0")},
                 {sydesc::popis, QString("Prasklá nádržka")}});
    openHeader();
    user.page("Zařízení").click("Popis zařízení");
    ASSERT_EQ(user.title(), "Popis zařízení");
    EXPECT_EQ(user.text("popis1"), "Prasklá nádržka");
    for (const char* box : {"popis1", "popis2", "popis5"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    user.click("Zavřít");
    leaveUnsaved();
}

// Worked by hand: ALFA has a second device, KV-003. For ALFA's job on KV-001 the list behind "..." of "S/N"
// is limited to ALFA's devices and opens with the serial number in its "S/N" box, so it shows KV-001 alone;
// that box turned off, it shows ALFA's KV-001 and KV-003, not BETA's KV-002; the row chosen fills "S/N".
TEST_F(ServiceHeaderAtState, TheDeviceListOffersTheCustomersDevicesFromTheCurrentOne) {
    service_desk::addDevice(firm.unit("SZ"), "KV-003", "ALFA");
    openHeader();
    user.page("Zařízení").click("szcisel");
    ASSERT_EQ(user.title(), "Číselník servisovaných zařízení");
    EXPECT_EQ(user.text("sn"), "KV-001");
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"KV-001"}));
    user.click("isn");
    EXPECT_EQ(user.column("polozky", "S/N"), (QStringList{"KV-001", "KV-003"}));
    user.pick("polozky", "KV-003").press("ENTER");
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    EXPECT_EQ(user.text("vcislo"), "KV-003");
    user.click("Ulož");
    EXPECT_EQ(QString(books.header(job)[sypohb::vcislo]).trimmed(), "KV-003");
}

// Worked by hand: the commodity KAV chosen, the list behind "..." of "Kód modelu" shows only KAVOVAR (of
// KAV), not MLYNEK; the row chosen fills "Kód modelu". The list behind "..." of "S/N" for the job's own
// KV-001 shows it and not BETA's KV-002.
TEST_F(ServiceHeaderAtState, TheModelListOffersTheItemsOfTheCommodity) {
    books.unit("SK").open(skkomo::table).insert({{skkomo::komodita, "KAV"}, {skkomo::popis, "Kávovary"}});
    Cursor items = books.unit("SK").open(skcisl::table, "Kod");
    ASSERT_TRUE(items.seek(QString("KAVOVAR")));
    items.update({{skcisl::komodita, QString("KAV")}});
    openHeader();
    user.page("Zařízení").click("szcisel");
    ASSERT_EQ(user.title(), "Číselník servisovaných zařízení");
    EXPECT_EQ(user.column("polozky", "S/N"), QStringList{"KV-001"});
    user.closeWindow();

    user.pick("komosest", "KAV").click("skcisel");
    ASSERT_EQ(user.title(), "Číselník zásob");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"KAVOVAR"});
    user.pick("polozky", "KAVOVAR").press("ENTER");
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
    user.click("Ulož");
    EXPECT_EQ(QString(books.header(job)[sypohb::kodsest]).trimmed(), "KAVOVAR");
}

// Worked by hand: BETA's job on KV-002 (model KAVOVAR "Kávovar Beta" by Jura, device line A0 "Z jiného
// zásahu") chosen in "Převzít z dokladu": this job takes its device fields, the description line, the other
// job as ODOKLAD and, the other being of the same module, its customer BETA; saved, all are stored.
TEST_F(ServiceHeaderAtState, TakingOverADocumentCopiesItsDeviceAndOfTheSameModuleItsCustomer) {
    const DocumentNumber other = books.write("SZ", {{"MLYNEK", 1, 500}},
                                             {.fields = {{sypohb::vcislo, "KV-002"},
                                                         {sypohb::prkod, "BETA"},
                                                         {sypohb::kodsest, "KAVOVAR"},
                                                         {sypohb::popsest, "Kávovar Beta"},
                                                         {sypohb::donazev, "Jura"}}});
    firm.unit("SZ")
        .open(sydesc::table, "doklad")
        .insert({{sydesc::doklad, other},
                 {sydesc::typ, QString("A0")},
                 {sydesc::popis, QString("Z jiného zásahu")}});
    openHeader();
    user.page("Zařízení").click("Převzít z dokladu");
    ASSERT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "SZ").pick("jednno", "01").pick("cislodokl", other.text().mid(4));
    EXPECT_EQ(user.text("vident"), other.text());
    user.click("Vyber");
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    user.click("Ulož");
    const Record header = books.header(job);
    EXPECT_EQ(QString(header[sypohb::vcislo]).trimmed(), "KV-002");
    EXPECT_EQ(QString(header[sypohb::kodsest]).trimmed(), "KAVOVAR");
    EXPECT_EQ(QString(header[sypohb::popsest]).trimmed(), "Kávovar Beta");
    EXPECT_EQ(QString(header[sypohb::donazev]).trimmed(), "Jura");
    EXPECT_EQ(header[sypohb::odoklad], other);
    EXPECT_EQ(QString(header[sypohb::prkod]).trimmed(), "BETA");
    EXPECT_EQ(descriptions(), QStringList{"A0 Z jiného zásahu"});
}

// Worked by hand: a customer code that no partner has typed on "Zákazník", then "Skončit" clicked: the code's
// check does not run (no partner list opens), the window closes unsaved and the state is not written.
TEST_F(ServiceHeaderAtState, SkoncitLeavesWithoutCheckingTheFieldBeingTyped) {
    openHeader();
    user.page("Zákazník").retype("prkod", "NIKDO");
    leaveUnsaved();
    EXPECT_EQ(history(), "PRIJATO+ DIAGNOSTIKA-");
    EXPECT_EQ(QString(books.header(job)[sypohb::prkod]).trimmed(), "ALFA");
}

// Worked by hand: the job's blank block holds " 0" "Poznámka 1" and " 1" "Poznámka 2", block A "A0" "Starý
// popis"; the header saved without touching the description: all three rows are there as they were.
TEST_F(ServiceHeaderAtState, TheOtherDescriptionBlockOutlivesTheSave) {
    Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
    for (const auto& [type, text] :
         {std::pair{" 0", "Poznámka 1"}, {" 1", "Poznámka 2"}, {"A0", "Starý popis"}})
        texts.insert({{sydesc::doklad, job}, {sydesc::typ, QString(type)}, {sydesc::popis, QString(text)}});
    openHeader();
    user.click("Ulož");
    EXPECT_EQ(history(), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
    EXPECT_THAT(descriptions(),
                testing::UnorderedElementsAre(" 0 Poznámka 1", " 1 Poznámka 2", "A0 Starý popis"));
}

// Worked by hand: a customer code that no partner has typed, then the window's close box: the code's check
// does not run, and the question SYSTEM 9 asks whether to leave unsaved; answered yes, the window closes
// unsaved and the state is not written.
TEST_F(ServiceHeaderAtState, TheCloseBoxAsksBeforeLeavingUnsaved) {
    openHeader();
    user.page("Zákazník").retype("prkod", "NIKDO");
    user.closeWindow().sees(messageText("SYSTEM", 9)).click("OK");
    user.sees("se nepodařilo změnit").click("OK");
    EXPECT_EQ(history(), "PRIJATO+ DIAGNOSTIKA-");
    EXPECT_EQ(QString(books.header(job)[sypohb::prkod]).trimmed(), "ALFA");
}

// Worked by hand: BETA's claim at a supplier (RE) on KV-002, model KAVOVAR "Kávovar z reklamace", taken over:
// the device fields and ODOKLAD come from the claim; the claim being of another module, the customer stays
// ALFA.
TEST_F(ServiceHeaderAtState, TakingOverADocumentOfAnotherModuleKeepsTheCustomer) {
    const DocumentNumber claim = books.write("RE", {{"MLYNEK", 1, 500}},
                                             {.fields = {{sypohb::vcislo, "KV-002"},
                                                         {sypohb::prkod, "BETA"},
                                                         {sypohb::kodsest, "KAVOVAR"},
                                                         {sypohb::popsest, "Kávovar z reklamace"}}});
    ASSERT_EQ(claim.text().left(2), "RE");
    openHeader();
    user.page("Zařízení").click("Převzít z dokladu");
    ASSERT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "RE").pick("jednno", "01").pick("cislodokl", claim.text().mid(4));
    user.click("Vyber");
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    user.click("Ulož");
    const Record header = books.header(job);
    EXPECT_EQ(QString(header[sypohb::vcislo]).trimmed(), "KV-002");
    EXPECT_EQ(QString(header[sypohb::popsest]).trimmed(), "Kávovar z reklamace");
    EXPECT_EQ(header[sypohb::odoklad], claim);
    EXPECT_EQ(QString(header[sypohb::prkod]).trimmed(), "ALFA");
}

// Worked by hand: under DETPOPBLOK the device description is one long field; a text of 250 letters without a
// space is stored in consecutive rows of up to 200 characters, A0 the first 200 and A1 the last 50, and the
// field shows it whole when the header opens again.
TEST_F(ServiceHeaderAtState, UnderDetpopblokTheDescriptionIsOneTextInRowsOf200) {
    firm.set("EDITPOPIS", true, {"SZ"});
    firm.set("DETPOPBLOK", true, {"SZ"});
    const QString text = QString("abcdefghij").repeated(25);
    openHeader();
    user.page("Zařízení").click("Popis zařízení");
    ASSERT_EQ(user.title(), "Popis zařízení");
    user.type("popis", text).click("Zavřít").click("Ulož");
    EXPECT_EQ(descriptions(), (QStringList{"A0 " + text.left(200), "A1 " + text.mid(200)}));

    changeTo("DIAGNOSTIKA");
    openHeader();
    user.page("Zařízení").click("Popis zařízení");
    EXPECT_EQ(user.text("popis"), text);
    user.click("Zavřít");
    leaveUnsaved();
}

// Worked by hand: the job in the accounting currency (Kč) shows no rate on "Pořízení"; EUR chosen, "Kurz vůči
// účetní měně" shows.
TEST_F(ServiceHeaderAtState, TheRateShowsOnlyForAForeignCurrency) {
    ASSERT_EQ(QString(books.header(job)[sypohb::mena]).trimmed(), "Kč");
    openHeader();
    user.page("Pořízení");
    EXPECT_FALSE(user.isVisible("kurzmn"));
    user.pick("mena", "EUR");
    // The rate list may lack the day's rate of the euro, which the user is then told.
    if (user.isAsked("V kurzovním lístku není žádný kurz měny EUR"))
        user.click("OK");
    EXPECT_TRUE(user.isVisible("kurzmn"));
    leaveUnsaved();
}

} // namespace
} // namespace tavelorn
