// The code lists and partners carried into the next firm by the registry's formulas and the routines that
// they call: rows merged by key, dated rows and prices brought to the new period, partners added once.

#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/syjedn.h"
#include "handles/sysprs.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/next_firm_cases.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

const Field<QString> kod{"KOD"}, nazev{"NAZEV"};
const Field<Date> datum{"DATUM"};
const Field<Decimal> cena{"CENA"};

class CodeListCarryOver : public NextFirmCases {
protected:
    CodeListCarryOver() {
        nextFino = GENFIRMU(fino, {Date(2026, 12, 31), nextFolder, 20270001});
        oldFolder = "LIPA\\";
    }
    /// A table of the same definition in both firms.
    void createInBoth(const TableDefinition& definition) const {
        open().create(definition);
        next().create(definition);
    }
    QString call(const char* routine, std::vector<Value> arguments) const {
        return registry().call(routine, arguments).toDisplay().trimmed();
    }
    static QStringList dated(Cursor rows) {
        QStringList found;
        for (const Record& row : rows.all())
            found << row[kod] + " " + Value(row[datum]).toDisplay() + " " + row[cena].toString(0);
        return found;
    }

    int nextFino = 0;
    QString oldFolder;
};

// Without DATOPRA only the rows that the next firm lacks are added; the rows that it has stay as they are.
TEST_F(CodeListCarryOver, AMergeWithoutADateOfChangeOnlyAddsWhatIsMissing) {
    createInBoth({"XXKODY01", {text("KOD", 4), text("NAZEV", 10)}, {{"KOD", "KOD", TagKind::Regular}}});
    Cursor old = open().open("XXKODY01");
    old.insert({{kod, "A"}, {nazev, "staré A"}});
    old.insert({{kod, "B"}, {nazev, "staré B"}});
    next().open("XXKODY01").insert({{kod, "A"}, {nazev, "nové A"}});

    EXPECT_EQ(call("APPESOUBKONTR",
                   {Value("XXKODY01"), Value(oldFolder), Value(nextFolder), Value("KOD"), Value("")}),
              "0");
    QStringList rows;
    for (const Record& row : next().open("XXKODY01", "kod").all())
        rows << row[kod] + " " + row[nazev];
    EXPECT_THAT(rows, ElementsAre("A nové A", "B staré B"));
}

// The merge for every unit of a module takes the units that the next firm has: a unit that only the open
// firm has is not carried.
TEST_F(CodeListCarryOver, AMergeForEveryUnitTakesTheNextFirmsUnits) {
    open().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "03"}});
    next().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "02"}});
    for (const char* set : {"01", "02", "03"}) {
        const QString table = QString("XXKODY") + set;
        createInBoth({table, {text("KOD", 4)}, {{"KOD", "KOD", TagKind::Regular}}});
        open().open(table).insert({{kod, QString("K") + set}});
    }
    registry().call("ZPRACJEDNCISL", {Value("SK"), Value("XXKODY"), Value(oldFolder), Value(nextFolder),
                                      Value("KOD"), Value("")});
    EXPECT_THAT(column(next().open("XXKODY01"), "KOD"), ElementsAre("K01"));
    EXPECT_THAT(column(next().open("XXKODY02"), "KOD"), ElementsAre("K02"));
    EXPECT_THAT(column(next().open("XXKODY03"), "KOD"), IsEmpty());
}

