// The closing of the period from its window: the checklist that it keeps, the run of its steps, and the
// carry-overs of the year's result and of the records, with their figures.

#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "handles/skjelo.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/checklist.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/records.h"
#include "maintenance/closing/result.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"
#include "platform/values/clock.h"
#include "support/temporary_folder.h"
#include "support/user.h"
#include "ui/menus/menus.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const Date closing(2026, 12, 31);

class Closing : public testing::Test {
protected:
    Closing() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        session().gdatum = Date(2026, 12, 30);
    }
    ~Closing() override {
        setWriteFault({});
        Clock::set({});
    }

    Database& open() const { return session().firm(); }
    Database& next() const { return Database::at(nextFolder); }
    ClosingChecklist checklist() const { return ClosingChecklist(open()); }
    Unit nextUnit(const QString& module) const { return Unit(next(), module, "01"); }

    void makeNextFirm() const { GENFIRMU(session().gfino, {closing, nextFolder, 20270001}); }

    /// A line of the closed year's journal of unit 01, written as it stands.
    void post(const QString& account, bool debit, Decimal amount, const QString& cause = "B",
              bool cancelled = false) const {
        Unit(open(), "UC", "01")
            .open(uckohb::table)
            .insert({{uckohb::doklad, DocumentNumber("ID0100000001")},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 6, 1)},
                     {uckohb::castka, amount},
                     {uckohb::zruseno, cancelled}});
    }

    /// Side, account, cause and amount of the live lines of the closing document in the next firm.
    QStringList closingLines() const {
        QStringList lines;
        for (const Record& line :
             nextUnit("UC").open(uckohb::table, "doklad").startingWith(DocumentNumber("UD0100000000"))) {
            if (!line[uckohb::zruseno])
                lines << QString("%1 %2 %3 %4")
                             .arg(line[uckohb::pricina], line[uckohb::ucetno].trimmed(),
                                  line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::castka].toString(2));
        }
        return lines;
    }

    void carryResult() const {
        const std::optional<CarryOver> frame = CarryOver::enter();
        ASSERT_TRUE(frame);
        PRENESHV(*frame, checklist(), "01", {"431", "702"});
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/FIRMA2027");
};

TEST_F(Closing, ResultClosesExpensesAndRevenuesIntoTheNextYearsClosingDocument) {
    post("501", true, 2000);
    post("501", true, 300, "B", true); // cancelled
    post("501", true, 400, "X");       // a total of an earlier closing
    post("602", false, 1500);
    post("518", true, 50, "Y");
    makeNextFirm();
    checklist().reconcile(true);

    carryResult();
    // A loss of 500.
    EXPECT_THAT(closingLines(), ElementsAre("V 431 Dr 500.00", "V 702 Cr 500.00", "X 501 Dr 2000.00",
                                            "X 518 Dr 0.00", "X 602 Cr 1500.00"));
    const Record units = nextUnit("UC").row();
    EXPECT_EQ(units[syjedn::platba].trimmed(), "702");
    EXPECT_EQ(units[syjedn::fob].trimmed(), "431");

    // Corrected to a profit of 200, and run again: the lines move, none is added.
    post("602", false, 700);
    carryResult();
    EXPECT_THAT(closingLines(), ElementsAre("V 431 Cr 200.00", "V 702 Cr -200.00", "X 501 Dr 2000.00",
                                            "X 518 Dr 0.00", "X 602 Cr 2200.00"));

    // A result of nothing still has its two lines; a unit not ticked keeps what it had, bar the accounts.
    post("501", true, 200);
    carryResult();
    EXPECT_THAT(closingLines(), testing::IsSupersetOf({"V 431 Cr 0.00", "V 702 Cr 0.00"}));
    checklist().setState("HVUC01", "NE");
    post("501", true, 999);
    const std::optional<CarryOver> frame = CarryOver::enter();
    PRENESHV(*frame, checklist(), "01", {"432", "701"});
    EXPECT_THAT(closingLines(), testing::IsSupersetOf({"V 431 Cr 0.00", "X 501 Dr 2200.00"}));
    EXPECT_EQ(nextUnit("UC").row()[syjedn::platba].trimmed(), "701");
}

