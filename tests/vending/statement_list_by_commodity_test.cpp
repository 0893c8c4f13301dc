// The list of route statements with a column per commodity, called as its report's formulas call it, over
// statements, items, commodities and customers written straight into the store; each column worked by hand.

#include "core/context/unit.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szkomp.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"
#include "service/devices/device_tables.h"
#include "support/test_firm.h"
#include "vending/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Values are derived from each statement's serial number, so a row can be checked by hand: serial
// 2 gives takings 200, counter 1002, test impulses 2 and tokens 4.
TEST(StatementListByCommodity, EachStatementHasItsQuantitiesOfEachCommodity) {
    const TestFirm firm{{registerVending}};
    const Unit stock = firm.unit("SK");
    Cursor commodities = stock.open(skkomo::table);
    // The field list compared below ends with exactly CUKR and KAVA, so any commodity already in
    // the table has to go first, or it would add a column of its own.
    for (bool more = commodities.top(); more; more = commodities.next())
        commodities.remove();
    for (const char* code : {"KAVA", "CUKR"})
        stock.open(skkomo::table).insert({{skkomo::komodita, code}});
    // Two items share KAVA, so its column has to add up different item codes. KELIMEK has an empty
    // commodity and belongs to no column.
    for (const auto& [code, commodity] :
         {std::pair{"ZRNA", "KAVA"}, {"MLETA", "KAVA"}, {"CUKR5", "CUKR"}, {"KELIMEK", ""}})
        stock.open(skcisl::table).insert({{skcisl::kod, code}, {skcisl::komodita, commodity}});
    stock.open(obprtn::table).insert({{obprtn::kod, "ALFA"}, {obprtn::prnazev, "Alfa, s.r.o."}});
    // BEZJMENA is registered without a name, and the customer NIKDO of the third statement is not
    // registered at all. In both cases PRNAZEV takes the name on the statement's header, while
    // ALFA's registered name wins over the header's "Alfa na výrobě".
    stock.open(obprtn::table).insert({{obprtn::kod, "BEZJMENA"}});

    Cursor headers = stock.open(sypohb::table);
    // The serial is also the day in March 2026, so it has to stay between 1 and 31.
    const auto statement = [&](int serial, const QString& customer, const QString& name) {
        const DocumentNumber number("ID", "01", serial);
        headers.insert({{sypohb::doklad, number},
                        {sypohb::prkod, customer},
                        {sypohb::nazev, name},
                        {sypohb::vcislo, "AUT-" + QString::number(serial)},
                        {sypohb::phdat, Date(2026, 3, serial)},
                        {sypohb::fdevcastka, 100 * serial},
                        {sypohb::vypno, 1000 + serial},
                        {sypohb::lident, serial},
                        {sypohb::porident, 2 * serial},
                        {sypohb::ukonceno, serial == 2}});
        return number;
    };
    // Counts on across documents and is never reset, so each line's key, the document's text and
    // eight digits, is unique.
    int items = 0;
    const auto item = [&](const DocumentNumber& document, const QString& type, const QString& code,
                          const QString& location, Decimal quantity, bool negative = false) {
        stock.open(skuchb::table)
            .insert({{skuchb::cislouc, document.text() + QString::number(++items).rightJustified(8, u'0')},
                     {skuchb::typ, type},
                     {skuchb::kod, code},
                     {skuchb::lokace, location},
                     {skuchb::mnoz, quantity},
                     {skuchb::skstr, negative}});
    };
    // Worked through: KAVA is 0.5 of ZRNA + 0.25 of MLETA = 0.75, and the 7 on the VK line would
    // make it 7.75. LOKACE is 02, from the first line that counts, although 03 follows on two
    // more.
    const DocumentNumber first = statement(1, "ALFA", "Alfa na výrobě");
    item(first, "SK", "KELIMEK", "09", 50); // no commodity: neither counted nor the location
    item(first, "SK", "ZRNA", "02", Decimal::fromScaled(5, 1));
    item(first, "SK", "MLETA", "03", Decimal::fromScaled(25, 2));
    item(first, "SK", "CUKR5", "03", 2, true); // entered negative: its quantity as stored
    item(first, "VK", "ZRNA", "04", 7);        // not a stock line
    // Neither this statement nor the third has any lines, yet both keep their rows, with an empty
    // location and zero in each commodity column.
    const DocumentNumber second = statement(2, "BEZJMENA", "Bez jména, kancelář");
    statement(3, "NIKDO", "Host");
    workAreas::add("zdroj", stock.open(sypohb::table, "doklad"));
    workAreas::select("zdroj");

    EXPECT_EQ(Formula("GENDOCDOLVINA()").evaluate(), Value(true));
    // The call leaves its result selected instead of the source, so the source has to be selected
    // again before the next call.
    EXPECT_EQ(workAreas::selected(), "DOCDOLVINA");
    QStringList fields;
    for (const FieldDefinition& field : workAreas::get("DocDolvina").shape()->structure()->fields())
        fields << field.name.toUpper() + u' ' + field.typeText();
    // The commodity columns come in alphabetical order, CUKR before KAVA, though KAVA was inserted
    // first.
    EXPECT_EQ(fields.join("; "),
              "DOKLAD C 12; LOKACE C 2; PRKOD C 10; NAZEV C 70; PRNAZEV C 70; VCISLO C 32; "
              "TRZBA N 12,2; STAV N 10; OPRAVNE N 10; ZETONY N 10; DATUM D; CUKR N 12,3; "
              "KAVA N 12,3");
    QStringList rows;
    for (const Record& row : workAreas::get("DocDolvina").clone().all()) {
        QStringList values;
        for (const char* field : {"DOKLAD", "LOKACE", "PRNAZEV", "VCISLO", "TRZBA", "STAV", "OPRAVNE",
                                  "ZETONY", "KAVA", "CUKR"}) {
            const Value value = row.value(field);
            // Numbers are compared by value, without the column's fixed decimals, and an empty
            // text is shown as "-" so that a missing location stands out in the joined row.
            const QString text =
                value.is(ValueType::Number) ? value.as<Decimal>().toString() : value.text().trimmed();
            values << (text.isEmpty() ? "-" : text);
        }
        rows << values.join(u'|');
    }
    EXPECT_THAT(
        rows, ElementsAre(first.text().trimmed() + "|02|Alfa, s.r.o.|AUT-1|100|1001|1|2|0.75|2",
                          second.text().trimmed() + "|-|Bez jména, kancelář|AUT-2|200|1002|2|4|0|0",
                          DocumentNumber("ID", "01", 3).text().trimmed() + "|-|Host|AUT-3|300|1003|3|6|0|0"));

    // Another source: only its statements.
    workAreas::get("zdroj").setFilter(Formula("PRKOD = 'ALFA'"));
    // The result of the first call is still open here. One row, not 3 + 1, shows that a new call
    // replaces it.
    workAreas::select("zdroj");
    Formula("GENDOCDOLVINA()").evaluate();
    EXPECT_EQ(workAreas::get("DocDolvina").rowCount(), 1);
    EXPECT_EQ(Formula("DELDOCDOLVINA()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocDolvina"));

    // The empty cursor for a report generator's summary, named to its caller.
    workAreas::select("zdroj");
    {
        // The variable carries a name both ways: it holds the source's alias before the call and
        // the new cursor's alias after it. It is read inside the block, while the scope that lends
        // it still exists.
        const Scope lent{{"_ZobrazenySoubor", QString("zdroj")}};
        EXPECT_EQ(Formula("INITDOCDOLVINA()").evaluate(), Value(true));
        EXPECT_EQ(Formula("_ZobrazenySoubor").evaluate().text(), "DocDolvina");
    }
    // Unlike GENDOCDOLVINA, this call leaves the caller's area selected.
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    EXPECT_EQ(workAreas::get("DocDolvina").rowCount(), 0);
    Formula("DELDOCDOLVINA()").evaluate();
    // The next test adds an area under the same alias, zdroj, so none is left open.
    workAreas::closeAll();
}

