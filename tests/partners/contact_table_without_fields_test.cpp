// The contact window over a firm's contact table that lacks the other connection or the outside login.

#include "handles/obkont.h"
#include "partner_card_fixture.h"

namespace tavelorn {
namespace {

struct ContactTableWithoutFields : PartnerCardFixture {
    /// The contact table of the firm without the field, and a new contact opened from the partner's card.
    void openContactWithout(const QString& field) {
        TableDefinition contacts = firm.database().definition("OBKONT01");
        ASSERT_EQ(std::erase_if(contacts.fields, [&](const FieldDefinition& f) { return f.name == field; }),
                  1u);
        firm.database().alter(contacts);
        openCard().page("Kontakty").click("Nový kontakt");
        ASSERT_EQ(user.title(), "Kontakt");
    }
};

// By hand: without the other connection only its box goes; the login name and password stay.
TEST_F(ContactTableWithoutFields, WithoutTheOtherConnectionHidesThatBoxOnly) {
    openContactWithout("JINY");
    EXPECT_FALSE(user.isVisible("jiny"));
    EXPECT_TRUE(user.isVisible("userid"));
    EXPECT_TRUE(user.isVisible("heslo"));
    EXPECT_TRUE(user.isVisible("email"));
    user.type("kontakt", "Jana").press("TAB").click("Skonči");
}

// By hand: without the outside login neither the login name nor the password is shown; the other
// connection is.
TEST_F(ContactTableWithoutFields, WithoutTheOutsideLoginHidesTheNameAndThePassword) {
    openContactWithout("USERID");
    EXPECT_TRUE(user.isVisible("jiny"));
    EXPECT_FALSE(user.isVisible("userid"));
    EXPECT_FALSE(user.isVisible("heslo"));
    user.type("kontakt", "Jana").press("TAB").click("Skonči");
}

} // namespace
} // namespace tavelorn
