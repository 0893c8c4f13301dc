/*
 * Drives the header fields of an invoice through a window and checks what leaving a field does to
 * the document behind it. HeaderWindow lays the fields over the header record of an
 * EditedDocument, so what the user types can be read back from the same object that the test
 * holds. A test prepares rates, partners and rights, builds the document, opens the window, then
 * types and presses TAB, which runs the field's check and whatever follows from it in other fields
 * and in the items. The document must outlive its window, so the fixture owns it.
 */
#include "codelists/module.h"
#include "documents/fields/header/currency_controls.h"
#include "documents/fields/header/date_controls.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucmeny.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The header fields on a window of their own, which edits one document.
class HeaderWindow : public mainform, public DocumentHolder {
public:
    explicit HeaderWindow(EditedDocument& doc) : mainform("Hlavička dokladu", "HLAVICKA"), doc_(doc) {
        // The document gets the same name as the form, the one by which a test finds this window
        // again.
        doc_.windowName = "HLAVICKA";
    }

    // Hands out the document given to the constructor, not a copy, so changes made through the
    // window reach the test's own object.
    EditedDocument& document() override { return doc_; }

private:
    // The fields are bound to the header record itself, which must stay in place while the window
    // is open. The list button stands right after the partner code, so TAB from the code lands on
    // it. The rate is always laid out beside the currency; whether it shows depends on the
    // currency.
    Layout layout() override {
        Record& header = doc_.header();
        return Form{
            {"\\<Partner", field<dokprkod>(header, sypohb::prkod), make<dokprcisl>().named("prcisl")},
            {"\\<Vystaveno", field<dokvystdat>(header, sypohb::vystdat)},
            {"\\<DUZP", field<dokphdat>(header, sypohb::phdat)},
            {"\\<Splatnost", field<dokspldat>(header, sypohb::spldat)},
            {"\\<Měna", field<dokmena>(header, sypohb::mena), "\\<Kurz",
             field<dokkurzmn>(header, sypohb::kurzmn)},
        };
    }

    // Not owned: the caller keeps the document alive until the window is gone.
    EditedDocument& doc_;
};

// A firm on 2 March 2026 with one euro rate, an FV unit open from 1 January to 31 December 2026
// and a partner with ten due days. The dates and amounts expected below follow from these.
class HeaderWindowTest : public testing::Test {
protected:
    HeaderWindowTest() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addRate("EUR", Date(2026, 3, 1), 25_d);
        books.changeUnit("FV", {{syjedn::ddat, Date(2026, 1, 1)}, {syjedn::hdat, Date(2026, 12, 31)}});
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}, {obprtn::ospllen, 10}});
    }

    /// It lives as long as the test, so that the window's last refresh still finds it.
    EditedDocument* newInvoice() {
        // This frees the invoice of an earlier call, so a window that still shows that one has to
        // be closed first.
        invoice_ = std::make_unique<EditedDocument>(books.unit("FV"));
        EditedDocument* doc = invoice_.get();
        doc->newCopies();
        doc->header()
            .set(sypohb::prno, doc->unit().partnerUnit())
            .set(sypohb::mena, "Kč")
            .set(sypohb::kurzmn, 1)
            .set(sypohb::vystdat, Date(2026, 3, 2))
            .set(sypohb::phdat, Date(2026, 3, 2));
        Record item = doc->items().newRecord();
        item.set(skuchb::cislouc, doc->nextItemKey()).set(skuchb::kod, "A1").set(skuchb::typ, "SK");
        // The item has amounts only in the document's currency. The crowns in cena stay unset
        // until a rate is applied, so finding them filled proves that the items were recomputed.
        item.set(skuchb::dcena, 121).set(skuchb::dcenadph, 21).set(skuchb::dphkod, "T21");
        doc->addItem(item);
        return doc;
    }

    void open(EditedDocument& doc) {
        // The window works on the caller's document through the captured reference; nothing is
        // copied.
        user.start([&doc] { Window::open<HeaderWindow>(doc); });
    }

    // The order of these members matters. The books are built on the firm's database, so the firm
    // comes first; the user comes last and is therefore destroyed first, while the invoice and the
    // books still exist.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    std::unique_ptr<EditedDocument> invoice_;
    User user;
};

TEST_F(HeaderWindowTest, APartnerFillsTheHeaderAndStandsOnTheItems) {
    EditedDocument* invoice = newInvoice();
    open(*invoice);
    // Typed in small letters, the code is still found, and it reaches the item as BETA. The due
    // date is the issue date and the partner's ten days: 2 March + 10 = 12 March.
    user.type("prkod", "beta").press("TAB");

    EXPECT_EQ(invoice->header()[sypohb::nazev], "Beta s.r.o.");
    EXPECT_EQ(user.text("spldat"), "12.03.2026");
    invoice->items().top();
    EXPECT_EQ(invoice->items()[skuchb::prkod], "BETA");
    EXPECT_EQ(user.focus(), "prcisl") << "the list button follows the code";
}

