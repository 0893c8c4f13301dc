// A firm's first units with their counters and period, the tables that the registry names for each unit, and
// the rights spread from their definitions.

#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "handles/sypris.h"
#include "handles/sysprs.h"
#include "maintenance/maintenance_test.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

class UnitsAndRights : public testing::Test {
protected:
    Record unit(const QString& module, const QString& number) const {
        Cursor units = data.open("SYJEDN00", "jednno");
        EXPECT_TRUE(units.seek(module, number)) << module.toStdString() << number.toStdString();
        return units.record();
    }
    /// The catalogue's places of a right of a module: unit + location, blank for the module's own row.
    QStringList placesOf(const QString& module, const QString& right) const {
        QStringList places;
        for (const Record& row : data.open("SYPRFI00", "pravo").all())
            if (row[syprfi::modul] == module && row[syprfi::pravo] == right)
                places << (row[syprfi::jednno] + row[syprfi::level]).trimmed();
        return places;
    }

    TestFirm firm{maintenanceModules};
    Database& data = firm.database();
};

// The firm's year is 2026. Unit 01 of a module that lacks it gets its sets, layout, name and period, and
// counters that stand before the year's first number: a document takes the last serial + 1, so the year's
// first is 20260001. Run again, only the counters and the period of every unit 01 are set anew, and other
// units keep theirs.
TEST_F(UnitsAndRights, EveryModuleHasItsUnit01WithItsCountersAndPeriodSetAnewEachRun) {
    data.open("SYMODS00").insert({{symods::kod, "XX"}, {symods::jmeno, "Zkušební modul"}});
    registry().call("aktjedn", {Value("DATA\\")});

    Record first = unit("XX", "01");
    EXPECT_EQ(first[syjedn::nazev], "Zkušební modul");
    for (const auto& set :
         {syjedn::dono, syjedn::prno, syjedn::ucno, syjedn::skno, syjedn::uvno, syjedn::bano, syjedn::exno})
        EXPECT_EQ(first[set], "01");
    EXPECT_EQ(first[syjedn::wdno], 1);
    EXPECT_EQ(first[syjedn::ident], 20260000);
    EXPECT_EQ(first[syjedn::dident], 20260000);
    EXPECT_EQ(first[syjedn::ddat], Date(2026, 1, 1));
    EXPECT_EQ(first[syjedn::hdat], Date(2026, 12, 31));

    Cursor units = data.open("SYJEDN00", "jednno");
    ASSERT_TRUE(units.seek("XX", "01"));
    units.update({{syjedn::nazev, "Přejmenovaný"},
                  {syjedn::ident, 20260057},
                  {syjedn::dident, 20260057},
                  {syjedn::ddat, Date(2026, 3, 1)},
                  {syjedn::hdat, Date(2026, 6, 30)}});
    units.insert({{syjedn::modul, "XX"}, {syjedn::jednno, "02"}, {syjedn::ident, 20260009}});
    const qsizetype rows = column(data.open("SYJEDN00"), "MODUL").size();
    registry().call("aktjedn", {Value("DATA\\")});

    EXPECT_EQ(column(data.open("SYJEDN00"), "MODUL").size(), rows);
    first = unit("XX", "01");
    EXPECT_EQ(first[syjedn::nazev], "Přejmenovaný");
    EXPECT_EQ(first[syjedn::ident], 20260000);
    EXPECT_EQ(first[syjedn::dident], 20260000);
    EXPECT_EQ(first[syjedn::ddat], Date(2026, 1, 1));
    EXPECT_EQ(first[syjedn::hdat], Date(2026, 12, 31));
    EXPECT_EQ(unit("XX", "02")[syjedn::ident], 20260009);
}

// Each unit of a module gets the table of a registry row that it lacks, made as the template of set 01 is; a
// table that a unit has stays as it is, and a row without a template is passed over.
TEST_F(UnitsAndRights, EachUnitGetsTheRegistrysTablesThatItLacks) {
    const TableDefinition model{
        "SKTEST01", {text("KOD", 6), text("POPIS", 20)}, {{"KOD", "KOD", TagKind::Primary}}};
    Database::at("VZOR\\").create(model);
    Cursor registry_ = data.open("SYSPRS00");
    registry_.insert({{sysprs::modul, "SK"}, {sysprs::prefix, "SK"}, {sysprs::soubor, "TEST"}});
    registry_.insert({{sysprs::modul, "SK"}, {sysprs::prefix, "SK"}, {sysprs::soubor, "NIKD"}});
    data.open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "02"}});
    data.open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "03"}});
    const TableDefinition own{"SKTEST02", {text("JINE", 2)}};
    data.create(own);

    registry().call("aktjedn", {Value("DATA\\")});

    EXPECT_EQ(data.definition("SKTEST01"), model);
    EXPECT_EQ(data.definition("SKTEST03"), model.named("SKTEST03"));
    EXPECT_EQ(data.definition("SKTEST02"), own);
    EXPECT_THAT(data.tables("SKNIKD*"), IsEmpty());
    EXPECT_FALSE(data.definition("SKTEST03").free);
}

// The catalogue is written from the definitions every time, the template user gets the initial value only
// where it has none, and a definition of a module that the firm lacks only has its mark cleared.
TEST_F(UnitsAndRights, TheCatalogueFollowsTheDefinitionsAndTheTemplateUserKeepsItsValues) {
    Cursor definitions = data.open("SYPRAV00");
    definitions.insert({{syprav::modul, "SK"},
                        {syprav::pravo, "NOVEPRAVO"},
                        {syprav::typ, "N"},
                        {syprav::popis, "Nové právo"},
                        {syprav::init, "5"}});
    definitions.insert(
        {{syprav::modul, "QQ"}, {syprav::pravo, "CIZI"}, {syprav::typ, "L"}, {syprav::zmena, true}});
    registry().call("aktpris", {Value("DATA\\")});

    EXPECT_THAT(placesOf("SK", "NOVEPRAVO"), testing::IsSupersetOf({"", "01"}));
    EXPECT_THAT(placesOf("QQ", "CIZI"), IsEmpty());
    for (const Record& definition : data.open("SYPRAV00").all())
        EXPECT_FALSE(definition[syprav::zmena]) << definition[syprav::pravo].toStdString();
    Cursor granted = data.open("SYPRIS00", "pravo");
    ASSERT_TRUE(granted.seek("- Správce", "SK", "", "", "N", "", "NOVEPRAVO"));
    EXPECT_EQ(granted[sypris::val], "5");
    EXPECT_FALSE(granted.seek("- Správce", "QQ", "", "", "L", "", "CIZI"));

    granted.seek("- Správce", "SK", "", "", "N", "", "NOVEPRAVO");
    granted.update({{sypris::val, "9"}});
    Cursor catalogue = data.open("SYPRFI00", "pravo");
    ASSERT_TRUE(catalogue.seek("SK", "", "", "", "NOVEPRAVO", "N"));
    catalogue.update({{syprfi::popis, "Přepsaný popis"}, {syprfi::init, "7"}});
    registry().call("aktpris", {Value("DATA\\")});

    ASSERT_TRUE(catalogue.seek("SK", "", "", "", "NOVEPRAVO", "N"));
    EXPECT_EQ(catalogue[syprfi::popis], "Nové právo");
    EXPECT_EQ(catalogue[syprfi::init], "5");
    ASSERT_TRUE(granted.seek("- Správce", "SK", "", "", "N", "", "NOVEPRAVO"));
    EXPECT_EQ(granted[sypris::val], "9");
}

} // namespace
} // namespace tavelorn
