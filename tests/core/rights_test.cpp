/*
 * Checks how a right is found among the rows of SYPRIS and how the answer is read from the stored
 * text. A row is keyed by user or template, module, unit, location, type, code list and the
 * right's name; the look-up goes from the closer rows to the wider ones, and from the user to his
 * templates. What is not asked for explicitly comes from the session, so several tests change its
 * module, location, user or templates between questions. The second suite covers password hashes
 * and the storing of secrets in a field.
 */
#include "core/core_test.h"

#include "core/access/secrets.h"
#include "handles/sylusk.h"
#include "handles/sypris.h"

namespace tavelorn {
namespace {

using Rights = CoreTest;

TEST_F(Rights, AreReadByType) {
    firm.set("ANO", true, {"SY"});
    firm.set("NE", false, {"SY"});
    firm.set("CISLO", 2.5_d, {"SY"});
    firm.set("DEN", Date(2026, 2, 1), {"SY"});

    EXPECT_TRUE(Ispris("ano", {"sy"}));
    EXPECT_FALSE(Ispris("NE", {"SY"}));
    EXPECT_FALSE(Ispris("AN", {"SY"})) << "a name is not a prefix";
    // The same name may stand once for each type, so a number stored under CISLO is not found when
    // a text is asked for.
    EXPECT_EQ(IsprisNumber("CISLO", {"SY"}), 2.5_d);
    EXPECT_EQ(IsprisDate("DEN", {"SY"}), Date(2026, 2, 1));
    EXPECT_EQ(IsprisText("CISLO", {"SY"}), "") << "the type is a part of the key";
    // In a formula the arguments are right, module, code list, unit, location and type; 0 means
    // not given, while an empty text is a value of its own.
    EXPECT_EQ(evaluate("Ispris('CISLO', 'SY', 0, 0, 0, 'N')"), 2.5_d);
}

TEST_F(Rights, FallBackFromTheLocationToTheUnitAndTheModule) {
    firm.set("KDE", "modul", {"SK"});
    firm.set("KDE", "jednotka", {.module = "SK", .unit = "01"});
    firm.set("KDE", "lokace", {.module = "SK", .unit = "01", .location = "02"});

    // No unit is given, so the session's is used, and the row of unit 01 and location 02 is found.
    // Location 03 has no row and falls back to the unit; unit 02 has none either and falls back to
    // the module.
    EXPECT_EQ(IsprisText("KDE", {.module = "SK", .location = "02"}), "lokace");
    EXPECT_EQ(IsprisText("KDE", {.module = "SK", .location = "03"}), "jednotka");
    EXPECT_EQ(IsprisText("KDE", {.module = "SK", .unit = "02"}), "modul");
    EXPECT_EQ(IsprisText("KDE", {"SK"}), "modul") << "the session's location skips the unit";
    session().gsklokace = "02";
    EXPECT_EQ(IsprisText("KDE", {"SK"}), "lokace");
}

// A module without a current location asks its unit-wide row when no location is given; one with a current
// location (SK) goes from the location straight to the module.
TEST_F(Rights, OfAModuleWithoutLocationsFallBackToTheUnitWhenNoLocationIsGiven) {
    firm.set("KDE", "modul", {"FV"});
    firm.set("KDE", "jednotka", {.module = "FV", .unit = session().currentUnit("FV")});
    EXPECT_EQ(IsprisText("KDE", {"FV"}), "jednotka");
    EXPECT_EQ(evaluate("Ispris('KDE', 'FV', '', 0, 0, 'C')"), "jednotka");
}

TEST_F(Rights, OfTheUserWinOverThoseOfATemplate) {
    openTable(sypris::table)
        .insert({{sypris::jmeno, "- Správce"},
                 {sypris::modul, "FV"},
                 {sypris::jednno, "01"},
                 {sypris::typ, "C"},
                 {sypris::pravo, "KDO"},
                 {sypris::val, "vzor"}});
    // IsprisText without a module asks that of the session, so this has to be set before the first
    // question.
    session().gmodul = "FV";
    EXPECT_EQ(IsprisText("KDO"), "vzor");

    // The user's row is for the whole module and the template's for unit 01, yet the user's wins:
    // whose row it is counts before how close it is.
    firm.set("KDO", "sám", {"FV"});
    EXPECT_EQ(IsprisText("KDO"), "sám");
}

// The answers are kept between look-ups; nothing that they depend on may leave an old one standing.
TEST_F(Rights, AnswerAnewWhenTheUserTheTemplatesOrTheRowsChange) {
    const auto row = [](const QString& user, const QString& value) {
        openTable(sypris::table)
            .insert({{sypris::jmeno, user},
                     {sypris::modul, "SY"},
                     {sypris::typ, "C"},
                     {sypris::pravo, "KDO"},
                     {sypris::val, value}});
    };
    row("- Vzor", "vzor");
    row("- Druhý", "druhý");
    row("Jiný", "jiný");
    // All three rows exist already, but none belongs to the current user or his templates. The
    // steps that follow change one condition at a time, and each must be seen at once despite the
    // answer given just before.
    EXPECT_EQ(IsprisText("KDO", {"SY"}), "");
    session().gvzorpris = {"- Vzor"};
    EXPECT_EQ(IsprisText("KDO", {"SY"}), "vzor");
    // With two templates the first in the list decides, so the order matters and not just the
    // membership.
    session().gvzorpris = {"- Druhý", "- Vzor"};
    EXPECT_EQ(IsprisText("KDO", {"SY"}), "druhý");
    const QString user = std::exchange(session().gaktjmeno, "Jiný");
    EXPECT_EQ(IsprisText("KDO", {"SY"}), "jiný");
    session().gaktjmeno = user;

    firm.set("KDO", "sám", {"SY"});
    EXPECT_EQ(IsprisText("KDO", {"SY"}), "sám");
    Cursor rights = openTable(sypris::table, "pravo");
    // The seek gives the key's parts in the order of the tag: user, module, unit, location, type,
    // code list, right. The blanks are the parts left out by the row that firm.set wrote.
    ASSERT_TRUE(rights.seek(user, "SY", "", "", "C", "", "KDO"));
    const RecordNumber own = rights.recordNumber();

    // Another workstation changes the row in the firm's file.
    const std::unique_ptr<Store> other = openStore("DATA");
    // The change goes through a store of its own and not through this session's cursor, so the
    // kept answer has to be dropped because of the file alone.
    const StoredRow stored = *other->fetch(sypris::table.inSet("00"), own);
    StoredRow changed = stored;
    changed.record.set({{sypris::val, "odjinud"}});
    other->update(sypris::table.inSet("00"), stored, changed);
    EXPECT_EQ(IsprisText("KDO", {"SY"}), "odjinud");
}

TEST_F(Rights, AreTrueOnlyWhenTheirTextSaysTrue) {
    // Each text serves as the name of its right too, so that the rows don't answer for one
    // another. ANO is not true, though it is the Czech yes.
    const std::pair<const char*, bool> cases[]{{"T", true},    {".T.", true}, {"TRUE", true}, {"F", false},
                                               {".F.", false}, {"", false},   {"ANO", false}};
    for (const auto& [stored, expected] : cases) {
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, "SY"},
                     {sypris::typ, "L"},
                     {sypris::pravo, stored},
                     {sypris::val, stored}});
        EXPECT_EQ(Ispris(stored, {"SY"}), expected) << stored;
    }
}