TEST_F(Closing, ChecklistFollowsTheFirmAndKeepsTheUsersChoices) {
    checklist().reconcile(false);
    EXPECT_EQ(checklist().state("SY1FI"), "ANO");
    EXPECT_EQ(checklist().state("KOM01OP01"), "NE");
    EXPECT_EQ(checklist().state("OBJ01OP01"), "ANO");
    EXPECT_EQ(checklist().state("HVUC01"), "ANO");
    EXPECT_EQ(checklist().state("UC01211"), "ANO");
    EXPECT_EQ(checklist().state("UC01501"), ""); // an expense is no balance
    Cursor locations = Unit(open(), "SK", "01").open(skjelo::table, "lokace");
    locations.top();
    const QString location = "SKL01" + locations[skjelo::lokace];
    EXPECT_EQ(checklist().state(location), locations[skjelo::uzzamek].trimmed().isEmpty() ? "LOCK" : "ANO");

    // Stock-taking opens a location; the user's choices and a locked first step stay.
    locations.update({{skjelo::uzzamek, "I"}});
    checklist().setState("OBJ01OP01", "NE");
    checklist().setState("SY1FI", "LOCK");
    Cursor units = open().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("OV", "01"));
    units.update({{syjedn::nazev, "Nový název"}});
    checklist().reconcile(false);
    EXPECT_EQ(checklist().state(location), "ANO");
    EXPECT_EQ(checklist().state("OBJ01OP01"), "NE");
    EXPECT_EQ(checklist().state("SY1FI"), "LOCK");
    checklist().setState(location, "NE");
    locations.update({{skjelo::uzzamek, ""}});
    units.remove();
    checklist().reconcile(false);
    EXPECT_EQ(checklist().state(location), "NE");
    EXPECT_EQ(checklist().state("OBJ01OV01"), "");
    EXPECT_EQ(checklist().state("KOM01OV01"), "");
}

TEST_F(Closing, RecordsEndingByTheClosingDateAreCarriedWithTheirTexts) {
    Cursor modules = open().open(symods::table.inSet("00"), "kod");
    modules.insert({{symods::kod, "EV"}, {symods::jmeno, "Evidence"}, {symods::typm, "O"}});
    open()
        .open(syjedn::table.inSet("00"))
        .insert({{syjedn::modul, "EV"},
                 {syjedn::jednno, "01"},
                 {syjedn::nazev, "Smlouvy"},
                 {syjedn::dono, "01"},
                 {syjedn::ucno, "01"}});
    Cursor headers = Unit(open(), "EV", "01").open(sypohb::table);
    const auto record = [&](int number, Date ends) {
        WriteContext asStored = asCarriedOver();
        asStored.unit = Unit(open(), "EV", "01");
        MainIns(headers,
                headers.newRecord().set(
                    {{sypohb::doklad, DocumentNumber("EV", "01", number)}, {sypohb::spldat, ends}}),
                asStored);
        Unit(open(), "EV", "01")
            .open(sydesc::table)
            .insert({{sydesc::doklad, DocumentNumber("EV", "01", number)},
                     {sydesc::typ, "A1"},
                     {sydesc::popis, "text"}});
    };
    record(1, {});
    record(2, closing);
    record(3, closing + 1);
    makeNextFirm();
    checklist().reconcile(true);
    const std::optional<CarryOver> frame = CarryOver::enter();
    PRENESEVID(*frame, checklist(), "01");
    const auto carried = [&] { return column(nextUnit("EV").open(sypohb::table, "doklad"), "DOKLAD"); };
    EXPECT_THAT(carried(), ElementsAre("EV0100000001", "EV0100000002"));

    Cursor texts = Unit(open(), "EV", "01").open(sydesc::table, "doklad");
    texts.seek(DocumentNumber("EV", "01", 1), "A1");
    texts.update({{sydesc::popis, "opraveno"}});
    texts.insert(
        {{sydesc::doklad, DocumentNumber("EV", "01", 1)}, {sydesc::typ, "B1"}, {sydesc::popis, "nový"}});
    PRENESEVID(*frame, checklist(), "01");
    EXPECT_THAT(carried(), ElementsAre("EV0100000001", "EV0100000002"));
    EXPECT_THAT(column(nextUnit("EV").open(sydesc::table, "doklad"), "POPIS"),
                ElementsAre("opraveno", "nový", "text"));
}

