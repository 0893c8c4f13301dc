#include "maintenance/structure/upgrade.h"

#include "maintenance/maintenance_test.h"

namespace tavelorn {
namespace {

using namespace testing;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

const Field<QString> kod{"KOD"};

class UpgradeFlags;

/// A flag that the callers of the upgrade give it, and what the firm's database shows with it and without.
struct Flag {
    const char* name;
    /// Prepares the databases, and sets the flag when `on`.
    std::function<void(UpgradeFlags&, bool on)> set;
    /// What the target shows after the upgrade.
    std::function<QString()> seen;
    QString with, without;
};

class UpgradeFlags : public TestWithParam<std::tuple<Flag, bool>> {
public:
    UpgradeFlags() {
        Database& model = Database::createAt("A\\");
        model.create({"SKCISL01", {text("KOD", 6)}, {{"KOD", "KOD", TagKind::Primary}}});
        for (const char* table : {"SYVOLN00", "SYVLAS00"}) {
            model.create({table, {text("KOD", 6)}});
            model.open(table).insert({{kod, "VZOR"}});
        }
    }
    ~UpgradeFlags() override { Database::closeAll(); }

    static QString rowsOf(const QString& table) {
        Database& target = Database::at("B\\");
        return target.has(table) ? column(target.open(table), "KOD").join(",") : "no " + table;
    }

    TemporaryFolder folder;
    ScriptedPrompter script;
    Upgrade upgrade{.templateFolder = "A\\", .targetFolder = "B\\", .mask = "??????01", .suffix = "01"};
};

void PrintTo(const Flag& flag, std::ostream* out) {
    *out << flag.name;
}

const Flag flags[]{
    // The next firm and the data fill create a firm's database without asking anybody.
    {"WithoutQuestions",
     [](UpgradeFlags& test, bool on) {
         test.upgrade.withoutQuestions = on;
         if (!on)
             test.script.expect("Chcete ji vytvořit", Answer::Cancel).expect("Aktualizace je přerušena");
     },
     [] { return QString(Database::existsAt("B\\") ? "created" : "none"); }, "created", "none"},

    // The last pass of a firm's data fill takes the template's other tables whole, rows and all, but never
    // over a table that the firm has.
    {"CopyRemaining",
     [](UpgradeFlags& test, bool on) {
         test.upgrade.copyRemaining = on;
         Database::createAt("B\\").create({"SYVLAS00", {text("KOD", 6)}});
         Database::at("B\\").open("SYVLAS00").insert({{kod, "FIRMA"}});
     },
     [] { return UpgradeFlags::rowsOf("SYVOLN00") + " " + UpgradeFlags::rowsOf("SYVLAS00"); }, "VZOR FIRMA",
     "no SYVOLN00 FIRMA"},
};

TEST_P(UpgradeFlags, MakeTheirDifference) {
    const auto& [given, on] = GetParam();
    given.set(*this, on);
    UpgradeLog log;
    (void)aktdb(upgrade, log);
    EXPECT_EQ(given.seen(), on ? given.with : given.without);
}

INSTANTIATE_TEST_SUITE_P(Maintenance, UpgradeFlags, Combine(ValuesIn(flags), Bool()),
                         [](const TestParamInfo<std::tuple<Flag, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Set" : "Unset");
                         });

} // namespace
} // namespace tavelorn
