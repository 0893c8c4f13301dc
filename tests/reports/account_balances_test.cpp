#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(BalanceRemovers, CloseTheirResultAndAnAbsentOneIsNoFailure) {
    const TestFirm firm{{registerRules, registerReports}};
    for (const QString& alias : {QString("DocUcStav"), QString("DocObRo")})
        workAreas::add(alias, makeScratchTable({FieldDefinition::parse("UCETNO", "C 10")}));
    EXPECT_TRUE(registry().call("RMUCSTAV").logical());
    EXPECT_TRUE(registry().call("RMUCOBRON").logical());
    EXPECT_EQ(workAreas::find("DocUcStav"), nullptr);
    EXPECT_EQ(workAreas::find("DocObRo"), nullptr);
    EXPECT_TRUE(registry().call("RMUCSTAV").logical());
    EXPECT_TRUE(registry().call("RMUCOBRON").logical());
}

} // namespace
} // namespace tavelorn
