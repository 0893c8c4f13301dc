// The year closing's first steps, from the sample shop of 2026: the next firm, and the users, partners and
// code lists carried into it. Run again, each step ends where one run on the corrected year would.

#include "closing_shop.h"
#include "core/access/secrets.h"
#include "core/context/shared_tables.h"
#include "core/context/unit_tables.h"
#include "core/writes/row_writes.h"
#include "handles/audit.h"
#include "handles/card_fields.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/closing/carried_lines.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/code_lists.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/users.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/storage/store.h"
#include "platform/values/clock.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds a shop firm whose year ends on 31 December 2026, makes its successor through GENFIRMU,
// and compares the two stores after the carry-over steps have run once, broken off, or run again.
// The order matters: the carry-over starts from CarryOver::enter(), which finds the next firm
// through nextfino in the open firm's row, so GENFIRMU has to come first. Breaks are staged with
// setWriteFault, whose callback throws at a chosen table or write; the fault is then cleared and
// the step repeated. Firm and user rows sit in tables shared by the firms, while partners, code
// lists and journals are in the store of their own firm.
const Date closing(2026, 12, 31);
constexpr int serial = 20270001;

// Starts with the open firm alone: the next firm is not made here, so a test can still change the
// open year before calling makeNextFirm(). The constructor body may use tables because the members
// below, TestFirm among them, are initialised before it runs.
class NextYear : public testing::Test {
protected:
    NextYear() {
        fino = openTheShop();
        // The two statuses differ on purpose: after the carry-over B is expected unchanged, while
        // A is expected to have become P.
        addUser("NOVAK", "B");
        addUser("SKLADNIK", "A");
        Cursor rights = open().open("SYPRIS00");
        rights.insert(
            {{sypris::jmeno, "NOVAK"}, {sypris::modul, "SK"}, {sypris::pravo, "LOOK"}, {sypris::val, ".T."}});
    }
    // The write fault and the clock are set through free and static functions, so they outlast the
    // fixture. Without the reset, a fault or date left by one test would reach the next.
    ~NextYear() override {
        setWriteFault({});
        Clock::set({});
    }

    // Both stores are looked up by folder at the time of the call, so the same test can read
    // either one whichever firm the session stands on.
    Database& open() const { return Database::at("OBCHOD\\"); }
    Database& next() const { return Database::at(nextFolder); }

    // Adds the user to the open firm. The password is derived from the name, which lets usersOf()
    // work it out again and tell a carried password from another one. The 7 logins are there to be
    // lost: a carried row must show 0.
    void addUser(const QString& name, const QString& status) const {
        Cursor users = openTable(sylusk::table);
        MainIns(users, users.newRecord().set({{sylusk::jmeno, name},
                                              {sylusk::uzjmeno, lower(name)},
                                              {sylusk::fino, fino},
                                              {sylusk::heslo, hashPassword("HESLO" + name)},
                                              {sylusk::status, status},
                                              {sylusk::pocetvst, 7}}));
    }
    // Opens the table anew at each call, so a test reads the row as stored after the step it has
    // just run. For a number without a row it returns a new, unsaved record instead of failing.
    Record firmRow(int number) const {
        Cursor firms = openTable(symain::table, "fino");
        return firms.seek(number) ? firms.record() : firms.newRecord();
    }
    // Date, folder and serial are the same at each call, so a second call in a test is a true
    // repeat of the first.
    int makeNextFirm() const { return GENFIRMU(fino, {closing, nextFolder, serial}); }

    /// Every step of the closing that these routines make, as the closing window runs them.
    void carryOver() const {
        // The frame is empty when no next firm is found. ASSERT_TRUE then leaves this method but
        // not the calling test, and it compiles here because the method returns void.
        const std::optional<CarryOver> frame = CarryOver::enter();
        ASSERT_TRUE(frame);
        // The steps share one frame and run in this order, so an error thrown in one leaves the
        // later ones undone. A fault on OBPRTN01, for example, strikes when the users are already
        // carried and the code lists are not.
        PRENESUZIV(*frame);
        ZPRACPRTN(*frame);
        PRENESCISL(*frame);
    }

