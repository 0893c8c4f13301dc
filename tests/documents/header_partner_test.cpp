/*
 * Checks how a partner's card fills a document header and when a partner is refused. The fixture
 * stores one VAT code row and a card, BETA, with most customer terms set; the tests add further
 * cards for single rules. take() passes the code, the partner unit from the document's own header
 * and a flag telling whether the partner is new to the document. That flag and the document's
 * module decide which header fields are overwritten, and a refused partner fills nothing.
 */
#include "documents/fields/header/partner_fill.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/uckodp.h"
#include "handles/ucplat.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class PartnerFields : public HeaderTest {
protected:
    PartnerFields() {
        books.unit("UC")
            .open(uckodp::table)
            .insert({{uckodp::kodp, "EXPORT"}, {uckodp::dphnak, "N0"}, {uckodp::dphprod, "P0"}});
        // The card leaves some fields out on purpose, such as the delivery town and the payment,
        // so that the fallbacks show. Its EUR is there to be ignored by a customer's invoice.
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."},
                                  {obprtn::ulice, "Dlouhá 5"},
                                  {obprtn::mesto, "Brno"},
                                  {obprtn::ico, "12345678"},
                                  {obprtn::prnazev, "Sklad Beta"},
                                  {obprtn::kontakt, "Jana Nová"},
                                  {obprtn::tel, "603 111 222"},
                                  {obprtn::okodp, "EXPORT"},
                                  {obprtn::ospllen, 21},
                                  {obprtn::odoprava, "PPL"},
                                  {obprtn::ocena, "3"},
                                  {obprtn::onakprir, 4},
                                  {obprtn::oslevtyp, "K"},
                                  {obprtn::mena, "EUR"}});
    }

    static void take(EditedDocument& doc, const QString& code, bool changed = true) {
        fillFromPartner(doc, {.code = code, .unit = doc.header()[sypohb::prno], .changed = changed});
    }
};

TEST_F(PartnerFields, ANewCustomerFillsTheHeaderFromItsCard) {
    EditedDocument invoice = newDocument("FV");
    invoice.header().set(sypohb::prkod, "BETA");
    take(invoice, "BETA");

    const Record& header = invoice.header();
    EXPECT_EQ(header[sypohb::nazev], "Beta s.r.o.");
    EXPECT_EQ(header[sypohb::ico], "12345678");
    EXPECT_EQ(header[sypohb::prnazev], "Sklad Beta");
    EXPECT_EQ(header[sypohb::prmesto], "Brno") << "an empty delivery field falls back to the main address";
    EXPECT_EQ(header[sypohb::kosoba], "Jana Nová");
    EXPECT_EQ(header[sypohb::kontakt], "603 111 222");
    EXPECT_EQ(header[sypohb::doprava], "PPL");
    // The due date is the session's date plus the card's ospllen of 21 days.
    EXPECT_EQ(header[sypohb::spldat], session().gdatum + 21);
    EXPECT_EQ(header[sypohb::platba], "PREVOD") << "the unit's payment when the partner has none";
    EXPECT_EQ(header[sypohb::kodp], "EXPORT");
    // Of the two values in the EXPORT row, the sale takes dphprod, P0, and not dphnak, N0.
    EXPECT_EQ(header[sypohb::dphkod], "P0");
    // Two characters put together: the card's ocena, 3, and its mark-up base onakprir, 4.
    EXPECT_EQ(header[sypohb::cena], "34");
    EXPECT_EQ(header[sypohb::slevtyp], "K");
    EXPECT_EQ(header[sypohb::mena], "Kč") << "a unit with its own currency ignores the customer's";
}

// The partner's own prices win over its mark-up base; the base "none" leaves the second place blank (read
// trimmed).
TEST_F(PartnerFields, ThePriceTypeTakesTheOwnPricesMarkOrTheMarkUpBase) {
    // Every card has ocena 3, so only the second character varies: X although the mark-up is 4, a
    // blank for mark-up 1, and 5 for mark-up 5. Spelling out std::tuple in the first entry fixes
    // the type for the braced ones after it.
    for (const auto& [code, ownPrices, markUp, expected] :
         {std::tuple{"VLASTNI", true, 4, "3X"}, {"BEZ", false, 1, "3"}, {"POSLEDNI", false, 5, "35"}}) {
        books.addPartner(code,
                         {{obprtn::ocena, "3"}, {obprtn::ozcena, ownPrices}, {obprtn::onakprir, markUp}});
        EditedDocument invoice = newDocument("FV");
        take(invoice, code);
        EXPECT_EQ(invoice.header().value("CENA").text(), expected) << code;
    }
}

TEST_F(PartnerFields, TheSamePartnerAgainKeepsWhatOnlyANewOneBrings) {
    EditedDocument invoice = newDocument("FV");
    // The header gets values that differ from BETA's card, so each check can tell a kept value
    // from a filled one. With the flag off, the name and the discount type are still taken from
    // the card, while transport and contact person stay and the delivery name remains empty.
    invoice.header().set(sypohb::doprava, "VLASTNÍ").set(sypohb::kosoba, "Petr").set(sypohb::slevtyp, "A ");
    take(invoice, "BETA", false);

    const Record& header = invoice.header();
    EXPECT_EQ(header[sypohb::nazev], "Beta s.r.o.");
    EXPECT_EQ(header[sypohb::doprava], "VLASTNÍ");
    EXPECT_EQ(header[sypohb::kosoba], "Petr");
    EXPECT_EQ(header[sypohb::prnazev], "");
    EXPECT_EQ(header[sypohb::slevtyp], "K");

    take(invoice, "ALFA", false);
    EXPECT_EQ(invoice.header()[sypohb::slevtyp], "K") << "a partner without a type keeps the header's";
    // The same card as in the call before, with only the flag changed: a new partner without a
    // discount type clears the K that was kept until now.
    take(invoice, "ALFA", true);
    EXPECT_EQ(invoice.header()[sypohb::slevtyp], "");
}

