// The overview of the card plant's production orders, "Přehled karet", from the report catalogue: one row per
// S/N and due date, the quantities of every order of the key summed, the rest the first order's.

#include "cards/module.h"
#include "cards/overview/card_overview.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "output/module.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Each;
using testing::ElementsAre;

/// A received order of 1,000 and 500 payment cards KP-DEBET at 12.50, of which 300 and 200 are permitted,
/// with their personalisation at 3 and the coding "HiCo" in its specification; 50 production orders made for
/// it, ten of each of five S/N, half due on 2 February and half on 9 February, each with 100 cards of first
/// quality and 2 of overproduction I; the first of them used 40 sheets of plastic, 20 of overlay and two hours of
/// overhead work.
struct CardOverview : testing::Test {
    // The steps build on one another: items come before the order that names them, the order
    // before its permits and specification, and `received` before the production headers that
    // point back to it. The members are already constructed when this body runs.
    CardOverview() {
        books.on(Date(2026, 1, 20));
        for (const QString code : {"KP-DEBET", "PERS-JEDNO", "NADPRODUKCEI"})
            books.addItem(code);
        // The third row is the personalisation, its 1,500 covering both card rows, 1,000 + 500.
        // The tests expect the run to be 1,500, so this row must not be added to it.
        received = books.write("OP", {{"KP-DEBET", 1000, 12.5_d}, {"KP-DEBET", 500, 12.5_d}, {"PERS-JEDNO", 1500, 3}});
        // Each pair is a zero-based row of the order and a quantity, 500 permitted in total. An
        // overview row joins five production orders and counts these 500 once for each of them,
        // hence the 2,500 both tests expect.
        books.permit(received, {{0, 300}, {1, 200}});
        // The specification hangs on the received order, in that order's own unit, not on the
        // production orders. Those have no components, so the coding column falls back to this
        // text.
        books.unitOf(received).open(sydesc::table).insert(
            {{sydesc::doklad, received}, {sydesc::typ, "V0"}, {sydesc::popis, "HiCo"}});
        const Unit unit = books.unit("VY");
        // The due date follows k % 2 and the S/N k % 5, so k % 10 decides the key: ten keys of
        // five orders each. SERIE-0 due on 2 February, for example, gets k = 0, 10, 20, 30 and 40.
        // Changing the loop bound or either divisor changes the row counts and sums expected
        // below.
        for (int k = 0; k < 50; ++k) {
            Record header = openHeaders(unit).newRecord();
            header.set({{sypohb::prkod, "ALFA"},
                        {sypohb::vystdat, Date(2026, 1, 20)},
                        {sypohb::spldat, Date(2026, 2, k % 2 == 0 ? 2 : 9)},
                        {sypohb::vcislo, QString("SERIE-%1").arg(k % 5)},
                        {sypohb::popis, QString("Série %1").arg(k % 5)},
                        {sypohb::odoklad, received},
                        {sypohb::zodpoved, "NOVAK"}});
            // The header is inserted without a document number; the number is read from the record
            // that insert returns, because the item keys below start with it.
            const DocumentNumber order = openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
            orders.push_back(order);
            Cursor items = unit.open(skpzhb::table);
            for (const auto& [line, code, made] : {std::tuple{1, "KP-DEBET", 100}, {2, "NADPRODUKCEI", 2}})
                items.insert({{skpzhb::cislopz, order.text() + QString::number(line).rightJustified(8, u'0')},
                              {skpzhb::typ, "SK"},
                              {skpzhb::kod, code},
                              {skpzhb::hlav, line == 1},
                              {skpzhb::skstr, true},
                              {skpzhb::mnoz, made},
                              {skpzhb::mnpovo, made}});
            // The first order also used plastic, overlay and overhead work, which the short overview sums.
            if (k == 0) {
                for (const auto& [line, typ, code, used] :
                     {std::tuple{3, "SK", "01-PVC", 40}, {4, "SK", "02-OVERLAY", 20}, {5, "VK", "3-01", 2}})
                    items.insert({{skpzhb::cislopz, order.text() + QString::number(line).rightJustified(8, u'0')},
                                  {skpzhb::typ, typ},
                                  {skpzhb::kod, code},
                                  {skpzhb::mnoz, used},
                                  {skpzhb::mnpovo, used}});
            }
        }
        // Two records share the state EXPEDICE, on 3 and 5 February, and the 7th belongs to
        // another state. The expected 05.02.2026 therefore shows that the later EXPEDICE date wins
        // and that the other state is ignored, though its date is later still.
        Cursor records = unit.open(vypreb::table);
        for (const auto& [stav, day] : {std::pair{"EXPEDICE", 3}, {"EXPEDICE", 5}, {"VY-VYSEK", 7}})
            records.insert({{vypreb::doklad, orders[0]}, {vypreb::stav, stav}, {vypreb::datzada, Date(2026, 2, day)}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerOutput, registerTrade,
                   registerStock, registerWorkflow, registerCards}};
    // Must stay declared after `firm`: members are initialised in declaration order, and this one
    // takes the firm's database.
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber received;
    // Kept in order of creation, so `orders[0]` is the order with the consumed material and the
    // dispatch records.
    std::vector<DocumentNumber> orders;
};

TEST_F(CardOverview, FiftyOrdersGiveARowPerSerialAndDueDateWithTheirQuantitiesSummed) {
    user.start([] { GENSEST("VYKARTY", session().gskakt, "VYKART01"); });
    user.click("Zobrazit");
    const QStringList serials = user.column("zobraz", "S/N");
    EXPECT_EQ(serials.size(), 10) << "five S/N, each due on two days";
    // Rows are sorted by S/N and then by due date, so the two SERIE-0 rows come first, 2 February
    // before 9 February.
    EXPECT_EQ(serials.mid(0, 2), (QStringList{"SERIE-0", "SERIE-0"}));
    EXPECT_THAT(user.column("zobraz", "Termín").mid(0, 2), ElementsAre("02.02.2026", "09.02.2026"));
    // 1,000 + 500 from the received order. Summing it over the five production orders of a key
    // would give 7,500.
    EXPECT_THAT(user.column("zobraz", "Náklad"), Each(QString("1 500,000"))) << "the first order's run";
    // Each of the five orders of a key dispatched the 300 and 200 permitted of the order's two card rows.
    EXPECT_THAT(user.column("zobraz", "Expedováno"), Each(QString("2 500,000")));
    EXPECT_THAT(user.column("zobraz", "1. jakost"), Each(QString("510,000"))) << "5 × (100 + 2)";
    EXPECT_THAT(user.column("zobraz", "Cena karty"), Each(QString("12,500")));
    EXPECT_THAT(user.column("zobraz", "Personalizace"), Each(QString("JEDNORÁZOVÁ")));
    EXPECT_THAT(user.column("zobraz", "Cena pers."), Each(QString("3,000")));
    EXPECT_THAT(user.column("zobraz", "Kódování"), Each(QString("HiCo"))) << "no components: the order's text";
    // Checked on the front row alone, since `orders[0]` is the one order with dispatch records.
    EXPECT_EQ(user.column("zobraz", "Příprava exp.").front(), "05.02.2026");
    EXPECT_EQ(user.column("zobraz", "Karta").front(), "KP-DEBET");
    user.picture(inRunFolder("prehled_karet.png"));
    user.click("Zavřít").click("Skončit");
    EXPECT_FALSE(workAreas::find(cardOverviewAlias)) << "the remover runs as the generator closes";
}

TEST_F(CardOverview, TheShortOverviewAddsThePlasticOverlayAndOverheadOfEachOrder) {
    const Unit unit = books.unit("VY");
    Cursor selected = openHeaders(unit);
    // The overview is built from the rows this cursor lets through, here the fifty orders made for
    // `received`.
    selected.setTest([this](const Record& row) { return row[sypohb::odoklad] == received; });
    workAreas::add("VYPOHB", std::move(selected));
    workAreas::select("VYPOHB");
    {
        // The unit is current just for this block, which covers the calls that build the overview.
        const UnitScope current(unit);
        // The short overview is set up by this call before the next one fills it. Both are
        // asserted because the checks below read the resulting table.
        ASSERT_TRUE(INITDOCSPKORVADINE());
        EXPECT_EQ(workAreas::selected(), "VYPOHB") << "the caller's table stays selected";
        ASSERT_TRUE(GENDOCSPKORVADINE(Value(false)));
    }
    Cursor& overview = workAreas::get(shortCardOverviewAlias);
    EXPECT_EQ(overview.rowCount(), 10);
    overview.top();
    const Record& first = overview.record();
    EXPECT_EQ(first.value("VCISLO").text().trimmed(), "SERIE-0");
    // The other four orders of the key used no material, so the sum equals what the first order
    // used.
    EXPECT_EQ(first.value("MNPLAST").as<Decimal>(), 40);
    EXPECT_EQ(first.value("MNOVER").as<Decimal>(), 20);
    EXPECT_EQ(first.value("MNREZIE").as<Decimal>(), 2);
    EXPECT_EQ(first.value("EXPEDOVANO").as<Decimal>(), 2500);
    EXPECT_EQ(first.value("JAKOST1").as<Decimal>(), 510);
    EXPECT_FALSE(overview.has("KODTYP")) << "no specification";
    DELDOCSPKORVADINE();
    EXPECT_FALSE(workAreas::find(shortCardOverviewAlias));
    // The generator's remover takes away the overview table; the source table was added by the
    // test and is closed by it.
    workAreas::close("VYPOHB");
}

// A production order made for one ordered item of personalised cards, with a specification of its own.
TEST_F(CardOverview, AnOrderForOneItemTakesItsCardAndItsOwnSpecification) {
    for (const QString code : {"K-12-PL1", "K-12-PL0", "KX"})
        books.addItem(code);
    // The wanted item is deliberately second. Taking the first row would give a run of 50 at price
    // 1, and adding up the rows would give 250.
    const DocumentNumber ordered = books.write("OP", {{"KX", 50, 1}, {"K-12-PL1", 200, 20}});
    books.unitOf(ordered).open(sydesc::table).insert(
        {{sydesc::doklad, ordered}, {sydesc::typ, "V5"}, {sydesc::popis, "EAN 13"}});
    // The key of the second row, K-12-PL1. Stored in the header's `doklno`, it ties the production
    // order to that one item instead of the whole order.
    const QString item = books.lines(ordered)[1][skpzhb::cislopz];
    const Unit unit = books.unit("VY");
    Record header = openHeaders(unit).newRecord();
    header.set({{sypohb::prkod, "ALFA"}, {sypohb::vystdat, Date(2026, 1, 20)}, {sypohb::spldat, Date(2026, 3, 1)},
                {sypohb::vcislo, "PERSO-1"}, {sypohb::odoklad, ordered}, {sypohb::doklno, item}});
    const DocumentNumber order = openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
    const QString head = order.text() + "00000001";
    unit.open(skpzhb::table).insert({{skpzhb::cislopz, head}, {skpzhb::typ, "SK"}, {skpzhb::kod, "K-12-PL0"},
                                     {skpzhb::hlav, true}, {skpzhb::skstr, true}, {skpzhb::mnoz, 150},
                                     {skpzhb::mnpovo, 150}});
    // Components belong to the head item through the same `cislopz`, and `detno` numbers them from
    // 1.
    Cursor components = unit.open(skkomp::table);
    int detno = 0;
    // The last value says whether the row carries an invoice number. The :BM row does, so its
    // quantity of 2 must not reach the colour counts, while the 4 of :BOP does.
    for (const auto& [code, quantity, invoiced] : {std::tuple{"#KOD-MS", 1, false}, {"#EMBG", 1, false},
                                                   {":BOP", 4, false}, {"#BOZ", 1, false}, {":BM", 2, true}})
        components.insert({{skkomp::cislopz, head}, {skkomp::detno, ++detno}, {skkomp::typ, "SK"},
                           {skkomp::kod, code}, {skkomp::mnoz, quantity},
                           {skkomp::cislouc, invoiced ? QString("FV012026000100000001") : QString()}});

    Cursor selected = openHeaders(unit);
    selected.setTest([order](const Record& row) { return row[sypohb::doklad] == order; });
    workAreas::add("VYPOHB", std::move(selected));
    workAreas::select("VYPOHB");
    {
        const UnitScope current(unit);
        ASSERT_TRUE(GENDOCKORVADINE(Value(false)));
    }
    Cursor& overview = workAreas::get(cardOverviewAlias);
    ASSERT_EQ(overview.rowCount(), 1);
    overview.top();
    const Record& row = overview.record();
    // Trims the padding of text fields so that they compare with plain literals. It refers to
    // `row`, so it must not be called once the overview is removed.
    const auto text = [&](const char* field) { return row.value(field).text().trimmed(); };
    EXPECT_EQ(row.value("NAKLAD").as<Decimal>(), 200) << "only the ordered item's cards";
    EXPECT_EQ(row.value("CENAKART").as<Decimal>(), 20);
    EXPECT_EQ(text("DATIFIKACE"), "JEDNORÁZOVÁ") << "a card code ending in 1 is personalised";
    EXPECT_EQ(row.value("CENADAT").as<Decimal>(), 20);
    EXPECT_EQ(row.value("JAKOST1").as<Decimal>(), 150) << "made as the same card ending in 0";
    EXPECT_EQ(row.value("TLKARTY").as<Decimal>(), 12);
    // Codes are written as a list with a comma after each, so even a single one ends in a comma.
    EXPECT_EQ(text("KODTYP"), "#KOD-MS,");
    EXPECT_EQ(text("EMBTYP"), "ZLATÝ");
    EXPECT_EQ(row.value("BARLIC").as<Decimal>(), 4);
    EXPECT_EQ(row.value("BARRUB").as<Decimal>(), 1);
    EXPECT_EQ(row.value("BARMETAL").as<Decimal>(), 0) << "an invoiced colour row is no colour";
    EXPECT_EQ(text("CKTYP"), "EAN 13") << "no bar code among the components: the order's text";
    DELDOCKORVADINE();
    EXPECT_FALSE(workAreas::find(cardOverviewAlias));
    workAreas::close("VYPOHB");
}

} // namespace
} // namespace tavelorn
