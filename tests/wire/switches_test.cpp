// The rights and settings that change the drawing page. Each row is run twice, once with the right given to
// the user in the firm's data and once with it taken away, and the user enters a drawing and looks.

#include "drawing_plant.h"

namespace tavelorn {
namespace {

struct PageSwitch {
    const char* right;
    const char* module;
    std::function<QString(Drawing&)> look;
    QString without, with;
};

void PrintTo(const PageSwitch& row, std::ostream* out) {
    *out << row.right;
}

QString shown(User& user, const QString& control) {
    return user.isVisible(control) ? "shown" : "hidden";
}

/// The output specification text of a drawing saved with the supplement "D1" where the page shows it.
QString savedSerial(Drawing& test) {
    test.enter();
    if (test.user.isVisible("dodatek"))
        test.user.click("dodatek").type("D1");
    test.user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    return test.statement(1).padded(vykazy::oscislo).trimmed();
}

const PageSwitch switches[] = {
    {"ZOBRKONEC", "SY", [](Drawing& test) { return shown(test.user, "Skončit"); }, "hidden", "shown"},
    {"ZOBRQVTLOK", "SY", [](Drawing& test) { return shown(test.user, "lokace"); }, "hidden", "shown"},
    {"ZOBRVYDEL", "SY",
     [](Drawing& test) {
         test.enter();
         test.user.click("Uložit").sees("nemá skladovou kartu").click("OK").click("<");
         return shown(test.user, "Zrušit");
     },
     "hidden", "shown"},
    {"ZOBRDODAT", "VY", savedSerial, "|  |  |HL|", "|  |  |HL|D1"},
    {"JEJAKOST", "VY", savedSerial, "|  |  |HL|", "C9D       |  |  |HL|"},
};

struct StatementSwitches : Drawing, testing::WithParamInterface<std::tuple<PageSwitch, bool>> {};

TEST_P(StatementSwitches, MakeTheirDifference) {
    const auto& [row, given] = GetParam();
    grant(row.right, row.module, given);
    open();
    EXPECT_EQ(row.look(*this), given ? row.with : row.without);
}

INSTANTIATE_TEST_SUITE_P(Wire, StatementSwitches,
                         testing::Combine(testing::ValuesIn(switches), testing::Bool()),
                         [](const auto& info) {
                             return QString(std::get<0>(info.param).right).toStdString() +
                                    (std::get<1>(info.param) ? "Given" : "Taken");
                         });

} // namespace
} // namespace tavelorn
