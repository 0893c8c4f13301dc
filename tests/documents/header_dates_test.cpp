/*
 * Checks which issue and tax point dates a document header accepts and which other dates they
 * move. The dates are held against the unit's limits, the preceding document, the working date and
 * the firm's first day; an accepted one may then set the tax point and the due date. A test
 * announces the message it expects before the call that should raise it, and verify() closes that
 * expectation before the next step.
 */
#include "core/context/shared_tables.h"
#include "documents/fields/header/header_dates.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

// Gives the units of FV, OP and SZ the whole of 2026 as their range, so a limit stands in the way
// only where a test narrows it or goes outside the year.
class HeaderDates : public HeaderTest {
protected:
    HeaderDates() {
        for (const QString module : {"FV", "OP", "SZ"})
            books.changeUnit(module, {{syjedn::ddat, Date(2026, 1, 1)}, {syjedn::hdat, Date(2026, 12, 31)}});
    }

    static bool issue(EditedDocument& doc, Date date, bool alsoTaxPoint = false) {
        // The header's present date goes along as the date at entry, so a call with that same date
        // counts as no change. The tests of the due date and the tax point rely on this.
        return takeIssueDate(
            doc, {.date = date, .atEntry = doc.header()[sypohb::vystdat], .alsoTaxPoint = alsoTaxPoint});
    }
    static bool taxPoint(EditedDocument& doc, Date date) {
        return takeTaxPointDate(doc, {.date = date, .atEntry = doc.header()[sypohb::phdat]});
    }
};

TEST_F(HeaderDates, ANewDocumentMayNotGoBeforeTheUnitsLastIssueDate) {
    books.changeUnit("FV", {{syjedn::ldat, Date(2026, 3, 1)}});
    EditedDocument invoice = newDocument("FV");
    user.expect("předchozího dokladu");
    EXPECT_FALSE(issue(invoice, Date(2026, 2, 28)));
    user.verify();
    // The limit itself is allowed: with the last issue date on 1 March, 1 March passes and 28
    // February does not.
    EXPECT_TRUE(issue(invoice, Date(2026, 3, 1)));

    books.changeUnit("FV", {{syjedn::datposl, true}});
    EXPECT_TRUE(issue(invoice, Date(2026, 2, 28))) << "DATPOSL lets the dates go in any order";
    EXPECT_TRUE(issue(invoice, Date(2026, 3, 20))) << "nor asks about a future date";
}

TEST_F(HeaderDates, AStoredDocumentKeepsAfterItsPredecessor) {
    books.on(Date(2026, 3, 2)).write("FP", {{"A1", 5, 100}});
    books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.on(Date(2026, 3, 5)).write("FV", {{"A1", 1, 100}});
    books.on(Date(2026, 3, 10));
    EditedDocument invoice(books.unit("FV"));
    // With its number set, the invoice is measured against the one before it, of 2 March, and not
    // against its own 5 March. So 2 March passes and 1 March is refused.
    invoice.setNumber(second);
    invoice.header() = books.header(second);

    EXPECT_TRUE(issue(invoice, Date(2026, 3, 2)));
    user.expect("předchozího dokladu");
    EXPECT_FALSE(issue(invoice, Date(2026, 3, 1)));
}

TEST_F(HeaderDates, AFutureDateIsAskedAbout) {
    EditedDocument invoice = newDocument("FV");
    user.expect("pozdější než pracovní datum", Answer::Cancel);
    EXPECT_FALSE(issue(invoice, session().gdatum + 1));
    user.expect("pozdější než pracovní datum", Answer::Ok);
    EXPECT_TRUE(issue(invoice, session().gdatum + 1));
}

TEST_F(HeaderDates, TheUnitsLimits) {
    EditedDocument invoice = newDocument("FV");
    user.expect("před prvním dnem");
    EXPECT_FALSE(issue(invoice, Date(2025, 12, 31)));
    user.verify();

    books.changeUnit("FV", {{syjedn::hdat, Date(2026, 2, 28)}});
    EXPECT_TRUE(issue(invoice, Date(2026, 3, 2))) << "an issue date past the limit stands on its own";
    user.expect("za posledním dnem");
    // The same 2 March passed as an issue date alone. Now it is to become the tax point too, which
    // the unit's last day, 28 February, does bind, and the whole call is refused.
    EXPECT_FALSE(issue(invoice, Date(2026, 3, 2), true));
    user.verify();
    user.expect("za posledním dnem");
    EXPECT_FALSE(taxPoint(invoice, Date(2026, 3, 2)));
    user.verify();

    books.changeUnit("FV", {{syjedn::hdat, Date()}});
    user.expect("za posledním dnem");
    EXPECT_FALSE(taxPoint(invoice, Date(2026, 3, 2))) << "a unit without its last day takes no tax date";
    user.verify();
    books.changeUnit("OP", {{syjedn::hdat, Date()}});
    EditedDocument order = newDocument("OP");
    EXPECT_TRUE(taxPoint(order, Date(2026, 3, 2))) << "an order may lie past the limit";
}

TEST_F(HeaderDates, AnEmptyTaxDateNeedsNeuctdobr) {
    EditedDocument invoice = newDocument("FV");
    user.expect("Datum zdanitelného plnění");
    EXPECT_FALSE(taxPoint(invoice, Date()));
    user.verify();
    firm.set("NEUCTDOBR", true, {"FV"});
    EXPECT_TRUE(taxPoint(invoice, Date()));
}