// The next firm's period begins on 1 January 2027. A code with rows before it gets the latest of them, moved
// to that day, and its later rows as they are; a code that the next code list lacks gets nothing, and one
// that has its first day's row already keeps it. Run again, nothing is added.
TEST_F(CodeListCarryOver, DatedRowsComeFromTheNewPeriodOnWithTheLatestEarlierOneMovedToItsFirstDay) {
    createInBoth({"XXCISL01", {text("KOD", 4)}, {{"KOD", "KOD", TagKind::Regular}}});
    createInBoth({"XXCENY01",
                  {text("KOD", 4), {"DATUM", FieldType::Date, 8}, {"CENA", FieldType::Number, 10, 0}},
                  {{"KODDAT", "KOD+DTOS(DATUM)", TagKind::Regular}}});
    for (const char* code : {"A", "B", "D"})
        next().open("XXCISL01").insert({{kod, code}});
    Cursor old = open().open("XXCENY01");
    const struct {
        const char* code;
        Date day;
        int price;
    } rows[] = {{"A", {2026, 3, 1}, 10}, {"A", {2026, 6, 1}, 11}, {"A", {2027, 1, 15}, 12},
                {"B", {2026, 5, 1}, 20}, {"C", {2026, 1, 1}, 30}, {"D", {2026, 4, 1}, 40}};
    for (const auto& row : rows)
        old.insert({{kod, row.code}, {datum, row.day}, {cena, Decimal(row.price)}});
    next().open("XXCENY01").insert({{kod, "D"}, {datum, Date(2027, 1, 1)}, {cena, 99_d}});

    const std::vector<Value> arguments{Value("XXCISL01"), Value("XXCENY01"), Value(oldFolder),
                                       Value(nextFolder), Value("KOD"),      Value("DATUM"),
                                       Value("KODDAT")};
    EXPECT_EQ(call("APPESOUBLAST", arguments), "0");
    const QStringList expected{"A 01.01.2027 11", "A 15.01.2027 12", "B 01.01.2027 20", "D 01.01.2027 99"};
    EXPECT_EQ(dated(next().open("XXCENY01", "koddat")), expected);
    call("APPESOUBLAST", arguments);
    EXPECT_EQ(dated(next().open("XXCENY01", "koddat")), expected);
}

// For each currency and unit of an item only its latest earlier price reaches the new period, moved to its
// first day; a later price comes as it is, a cancelled one not at all, and an item that the next firm's
// items lack brings none.
TEST_F(CodeListCarryOver, EachCurrencyAndUnitOfAnItemBringsItsLatestEarlierPrice) {
    for (Database* firm : {&open(), &next()})
        firm->open("SKCISL01").insert({{skcisl::kod, "X1"}, {skcisl::popis, "Sešit"}});
    open().open("SKCISL01").insert({{skcisl::kod, "Y1"}, {skcisl::popis, "Jen letos"}});
    Cursor prices = open().open("SKCSCI01");
    const struct {
        const char* item;
        const char* currency;
        const char* unit;
        Date from;
        int price;
        bool cancelled;
    } rows[] = {{"X1", "", "ks", {2026, 2, 1}, 100, false},  {"X1", "", "ks", {2026, 9, 1}, 110, false},
                {"X1", "", "ks", {2026, 11, 1}, 999, true},  {"X1", "EUR", "ks", {2026, 3, 1}, 4, false},
                {"X1", "", "bal", {2026, 5, 1}, 500, false}, {"X1", "", "ks", {2027, 2, 1}, 120, false},
                {"Y1", "", "ks", {2026, 1, 1}, 7, false}};
    for (const auto& row : rows)
        prices.insert({{skcsci::kod, row.item},
                       {skcsci::mena, row.currency},
                       {skcsci::mjedn, row.unit},
                       {skcsci::platiod, row.from},
                       {skcsci::cena1, Decimal(row.price)},
                       {skcsci::zruseno, row.cancelled}});
    next().empty("SKCSCI01");

    EXPECT_EQ(
        call("APPELASTCENY", {Value("SKCISL01"), Value("SKCSCI01"), Value(oldFolder), Value(nextFolder)}),
        "0");
    QStringList carried;
    for (const Record& price : next().open("SKCSCI01", "kod").all())
        carried << price[skcsci::kod] + " " + price[skcsci::mena] + " " + price[skcsci::mjedn] + " " +
                       Value(price[skcsci::platiod]).toDisplay() + " " + price[skcsci::cena1].toString(0);
    EXPECT_THAT(carried, testing::UnorderedElementsAre("X1  ks 01.01.2027 110", "X1  ks 01.02.2027 120",
                                                       "X1 EUR ks 01.01.2027 4", "X1  bal 01.01.2027 500"));
}

