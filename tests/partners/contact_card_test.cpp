// The contact card of a partner unit whose layout is 04, opened from the partner list as the card of any
// unit is: its partner type is required, and its contacts keep their passwords sealed as the partner card's.

#include "core/access/secrets.h"
#include "documents/module.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "partners/contact_password.h"
#include "partners/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

// EditorsTest takes one registering function, so the modules of documents and partners are joined
// here.
void registerContactCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

// Unit 01 of OB gets layout 4 and the setting DALKONT is turned on before a test opens the card,
// so both tests start from the same kind of card.
struct ContactCard : EditorsTest {
    ContactCard() : EditorsTest(registerContactCard) {
        firm.set("DALKONT", true, {"OB"});
        Cursor units = openTable(syjedn::table, "jednno");
        // The seek puts the cursor on the row that the update then writes, so the base fixture has
        // to hold unit 01 of OB already.
        units.seek("OB", "01");
        units.update({{syjedn::wdno, 4}});
    }

    // Both cursors run in the order "partner", whose key starts with the unit number and the
    // partner's code; contacts add their type as a third part.
    Cursor partners = openTable(obprtn::table, "partner");
    Cursor contacts = openTable(obkont::table, "partner");
};

TEST_F(ContactCard, NeedsAPartnerTypeAndSealsItsContactsPasswords) {
    user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Nový partner");
    EXPECT_FALSE(user.isVisible("ico")) << "the contact card keeps no company number";
    user.type("kod", "novak").type("nazev", "Jan Novák").type("kodh", "JM");
    user.page("Kontakty").click("Nový kontakt").pick("typ", "KONTAKT").type("kontakt", "Jana Nováková");
    user.type("userid", "jana").type("heslo", "tajné heslo").click("Ulož");
    user.page("Provoz").type("prmesto", "Blansko");
    // The refused save writes no partner, yet the card stays open with everything typed, the new
    // contact included. That is why the next step adds the type alone and still finds JM, Blansko
    // and the contact stored.
    user.click("Uložit").sees("účetní skupinu").click("OK");
    EXPECT_FALSE(partners.seek("01", "NOVAK"));

    user.page("Obchodní informace").pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    EXPECT_EQ(partners[obprtn::kodh], "JM");
    EXPECT_EQ(partners[obprtn::prmesto], "Blansko");
    EXPECT_FALSE(partners[obprtn::odberatel]) << "a partner type makes no customer";
    ASSERT_TRUE(contacts.seek("01", "NOVAK", "KONTAKT"));
    EXPECT_TRUE(isSealed(contacts[obkont::heslo]));
    EXPECT_EQ(unsealPassword(contacts[obkont::heslo]), "tajné heslo");
}

// A stored partner without a type is not saved either; OBCHOD and KONTAKT each leave only their own page
// read-only.
TEST_F(ContactCard, AStoredPartnerNeedsItsTypeAndEachPageRightBlocksOnlyItsPage) {
    // Written straight into the table, because the card itself would refuse a partner without
    // okodp.
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "NOVAK"}, {obprtn::nazev, "Jan Novák"}});
    const auto open = [this]() -> User& {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
            .pick("polozky", "NOVAK")
            .click("Partner");
    };
    open().type("nazev", "Jan Novák st.").click("Uložit").sees("účetní skupinu").click("OK");
    // The refusal leads the user to the missing box.
    EXPECT_EQ(user.focus(), "okodp");
    user.pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    EXPECT_EQ(partners[obprtn::nazev], "Jan Novák st.");
    EXPECT_EQ(partners[obprtn::okodp], "TUZ");
    user.closeWindow();

    // Each round names the right, the box it must block and the box it must leave free: OBCHOD
    // blocks nazev and leaves obor, KONTAKT does the reverse.
    for (const auto& [right, blocked, free] :
         {std::tuple{"OBCHOD", "nazev", "obor"}, {"KONTAKT", "obor", "nazev"}}) {
        // The right is set before the card opens, and taken back at the end of the round; left on,
        // OBCHOD would still block nazev when KONTAKT expects it free.
        firm.set(right, true, {"OB", "PRTN"});
        open();
        EXPECT_TRUE(
            user.page(blocked == QString("nazev") ? "Obchodní informace" : "Kontakty").isReadOnly(blocked))
            << right;
        EXPECT_FALSE(user.page(free == QString("nazev") ? "Obchodní informace" : "Kontakty").isReadOnly(free))
            << right;
        user.click("Skončit").sees("bez uložení").click("OK").closeWindow();
        firm.set(right, false, {"OB", "PRTN"});
    }
}

} // namespace
} // namespace tavelorn