    /// The user rows of a firm: name, status, logins, and "heslo" where the password is the one they had.
    QStringList usersOf(int number) const {
        // Rows are read by the jmeno tag, so the result is in name order and can be compared with
        // an ordered list. NOVAK in the open firm gives "NOVAK B 7 heslo", and "NOVAK B 0 heslo"
        // once carried.
        QStringList found;
        for (const Record& user : openTable(sylusk::table, "jmeno").all()) {
            if (user[sylusk::fino] == number)
                found << QString("%1 %2 %3 %4")
                             .arg(user[sylusk::jmeno], user[sylusk::status])
                             .arg(user[sylusk::pocetvst])
                             .arg(passwordMatches(user[sylusk::heslo], "HESLO" + user[sylusk::jmeno])
                                      ? "heslo"
                                      : "-");
        }
        return found;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    int fino = 0;
    QTemporaryDir outside; ///< away from the installation, where no store above tells the kind
    // Uses outside.path(), so it has to stay declared after outside: members are initialised in
    // the order of their declaration.
    QString nextFolder = asFolder(outside.path() + "/LIPA2027");
};

// The open firm is first given things that must not come along: a stock row in a second unit, a
// bank balance of 1500 and a last number of 33. The checks then go from the pair of linked firm
// rows to the units' dates and counters, and last to the tables themselves.
TEST_F(NextYear, IsMadeWithItsPeriodUnitsAndSeriesInAStoreOfTheOpenFirmsKind) {
    open().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "02"}});
    // Unit 02 was only a row so far; its tables must exist before the stock row can go into
    // SKSTLO02.
    createUnitTables(open(), "SK");
    open().open("SKSTLO02").insert({{skstlo::lokace, "B1"}, {skstlo::kod, "A"}, {skstlo::stav, 12}});
    Cursor units = open().open("SYJEDN00", "jednno");
    units.seek("BA", "01");
    units.update({{syjedn::stav, 1500}, {syjedn::lastpz, 33}});
    open().setComment("");

    const int nextFino = makeNextFirm();

    const Record nextRow = firmRow(nextFino), openRow = firmRow(fino);
    EXPECT_EQ(openRow[symain::nextfino], nextFino);
    EXPECT_EQ(openRow[symain::enddat], closing);
    EXPECT_EQ(nextRow[symain::prevfino], fino);
    EXPECT_EQ(nextRow[symain::startdat], Date(2027, 1, 1));
    EXPECT_EQ(nextRow[symain::minucdat], Date(2027, 1, 1));
    EXPECT_EQ(nextRow[symain::enddat], Date(2027, 12, 31));
    EXPECT_EQ(nextRow[symain::hlavfi], "Papírnictví Lípa 2027");
    EXPECT_EQ(nextRow[symain::nextfino], 0);
    // The server's store is in a schema of the same server, to which the folder only points.
    EXPECT_EQ(storeNameIn(nextFolder), "YKSYSTEM");
    // Compares the two folders instead of demanding the file, so the check holds both where the
    // open firm has a DBS file and where it has none.
    EXPECT_EQ(fileExists(nextFolder + "YKSYSTEM.DBS"), fileExists("OBCHOD\\YKSYSTEM.DBS"));
    EXPECT_EQ(next().comment(), "");

    const auto unit = [&](const QString& module) { return Unit(next(), module, "01").row(); };
    // With the closing on 31 December 2026, closing - 1000 is 5 April 2024. Both groups of modules
    // are listed, so a change to the choice between the two dates shows up by module name.
    for (const auto& [module, closedTo] : std::vector<std::pair<QString, Date>>{{"FV", closing},
                                                                                {"OP", closing - 1000},
                                                                                {"OV", closing - 1000},
                                                                                {"SZ", closing - 1000},
                                                                                {"RE", closing - 1000},
                                                                                {"VY", closing - 1000},
                                                                                {"UC", closing}}) {
        EXPECT_EQ(unit(module)[syjedn::uzdat], closedTo) << module;
        // The counters hold the last number given: the first document of the year is the serial asked for.
        EXPECT_EQ(unit(module)[syjedn::ident], serial - 1) << module;
        EXPECT_EQ(unit(module)[syjedn::dident], serial - 1) << module;
        EXPECT_EQ(unit(module)[syjedn::ddat], Date(2027, 1, 1)) << module;
        EXPECT_EQ(unit(module)[syjedn::hdat], Date(2027, 12, 31)) << module;
    }
    // The bank unit keeps the closing day itself as its last date, while the other unit checked
    // here already stands on the first day of the new period.
    EXPECT_EQ(unit("BA")[syjedn::ldat], closing);
    EXPECT_EQ(unit("FV")[syjedn::ldat], Date(2027, 1, 1));
    EXPECT_EQ(unit("BA")[syjedn::stav], 0);
    EXPECT_EQ(unit("BA")[syjedn::lastpz], 0);
    EXPECT_EQ(next().open("SYJEDN00").rowCount(), open().open("SYJEDN00").rowCount());

    // The year's rows stay behind in every set; the firm's configuration comes along.
    EXPECT_THAT(column(next().open("SKSTLO02"), "LOKACE"), IsEmpty());
    // A superset is enough: the next firm may hold tables that the open one lacks, but none may be
    // missing.
    EXPECT_THAT(next().tables(), testing::IsSupersetOf(open().tables()));
    for (const char* table : {"SYMODS00", "SYPOPU00", "SYPRAV00", "SYSPRS00"})
        EXPECT_EQ(next().open(table).rowCount(), open().open(table).rowCount()) << table;
    // No carry-over of users has run at this point, so this right must come from the making of the
    // firm itself.
    EXPECT_TRUE(next().open("SYPRIS00", "pravo").seek("- Správce"));
    EXPECT_EQ(Unit(next(), "SK", "02").row()[syjedn::ident], serial - 1);
}

