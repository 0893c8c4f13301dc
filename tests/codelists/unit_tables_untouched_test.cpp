// What the creation of a unit's tables leaves alone: a module that registers no tables, and a registered
// table that exists already, whatever its structure.

#include "code_lists_test.h"
#include "core/context/unit_tables.h"
#include "handles/sysprs.h"

namespace tavelorn {
namespace {

using UnitTablesUntouched = CodeListsTest;

TEST_F(UnitTablesUntouched, AModuleWithoutRegisteredTablesGetsNone) {
    Database& data = firm.database();
    for (const Record& row : openTable(sysprs::table).all())
        ASSERT_NE(row[sysprs::modul], u"QQ");
    const QStringList before = data.tables();
    createUnitTables(data, "QQ", "05");
    EXPECT_EQ(data.tables(), before);
}

// A registered table of unit 01 exists: creating the unit's tables again leaves its rows and its structure.
TEST_F(UnitTablesUntouched, AnExistingTableKeepsItsRowsAndItsStructure) {
    Database& data = firm.database();
    QString stem;
    for (const Record& row : openTable(sysprs::table).all()) {
        if (row[sysprs::modul] == u"SK" && data.has(row[sysprs::prefix] + row[sysprs::soubor] + "01")) {
            stem = row[sysprs::prefix] + row[sysprs::soubor] + "01";
            break;
        }
    }
    ASSERT_FALSE(stem.isEmpty());
    const auto definition = data.definition(stem);
    const int rows = data.open(stem).rowCount();
    createUnitTables(data, "SK", "01");
    EXPECT_EQ(data.definition(stem), definition);
    EXPECT_EQ(data.open(stem).rowCount(), rows);
}

} // namespace
} // namespace tavelorn
