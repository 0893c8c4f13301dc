// Random business with the documents that move goods inside the firm: transfers, assemblies and production
// orders, made by hand and for received orders, released, finished, delivered and cancelled among the
// trade. CMakeLists.txt runs it a second time with every store on the tests' database server.

#include "support/random_business.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

TEST(RandomStockBusiness, LeavesTheBooksRight) {
    const BusinessReport report = doRandomBusiness(8, 400);
    EXPECT_EQ(report.faults.join('\n').toStdString(), "");
    for (const char* kind : {"transfer", "assemble", "produce", "release", "finish", "cancel_production"}) {
        const auto count = report.steps.find(kind);
        EXPECT_TRUE(count != report.steps.end() && count->second.done > 0) << kind << " was never done";
    }
}

} // namespace
} // namespace tavelorn