TEST_F(Rights, AskedForAnEmptyUnitReadOnlyTheRowsWithoutOne) {
    firm.set("KDE", "modul", {"SK"});
    firm.set("KDE", "lokace", {.module = "SK", .location = "02"});
    EXPECT_EQ(IsprisText("KDE", {.module = "SK", .unit = "", .location = "02"}), "lokace");
    EXPECT_EQ(evaluate("Ispris('KDE', 'sk', '', '', '02', 'c')"), "lokace");
    // Location 03 has no row, so the look-up drops the location but keeps the blank unit, and the
    // module's row fits that.
    EXPECT_EQ(IsprisText("KDE", {.module = "SK", .unit = "", .location = "03"}), "modul")
        << "a blank unit with a blank location";

    // Now the location comes from the session and not from the caller, and a miss there ends the
    // search with an empty text. The formula below passes 0 for the unit, which is not given
    // rather than blank, and does reach the module.
    session().gsklokace = "03";
    EXPECT_EQ(IsprisText("KDE", {.module = "SK", .unit = ""}), "") << "nor is the module as a whole asked";
    EXPECT_EQ(evaluate("Ispris('KDE', 'SK', '', 0, 0, 'C')"), "modul");
}

TEST_F(Rights, OfACodeListAndOfEachTypeAreReadFromTheStoredText) {
    const auto row = [this](const char* module, const char* type, const char* list, const char* right,
                            const char* value) {
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, module},
                     {sypris::typ, type},
                     {sypris::cisl, list},
                     {sypris::pravo, right},
                     {sypris::val, value}});
    };
    row("SK", "L", "SKCI", "OPRAVA", ".T.");
    row("SY", "N", "", "POCET", " 7 ");
    row("SY", "D", "", "KDY", " 1.2.2026 ");
    row("SY", "C", "", "TEXT", "  ahoj  ");

    // Blanks around the stored text are dropped before it is read, so \" 7 \" gives 7. A missing
    // right gives the blank of the type asked for: 0 for N, an empty date for D.
    const std::pair<const char*, Value> cases[]{
        {"Ispris('oprava', 'sk', 'skci')", true}, // the module-wide row, as SK has a current location
        {"Ispris('OPRAVA', 'SK')", false},        // without its code list the right is another one
        {"Ispris('POCET', 'SY', '', 0, 0, 'n')", 7},
        {"Ispris('KDY', 'SY', '', 0, 0, 'D')", Date(2026, 2, 1)},
        {"Ispris('TEXT', 'SY', '', 0, 0, 'C')", "ahoj"},
        {"Ispris('NIC', 'SY', '', 0, 0, 'N')", 0},
        {"EMPTY(Ispris('NIC', 'SY', '', 0, 0, 'D'))", true},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(evaluate(formula), expected) << formula;
}

