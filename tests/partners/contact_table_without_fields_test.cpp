// The contact window over a firm's contact table that lacks the other connection or the outside login.

#include "documents/module.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "partners/module.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerPartnerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct ContactTableWithoutFields : EditorsTest {
    ContactTableWithoutFields() : EditorsTest(registerPartnerCard) {
        firm.set("DALKONT", true, {"OB"});
        openTable(obprtn::table)
            .insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "ALFA"},
                     {obprtn::nazev, "Alfa s.r.o."},
                     {obprtn::odberatel, true},
                     {obprtn::okodp, "TUZ"}});
    }

    /// The contact table of the firm without the field, and a new contact opened from the partner's card.
    void openContactWithout(const QString& field) {
        TableDefinition contacts = firm.database().definition("OBKONT01");
        ASSERT_EQ(std::erase_if(contacts.fields, [&](const FieldDefinition& f) { return f.name == field; }),
                  1u);
        firm.database().alter(contacts);
        user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Partner");
        user.page("Kontakty").click("Nový kontakt");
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