// The year used is that of the day after the closing: 31 December 2024 gives 2025, but 30 June
// 2024 gives 1 July and so 2024 again. A year found in the heading is replaced at both places;
// where there is none, it is added after trailing blanks are dropped.
TEST_F(NextYear, NamesAHeadingAndCodeForTheNewYear) {
    EXPECT_EQ(nextHeading("Lípa 2024 (rok 2024)", Date(2024, 12, 31)), "Lípa 2025 (rok 2025)");
    EXPECT_EQ(nextHeading("Lípa  ", Date(2024, 12, 31)), "Lípa 2025");
    EXPECT_EQ(nextHeading("Lípa", Date(2024, 6, 30)), "Lípa 2024");
    EXPECT_EQ(nextFirmCode("L4"), "L5");
    // The second character moves on by one in character order, so "9" becomes ":" and not "10".
    // What follows it is cut off, which keeps the code at two characters.
    EXPECT_EQ(nextFirmCode("L9XY"), "L:");
}

// A refusal must come before anything is written: the open firm still names no successor, the firm
// table keeps its two rows, and the item looked up at the end shows that the open firm's store was
// not cleared.
TEST_F(NextYear, IsNeverMadeInAFolderThatAFirmUses) {
    for (const QString& used : {QString("OBCHOD\\"), QString("DATA\\")}) {
        EXPECT_THROW(GENFIRMU(fino, {closing, used, serial}), Error) << used;
        EXPECT_EQ(firmRow(fino)[symain::nextfino], 0);
    }
    EXPECT_EQ(openTable(symain::table).rowCount(), 2);
    EXPECT_TRUE(open().open("SKCISL01", "kod").seek("PAP-A4-80"));
}

