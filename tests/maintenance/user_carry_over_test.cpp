// The users of the open firm carried into the next firm with their passwords and the rights that the next
// firm lacks.

#include "core/access/secrets.h"
#include "handles/sylusk.h"
#include "handles/sypris.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/next_firm_cases.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class UserCarryOver : public NextFirmCases {
protected:
    void addUser(const QString& name, const QString& status) const {
        openTable(sylusk::table)
            .insert({{sylusk::jmeno, name},
                     {sylusk::uzjmeno, name.toLower()},
                     {sylusk::fino, fino},
                     {sylusk::heslo, hashPassword("heslo " + name)},
                     {sylusk::status, status},
                     {sylusk::pocetvst, 12},
                     {sylusk::userident, "_K3J9Q2M1A"},
                     {sylusk::uzlevel, "B02"}});
    }
    static void grant(Database& firm, const QString& user, const QString& right, const QString& value) {
        firm.open("SYPRIS00")
            .insert({{sypris::jmeno, user},
                     {sypris::modul, "SK"},
                     {sypris::typ, "L"},
                     {sypris::pravo, right},
                     {sypris::val, value},
                     {sypris::ajmeno, "_ZMENA0001"},
                     {sypris::zadaval, "NOVAK"},
                     {sypris::datzada, DateTime(Date(2026, 2, 3), 9)}});
    }
    static std::optional<Record> userOf(const QString& name, int number) {
        Cursor users = openTable(sylusk::table, "jmeno");
        for (const Record& user : users.all())
            if (user[sylusk::jmeno] == name && user[sylusk::fino] == number)
                return user;
        return std::nullopt;
    }
    static int countOf(const QString& name, int number) {
        int count = 0;
        for (const Record& user : openTable(sylusk::table).all())
            count += user[sylusk::jmeno] == name && user[sylusk::fino] == number;
        return count;
    }
    static std::optional<Record> rightOf(Database& firm, const QString& user, const QString& right) {
        Cursor rights = firm.open("SYPRIS00", "pravo");
        if (!rights.seek(user, "SK", "", "", "L", "", right))
            return std::nullopt;
        return rights.record();
    }
    void carry() const { registry().call("PRENESUZIV", {}); }
    int makeNextFirm() const { return GENFIRMU(fino, {Date(2026, 12, 31), nextFolder, 20270001}); }
};

// Without a next firm the user is told so and no user is written.
TEST_F(UserCarryOver, WithoutANextFirmNothingIsWritten) {
    addUser("NOVAK", "P");
    const int before = openTable(sylusk::table).rowCount();
    script.expect("Nebyla nalezena nová firma");
    carry();
    script.verify();
    EXPECT_EQ(openTable(sylusk::table).rowCount(), before);
}

// A template stays a template and an expired user expired; one logged in or permitted may log in next year.
// Each keeps the password and the rest of the row, with no logins and no session.
TEST_F(UserCarryOver, EachUserGetsARowOfTheNextFirmWithTheSamePassword) {
    const struct {
        const char* name;
        const char* status;
        const char* carried;
    } users[] = {{"VZOR", "D", "D"}, {"STARY", "E", "E"}, {"PRIHLASENY", "A", "P"}, {"NOVAK", "P", "P"}};
    for (const auto& user : users)
        addUser(user.name, user.status);
    const int nextFino = makeNextFirm();
    carry();

    for (const auto& user : users) {
        SCOPED_TRACE(user.name);
        const std::optional<Record> row = userOf(user.name, nextFino);
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[sylusk::status], user.carried);
        EXPECT_EQ((*row)[sylusk::pocetvst], 0);
        EXPECT_EQ((*row)[sylusk::userident], "");
        EXPECT_EQ((*row)[sylusk::uzlevel], "B02");
        EXPECT_EQ((*row)[sylusk::uzjmeno], QString(user.name).toLower());
        EXPECT_TRUE(passwordMatches((*row)[sylusk::heslo], QString("heslo ") + user.name));
        EXPECT_EQ(userOf(user.name, fino).value()[sylusk::status], user.status)
            << "the open firm's row changed";
    }
    const std::optional<Record> model = userOf("- Správce", nextFino);
    ASSERT_TRUE(model);
    EXPECT_EQ((*model)[sylusk::status], "D");
}

// The rights that the next firm lacks come as new rows of the closing user, today; those that it has stay,
// also when the open firm changed them after the first run, and a second run adds no user twice.
TEST_F(UserCarryOver, RightsComeOnlyWhereTheNextFirmLacksThem) {
    addUser("NOVAK", "P");
    grant(open(), "NOVAK", "LOOK", ".T.");
    grant(open(), "- Správce", "VZORPRAVO", ".T.");
    const int nextFino = makeNextFirm();
    carry();

    const std::optional<Record> carried = rightOf(next(), "NOVAK", "LOOK");
    ASSERT_TRUE(carried);
    EXPECT_EQ((*carried)[sypris::val], ".T.");
    EXPECT_EQ((*carried)[sypris::ajmeno], "");
    EXPECT_EQ((*carried)[sypris::zadaval], session().gaktjmeno);
    EXPECT_EQ(Value((*carried)[sypris::datzada]).date(), Date(2026, 12, 30));
    EXPECT_TRUE(rightOf(next(), "- Správce", "VZORPRAVO"));

    Cursor rights = open().open("SYPRIS00", "pravo");
    ASSERT_TRUE(rights.seek("NOVAK", "SK", "", "", "L", "", "LOOK"));
    rights.update({{sypris::val, ".F."}});
    grant(open(), "NOVAK", "ZAMEK", ".T.");
    carry();

    EXPECT_EQ(countOf("NOVAK", nextFino), 1);
    EXPECT_EQ(countOf("- Správce", nextFino), 1);
    EXPECT_EQ(rightOf(next(), "NOVAK", "LOOK").value()[sypris::val], ".T.");
    EXPECT_TRUE(rightOf(next(), "NOVAK", "ZAMEK"));
}

// A user whom the next firm has already, as one added there by hand, still gets the rights that it lacks
// there, and keeps its row of the next firm as it is.
TEST_F(UserCarryOver, AUserThatTheNextFirmHasGetsOnlyTheMissingRights) {
    addUser("NOVAK", "P");
    grant(open(), "NOVAK", "LOOK", ".T.");
    const int nextFino = makeNextFirm();
    openTable(sylusk::table)
        .insert({{sylusk::jmeno, "NOVAK"},
                 {sylusk::fino, nextFino},
                 {sylusk::status, "E"},
                 {sylusk::pocetvst, 3}});
    carry();

    EXPECT_EQ(countOf("NOVAK", nextFino), 1);
    EXPECT_EQ(userOf("NOVAK", nextFino).value()[sylusk::status], "E");
    EXPECT_EQ(userOf("NOVAK", nextFino).value()[sylusk::pocetvst], 3);
    EXPECT_TRUE(rightOf(next(), "NOVAK", "LOOK"));
}

} // namespace
} // namespace tavelorn
