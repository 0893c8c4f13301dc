// The two password boxes of the user's detail open on a stand-in for the stored password: left as it is, or
// typed back letter for letter, it keeps what is stored; typed over, the new text is stored.

#include "core/access/known_users.h"
#include "core/access/secrets.h"
#include "users_test.h"

namespace tavelorn {
namespace {

struct PasswordPlaceholder : UsersTest {
    /// Adds Šárka, who logs in as SARKA with TAJNE, her certificate opened by "Cert 1".
    void addSarka() {
        openUsers().click("Nový").type("jmeno", "Šárka").type("uzjmeno", "sarka").type("lheslo", "tajne");
        user.type("lpfxpw", "Cert 1").click("Uložit");
        ASSERT_EQ(findUserRows("SARKA", "TAJNE").size(), 1u);
    }
    static bool isPlaceholder(const QString& text, int width = 16) {
        if (text.size() != width)
            return false;
        for (QChar letter : text)
            if (!letter.isLetter() || !letter.isUpper())
                return false;
        return true;
    }
};

// Opened again, the login password's box holds sixteen capitals and the certificate's as many as it takes,
// neither of them a password. Saved untouched, and saved with the
// stand-in typed back over itself, both passwords stay; the stand-in never becomes one.
TEST_F(PasswordPlaceholder, LeftOrTypedBackKeepsThePasswords) {
    addSarka();
    const Record before = rowOf("Šárka").record();
    edit("Šárka");
    const QString shown = user.heldText("lheslo");
    EXPECT_TRUE(isPlaceholder(shown)) << shown.toStdString();
    // The certificate's box holds only 15, the password's width, so its stand-in is 15 capitals.
    EXPECT_TRUE(isPlaceholder(user.heldText("lpfxpw"), 15)) << user.heldText("lpfxpw").toStdString();
    EXPECT_NE(user.text("lheslo"), shown) << "the box shows dots, not the letters";
    user.type("email", "s@firma.cz").click("Uložit");
    EXPECT_EQ(rowOf("Šárka")[sylusk::email], "s@firma.cz");
    EXPECT_EQ(rowOf("Šárka")[sylusk::heslo], before[sylusk::heslo]);
    EXPECT_EQ(rowOf("Šárka")[sylusk::pfxpw], before[sylusk::pfxpw]);

    edit("Šárka");
    const QString certificate = user.heldText("lpfxpw");
    user.type("lheslo", user.heldText("lheslo")).type("lpfxpw", certificate).click("Uložit");
    EXPECT_EQ(findUserRows("SARKA", "TAJNE").size(), 1u) << "the stand-in typed back keeps the password";
    EXPECT_TRUE(findUserRows("SARKA", shown).empty()) << "the stand-in is no password";
    EXPECT_EQ(storedSecret(rowOf("Šárka").record(), sylusk::pfxpw), "Cert 1");
}

// Typed over, the box's text is the new password and the old one no longer opens; the certificate's new
// password is stored in its case.
TEST_F(PasswordPlaceholder, TypedOverStoresTheNewPassword) {
    addSarka();
    edit("Šárka").type("lheslo", "nove").type("lpfxpw", "Cert 2").click("Uložit");
    EXPECT_EQ(findUserRows("SARKA", "NOVE").size(), 1u);
    EXPECT_TRUE(findUserRows("SARKA", "TAJNE").empty());
    EXPECT_EQ(storedSecret(rowOf("Šárka").record(), sylusk::pfxpw), "Cert 2");
}

} // namespace
} // namespace tavelorn