TEST_F(HeaderWindowTest, AnUnknownPartnerIsRefusedAndCleared) {
    EditedDocument* invoice = newInvoice();
    open(*invoice);
    user.type("prkod", "NIKDO").press("TAB");
    user.sees("Obchodní partneři");
    EXPECT_THAT(user.notices().join('\n').toStdString(), testing::HasSubstr("není v seznamu"));
    // Refusing is not enough: the code must not stay in the record, where it would name a partner
    // that does not exist.
    EXPECT_EQ(invoice->header()[sypohb::prkod], "");
}

TEST_F(HeaderWindowTest, ACurrencyBringsItsRateAndTheItemsFollow) {
    EditedDocument* invoice = newInvoice();
    open(*invoice);
    EXPECT_FALSE(user.isVisible("kurzmn"));
    // The currency is put straight into the record and the field's check is called by itself, so
    // the outcome rests on the check alone and not on typing or on moving the focus.
    invoice->header().set(sypohb::mena, "EUR");
    user.start([&] { Window::named<HeaderWindow>("HLAVICKA")->control("mena").validate(); });

    EXPECT_EQ(invoice->header()[sypohb::kurzmn], 25_d);
    EXPECT_TRUE(user.isVisible("kurzmn"));
    invoice->items().top();
    EXPECT_EQ(invoice->items()[skuchb::cena], 121 * 25_d);
}

TEST_F(HeaderWindowTest, APartnerWhoBringsACurrencyRunsTheCurrencyFieldSoTheItemsFollowTheRate) {
    // A unit without a currency of its own takes the customer's. The item of 100.00 + 21.00 VAT in the new
    // currency at the rate of 1 March, 25: net 100 × 25 = 2500.00, VAT 21 % of it 525.00, with VAT 3025.00.
    books.changeUnit("FV", {{syjedn::mena, ""}});
    books.addPartner("EURO", {{obprtn::nazev, "Euro GmbH"}, {obprtn::mena, "EUR"}});
    EditedDocument* invoice = newInvoice();
    open(*invoice);
    // Only the partner is typed. The currency field is never entered, yet its rate, its visible
    // rate box and the converted item must all be there.
    user.type("prkod", "EURO").press("TAB");

    EXPECT_EQ(invoice->header()[sypohb::mena], "EUR");
    EXPECT_EQ(invoice->header()[sypohb::kurzmn], 25_d);
    EXPECT_TRUE(user.isVisible("kurzmn")) << "the rate field shows beside a foreign currency";
    invoice->items().top();
    EXPECT_EQ(invoice->items()[skuchb::cena], 3025_d);
    EXPECT_EQ(invoice->items()[skuchb::cenadph], 525_d);
}

TEST_F(HeaderWindowTest, ANewTaxDateFetchesTheRateOfItsDayOnlyUnderPrepkurzWithoutKurzvdat) {
    // In euros at 25 (1 March) the item of 100.00 + 21.00 is 2500.00 + 525.00; the tax date of 15 February
    // falls after the rate of 2 February, 24: 2400.00 + 504.00.
    books.addRate("EUR", Date(2026, 2, 2), 24_d);
    const struct {
        QStringList rights;
        Decimal rate, cena;
    } cases[] = {{{}, 25_d, 3025_d}, {{"PREPKURZ"}, 24_d, 2904_d}, {{"PREPKURZ", "KURZVDAT"}, 25_d, 3025_d}};
    for (const auto& c : cases) {
        // Both rights are set in every round, on or off, since a right left from the round before
        // would change the result.
        for (const char* right : {"PREPKURZ", "KURZVDAT"})
            firm.set(right, c.rights.contains(right), {"FV"});
        EditedDocument* invoice = newInvoice();
        open(*invoice);
        user.type("mena", "EUR").press("TAB");
        // The rate must be 25 before the tax date is touched; otherwise the cases that expect it
        // to stay 25 would prove nothing.
        ASSERT_EQ(invoice->header()[sypohb::kurzmn], 25_d);
        user.type("phdat", "15.02.2026").press("TAB");

        const std::string name = c.rights.join('+').toStdString();
        EXPECT_EQ(invoice->header()[sypohb::kurzmn], c.rate) << name;
        invoice->items().top();
        EXPECT_EQ(invoice->items()[skuchb::cena], c.cena) << name;
        // The next round's newInvoice() frees this document, so its window has to go first.
        user.closeWindow();
    }
}