// Breaks the making once at the units in the new store and once at the shared firm table. After
// either break there must be no link, no extra firm row and no store in the folder, so that the
// next run starts from nothing.
TEST_F(NextYear, ThatBrokeOffIsMadeWholeByTheNextRun) {
    for (const char* failing : {"SYJEDN00", "SYMAIN00"}) {
        setWriteFault([failing](const QString& table) {
            // Compared without regard to case, so the fault strikes however the writing code
            // spells the table's name.
            if (table.compare(failing, Qt::CaseInsensitive) == 0)
                throw Error("Zápis do " + table + " se nezdařil.");
        });
        EXPECT_THROW(makeNextFirm(), Error) << failing;
        setWriteFault({});
        EXPECT_EQ(firmRow(fino)[symain::nextfino], 0) << failing;
        EXPECT_EQ(openTable(symain::table).rowCount(), 2) << failing;
        EXPECT_FALSE(storeNameIn(nextFolder)) << failing;
    }
    const int nextFino = makeNextFirm();
    EXPECT_EQ(firmRow(fino)[symain::nextfino], nextFino);
    EXPECT_EQ(next().open("SYJEDN00").rowCount(), open().open("SYJEDN00").rowCount());

    // A second run finds the next firm and adds only the units that it lacks.
    open().open("SYJEDN00").insert({{syjedn::modul, "FV"}, {syjedn::jednno, "02"}});
    // Moves the counter to 20270006, as if documents had been issued. The repeated run must leave
    // it there, or numbers would be given twice, while the new unit 02 starts at 20270000.
    Cursor units = next().open("SYJEDN00", "jednno");
    units.seek("FV", "01");
    units.update({{syjedn::ident, serial + 5}});
    EXPECT_EQ(makeNextFirm(), nextFino);
    EXPECT_EQ(Unit(next(), "FV", "01").row()[syjedn::ident], serial + 5);
    EXPECT_EQ(Unit(next(), "FV", "02").row()[syjedn::ident], serial - 1);
    EXPECT_EQ(openTable(symain::table).rowCount(), 3);
}

// Sets up the open year so that a plain copy would fail: a partner with running totals, and
// several prices for one item from before and after the turn of the year.
TEST_F(NextYear, CarriesUsersPartnersAndCodeListsWithBlockedUsersBlocked) {
    Cursor partners = open().open("OBPRTN01", "partner");
    partners.top();
    const QString partner = partners[obprtn::kod];
    partners.update({{obprtn::opohled, 1210}, {obprtn::dplneni, 300}});
    open()
        .open("SKCSCI01")
        .insert({{skcsci::kod, "PAP-A4-80"}, {skcsci::platiod, Date(2027, 2, 1)}, {skcsci::cena1, 139}});
    open()
        .open("SKCSCI01")
        .insert({{skcsci::kod, "PAP-A4-80"},
                 {skcsci::mena, "EUR"},
                 {skcsci::platiod, Date(2026, 3, 1)},
                 {skcsci::cena1, 5}});
    open()
        .open("SKCSCI01")
        .insert({{skcsci::kod, "PAP-A4-80"},
                 {skcsci::mena, "EUR"},
                 {skcsci::platiod, Date(2026, 5, 1)},
                 {skcsci::cena1, 6}});
    const int nextFino = makeNextFirm();

    carryOver();

    EXPECT_THAT(usersOf(nextFino),
                ElementsAre("- Správce D 0 -", "NOVAK B 0 heslo", "SKLADNIK P 0 heslo", "_SPRAVCE P 0 -"));
    // The four blanks are the parts of the key between module and right. They were not filled when
    // NOVAK's right was inserted, so the lookup has to pass them as empty to reach the last part.
    EXPECT_TRUE(next().open("SYPRIS00", "pravo").seek("NOVAK", "SK", "", "", "", "", "LOOK"));

    ASSERT_TRUE(next().open("OBPRTN01", "partner").seek("01", partner));
    Cursor carried = next().open("OBPRTN01", "partner");
    carried.seek("01", partner);
    EXPECT_EQ(carried[obprtn::opohled], 0);
    EXPECT_EQ(carried[obprtn::dplneni], 0);
    EXPECT_EQ(carried[obprtn::nazev], partners[obprtn::nazev]);
    EXPECT_EQ(next().open("OBPRTN01").rowCount(), open().open("OBPRTN01").rowCount());

    EXPECT_EQ(column(next().open("SKCISL01", "kod"), "KOD"), column(open().open("SKCISL01", "kod"), "KOD"));
    EXPECT_EQ(column(next().open("UCTYPE01", "ucetno"), "POPIS"),
              column(open().open("UCTYPE01", "ucetno"), "POPIS"));
    EXPECT_EQ(column(next().open("SKJELO01", "lokace"), "LOKACE"),
              column(open().open("SKJELO01", "lokace"), "LOKACE"));
    // A price valid from 1 February 2027 keeps its date. Earlier ones shrink to the latest for
    // each currency, dated to the first day of the new year: of EUR 5 from March and EUR 6 from
    // May 2026, only 6 is carried, as of 1 January 2027.
    QStringList prices;
    for (const Record& price : next().open("SKCSCI01", "kod").startingWith("PAP-A4-80"))
        prices << price[skcsci::mena] + " " + Value(price[skcsci::platiod]).toDisplay() + " " +
                      price[skcsci::cena1].toString(2);
    EXPECT_THAT(prices, ElementsAre(" 01.01.2027 129.00", " 01.02.2027 139.00", "EUR 01.01.2027 6.00"));
}