TEST_F(PartnerFields, OnlyABankThatTheCustomerNamesSetsTheCurrency) {
    EditedDocument invoice = newDocument("FV");
    invoice.header().set({{sypohb::mena, "EUR"}, {sypohb::bamodul, "BA"}, {sypohb::bano, "01"}});
    take(invoice, "ALFA", false);
    EXPECT_EQ(invoice.header()[sypohb::mena], "EUR") << "the invoice's own bank leaves its currency";

    // The card names the same bank that the invoice already has. The currency changes because the
    // customer names the bank, and not because the bank differs.
    books.addPartner("BANKOU", {{obprtn::bamodul, "BA"}, {obprtn::bano, "01"}});
    take(invoice, "BANKOU");
    EXPECT_EQ(invoice.header()[sypohb::mena], "Kč") << "the bank named by the customer pays in crowns";
}

TEST_F(PartnerFields, DueDays999EndTheWorkingYear) {
    // Both terms are set, the customer's and the supplier's, so the result does not depend on
    // which of them a module reads.
    books.addPartner("ROK", {{obprtn::ospllen, 999}, {obprtn::dspllen, 999}});
    for (const QString module : {"FV", "SZ"}) {
        EditedDocument doc = newDocument(module);
        take(doc, "ROK");
        // 999 is a mark and not a number of days: the due date becomes 30 December of the working
        // year.
        EXPECT_EQ(doc.header()[sypohb::spldat], Date(2026, 12, 30)) << module.toStdString();
    }
    EditedDocument order = newDocument("SZ");
    // BETA's ordinary 21 days leave the service document's due date empty, although the mark 999
    // has just filled it for the same module.
    take(order, "BETA");
    EXPECT_TRUE(order.header()[sypohb::spldat].isEmpty()) << "a service document keeps its own due date";
}

TEST_F(PartnerFields, ASupplierBringsItsCurrencyAndTheRateOfTheDay) {
    books.addRate("EUR", Date(2026, 3, 1), 24.5_d);
    books.addPartner("DOD", {{obprtn::mena, "EUR"}, {obprtn::dspllen, 10}, {obprtn::vsymbol, "777"}});
    EditedDocument received = newDocument("FP");
    // This date lies before the only rate added here, 1 March, and the header still receives 24.5.
    // The due date does count from it: 20 February plus 10 days is 2 March, as February 2026 has
    // 28 days.
    received.header().set(sypohb::dokldat, Date(2026, 2, 20));
    take(received, "DOD");

    EXPECT_EQ(received.header()[sypohb::mena], "EUR");
    EXPECT_EQ(received.header()[sypohb::kurzmn], 24.5_d);
    EXPECT_EQ(received.header()[sypohb::vsymbol], "777");
    EXPECT_EQ(received.header()[sypohb::spldat], Date(2026, 3, 2)) << "counted from the partner's own date";
}

TEST_F(PartnerFields, AContactOfTheChosenTypeWinsUnderDalkont) {
    // The setting belongs to the partner module OB and not to the invoice's FV.
    firm.set("DALKONT", true, {"OB"});
    books.unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, books.unit("FV").partnerUnit()},
                 {obkont::prkod, "BETA"},
                 {obkont::typ, "KONTAKT"},
                 {obkont::kontakt, "Eva Malá"},
                 {obkont::telefon, "777 000 111"}});
    EditedDocument invoice = newDocument("FV");
    take(invoice, "BETA");
    EXPECT_EQ(invoice.header()[sypohb::kosoba], "Eva Malá");
    EXPECT_EQ(invoice.header()[sypohb::kontakt], "777 000 111");
}

// The refusal is a number: 66 for a code without a card, 65 for a customer without okodp, 64 for a
// supplier without dkodp, and 0 for a partner that may be used. BEZ lacks both codes, so the same
// card gives 65 on an invoice and 64 on a received one.
TEST_F(PartnerFields, WhichPartnersAreRefused) {
    books.addPartner("BEZ", {{obprtn::okodp, ""}, {obprtn::dkodp, ""}});
    EditedDocument invoice = newDocument("FV");
    EditedDocument received = newDocument("FP");
    EXPECT_EQ(partnerRefusal(invoice, invoice.header()[sypohb::prno], "NIKDO"), 66);
    EXPECT_EQ(partnerRefusal(invoice, invoice.header()[sypohb::prno], "BEZ"), 65);
    EXPECT_EQ(partnerRefusal(received, received.header()[sypohb::prno], "BEZ"), 64);
    EXPECT_EQ(partnerRefusal(invoice, invoice.header()[sypohb::prno], "BETA"), 0);
    firm.set("BEZKODP", true, {"FV"});
    EXPECT_EQ(partnerRefusal(invoice, invoice.header()[sypohb::prno], "BEZ"), 0);

    // BEZKODP was set for FV alone, so the received document still refuses this partner with 64.
    take(received, "BEZ");
    EXPECT_EQ(received.header()[sypohb::nazev], "") << "a refused partner fills nothing";
}

} // namespace
} // namespace tavelorn