TEST_F(HeaderDates, TheIssueDateAlsoSetsTheTaxPointAndTheDueDate) {
    books.addPartner("BETA", {{obprtn::ospllen, 999}});
    EditedDocument invoice = newDocument("FV");
    // 1 April is a marker that no calculation here yields: while it stands, the due date was not
    // worked out again.
    invoice.header().set(sypohb::prkod, "BETA").set(sypohb::spldat, Date(2026, 4, 1));
    ASSERT_TRUE(issue(invoice, session().gdatum));
    EXPECT_EQ(invoice.header()[sypohb::spldat], Date(2026, 4, 1)) << "an unchanged date moves nothing";

    ASSERT_TRUE(issue(invoice, Date(2026, 2, 1), true));
    EXPECT_EQ(invoice.header()[sypohb::phdat], Date(2026, 2, 1));
    EXPECT_EQ(invoice.header()[sypohb::spldat], Date(2026, 12, 30)) << "999 is the end of the working year";

    firm.set("SPLODPHDAT", true, {"FV"});
    invoice.header().set(sypohb::spldat, Date(2026, 4, 1));
    // Under SPLODPHDAT a change of the tax point works out the due date too. The marker was put
    // back first, so 30 December can only come from this call.
    ASSERT_TRUE(taxPoint(invoice, Date(2026, 2, 10)));
    EXPECT_EQ(invoice.header()[sypohb::spldat], Date(2026, 12, 30));

    books.changeUnit("SZ", {{syjedn::dobavyr, 5}});
    EditedDocument service = newDocument("SZ");
    // The unit's dobavyr of 5 days puts the tax point five days after the issue date, and unlike
    // the due date above it is set even though the issue date did not change.
    ASSERT_TRUE(issue(service, session().gdatum));
    EXPECT_EQ(service.header()[sypohb::phdat], session().gdatum + 5) << "set again even when unchanged";
    firm.set("PREPPHDAT", true, {"SZ"});
    service.header().set(sypohb::phdat, Date(2026, 2, 20));
    ASSERT_TRUE(issue(service, session().gdatum));
    EXPECT_EQ(service.header()[sypohb::phdat], Date(2026, 2, 20)) << "PREPPHDAT leaves it";
}

TEST_F(HeaderDates, ThePartnersDueDaysElseTheUnits) {
    books.changeUnit("FV", {{syjedn::spllen, 10}});
    books.addPartner("BETA", {{obprtn::ospllen, 30}, {obprtn::dspllen, 60}});
    books.addPartner("GAMA");
    const struct {
        QString partner;
        // Only BETA has days of its own, 30. An empty partner, GAMA with no days on its card and
        // NIKDO, for whom no card was added, all fall back to the unit's 10.
        int days;
    } cases[] = {{"", 10}, {"BETA", 30}, {"GAMA", 10}, {"NIKDO", 10}};
    for (const auto& c : cases) {
        EditedDocument invoice = newDocument("FV");
        invoice.header().set(sypohb::prkod, c.partner);
        ASSERT_TRUE(issue(invoice, Date(2026, 2, 1)));
        EXPECT_EQ(invoice.header()[sypohb::spldat], Date(2026, 2, 1) + c.days) << c.partner.toStdString();
    }
    EditedDocument purchase = newDocument("FP");
    purchase.header().set(sypohb::prkod, "BETA");
    // The purchase takes dspllen, 60, where the issued invoice took ospllen, 30, from the same
    // card.
    EXPECT_EQ(dueDateFrom(purchase, Date(2026, 2, 1)), Date(2026, 2, 1) + 60) << "a supplier's own days";

    // The year-end meaning of 999 is the partner's; a unit's 999 days are days.
    books.changeUnit("FV", {{syjedn::spllen, 999}});
    EditedDocument anonymous = newDocument("FV");
    ASSERT_TRUE(issue(anonymous, Date(2026, 2, 1)));
    // 1 February 2026 and 999 days: 730 days lead to 1 February 2028, and the other 269 to 27
    // October.
    EXPECT_EQ(anonymous.header()[sypohb::spldat], Date(2028, 10, 27));
}

TEST_F(HeaderDates, TheFirmsFirstDay) {
    Cursor firms = openTable(symain::table, "fino");
    // The cursor must stand on the row of the current firm before the update. 31 January lies
    // inside the unit's year, so only the firm's first day, 1 February, can refuse it.
    firms.seek(firmRow()[symain::fino]);
    firms.update({{symain::minucdat, Date(2026, 2, 1)}});
    EditedDocument invoice = newDocument("FV");
    user.expect("Datum zdanitelného plnění");
    EXPECT_FALSE(taxPoint(invoice, Date(2026, 1, 31)));
}

TEST_F(HeaderDates, TheHookOfTheIssueDate) {
    books.changeUnit("FV", {{syjedn::ldat, Date(2026, 3, 1)}});
    user.expect("předchozího dokladu");
    // The hook gets the unit as one text, module and unit number together, and has no document to
    // look at. It keeps the same limit as a new document: the unit's last issue date passes, an
    // earlier one does not.
    EXPECT_FALSE(V_VYSTDAT(Date(2026, 2, 1), "FV01"));
    user.verify();
    EXPECT_TRUE(V_VYSTDAT(Date(2026, 3, 1), "FV01"));
    EXPECT_TRUE(V_VYSTDAT(Date(2020, 1, 1), "XX99")) << "no unit row, no check";
}

} // namespace
} // namespace tavelorn