TEST_F(NextYear, MergesCodeListsByKeyKeepingTheFieldsThatTheNextFirmKeeps) {
    makeNextFirm();
    Cursor old = open().open("SKCISL01", "kod"), into = next().open("SKCISL01", "kod");
    into.insert({{card_fields::kod, "PAP-A4-80"}, {card_fields::popis, "Staré"}, {card_fields::acena, 80}});
    old.seek("PAP-A4-80");
    // Setting datopra to the present moment makes this row the later one, which is what lets its
    // description replace "Staré" in the merge.
    old.update({{card_fields::acena, 99}, {card_fields::popis, "Papír A4"}, {audit::datopra, Clock::now()}});
    old.seek("PAP-A3-80");
    old.update({{card_fields::acena, 150}});

    // The last argument lists fields that are not taken from the open firm. A row already there
    // keeps its own value, 80 and not 99; a row that the merge adds gets 0 and not 150.
    APPESOUBKONTR("SKCISL01", open(), next(), "kod", "acena, aktivni");
    into.seek("PAP-A4-80");
    EXPECT_EQ(into[card_fields::popis], "Papír A4");
    EXPECT_EQ(into[card_fields::acena], 80);
    into.seek("PAP-A3-80");
    EXPECT_EQ(into[card_fields::acena], 0);
    EXPECT_EQ(into.rowCount(), old.rowCount());
    APPESOUBKONTR("SKCISL01", open(), next(), "neni", "");
    EXPECT_EQ(into.rowCount(), old.rowCount());

    // Changed on the same moment is not changed later: the next firm's row stays.
    into.seek("PAP-A4-80");
    into.update({{card_fields::popis, "Nové"}});
    APPESOUBKONTR("SKCISL01", open(), next(), "KOD", "");
    EXPECT_EQ(into[card_fields::popis], "Nové");

    // This call has no key and no kept fields, and no comparison of times protects the next firm's
    // row: "Nové" gives way to "Papír A4".
    APPESOUB("SKCISL01", open(), next());
    EXPECT_EQ(column(next().open("SKCISL01", "kod"), "POPIS"),
              column(open().open("SKCISL01", "kod"), "POPIS"));
}

