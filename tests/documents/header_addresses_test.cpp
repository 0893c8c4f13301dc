/*
 * Checks what fills an invoice header from the tables of partners, addresses and users: delivery
 * addresses stored and taken over, contacts offered, a responsible person chosen. Each test enters
 * its rows, sets fields of an invoice being edited, calls the function directly and reads the
 * header back. The steps of a test build on each other, since rows, settings and header fields set
 * earlier stay in force for the later expectations.
 */
#include "core/context/shared_tables.h"
#include "documents/fields/header/addresses.h"
#include "handles/obadre.h"
#include "handles/obprtn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class HeaderAddresses : public HeaderTest {
protected:
    EditedDocument invoiceFor(const QString& partner) {
        EditedDocument invoice = newDocument("FV");
        invoice.header().set(sypohb::prkod, partner);
        return invoice;
    }
};

TEST_F(HeaderAddresses, ADeliveryAddressIsStoredOnce) {
    EditedDocument invoice = invoiceFor("ALFA");
    invoice.header()
        .set(sypohb::prnazev, "Sklad Sever")
        .set(sypohb::prulice, "Dlouhá 5")
        .set(sypohb::prmesto, "Brno")
        .set(sypohb::prpsc, "602 00");
    EXPECT_TRUE(storeDeliveryAddress(invoice));
    EXPECT_FALSE(storeDeliveryAddress(invoice));
    // Street and town stay as first set, so the address differs only by "SKLAD  sever" for "Sklad
    // Sever" and "60200" for "602 00".
    invoice.header().set(sypohb::prnazev, "SKLAD  sever").set(sypohb::prpsc, "60200");
    EXPECT_FALSE(storeDeliveryAddress(invoice)) << "blanks and letter case do not make another address";

    ASSERT_EQ(otherAddresses(invoice).size(), 1u);
    Cursor addresses = books.unit("FV").open(obadre::table);
    addresses.top();
    addresses.update({{obadre::zruseno, true}});
    EXPECT_TRUE(otherAddresses(invoice).empty()) << "a cancelled address is not offered";
    EXPECT_TRUE(storeDeliveryAddress(invoice)) << "nor does it count as stored";

    EditedDocument other = invoiceFor("ALFA");
    // The list comes from `invoice`, whose address was stored anew just above; without that row
    // the list would be empty and front() would have nothing to return.
    takeDeliveryAddress(other, otherAddresses(invoice).front());
    EXPECT_EQ(other.header()[sypohb::prmesto], "Brno");
}

TEST_F(HeaderAddresses, ContactsComeFromTheCardOrFromTheContacts) {
    books.addPartner("BETA", {{obprtn::kontakt, "Jana"},
                              {obprtn::tel, "111"},
                              {obprtn::email, "jana@beta.cz"},
                              {obprtn::kontakt2, "Petr"}});
    EditedDocument invoice = invoiceFor("BETA");
    const std::vector<ContactChoice> card = contactChoices(invoice);
    ASSERT_EQ(card.size(), 2u) << "a contact without a name is left out";
    EXPECT_EQ(card[1].name, "Petr");

    invoice.header().set(sypohb::kontakt, "999").set(sypohb::donazev, "");
    // Petr was entered without a telephone, so 999 must survive him; Jana's 111 then replaces it.
    takeContact(invoice, card[1], true);
    EXPECT_EQ(invoice.header()[sypohb::kontakt], "999") << "no telephone, the old one stays";
    EXPECT_EQ(invoice.header()[sypohb::donazev], "");
    takeContact(invoice, card[0], false);
    EXPECT_EQ(invoice.header()[sypohb::kontakt], "111");
    EXPECT_EQ(invoice.header()[sypohb::donazev], "") << "a form that keeps donazev for itself";

    // DALKONT moves the source from the partner's card to the contact rows, so the list is empty
    // although both names still stand on the card.
    firm.set("DALKONT", true, {"OB"});
    EXPECT_TRUE(contactChoices(invoice).empty()) << "a partner without contact rows offers none";
}

TEST_F(HeaderAddresses, TheResponsiblePersonBringsTheirCostCentre) {
    const int fino = firmRow()[symain::fino];
    openTable(sylusk::table).insert({{sylusk::jmeno, "NOVAK"}, {sylusk::fino, fino}, {sylusk::dsw, "SZ"}});
    openTable(sylusk::table).insert({{sylusk::jmeno, "SVOBODA"}, {sylusk::fino, fino}, {sylusk::dsw, "OB"}});
    EXPECT_THAT(responsibleUsers("SZ"), testing::ElementsAre("NOVAK"));
    EXPECT_THAT(responsibleUsers(""), testing::IsSupersetOf({QString("NOVAK"), QString("SVOBODA")}));

    EditedDocument invoice = invoiceFor("ALFA");
    EXPECT_FALSE(takeResponsible(invoice, "NOVAK")) << "only under STRDLEZODP";
    firm.set("STRDLEZODP", true, {"FV"});
    EXPECT_FALSE(takeResponsible(invoice, "NOVAK")) << "a user without a cost centre leaves the header's";
    const QString me = session().gaktjmeno;
    // The setting is kept for the user named in gaktjmeno, so NOVAK stands there for this one
    // call. S5 then comes from that setting, not from the dsw of the user's row.
    session().gaktjmeno = "NOVAK";
    firm.set("STREDISKO", QString("S5"), {"UC"});
    session().gaktjmeno = me;
    EXPECT_TRUE(takeResponsible(invoice, "NOVAK"));
    EXPECT_EQ(invoice.header()[sypohb::stredisko], "S5");
    EXPECT_EQ(session().gaktjmeno, me);
}

} // namespace
} // namespace tavelorn