/// The administrator works alone in the firm.
void workAlone() {
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, "V"}});
}

TEST_F(Closing, IsRunFromItsWindowAndEndsARunThatBrokeWhenRunAgain) {
    post("501", true, 1000);
    post("602", false, 1500);
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Údržba", "Uzávěrka období…").sees("výhradním režimu").click("OK");
    workAlone();
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    EXPECT_EQ(user.title(), "Uzávěrka");
    EXPECT_EQ(user.text("uzdat"), "31.12.2026");
    EXPECT_EQ(user.text("pocident"), "20270001");
    EXPECT_FALSE(user.isEnabled("udat"));
    user.type("uzadr", nextFolder).press("TAB");
    user.check("udat");
    EXPECT_TRUE(user.isEnabled("uhv"));
    user.pictureOfWindow(inRunFolder("uzaverka.png"));

    // The carry-over of users breaks; what came before stays, and the next run ends it.
    setWriteFault([](const QString& table) {
        if (table.startsWith("SYLUSK", Qt::CaseInsensitive))
            throw Error("Zápis do " + table + " se nezdařil.");
    });
    user.click("akce").sees("Přenos uživatelů").click("OK");
    setWriteFault({});
    EXPECT_EQ(checklist().state("SY1FI"), "LOCK");
    EXPECT_TRUE(user.isReadOnly("uzadr"));
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    const std::optional<Record> next = CarryOver::nextFirmRow(firms.record());
    ASSERT_TRUE(next);

    EXPECT_TRUE(user.isChecked("udat"));
    user.check("uhv").pick("ucethv", "431").pick("ucetrozv", "702");
    user.click("akce").sees("Uzávěrka je dokončena").click("OK");
    EXPECT_TRUE(user.windows().last().contains("Uzávěrka"));
    user.pictureOfWindow(inRunFolder("uzaverka_po_behu.png"));
    int users = 0;
    for (const Record& row : openTable(sylusk::table).all())
        users += row[sylusk::fino] == (*next)[symain::fino];
    EXPECT_GT(users, 0);
    EXPECT_THAT(closingLines(),
                ElementsAre("V 431 Cr 500.00", "V 702 Cr -500.00", "X 501 Dr 1000.00", "X 602 Cr 1500.00"));

    // The checklist keeps its marks across openings, and the filter writes only what "Ulož" saves.
    user.click("udatf");
    EXPECT_EQ(user.title(), "Filtr uzávěrky");
    user.pictureOfWindow(inRunFolder("uzaverka_filtr.png"));
    user.pickRow("filtr", 1).press("ENTER").click("uloz");
    EXPECT_EQ(checklist().state("SY2UZ"), "NE");
    user.click("konec");
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    EXPECT_TRUE(user.isReadOnly("uzdat"));
    EXPECT_EQ(user.text("ucethv"), "431");
    user.check("udat").click("udatf").pickRow("filtr", 0).press("ENTER").click("uloz");
    EXPECT_EQ(checklist().state("SY1FI"), "LOCK");
    EXPECT_EQ(checklist().state("SY2UZ"), "NE");
    user.click("konec");
}

