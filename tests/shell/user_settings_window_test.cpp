#include "shell_test.h"

#include "core/messages.h"

#include <QSet>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Each;
using testing::IsEmpty;
using testing::Not;

const QStringList settings{"DLEDATA", "POSUNDATA", "DLEDOKLADU", "POSUNDOKL", "STRUKTURCI"};

/// The settings rows of one user, keyed by unit and right, with their stored values.
std::map<QString, QString> settingsOf(const QString& name) {
    std::map<QString, QString> found;
    Cursor rows = openTable("DATA\\SYPRIS00");
    for (bool more = rows.top(); more; more = rows.next())
        if (rows[sypris::jmeno].trimmed() == name && settings.contains(rows[sypris::pravo].trimmed()))
            found[rows[sypris::modul] + rows[sypris::jednno] + u'|' + rows[sypris::pravo].trimmed()] =
                rows[sypris::val].trimmed();
    return found;
}

class UserSettingsWindow : public ShellTest {
protected:
    User& openSettings() { return user.choose("Systém", "Uživatelské nastavení…"); }

    /// The row of the grid that shows this unit's setting: the rows stand in the order of unit and right.
    int rowOf(const QString& unit, const QString& right) {
        int row = 0;
        for (const auto& [key, value] : settingsOf("_SPRAVCE")) {
            if (key == unit + u'|' + right)
                return row;
            ++row;
        }
        return -1;
    }
};

// The grid lists the user's own five settings of each unit, in the order of unit and right, a logical one
// as ANO or NE; another user's settings and the user's other rights are not there.
TEST_F(UserSettingsWindow, ListsTheUsersOwnSettingsInTheOrderOfUnitAndRight) {
    grant("_JINY", "POSUNDATA", Value(30), {.module = "FV", .unit = "01"});
    grant("_SPRAVCE", "LOOK", Value(true), {.module = "FV", .unit = "01"});
    shell.logIn();
    const std::map<QString, QString> stored = settingsOf("_SPRAVCE");
    ASSERT_THAT(stored, Not(IsEmpty())) << "the login makes the settings of every unit of a document module";

    openSettings();
    EXPECT_EQ(user.title(), "Definice uživatelského nastavení");
    EXPECT_EQ(user.headers("nastaveni"), (QStringList{"Jednotka", "Popis", "Hodnota"}));
    QStringList units, values;
    for (const auto& [key, value] : stored) {
        units << key.section(u'|', 0, 0);
        values << (value == u"T" ? "ANO" : value == u"F" ? "NE" : value);
    }
    EXPECT_EQ(user.column("nastaveni", "Jednotka"), units);
    EXPECT_EQ(user.column("nastaveni", "Hodnota"), values);
    EXPECT_THAT(user.column("nastaveni", "Popis"), Each(Not(QString())));
    user.click("Zavřít");
    EXPECT_EQ(settingsOf("_JINY").at("FV01|POSUNDATA"), "30");
}

// POSUNDATA of FV 01 from 7 to 14: agreed, every unit of every module takes 14 for this user, another
// user keeps 30; declined, only the edited unit takes the next value. Leaving a cell unchanged asks nothing.
TEST_F(UserSettingsWindow, AChangedSettingIsGivenToEveryUnitOnlyWhenTheUserAgrees) {
    grant("_JINY", "POSUNDATA", Value(30), {.module = "FV", .unit = "01"});
    shell.logIn();
    std::map<QString, QString> before = settingsOf("_SPRAVCE");
    ASSERT_EQ(before.at("FV01|POSUNDATA"), "7");
    int units = 0;
    for (const auto& [key, value] : before)
        units += key.endsWith("|POSUNDATA");
    ASSERT_GT(units, 1) << "more than one unit, so that the question makes a difference";

    openSettings();
    const int row = rowOf("FV01", "POSUNDATA");
    user.clickCell("nastaveni", row, "Hodnota").type("\n"); // unchanged: no question
    // Left by a click into the same row, so that only the question could move the grid.
    user.clickCell("nastaveni", row, "Hodnota")
        .press("CTRL+A")
        .type("14")
        .clickCell("nastaveni", row, "Jednotka");
    user.sees(messageText("SYSTEM", 107)).click("OK");
    std::map<QString, QString> expected = before;
    for (auto& [key, value] : expected)
        if (key.endsWith("|POSUNDATA"))
            value = "14";
    EXPECT_EQ(settingsOf("_SPRAVCE"), expected);
    EXPECT_EQ(user.currentRow("nastaveni"), row);

    user.clickCell("nastaveni", row, "Hodnota").press("CTRL+A").type("21\n");
    user.sees(messageText("SYSTEM", 107)).click("Zrušit");
    expected.at("FV01|POSUNDATA") = "21";
    EXPECT_EQ(settingsOf("_SPRAVCE"), expected);
    user.click("Zavřít");
    EXPECT_EQ(settingsOf("_JINY").at("FV01|POSUNDATA"), "30");
}

// A logical setting is chosen as ANO or NE and stored as T or F: FV 01's DLEDOKLADU from F to T.
TEST_F(UserSettingsWindow, ALogicalSettingChosenAsAnoIsStoredAsT) {
    shell.logIn();
    openSettings();
    const int row = rowOf("FV01", "DLEDOKLADU");
    ASSERT_EQ(settingsOf("_SPRAVCE").at("FV01|DLEDOKLADU"), "F");
    user.clickCell("nastaveni", row, "Hodnota").type("A\n");
    user.sees(messageText("SYSTEM", 107)).click("Zrušit");
    EXPECT_EQ(settingsOf("_SPRAVCE").at("FV01|DLEDOKLADU"), "T");
    EXPECT_EQ(user.column("nastaveni", "Hodnota").at(row), "ANO");
}

// The user stands in the value of FV 01's POSUNDATA when the administrator deletes that row at another
// workstation. The 14 typed afterwards belongs to the deleted setting: it does not bring the row back, nor
// does it land in another setting (POSUNDOKL of FV 01 stays 0), and with the question declined no other row
// changes.
TEST_F(UserSettingsWindow, ASettingDeletedMeanwhileIsNotWrittenBack) {
    shell.logIn();
    openSettings();
    const int row = rowOf("FV01", "POSUNDATA");
    std::map<QString, QString> expected = settingsOf("_SPRAVCE");
    expected.erase("FV01|POSUNDATA");
    user.clickCell("nastaveni", row, "Hodnota"); // the user stands in the cell
    Cursor other = openTable("DATA\\SYPRIS00");
    for (bool more = other.top(); more; more = other.next())
        if (other[sypris::jmeno].trimmed() == u"_SPRAVCE" && other[sypris::modul] == u"FV" &&
            other[sypris::jednno] == u"01" && other[sypris::pravo].trimmed() == u"POSUNDATA") {
            other.remove();
            break;
        }
    ASSERT_EQ(settingsOf("_SPRAVCE"), expected);

    user.press("CTRL+A").type("14").press("TAB");
    user.sees(messageText("SYMODS", 9)).click("OK"); // told why the 14 went nowhere
    if (user.isAsked(messageText("SYSTEM", 107)))
        user.click("Zrušit");
    const std::map<QString, QString> after = settingsOf("_SPRAVCE");
    EXPECT_FALSE(after.contains("FV01|POSUNDATA")) << "the deleted row is not back";
    for (const auto& [key, value] : after)
        EXPECT_EQ(value, expected.contains(key) ? expected.at(key) : QString("-")) << key.toStdString();
    EXPECT_EQ(after.size(), expected.size());
}

} // namespace
} // namespace tavelorn