// The dated rows and the prices carried for every unit of a module take each unit's own tables, for the
// units that the next firm has: SK 01 and SK 02 (added there), not SK 03 of the open firm alone. By hand, for
// the next period from 1 January 2027: unit 01's code A priced 11 from 1.6.2026 comes as 11 from 1.1.2027;
// unit 02's A brings its 21 of 1.5.2026 to 1.1.2027 and its 22 of 20.1.2027 as it is; unit 03 brings nothing.
// The prices likewise: item X of unit 01 at 5 from 1.3.2026 comes at 5 from 1.1.2027, of unit 02 at 6 from
// 1.4.2026 and 7 from 1.2.2027 at 6 from 1.1.2027 and at 7 from 1.2.2027; a cancelled price comes not at all.
TEST_F(CodeListCarryOver, DatedRowsAndPricesForEveryUnitTakeEachUnitsOwnTables) {
    open().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "03"}});
    next().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "02"}});
    const Field<QString> mena{"MENA"}, mjedn{"MJEDN"};
    const Field<Date> platiod{"PLATIOD"};
    const Field<bool> zruseno{"ZRUSENO"};
    for (const char* set : {"01", "02", "03"}) {
        createInBoth({QString("XXCISL") + set, {text("KOD", 4)}, {{"KOD", "KOD", TagKind::Regular}}});
        createInBoth({QString("XXCENY") + set,
                      {text("KOD", 4), {"DATUM", FieldType::Date, 8}, {"CENA", FieldType::Number, 10, 0}},
                      {{"KODDAT", "KOD+DTOS(DATUM)", TagKind::Regular}}});
        next().open(QString("XXCISL") + set).insert({{kod, "A"}});
        createInBoth({QString("XXPOLO") + set, {text("KOD", 4)}, {{"KOD", "KOD", TagKind::Regular}}});
        createInBoth({QString("XXPRCE") + set,
                      {text("KOD", 4),
                       text("MENA", 3),
                       text("MJEDN", 6),
                       {"PLATIOD", FieldType::Date, 8},
                       {"CENA", FieldType::Number, 10, 0},
                       {"ZRUSENO", FieldType::Logical, 1}},
                      {{"KOD", "KOD+MENA+MJEDN+DTOS(PLATIOD)", TagKind::Regular}}});
        next().open(QString("XXPOLO") + set).insert({{kod, "X"}});
    }
    const struct {
        const char* set;
        Date day;
        int price;
    } datedRows[] = {{"01", {2026, 6, 1}, 11},
                     {"02", {2026, 5, 1}, 21},
                     {"02", {2027, 1, 20}, 22},
                     {"03", {2026, 1, 1}, 31}};
    for (const auto& row : datedRows)
        open()
            .open(QString("XXCENY") + row.set)
            .insert({{kod, "A"}, {datum, row.day}, {cena, Decimal(row.price)}});
    const struct {
        const char* set;
        Date from;
        int price;
        bool cancelled;
    } prices[] = {{"01", {2026, 3, 1}, 5, false},
                  {"02", {2026, 4, 1}, 6, false},
                  {"02", {2026, 10, 1}, 66, true},
                  {"02", {2027, 2, 1}, 7, false},
                  {"03", {2026, 2, 1}, 8, false}};
    for (const auto& row : prices)
        open()
            .open(QString("XXPRCE") + row.set)
            .insert({{kod, "X"},
                     {mena, ""},
                     {mjedn, "ks"},
                     {platiod, row.from},
                     {cena, Decimal(row.price)},
                     {zruseno, row.cancelled}});

    registry().call("ZPRACJEDNLASTCISL", {Value("SK"), Value("XXCISL"), Value("XXCENY"), Value(oldFolder),
                                          Value(nextFolder), Value("KODDAT"), Value("KOD"), Value("DATUM")});
    registry().call("ZPRACJEDNCSCI",
                    {Value("SK"), Value("XXPOLO"), Value("XXPRCE"), Value(oldFolder), Value(nextFolder)});

    EXPECT_THAT(dated(next().open("XXCENY01", "koddat")), ElementsAre("A 01.01.2027 11"));
    EXPECT_THAT(dated(next().open("XXCENY02", "koddat")), ElementsAre("A 01.01.2027 21", "A 20.01.2027 22"));
    EXPECT_THAT(dated(next().open("XXCENY03", "koddat")), IsEmpty());
    const auto carriedPrices = [&](const char* set) {
        QStringList found;
        for (const Record& row : next().open(QString("XXPRCE") + set, "kod").all())
            found << row[kod] + " " + Value(row[platiod]).toDisplay() + " " + row[cena].toString(0);
        return found;
    };
    EXPECT_THAT(carriedPrices("01"), ElementsAre("X 01.01.2027 5"));
    EXPECT_THAT(carriedPrices("02"), ElementsAre("X 01.01.2027 6", "X 01.02.2027 7"));
    EXPECT_THAT(carriedPrices("03"), IsEmpty());
}