TEST(StatementListByCommodity, TheLayoutsCodeListsOpenInTheirOrdersAndCloseTogether) {
    // The component prices of AUT-9 newest first, the cancelled one left out: 9 of 1.3., then 7 of 1.1.
    TestFirm firm{{registerVending}};
    Cursor components = openComponents(firm.database());
    // Inserted oldest first, so the expected 9 before 7 cannot come from the order of insertion.
    for (const auto& [price, from, cancelled] :
         {std::tuple{7, Date(2026, 1, 1), false}, {99, Date(2026, 2, 1), true}, {9, Date(2026, 3, 1), false}})
        components.insert({{szkomp::vcislo, "AUT-9"},
                           {szkomp::typ, "AB"},
                           {szkomp::komp, "ZRNA"},
                           {szkomp::cena, price},
                           {szkomp::platiod, from},
                           {szkomp::zruseno, cancelled}});
    workAreas::add("zdroj", firm.unit("SK").open(sypohb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(Formula("OTEVRITISKDOLVINA()").evaluate(), Value(true));
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    const std::pair<const char*, const char*> opened[]{
        {"tiskcisl", "KOD"}, {"tiskkomo", "KOMODITA"}, {"tiskzar", "VCISLO"}, {"tiskszkomp", "VCISLO"}};
    for (const auto& [alias, tag] : opened) {
        // Stops the test when an alias is missing, because the next line reads the order of that
        // area.
        ASSERT_TRUE(workAreas::find(alias)) << alias;
        EXPECT_EQ(workAreas::get(alias).order().tag.toUpper(), tag) << alias;
    }
    EXPECT_EQ(workAreas::get("tiskszkomp").order().direction, Direction::Descending);
    QStringList prices;
    Cursor& shown = workAreas::get("tiskszkomp");
    // Walks the area as the layout would, through its own order and filter. If the cancelled price
    // were let in, 99 would stand between 9 and 7.
    for (bool more = shown.top(); more; more = shown.next())
        prices << shown[szkomp::cena].toString();
    EXPECT_THAT(prices, ElementsAre("9", "7"));

    EXPECT_EQ(Formula("ZAVRITISKDOLVINA()").evaluate(), Value(true));
    // Goes through the same list as the opening check, so an alias added there is also checked for
    // closing.
    for (const auto& [alias, tag] : opened)
        EXPECT_FALSE(workAreas::find(alias)) << alias;
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    workAreas::closeAll();
}

} // namespace
} // namespace tavelorn