using Secrets = CoreTest;

TEST_F(Secrets, APasswordIsSaltedAndIgnoresCase) {
    const QString hash = hashPassword("Žluťoučký");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_NE(hash, hashPassword("Žluťoučký"));
    EXPECT_TRUE(passwordMatches(hash, "ŽLUŤOUČKÝ"));
    EXPECT_FALSE(passwordMatches(hash, "Žluťoučk"));
    // The unusable password matches nothing, not even itself, and an empty hash is not opened by
    // an empty password.
    EXPECT_FALSE(passwordMatches(unusablePassword(), unusablePassword()));
    EXPECT_FALSE(passwordMatches("", ""));
}

TEST_F(Secrets, ScramblingCanBeUndone) {
    // The key's bytes are added one by one: A is 65 and 65 + 1 gives B, B is 66 and 66 + 2 gives
    // D.
    EXPECT_EQ(Koduj("AB", "\x01\x02"), "BD");
    EXPECT_EQ(Dekoduj(Koduj("příliš ˙ tajné ")), "příliš ˙ tajné ");
    EXPECT_EQ(Koduj("text", "x"), Koduj("text"));

    Record row = openTable(sylusk::table).newRecord();
    // The two secrets made by Dekoduj have a scrambled form that ends in a blank, which a stored
    // text could lose; the longer one is 15 characters. An empty secret must leave the field
    // empty.
    for (const QString& secret : {QString(), QString("Heslo"), Dekoduj("ab "), Dekoduj("abcdefghijklmn ")}) {
        storeSecret(row, sylusk::pfxpw, secret);
        EXPECT_EQ(storedSecret(row, sylusk::pfxpw), secret);
        EXPECT_EQ(row[sylusk::pfxpw].isEmpty(), secret.isEmpty());
    }
}

} // namespace
} // namespace tavelorn
