// What every carry-over step of unfinished work does around its documents: the closing internal document's
// header and the closing store made in the next year, the closed year's header copied with its sums
// cleared, and the session brought back to the closed year.

#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "maintenance/closing/open_work_test.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class CarryOverFrame : public OpenWorkTest {
protected:
    CarryOverFrame() {
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("P", {{skcisl::kodz, "VYROBK"}});
        books.addWork("W");
        books.on({2026, 3, 2}).write("FP", {{"M", 20, 20}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"W", 1, 50}});
        books.on({2026, 11, 2}).permit(order, {{1, 6}, {2, 1}}); // 6 × 20 + 50 in progress
        tick({"VYR01VY01"});
    }
    void carry() const { run("PRENESVYR"); }
    Cursor nextUnits() const { return next().open(syjedn::table.inSet("00"), "jednno"); }
    Cursor headersIn(Database& firm, const QString& module, const QString& unit = "01") const {
        return Unit(firm, module, unit).open(sypohb::table, "doklad");
    }

    DocumentNumber order;
};

// By hand: in the next firm internal-document unit 01 belongs to accounting set 02 and unit 02, made for
// the test, to set 01 with the closed-period date 20.12.2026 and the VAT code P15. The production unit is of
// set 01, so its closing internal document is ID0200000000: dated 20.12.2026 on both dates, debit and stock
// sides, marked UZAV, group INTERN and account 701 as the caller gave them, VAT code P15, nothing else.
// ID0100000000 is not made. The closing store UZ comes with its name and all four flags, and the session is
// back on the closed year's folder, code and working date.
TEST_F(CarryOverFrame, HeadsTheClosingInternalDocumentOfTheFirstInternalUnitOfTheAccountingSet) {
    makeNextFirm();
    Cursor units = nextUnits();
    ASSERT_TRUE(units.seek("ID", "01"));
    const Record first = units.record();
    units.update({{syjedn::ucno, "02"}});
    units.insert(Record(first).set({{syjedn::jednno, "02"},
                                    {syjedn::ucno, "01"},
                                    {syjedn::uzdat, Date(2026, 12, 20)},
                                    {syjedn::dphkod, "P15"},
                                    {syjedn::nrrec, 0}}));
    ASSERT_TRUE(units.seek("ID", "02"));
    units.update({{syjedn::uzdat, Date(2026, 12, 20)}, {syjedn::dphkod, "P15"}});
    ASSERT_EQ(units[syjedn::uzdat], Date(2026, 12, 20));
    ASSERT_EQ(units[syjedn::dphkod].trimmed(), "P15");
    ASSERT_EQ(units[syjedn::ucno], "01");
    const QString folder = session().gpathf, code = session().gfikod;
    const Date working = session().gdatum;

    carry();

    Cursor headers = headersIn(next(), "ID", "02");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0200000000")));
    EXPECT_EQ(headers[sypohb::vystdat], Date(2026, 12, 20));
    EXPECT_EQ(headers[sypohb::phdat], Date(2026, 12, 20));
    EXPECT_TRUE(headers[sypohb::ucstr]);
    EXPECT_TRUE(headers[sypohb::skstr]);
    EXPECT_EQ(headers[sypohb::prkod].trimmed(), "UZAV");
    EXPECT_EQ(headers[sypohb::kodp].trimmed(), "INTERN");
    EXPECT_EQ(headers[sypohb::ucetno].trimmed(), "701");
    EXPECT_EQ(headers[sypohb::dphkod].trimmed(), "P15");
    EXPECT_EQ(headers[sypohb::popis].trimmed(), "");
    EXPECT_EQ(headers[sypohb::prno].trimmed(), "");
    EXPECT_FALSE(headersIn(next(), "ID", "01").seek(DocumentNumber("ID0100000000")));

    Cursor store = Unit(next(), "VY", "01").open(skjelo::table, "lokace");
    ASSERT_TRUE(store.seek("UZ"));
    EXPECT_EQ(store[skjelo::loknazev].trimmed(), "Uzávěrkový sklad");
    EXPECT_TRUE(store[skjelo::dlprij] && store[skjelo::dlvyd] && store[skjelo::scprij] &&
                store[skjelo::scvyd]);

    EXPECT_EQ(session().gpathf, folder);
    EXPECT_EQ(session().gfikod, code);
    EXPECT_EQ(session().gdatum, working);
}

// By hand: the order's header comes into the next year with what it was paid and what is left unsettled
// cleared and its own fields kept (what it used is the next year's posting's to write); a second run leaves
// the header as the next year has changed it.
TEST_F(CarryOverFrame, CopiesAHeaderWithItsPaymentsClearedOnceAndNeverAgain) {
    Cursor old = books.unitOf(order).open(sypohb::table, "doklad");
    ASSERT_TRUE(old.seek(order));
    old.update({{sypohb::uhraz, 9},
                {sypohb::devuhraz, 1},
                {sypohb::nevyrov, 4},
                {sypohb::devnevyrov, 2},
                {sypohb::popis, "Zakázka Novák"},
                {sypohb::priorita, 3}});
    makeNextFirm();

    carry();

    Cursor carried = headersIn(next(), "VY");
    ASSERT_TRUE(carried.seek(order));
    const auto payments = [&] {
        return QStringList{carried[sypohb::uhraz].toString(), carried[sypohb::devuhraz].toString(),
                           carried[sypohb::nevyrov].toString(), carried[sypohb::devnevyrov].toString()};
    };
    EXPECT_THAT(payments(), ElementsAre("0", "0", "0", "0"));
    EXPECT_EQ(carried[sypohb::popis].trimmed(), "Zakázka Novák");
    EXPECT_EQ(carried[sypohb::priorita], 3);

    carried.update({{sypohb::uhraz, 50}, {sypohb::popis, "Změněno v dalším roce"}});
    carry();
    carried.refresh();
    EXPECT_EQ(carried[sypohb::uhraz].toString(), "50");
    EXPECT_EQ(carried[sypohb::popis].trimmed(), "Změněno v dalším roce");
}

