// The user's detail as its administrator fills it in: what each box takes and the captions beside them; and
// the chosen user changed or deleted by another login meanwhile.

#include "core/access/known_users.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "support/box_widths.h"
#include "users_test.h"

namespace tavelorn {
namespace {

using UserEditorBoxes = UsersTest;

const QString goneRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";

void deleteElsewhere(const QString& name) {
    Cursor doomed = UsersTest::rowOf(name);
    ASSERT_FALSE(doomed.atEnd());
    GuardedTransaction transaction(doomed.database());
    MainDele(doomed);
    transaction.commit();
}

// "e-mail" as Czech writes it.
TEST_F(UserEditorBoxes, ShowsEachCaptionOfItsTable) {
    edit("_SPRAVCE");
    EXPECT_EQ(user.title(), "Detail uživatele");
    for (const char* caption :
         {"Jméno uživatele", "Jméno pro přihlášení", "Heslo pro přihlášení", "Expirace hesla",
          "Akt.stav uživatele", "Přístupový vzor", "Cesta pro export", "Cesta pro import",
          "Cesta k dočas.sb.", "Kontaktní e-mail", "Kontaktní telefon", "Kontaktní fax", "Podpis",
          "Použít ve výběrech", "Definice přístupů pro Modul", "Nastavit práva"})
        user.sees(caption);
    // The user table of the firm holds its pick-list mark as text, so it is a box, not a check box.
    EXPECT_TRUE(user.isVisible("dsw"));
    EXPECT_FALSE(user.isVisible("Jednotka"));
    EXPECT_FALSE(user.isVisible("Lokace"));
}

// Each box holds as many characters as its field and folds the case that the table gives it: the name 15, the
// login 15 letters in upper case, the expiry one letter in upper case, the module two in upper case, the mail
// 50 and the telephone and fax 25 each, their case kept. One more is refused, as every box refuses it.
TEST_F(UserEditorBoxes, EachBoxHoldsItsWidthAndItsCase) {
    const QString mail = "eva.novakova@velmi-dlouha-domena-firmy.Example.cz"; // 49
    const QString phone = "+420 777 123 456 linka 12";                        // 25
    openUsers().click("Nový");
    expectBoxesTakeTheirWidths(user, {
                                         {"jmeno", 15, "Evička Nováková"},
                                         {"uzjmeno", 15, "evanovakovaxyzq", "EVANOVAKOVAXYZQ"},
                                         {"expir", 1, "e", "E"},
                                         {"email", 50, mail + "x"},
                                         {"telefon", 25, phone},
                                         {"fax", 25, phone},
                                         {"lmodul", 2, "sk", "SK"},
                                     });
    user.click("Uložit");
    const Record stored = rowOf("Evička Nováková").record();
    ASSERT_EQ(stored[sylusk::jmeno], "Evička Nováková");
    EXPECT_EQ(stored[sylusk::uzjmeno], "EVANOVAKOVAXYZQ");
    EXPECT_EQ(stored[sylusk::expir], "E");
    EXPECT_EQ(stored[sylusk::email], mail + "x");
    EXPECT_EQ(stored[sylusk::telefon], phone);
    EXPECT_EQ(stored[sylusk::fax], phone);
}

// The firm's user table holds its pick-list mark as text: the box takes as many characters as the field.
TEST_F(UserEditorBoxes, ThePickListMarkAsTextTakesItsFieldsWidth) {
    const Cursor users = rowOf("_SPRAVCE");
    int width = 0;
    for (const FieldDefinition& field : users.database().definition(users.tableName()).fields) {
        if (field.name == "DSW") {
            ASSERT_EQ(field.type, FieldType::Text);
            width = field.width;
        }
    }
    ASSERT_GT(width, 0);
    edit("_SPRAVCE");
    user.type("dsw", QString(width + 1, u'x'))
        .press("TAB")
        .sees(QString("Nejvyšší počet znaků je %1").arg(width));
    user.type("dsw", QString(width, u'x')).click("Uložit");
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::dsw], QString(width, u'x'));
}

// Each status of a user lets the user in or refuses the login with the message of its kind: 21
// barred, 22 kept out by the exclusive mode, 23 a template only, 24 an expired password.
TEST_F(UserEditorBoxes, EachStatusLetsInOrRefusesWithItsMessage) {
    const std::pair<const char*, int> statuses[] = {{"A", 0},  {"P", 0},  {"V", 0},  {"M", 0},  {"U", 22},
                                                    {"C", 22}, {"F", 22}, {"B", 21}, {"D", 23}, {"E", 24}};
    addUser("Eva", {{sylusk::uzjmeno, "EVA"}});
    for (const auto& [status, refusal] : statuses) {
        rowOf("Eva").update({{sylusk::status, status}});
        EXPECT_EQ(loginRefusal(rowOf("Eva").record()), refusal) << status;
    }
}

// The login name takes letters only: a digit typed into it is not taken.
TEST_F(UserEditorBoxes, TheLoginNameTakesLettersOnly) {
    openUsers().click("Nový").type("uzjmeno", "eva2b").press("TAB");
    EXPECT_EQ(user.text("uzjmeno"), "EVAB");
}

// What the list shows of a user that another login has deleted is refused by each button that acts on it,
// and nothing is opened; a user whom another login changed is opened as that login left it, and saving
// keeps that change.
TEST_F(UserEditorBoxes, AUserDeletedOrChangedMeanwhileIsNotActedOnAsItWas) {
    addUser("Host", {{sylusk::email, "host@firma.cz"}});
    addUser("Eva", {{sylusk::email, "eva@firma.cz"}});
    for (const char* action : {"Opravit", "Smazat"}) {
        SCOPED_TRACE(action);
        addUser("Zrušený");
        openUsers().pick("polozky", "Zrušený");
        const QString title = user.title();
        deleteElsewhere("Zrušený");
        user.click(action).sees(goneRow).click("OK");
        EXPECT_EQ(user.title(), title);
        EXPECT_TRUE(rowOf("Zrušený").atEnd()) << "not written back";
        EXPECT_EQ(rowOf("Host")[sylusk::email], "host@firma.cz");
        EXPECT_EQ(rowOf("Eva")[sylusk::email], "eva@firma.cz");
        user.closeWindow();
    }

    openUsers().pick("polozky", "Eva");
    rowOf("Eva").update({{sylusk::email, "eva.nova@firma.cz"}});
    user.click("Opravit");
    EXPECT_EQ(user.text("email"), "eva.nova@firma.cz");
    user.type("telefon", "777 123 456").click("Uložit");
    EXPECT_EQ(rowOf("Eva")[sylusk::email], "eva.nova@firma.cz");
    EXPECT_EQ(rowOf("Eva")[sylusk::telefon], "777 123 456");
}

} // namespace
} // namespace tavelorn