// Opened in the first days of the next year, the window proposes to close the firm's own accounting year, not
// the year of the working date; a firm of no end closes a year from its first day, one of neither the
// calendar year of the working date.
TEST_F(Closing, ProposesTheEndOfTheFirmsAccountingYear) {
    const struct {
        Date start, end, working;
        const char *closing, *serial;
    } cases[] = {
        {{2026, 1, 1}, {2026, 12, 31}, {2027, 1, 3}, "31.12.2026", "20270001"},
        {{2026, 7, 1}, {}, {2027, 1, 3}, "30.06.2027", "20280001"},
        {{}, {}, {2027, 1, 3}, "31.12.2027", "20280001"},
    };
    workAlone();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.closing);
        Cursor firms = openTable(symain::table, "fino");
        ASSERT_TRUE(firms.seek(session().gfino));
        firms.update({{symain::startdat, each.start}, {symain::enddat, each.end}});
        session().gdatum = each.working;
        User user;
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        user.choose("Správa", "Údržba", "Uzávěrka období…");
        EXPECT_EQ(user.text("uzdat"), each.closing);
        EXPECT_EQ(user.text("pocident"), each.serial);
        user.click("konec");
    }
}

// Every letter that the window underlines is its own while it is in front: Alt with the letter of "Spustit"
// starts the run, which refuses it for the account that is missing, and opens no pad of the menu bar.
TEST_F(Closing, StartsByTheLetterThatItsButtonShows) {
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    workAlone();
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("uhv");
    user.pressAccessKey("Spustit").sees("Zadejte účet pro přenos hospodářského výsledku").click("OK");
    EXPECT_FALSE(user.isMenuOpen()) << "the letter of Spustit opens the menu bar";
    EXPECT_EQ(user.title(), "Uzávěrka");
    user.click("konec");
}

TEST_F(Closing, OffersTheNextYearAndRefusesARunThatLacksWhatItNeeds) {
    // A closing that broke before the next firm was whole left its number behind: the first step stays open.
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    firms.update({{symain::nextfino, 77}});
    checklist().reconcile(false);
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    workAlone();
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    EXPECT_EQ(user.text("uzadr"), "DATA2027\\");
    EXPECT_TRUE(user.isVisible("vpathf"));
    user.type("uzadr", asFolder(startFolder()).replace('/', '\\') + "NOVA").press("TAB");
    EXPECT_EQ(user.text("uzadr"), "NOVA\\");
    user.type("uzadr", "").press("TAB").sees("Zadejte adresář pouzávěrkových dat").click("OK");

    // Each check comes before the progress window, and so before anything is written.
    user.type("uzadr", nextFolder).press("TAB").check("udat");
    user.check("uhv").click("akce").sees("Zadejte účet pro přenos hospodářského výsledku").click("OK");
    user.pick("ucethv", "431").click("akce").sees("Zadejte uzávěrkový účet rozvažný").click("OK");
    user.check("uhv", false)
        .type("pocident", "0")
        .click("akce")
        .sees("Číselné řady nového období začnou od nuly")
        .click("Zrušit");
    EXPECT_EQ(checklist().state("SY1FI"), "ANO");
    EXPECT_FALSE(storeNameIn(nextFolder));

    // The balance accounts are marked by range; nothing is written before "Ulož".
    user.check("uuc").click("uucf").click("nevybrat").click("proved");
    user.click("vybrat").type("lokace", "31").click("proved");
    user.picture(inRunFolder("uzaverka_ucty.png")).click("uloz");
    EXPECT_EQ(checklist().state("UC01311"), "ANO");
    EXPECT_EQ(checklist().state("UC01211"), "NE");
    user.click("uucf").click("nevybrat").click("proved").click("konec");
    EXPECT_EQ(checklist().state("UC01311"), "ANO");
    user.click("konec");
}

} // namespace
} // namespace tavelorn
