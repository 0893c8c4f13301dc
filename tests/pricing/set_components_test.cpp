#include "core/writes/working_copy.h"
#include "handles/skctab.h"
#include "handles/skkomp.h"
#include "handles/skvkus.h"
#include "handles/vkcisl.h"
#include "pricing/lines/components.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

/// The set SADA of two pieces of A1 at 100, one B2 at 50 priced by the quantity tiers T (20 % off from five
/// pieces), and assembly MONT at 10 % of the goods.
struct SetComponents : PricingTest {
    SetComponents() {
        addItem("B2", 50, {{skcisl::ckat, "T"}});
        add(vkcisl::table, {{vkcisl::kod, "MONT"}});
        for (const auto& [from, discount] : {std::pair{1, 0}, {5, 20}})
            add(skctab::table, {{skctab::ckat, "T"},
                                {skctab::mnoz, from},
                                {skctab::slevsk, 1},
                                {skctab::slevproc, discount},
                                {skctab::zaokr, 2}});
        define("VK", "MONT", {{skvkus::cenatyp, true}, {skvkus::cenaproc, 10}});
        define("SK", "A1", {{skvkus::mnoz, 2}});
        define("SK", "B2", {{skvkus::ckat, "T"}});
        header.set(sypohb::slevproc, 10);
    }
    void define(const QString& type, const QString& code, const Changes& more) const {
        add(skvkus::table,
            {{skvkus::kod, "SADA"}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, 1}});
        edit(skvkus::table, more);
    }
    /// "detail type code unit price amount" of each row, in the copy's order.
    std::vector<std::string> rows() {
        std::vector<std::string> shown;
        for (const Record& row : copy.all())
            shown.push_back(QString("%1 %2 %3 %4 %5")
                                .arg(row[skkomp::detno])
                                .arg(row[skkomp::typ], row[skkomp::kod].trimmed(), row[skkomp::djcena].toString(),
                                     row[skkomp::dcena].toString())
                                .toStdString());
        return shown;
    }

    Cursor copy = MkDoc(unit.open(skkomp::table));
    const Record line = newLine(skpzhb::table, {{skpzhb::cislopz, "FV01ZZZZZZZZ00000001"}});
};

/// Details are numbered from 1 over the goods and then the work; the tiered component takes the tier of
/// the quantity given, and the work its share of the goods as priced.
TEST_F(SetComponents, ComponentsAreNumberedGoodsFirstAndPricedForTheQuantity) {
    PLNKOMP(unit, header, {copy, keysOf(line)}, QString("SADA").leftJustified(24), 4);
    EXPECT_THAT(rows(), testing::ElementsAre("1 SK A1 100 200", "2 SK B2 50 50", "3 VK MONT 25 25"))
        << "four pieces: the tier from one; 10 % of 250";

    Cursor fresh = MkDoc(unit.open(skkomp::table));
    copy = std::move(fresh);
    PLNKOMP(unit, header, {copy, keysOf(line)}, QString("SADA").leftJustified(24), 5);
    EXPECT_THAT(rows(), testing::ElementsAre("1 SK A1 100 200", "2 SK B2 40 40", "3 VK MONT 24 24"))
        << "five pieces: 50 less 20 %; 10 % of 240";
    for (const Record& row : copy.all()) {
        EXPECT_TRUE(row[skkomp::zmena]);
        EXPECT_EQ(row[skkomp::zkod], row[skkomp::kod]);
        EXPECT_EQ(row[skkomp::cislopz], line[skpzhb::cislopz]);
    }
}

/// A set without definition rows, or with only cancelled ones, gets no component rows.
TEST_F(SetComponents, ASetWithoutLiveDefinitionRowsGetsNoComponents) {
    PLNKOMP(unit, header, {copy, keysOf(line)}, QString("NIC").leftJustified(24), 1);
    EXPECT_TRUE(rows().empty());
    Cursor definitions = unit.open(skvkus::table);
    for (definitions.top(); !definitions.atEnd(); definitions.next())
        definitions.update({{skvkus::zruseno, true}});
    PLNKOMP(unit, header, {copy, keysOf(line)}, QString("SADA").leftJustified(24), 1);
    EXPECT_TRUE(rows().empty());
}

/// A definition row started afresh for a component takes its code and price category and forgets how it was
/// priced; the comment stays. The blank card empties the code and the category.
TEST_F(SetComponents, ADefinitionRowStartsAfreshForItsComponent) {
    Record definition = unit.open(skvkus::table).newRecord();
    definition.set({{skvkus::kod, "SADA"},
                    {skvkus::kompkod, "A1"},
                    {skvkus::mnoz, 5},
                    {skvkus::slevtyp, true},
                    {skvkus::cenatyp, true},
                    {skvkus::cenaproc, 12},
                    {skvkus::koment, "k opravě"}});
    NULKOMP(definition, card("B2"));
    EXPECT_EQ(definition[skvkus::kompkod], "B2");
    EXPECT_EQ(definition[skvkus::ckat], "T");
    EXPECT_EQ(figures(definition, {skvkus::mnoz, skvkus::cenaproc}), "1 0");
    EXPECT_FALSE(definition[skvkus::slevtyp]);
    EXPECT_FALSE(definition[skvkus::cenatyp]);
    EXPECT_EQ(definition[skvkus::koment], "k opravě");
    NULKOMP(definition, cardOf(unit, "SK", ""));
    EXPECT_EQ(definition[skvkus::kompkod] + definition[skvkus::ckat], "");
}

} // namespace
} // namespace tavelorn