// Each pair names a table and the write to it that fails: with UCTYPE01 and 40, the first 39 calls
// for that table pass and the 40th throws. The breaks thus fall in the middle of a list as well as
// near its start.
TEST_F(NextYear, CarriedOverThatBrokeOffAnywhereEndsAsOneRunWhenRunAgain) {
    const int nextFino = makeNextFirm();
    for (const auto& [failing, at] : std::vector<std::pair<QString, int>>{
             {"SYLUSK00", 2}, {"SYPRIS00", 3}, {"OBPRTN01", 2}, {"UCTYPE01", 40}, {"SKCSCI01", 5}}) {
        // Each time the next firm is as the first carry-over finds it.
        Cursor users = openTable(sylusk::table);
        // User rows of both firms share one table, so they are removed by firm number; emptying
        // it, as is done below for the next firm's own tables, would take the open firm's users
        // too.
        for (const Record& user : users.all()) {
            if (user[sylusk::fino] == nextFino)
                users.remove();
        }
        for (const char* table : {"SYPRIS00", "OBPRTN01", "UCTYPE01", "SKCISL01", "SKCSCI01"})
            next().empty(table);

        int writes = 0;
        // The fault holds writes by reference, so it must be cleared within the same turn of the
        // loop, before the counter is gone.
        setWriteFault([&](const QString& table) {
            if (table.compare(failing, Qt::CaseInsensitive) == 0 && ++writes == at)
                throw Error("Zápis do " + table + " se nezdařil.");
        });
        // Also proves that the carry-over reaches the chosen write. With a count beyond the number
        // of writes nothing would be thrown, and the repeat would test nothing.
        EXPECT_THROW(carryOver(), Error) << failing.toStdString();
        setWriteFault({});
        carryOver();

        EXPECT_THAT(usersOf(nextFino), ElementsAre("- Správce D 0 -", "NOVAK B 0 heslo", "SKLADNIK P 0 heslo",
                                                   "_SPRAVCE P 0 -"));
        // Whole key columns are compared in tag order, so a row carried twice shows up just as a
        // missing one does.
        for (const auto& [table, tag, field] :
             std::vector<std::array<QString, 3>>{{"OBPRTN01", "partner", "KOD"},
                                                 {"UCTYPE01", "ucetno", "UCETNO"},
                                                 {"SKCISL01", "kod", "KOD"},
                                                 {"SKCSCI01", "kod", "KOD"},
                                                 {"SYPRIS00", "pravo", "PRAVO"}})
            EXPECT_EQ(column(next().open(table, tag), field), column(open().open(table, tag), field))
                << failing.toStdString() << " " << table.toStdString();
    }
}

TEST_F(NextYear, CarriedAgainAfterCorrectionsEndsAsOneCarryOverOfThem) {
    const int nextFino = makeNextFirm();
    carryOver();

    // The closed year is corrected, and a user of the next one changes its own rows meanwhile.
    Clock::set(DateTime(Date(2027, 1, 20), 9));
    Cursor accounts = open().open("UCTYPE01", "ucetno");
    ASSERT_TRUE(accounts.seek("311"));
    // Works on a separate Record, stamps it and saves it through MainEdit. Without the stamp the
    // changed description would look no newer than the next firm's row.
    Record account = Record(accounts.record()).set(uctype::popis, "Odběratelé tuzemsko");
    stampChanged(account);
    MainEdit(accounts, account);
    open().open("SKJELO01").insert({{skjelo::lokace, "Z9"}, {skjelo::loknazev, "Sklad u Zdeňka"}});
    Cursor ownPartners = open().open("OBPRTN01");
    ownPartners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "NOVY"}, {obprtn::nazev, "Nový odběratel"}});
    addUser("UCETNI", "P");
    Cursor nextItems = next().open("SKCISL01", "kod");
    ASSERT_TRUE(nextItems.seek("PAP-A4-80"));
    // The open firm's card for this item is not touched after the first carry-over, so the next
    // firm's own wording must survive the second.
    nextItems.update({{skcisl::popis, "Papír A4 v novém roce"}});

    // The carry-over of users breaks after its first write, and the whole carry-over runs again.
    int writes = 0;
    setWriteFault([&](const QString& table) {
        if (table.startsWith("SYLUSK", Qt::CaseInsensitive) && ++writes == 1)
            throw Error("Zápis do " + table + " se nezdařil.");
    });
    EXPECT_THROW(carryOver(), Error);
    setWriteFault({});
    carryOver();

    EXPECT_THAT(usersOf(nextFino), ElementsAre("- Správce D 0 -", "NOVAK B 0 heslo", "SKLADNIK P 0 heslo",
                                               "UCETNI P 0 heslo", "_SPRAVCE P 0 -"));
    Cursor nextAccounts = next().open("UCTYPE01", "ucetno");
    ASSERT_TRUE(nextAccounts.seek("311"));
    EXPECT_EQ(nextAccounts[uctype::popis], "Odběratelé tuzemsko");
    EXPECT_EQ(column(next().open("UCTYPE01", "ucetno"), "POPIS"),
              column(open().open("UCTYPE01", "ucetno"), "POPIS"));
    EXPECT_EQ(column(next().open("SKJELO01", "lokace"), "LOKACE"),
              column(open().open("SKJELO01", "lokace"), "LOKACE"));
    EXPECT_TRUE(next().open("OBPRTN01", "partner").seek("01", "NOVY"));
    EXPECT_EQ(next().open("OBPRTN01").rowCount(), open().open("OBPRTN01").rowCount());
    nextItems = next().open("SKCISL01", "kod");
    nextItems.seek("PAP-A4-80");
    EXPECT_EQ(nextItems[skcisl::popis], "Papír A4 v novém roce");
    // Prices are counted against the open firm's items: a second price row written for an item by
    // the repeated run would raise the count.
    EXPECT_EQ(next().open("SKCSCI01").rowCount(), open().open("SKCISL01").rowCount());
}