// By hand: no internal-document unit of the next firm keeps accounting set 01, so nothing is headed: the
// order is still carried (its lines need no closing line), and ID0100000000 is not made.
TEST_F(CarryOverFrame, WithoutAnInternalUnitOfTheAccountingSetNoClosingHeaderIsMade) {
    makeNextFirm();
    Cursor units = nextUnits();
    ASSERT_TRUE(units.seek("ID", "01"));
    units.update({{syjedn::ucno, "02"}});

    carry();

    EXPECT_FALSE(headersIn(next(), "ID", "01").seek(DocumentNumber("ID0100000000")));
    EXPECT_THAT(nextItems(order), ElementsAre("SK P 2 po 0 dod 0 uc 0 / 0", "VK M 6 po 0 dod 6 uc 6 / 120",
                                              "VK W 1 po 0 dod 1 uc 1 / 50"));
}

// By hand: the firm row names no next firm (0), or one that the firm table lacks (77). Each of the four steps
// shows the error box "Nebyla nalezena nová firma" with the stop sign and does nothing else: no closing store
// or closing internal document is made anywhere, no firm row is added, and the session stays on the closed
// year's row, folder, code and working date.
TEST_F(CarryOverFrame, WithoutItsNextFirmEachStepTellsSoAndLeavesTheSessionInTheClosedYear) {
    const QString folder = session().gpathf, code = session().gfikod;
    const Date working = session().gdatum;
    const int firms = openTable(symain::table).rowCount();
    const struct {
        const char* step;
        std::vector<Value> arguments;
    } steps[] = {
        {"PRENESVYR", {Value(checklistTable), Value("01"), Value("INTERN"), Value("701")}},
        {"PRENESSERVIS", {Value(checklistTable), Value("01"), Value("INTERN"), Value("701")}},
        {"PRENESNEFAOBJ", {Value(checklistTable), Value("01")}},
        {"PRENESDOLVINA", {Value("INTERN"), Value("701")}},
    };
    for (const int named : {0, 77}) {
        Cursor rows = openTable(symain::table, "fino");
        ASSERT_TRUE(rows.seek(session().gfino));
        rows.update({{symain::nextfino, named}});
        for (const auto& each : steps) {
            SCOPED_TRACE(QString("%1, next firm %2").arg(each.step).arg(named).toStdString());
            script.expect("Nebyla nalezena nová firma");
            registry().call(each.step, each.arguments);
            script.verify();
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.messages().back().icon, MessageIcon::Stop);
            EXPECT_EQ(session().gpathf, folder);
            EXPECT_EQ(session().gfikod, code);
            EXPECT_EQ(session().gdatum, working);
            EXPECT_EQ(session().firm().folder(), open().folder());
            EXPECT_EQ(workAreas::get("main").record()[symain::fino], session().gfino);
            EXPECT_EQ(openTable(symain::table).rowCount(), firms);
            EXPECT_FALSE(Unit(open(), "VY", "01").open(skjelo::table, "lokace").seek("UZ"));
            EXPECT_FALSE(headersIn(open(), "ID").seek(DocumentNumber("ID0100000000")));
        }
    }
}

// By hand: the next year's production unit has its closing store UZ already, under the name "Mezisklad" and
// with none of its four flags: the step keeps that name and sets all four flags.
TEST_F(CarryOverFrame, AClosingStoreThatTheNextYearHasKeepsItsNameAndGetsItsFlags) {
    makeNextFirm();
    Cursor store = Unit(next(), "VY", "01").open(skjelo::table, "lokace");
    if (!store.seek("UZ"))
        store.insert({{skjelo::lokace, "UZ"}});
    ASSERT_TRUE(store.seek("UZ"));
    store.update({{skjelo::loknazev, "Mezisklad"},
                  {skjelo::dlprij, false},
                  {skjelo::dlvyd, false},
                  {skjelo::scprij, false},
                  {skjelo::scvyd, false}});

    carry();

    store = Unit(next(), "VY", "01").open(skjelo::table, "lokace");
    ASSERT_TRUE(store.seek("UZ"));
    EXPECT_EQ(store[skjelo::loknazev].trimmed(), "Mezisklad");
    EXPECT_TRUE(store[skjelo::dlprij]);
    EXPECT_TRUE(store[skjelo::dlvyd]);
    EXPECT_TRUE(store[skjelo::scprij]);
    EXPECT_TRUE(store[skjelo::scvyd]);
}

// By hand: the checklist ticks VY 01, but the next firm's unit table has no VY 01: the unit is passed over,
// so the order comes into no table of the next year and no closing internal document is headed for it.
TEST_F(CarryOverFrame, AUnitThatTheNextFirmLacksIsPassedOver) {
    makeNextFirm();
    const QString folder = session().gpathf;
    Cursor carriedHeaders = headersIn(next(), "VY");
    Cursor units = nextUnits();
    ASSERT_TRUE(units.seek("VY", "01"));
    units.remove();

    carry();

    EXPECT_FALSE(carriedHeaders.seek(order));
    EXPECT_FALSE(headersIn(next(), "ID").seek(DocumentNumber("ID0100000000")));
    EXPECT_EQ(session().gpathf, folder);
}

} // namespace
} // namespace tavelorn
