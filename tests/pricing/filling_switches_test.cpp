/*
 * Fills lines through NULUJ with a setting off and then on, and compares what the filled line
 * holds. The fixture lays out data that has no effect until a setting calls on it: a price for one
 * location, a registered surcharge function and a project. Settings are stored in the firm, which
 * a whole test shares, so a step sees whatever the steps before it left switched on.
 */
#include "core/writes/working_copy.h"
#include "handles/skacen.h"
#include "handles/skkomp.h"
#include "handles/skvkus.h"
#include "handles/symods.h"
#include "handles/ucmeny.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_filling.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

/// A1 from the Czech Republic with a promotional price kept for location 01 alone, and a surcharge of 2.50
/// per piece that a function of the installation gives.
struct FillingSwitches : PricingTest {
    FillingSwitches() {
        // CZ differs from the DE that filled() starts with, so the result shows whether the item's
        // country was taken, the line's kept, or neither.
        edit(skcisl::table, {{skcisl::zemep, "CZ"}});
        add(skacen::table, {{skacen::kod, "A1"}, {skacen::cena, 80}, {skacen::lokace, "01"}});
        registry().routine("prirazka", [](const QString&, const QString&) { return 2.5_d; });
        firm.set("PROJEKT", "P7", {"UC"});
    }

    /// A new line of A1 as NULUJ fills it, after the line had the country DE.
    Record filled() {
        Record line = newLine(skpzhb::table, {{zeme, "DE"}});
        NULUJ(unit, header, line, "A1");
        return line;
    }
};

TEST_F(FillingSwitches, EachRightOrSettingOfTheFillingChangesItsOwnStep) {
    // The inner lambda copies the field, because the parameter is gone by the time a case is read.
    const auto text = [](Field<QString> field) {
        return [field](const Record& line) { return line[field]; };
    };
    const auto number = [](Field<Decimal> field) {
        return [field](const Record& line) { return line[field].toString(); };
    };
    const struct {
        const char* name;
        const char* module;
        Value value;
        std::function<QString(const Record&)> shown;
        const char* without;
        const char* with;
    } cases[] = {
        {"NEPLNPOLMN", "FV", true, number(mnoz), "1", "0"},
        {"NEPLNDIST", "FV", true, number(distmnoz), "1", "0"},
        {"NEMENZEMI", "SK", true, text(zeme), "CZ", "DE"},
        {"NEPLNZEMI", "SK", true, text(zeme), "CZ", ""},
        {"UZPROJEKT", "FV", true, text(projekt), "", "P7"},
        {"LOKACEAKCE", "FV", true, number(djcena), "100", "80"},
        {"PLUSREFCN", "SK", "prirazka", number(snc), "0", "2.5"},
    };
    // The setting is cleared after its case because the next one expects the defaults: with
    // NEMENZEMI left on, the line would keep DE, and the CZ expected before NEPLNZEMI would fail.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(each.shown(filled()), each.without);
        firm.set(each.name, each.value, {.module = each.module});
        EXPECT_EQ(each.shown(filled()), each.with);
        firm.set(each.name, each.value.is(ValueType::Logical) ? Value(false) : Value(""),
                 {.module = each.module});
    }
}

TEST_F(FillingSwitches, TheSurchargeIsInTheDocumentsCurrencyUnderDsnc) {
    add(ucmeny::table, {{ucmeny::mena, "EUR"}, {ucmeny::jednotka, 1}, {ucmeny::zaokr, 2}});
    header.set({{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25}});
    firm.set("PLUSREFCN", "prirazka", {"SK"});
    // Without DSNC the 2.5 goes into the line as it came; with it, 2.5 / 25 = 0.1 euro.
    EXPECT_EQ(filled()[snc], 2.5_d);
    firm.set("DSNC", true, {"FV"});
    EXPECT_EQ(filled()[snc], 0.1_d);
}

TEST_F(FillingSwitches, AModuleOfBothDirectionsTakesReturnsOnlyUnderDobropis) {
    const Unit both = firm.unit("ID"); // issues and receipts within the firm
    // Read from the module's row, so that the test holds whichever side the module has as its own.
    const bool against = !both.moduleRow()[symods::ucstrp];
    EXPECT_FALSE(DOBRTEST(both, against));
    firm.set("DOBROPIS", true, {.module = "ID"});
    EXPECT_TRUE(DOBRTEST(both, against));
    EXPECT_FALSE(DOBRTEST(both, !against)) << "the module's own side is no return";
    EXPECT_TRUE(DOBRTEST(unit, true)) << "a module of one direction always takes them";
}

TEST_F(FillingSwitches, AServiceHasComponentsUnderRozklvkneAndTheirPriceUnderRozklvkdjc) {
    add(vkcisl::table, {{vkcisl::kod, "SERVIS"}, {vkcisl::dphprod, "T21"}});
    add(skvkus::table,
        {{skvkus::kod, "SERVIS"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "A1"}, {skvkus::mnoz, 2}});
    Cursor copy = MkDoc(unit.open(skkomp::table));
    // The line has the same key in each call, so rows of an earlier fill belong to it too; those
    // marked zruseno are not counted. The result is the number of components and the unit price.
    const auto filledService = [&] {
        Record line = newLine(skpzhb::table, {{typ, "VK"}, {cislopz, "FV01ZZZZZZZZ00000001"}});
        NULUJ(unit, header, line, "SERVIS", {.components = &copy});
        int live = 0;
        for (const Record& row : copy.all())
            live += !row[zruseno];
        return QString("%1 %2").arg(live).arg(line[djcena].toString());
    };
    EXPECT_EQ(filledService(), "0 0");
    firm.set("ROZKLVKNE", true, {"FV"});
    EXPECT_EQ(filledService(), "1 0");
    // ROZKLVKNE is still on here. The price becomes 2 × 100 = 200, from the two pieces of A1.
    firm.set("ROZKLVKDJC", true, {"FV"});
    EXPECT_EQ(filledService(), "1 200");
}

TEST_F(FillingSwitches, AJobOrderTakesTheItemsOwnLocationUnlessBloklokace) {
    // The two places differ, so 02 can only come from prolok; 01 is the line's own.
    edit(skcisl::table, {{skcisl::prolok, "02"}, {skcisl::naklok, "03"}});
    for (const auto& [blocked, location] : {std::pair{false, "02"}, {true, "01"}}) {
        firm.set("BLOKLOKACE", blocked, {"SK"});
        Record line = newLine(skpzhb::table);
        NULUJ(firm.unit("OP"), header, line, "A1"); // orders received are job orders that issue
        EXPECT_EQ(line[lokace], location) << blocked;
    }
}

} // namespace
} // namespace tavelorn