/// The live lines of a document in the next firm's journal: side, account, cause and amount.
QStringList linesOf(const CarryOver& frame, const DocumentNumber& document) {
    QStringList lines;
    // Lines come in the order of the doklad tag, so the expected lists follow the key and not the
    // order of writing. Cancelled lines stay in the table marked zruseno and are left out here.
    for (const Record& line :
         Unit(frame.next(), "UC", "01").open(uckohb::table, "doklad").startingWith(document)) {
        if (!line[uckohb::zruseno])
            lines << QString("%1 %2 %3 %4")
                         .arg(line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno], line[uckohb::pricina],
                              line[uckohb::castka].toString(2));
    }
    return lines;
}

// Finds a carried line by document, cause and account, so that a test can rewrite or cancel it by
// record number. It uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns
// a value.
RecordNumber lineOn(const CarryOver& frame, const DocumentNumber& document, const QString& account) {
    Cursor lines = Unit(frame.next(), "UC", "01").open(uckohb::table, "doklad");
    EXPECT_TRUE(lines.seek(document, carriedCause, account));
    return lines.recordNumber();
}

TEST_F(NextYear, KeepsEachCarriedDocumentBalancedByOneClosingLine) {
    makeNextFirm();
    const std::optional<CarryOver> frame = CarryOver::enter();
    ASSERT_TRUE(frame);
    const std::optional<DocumentNumber> document = makeClosingDocument(*frame, "01");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->text(), "UD0100000000");
    // Asking again must return the same document and leave a single header, since a repeated
    // closing writes its lines under this number.
    EXPECT_EQ(makeClosingDocument(*frame, "01"), document);
    Cursor headers = Unit(frame->next(), "UD", "01").open(sypohb::table, "doklad");
    EXPECT_EQ(headers.startingWith(*document).count(), 1);
    headers.seek(*document);
    EXPECT_EQ(headers[sypohb::vystdat], closing);
    EXPECT_EQ(headers[sypohb::prkod], "UZAV");

    // 701 is the account that takes the balancing line. It is rewritten along with the lines: Dr
    // 5000 against Cr 2000 leaves Cr 3000 on it.
    CarriedLines lines(*frame, Unit(frame->next(), "UC", "01"), "701");
    // putOnNaturalSide picks the side by the account's type: an "A" balance of 5000 becomes Dr
    // 5000, and a "P" balance of -2000 becomes Cr 2000, so the stored amount is positive.
    const auto carried = [&](const QString& account, const QString& type, Decimal balance) {
        Record line = lines.newLine().set(uckohb::doklad, *document).set(uckohb::ucetno, account);
        putOnNaturalSide(line, type, balance);
        return line;
    };
    lines.write(carried("221", "A", 5000));
    lines.write(carried("461", "P", -2000)); // a liability's balance is on the credit side
    EXPECT_THAT(linesOf(*frame, *document),
                ElementsAre("Dr 221 U 5000.00", "Cr 461 U 2000.00", "Cr 701 U 3000.00"));

    // A run after corrections rewrites its line and cancels one whose source is gone, each with the closing
    // line; the rewritten line keeps the next firm's own IDENT.
    const RecordNumber bank = lineOn(*frame, *document, "221");
    Cursor journal = Unit(frame->next(), "UC", "01").open(uckohb::table);
    journal.goTo(bank);
    const QString ident = journal[uckohb::ident];
    // With a record number, write() changes that line instead of adding one. After the line on 461
    // is cancelled as well, Dr 4000 stands alone and the closing line must grow from 3000 to 4000.
    lines.write(carried("221", "A", 4000), bank);
    lines.cancel(lineOn(*frame, *document, "461"));
    EXPECT_THAT(linesOf(*frame, *document), ElementsAre("Dr 221 U 4000.00", "Cr 701 U 4000.00"));
    journal.goTo(bank);
    EXPECT_EQ(journal[uckohb::ident], ident);

    // A broken run left a second closing line; the control pass keeps exactly one that balances.
    Record stray = lines.newLine().set(uckohb::doklad, *document).set(uckohb::ucetno, "701");
    stray.set(uckohb::ucstr, true).set(uckohb::castka, 100);
    // Goes straight into the journal and not through lines, so the document stays out of balance
    // by Dr 100 until balanceDocuments runs.
    journal.insert(stray, WriteContext(Unit(frame->next(), "UC", "01")));
    lines.balanceDocuments(closing);
    EXPECT_THAT(linesOf(*frame, *document), ElementsAre("Dr 221 U 4000.00", "Cr 701 U 4000.00"));

    // A carried line with a zero amount stays live, but there is nothing left to balance, so the
    // closing line disappears instead of standing at 0.00.
    lines.write(carried("221", "A", 0), bank);
    lines.balanceDocuments(closing);
    EXPECT_THAT(linesOf(*frame, *document), ElementsAre("Dr 221 U 0.00"));
}

