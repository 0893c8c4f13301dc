#include "shell_test.h"

#include "handles/syjedn.h"

namespace tavelorn {
namespace {

using LoginDefaultSettings = ShellTest;

/// How many rows of this user's right there are for the module's unit, and the value of the last.
std::pair<int, QString> settingOf(const QString& name, const QString& module, const QString& unit,
                                  const QString& right) {
    std::pair<int, QString> found{0, "-"};
    Cursor rights = openTable("DATA\\SYPRIS00");
    for (const Record& row : rights.all())
        if (row[sypris::jmeno].trimmed() == name && row[sypris::modul] == module &&
            row[sypris::jednno] == unit && row[sypris::pravo].trimmed() == right) {
            ++found.first;
            found.second = row[sypris::val].trimmed();
        }
    return found;
}

// A unit FV 02 added between two logins gets the five settings of a stock-keeping invoice unit at the
// second login: DLEDATA T, POSUNDATA 7, DLEDOKLADU F, POSUNDOKL 0, STRUKTURCI F. FV 01's POSUNDATA, which
// the user set to 30, stays 30, and no setting is there twice.
TEST_F(LoginDefaultSettings, AUnitAddedSinceTheLastLoginGetsThemAndTheOthersKeepTheirs) {
    shell.logIn();
    Cursor set = openTable("DATA\\SYPRIS00");
    for (const Record& row : set.all())
        if (row[sypris::jmeno].trimmed() == u"_SPRAVCE" && row[sypris::modul] == u"FV" &&
            row[sypris::jednno] == u"01" && row[sypris::pravo].trimmed() == u"POSUNDATA")
            set.update({{sypris::val, "30"}});
    command("yksystem.systemuser.logout()");
    openTable(syjedn::table)
        .insert({{syjedn::modul, "FV"}, {syjedn::jednno, "02"}, {syjedn::nazev, "Druhá"}});

    user.choose("Systém", "Přihlášení…");
    shell.logIn();
    const std::pair<const char*, const char*> defaults[]{
        {"DLEDATA", "T"}, {"POSUNDATA", "7"}, {"DLEDOKLADU", "F"}, {"POSUNDOKL", "0"}, {"STRUKTURCI", "F"}};
    for (const auto& [right, value] : defaults) {
        EXPECT_EQ(settingOf("_SPRAVCE", "FV", "02", right), std::pair(1, QString(value))) << right;
        EXPECT_EQ(settingOf("_SPRAVCE", "FV", "01", right).first, 1) << right;
    }
    EXPECT_EQ(settingOf("_SPRAVCE", "FV", "01", "POSUNDATA").second, "30");
}

} // namespace
} // namespace tavelorn