// A partner that the next firm has keeps what it has there, one that it lacks comes with its turnovers at
// zero.
TEST_F(CodeListCarryOver, PartnersAreAddedOnceAndNotUpdatedLater) {
    Cursor partners = open().open("OBPRTN01", "partner");
    partners.insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "ALFA"},
                     {obprtn::nazev, "Alfa"},
                     {obprtn::opohled, 100},
                     {obprtn::dpupouz, 50}});
    call("ZPRACPRTN", {Value(oldFolder), Value(nextFolder)});
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    partners.update({{obprtn::nazev, "Alfa nová"}});
    partners.insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "BETA"},
                     {obprtn::nazev, "Beta"},
                     {obprtn::oplneni, 7},
                     {obprtn::dpohled, 8},
                     {obprtn::opucerp, 9},
                     {obprtn::dplneni, 1},
                     {obprtn::opupouz, 2},
                     {obprtn::dpucerp, 3}});
    call("ZPRACPRTN", {Value(oldFolder), Value(nextFolder)});

    Cursor carried = next().open("OBPRTN01", "partner");
    ASSERT_TRUE(carried.seek("01", "ALFA"));
    EXPECT_EQ(carried[obprtn::nazev], "Alfa");
    EXPECT_EQ(carried[obprtn::opohled], 0);
    EXPECT_EQ(carried[obprtn::dpupouz], 0);
    ASSERT_TRUE(carried.seek("01", "BETA"));
    EXPECT_EQ(carried[obprtn::nazev], "Beta");
    for (const auto& sum : {obprtn::opohled, obprtn::oplneni, obprtn::opucerp, obprtn::opupouz,
                            obprtn::dpohled, obprtn::dplneni, obprtn::dpucerp, obprtn::dpupouz})
        EXPECT_EQ(carried[sum], 0);
}

// Each formula of the registry is evaluated once, in the registry's order, standing on the next firm and
// seeing both folders and its number; the firm table comes back to the open firm.
TEST_F(CodeListCarryOver, EveryFormulaOfTheRegistryRunsOnceSeeingBothFirms) {
    open().empty("SYSPRS00");
    QStringList calls;
    registry().routine("ZAZNAMPRENOSU", [&](int order, const QString& old, const QString& fresh, int number,
                                            const Date& start) {
        calls << QString("%1 %2 %3 %4 %5")
                     .arg(order)
                     .arg(isSameFolder(old, "LIPA\\"))
                     .arg(isSameFolder(fresh, nextFolder))
                     .arg(number == nextFino)
                     .arg(Value(start).toDisplay());
    });
    Cursor rows = open().open("SYSPRS00");
    const QString formula = "ZAZNAMPRENOSU(%1, _oldcesta, _novacesta, _novefino, main.startdat)";
    rows.insert({{sysprs::modul, "SK"},
                 {sysprs::prefix, "SK"},
                 {sysprs::soubor, "CISL"},
                 {sysprs::uzplnit, formula.arg(1)}});
    rows.insert(
        {{sysprs::modul, "SK"}, {sysprs::prefix, "SK"}, {sysprs::soubor, "JELO"}, {sysprs::uzplnit, ""}});
    rows.insert({{sysprs::modul, "FV"},
                 {sysprs::prefix, "FV"},
                 {sysprs::soubor, "TEXT"},
                 {sysprs::uzplnit, formula.arg(2)}});

    registry().call("PRENESCISL", {Value(fino)});
    EXPECT_THAT(calls, ElementsAre("1 1 1 1 01.01.2027", "2 1 1 1 01.01.2027"));
    EXPECT_EQ(workAreas::get("main")[symain::fino], fino);
}

} // namespace
} // namespace tavelorn