// A store UZ with its own name is there before the first run. Both runs must keep that name, have
// the four flags on, and return the same internal document with one header.
TEST_F(NextYear, HasAClosingStoreAndInternalDocumentThatARunFindsAgain) {
    makeNextFirm();
    const std::optional<CarryOver> frame = CarryOver::enter();
    ASSERT_TRUE(frame);
    frame->next().open("SKJELO01").insert({{skjelo::lokace, "UZ"}, {skjelo::loknazev, "Můj sklad"}});
    for (int run = 0; run < 2; ++run) {
        makeClosingStore(*frame, "01");
        EXPECT_EQ(makeClosingInternalDocument(*frame, "01", "INTERN", "701"), DocumentNumber("ID0100000000"));
    }
    Cursor store = frame->next().open("SKJELO01", "lokace");
    ASSERT_TRUE(store.seek("UZ"));
    EXPECT_EQ(store[skjelo::loknazev], "Můj sklad");
    EXPECT_TRUE(store[skjelo::dlprij] && store[skjelo::dlvyd] && store[skjelo::scprij] &&
                store[skjelo::scvyd]);
    Cursor headers = Unit(frame->next(), "ID", "01").open(sypohb::table, "doklad");
    EXPECT_EQ(headers.startingWith(DocumentNumber("ID0100000000")).count(), 1);
    headers.seek(DocumentNumber("ID0100000000"));
    EXPECT_EQ(headers[sypohb::kodp], "INTERN");
    EXPECT_EQ(headers[sypohb::ucetno], "701");
    EXPECT_FALSE(makeClosingInternalDocument(*frame, "02", "INTERN", "701"));
    // The key is the document number, then UZ, then the line number padded with zeros to six
    // digits: 7 becomes 000007.
    EXPECT_EQ(closingLineKey(DocumentNumber("ID0100000000"), 7), "ID0100000000UZ000007");
}

// The open firm names 77, a number without a firm row. Entering must report that, return nothing
// and leave the session on the open firm's folder, while GENFIRMU treats the number as no next
// firm and replaces it with the one it makes.
TEST_F(NextYear, IsNotEnteredWhenTheOpenFirmNamesNoneThatExists) {
    Cursor firms = openTable(symain::table, "fino");
    firms.seek(fino);
    firms.update({{symain::nextfino, 77}});
    // The message has to be announced to the prompter before the call that shows it.
    script.expect("Nebyla nalezena nová firma");
    EXPECT_FALSE(CarryOver::enter());
    EXPECT_EQ(session().gpathf, "OBCHOD\\");
    // Nor does it stop the next firm from being made.
    const int nextFino = makeNextFirm();
    EXPECT_EQ(firmRow(fino)[symain::nextfino], nextFino);
}

} // namespace
} // namespace tavelorn