TEST_F(HeaderWindowTest, ATypedRateConvertsEachItemByWhetherItsPriceHoldsVat) {
    // In euros at 20, each line of 100.00 with 17.36 VAT (21 %): a price without VAT converts its base,
    // 82.64 × 20 = 1652.80, adds 21 % = 347.09 and gives 1999.89; a card priced with VAT converts the whole,
    // 100 × 20 = 2000.00, holding 2000 × 21 / 121 = 347.11. A free line (NE) counts as without VAT even for a
    // code of a VAT-priced card.
    books.addItem("B1", {{skcisl::sdph, true}, {skcisl::dphprod, "T21"}});
    // Built by hand instead of by newInvoice(), because the document must be in euros from the
    // start and hold three lines of its own.
    invoice_ = std::make_unique<EditedDocument>(books.unit("FV"));
    EditedDocument& invoice = *invoice_;
    invoice.newCopies();
    invoice.header()
        .set(sypohb::prno, invoice.unit().partnerUnit())
        .set(sypohb::mena, "EUR")
        .set(sypohb::kurzmn, 25)
        .set(sypohb::vystdat, Date(2026, 3, 2))
        .set(sypohb::phdat, Date(2026, 3, 2));
    const struct {
        QString typ, kod;
        Decimal cena, cenadph;
    } lines[] = {
        {"SK", "A1", 1999.89_d, 347.09_d}, {"SK", "B1", 2000_d, 347.11_d}, {"NE", "B1", 1999.89_d, 347.09_d}};
    for (const auto& line : lines) {
        Record item = invoice.items().newRecord();
        item.set(skuchb::cislouc, invoice.nextItemKey())
            .set(skuchb::kod, line.kod)
            .set(skuchb::typ, line.typ);
        item.set(skuchb::dcena, 100).set(skuchb::dcenadph, 17.36_d).set(skuchb::dphkod, "T21");
        invoice.addItem(item);
    }
    open(invoice);
    // The rate goes from 25 to 20 by typing alone. The lines had no crowns before, so each amount
    // below is worked out from the euros at 20.
    user.type("kurzmn", "20").press("TAB");

    int row = 0;
    for (bool more = invoice.items().top(); more; more = invoice.items().next(), ++row) {
        EXPECT_EQ(invoice.items()[skuchb::cena], lines[row].cena) << row;
        EXPECT_EQ(invoice.items()[skuchb::cenadph], lines[row].cenadph) << row;
        EXPECT_EQ(invoice.items()[skuchb::dcena], 100_d) << "the euros stay: " << row;
    }
    EXPECT_EQ(row, 3);
}

TEST_F(HeaderWindowTest, ACurrencyThatNamesABankUnitPaysTheDocumentThere) {
    Cursor units = books.unit("FV").open(syjedn::table);
    units.insert({{syjedn::modul, "BA"},
                  {syjedn::jednno, "07"},
                  {syjedn::nazev, "Eurový účet"},
                  {syjedn::ucet1, 19},
                  {syjedn::ucet2, 2000145399},
                  {syjedn::ucet3, 800},
                  {syjedn::banazev, "Česká spořitelna"}});
    // The currency's row points to the bank unit by module and number, so both must match the unit
    // inserted above, BA and 07. Its account numbers and bank name are then expected in the
    // header.
    Cursor currencies = books.unit("UC").open(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    currencies.update({{ucmeny::bamodul, "BA"}, {ucmeny::bano, "07"}});

    EditedDocument* invoice = newInvoice();
    open(*invoice);
    user.type("mena", "EUR").press("TAB");

    const Record& header = invoice->header();
    EXPECT_EQ(header[sypohb::bamodul] + header[sypohb::bano], "BA07");
    EXPECT_EQ(header[sypohb::cucet1], 19_d);
    EXPECT_EQ(header[sypohb::cucet2], 2000145399_d);
    EXPECT_EQ(header[sypohb::cucet3], 800_d);
    EXPECT_EQ(header[sypohb::popsest], "Česká spořitelna") << "an invoice (kind F) names the bank";
}

TEST_F(HeaderWindowTest, ADateOutsideTheUnitHoldsTheFocus) {
    EditedDocument* invoice = newInvoice();
    open(*invoice);
    // The unit's last day is 31 December 2026, so this date is one day too late. Once the message
    // is closed the focus must be back in the date field, not in the one TAB was heading for.
    user.type("prkod", "BETA").type("phdat", "1.1.2027").press("TAB");
    user.sees("za posledním dnem").press("ENTER");
    EXPECT_EQ(user.focus(), "phdat");
}

} // namespace
} // namespace tavelorn
