// Journal lines as the postings write and read them: the conversions at their edges, the paid and used sums
// that the lines of an open item keep on its header, and the header line of a document without items, with
// the launcher of the posting window.

#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/posting/conversions.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"
#include "platform/forms/window.h"
#include "platform/values/clock.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class JournalLines : public BooksTest {
protected:
    JournalLines() { books.addWork("W", {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}}); }

    /// A cash receipt, not posted yet.
    DocumentNumber receipt(Decimal amount, const Changes& more = {}) {
        endsBalanced = false;
        Changes header{{sypohb::ucetno, "211"},     {sypohb::ucstr, true},    {sypohb::mena, "Kč"},
                       {sypohb::devcastka, amount}, {sypohb::castka, amount}, {sypohb::stredisko, "HLAV"}};
        header.insert(header.end(), more.begin(), more.end());
        return openHeaders(cash).insert(header, WriteContext(cash))[sypohb::doklad];
    }

    bool post(const DocumentNumber& document) {
        GuardedTransaction transaction(firm.database());
        const bool posted = KontujHlav(cash, document);
        transaction.commit();
        return posted;
    }

    void changeAccount(const QString& number, const Changes& changes) {
        Cursor accounts = cash.open(uctype::table, "ucetno");
        ASSERT_TRUE(accounts.seek(number));
        accounts.update(changes);
    }

    void changeModule(const QString& module, const Changes& changes) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(module));
        modules.update(changes);
    }

    /// Every line of the journal that belongs to the document, cancelled ones too.
    std::vector<Record> everyLine(const DocumentNumber& document) {
        std::vector<Record> found;
        Cursor all = cash.open(uckohb::table);
        for (const Record& line : all.all())
            if (line[uckohb::doklad].text().toUpper() == document.text())
                found.push_back(line);
        return found;
    }

    Record headerLine(const DocumentNumber& document) {
        Cursor lines = cash.open(uckohb::table, "doklad");
        EXPECT_TRUE(lines.seek(document, "A"));
        return lines.record();
    }

    const Unit cash = books.unit("PO");
};

TEST_F(JournalLines, TheConversionsAtTheirEdges) {
    cash.open(ucmeny::table).insert({{ucmeny::mena, "HUF"}, {ucmeny::jednotka, 100}});
    // The document's currency is the home one: nothing to convert.
    EXPECT_EQ(VratDCastku(cash, 254, "Kč", 25.4_d), 254_d);
    EXPECT_EQ(VratDCastku(cash, 254, "XXX", 25.4_d), 254_d);
    // Halves away from zero: 1 × 0.5 ÷ 100 = 0.005.
    EXPECT_EQ(PlnCastky(cash, 1, "HUF", 0.5_d), 0.01_d);
    EXPECT_EQ(PlnCastky(cash, -1, "HUF", 0.5_d), -0.01_d);
    // A line in the home currency is its own home amount; a credit line that closes the rest takes it whole.
    EXPECT_EQ(PlnUcCastky(cash, 150, "Kč", 25, true, {-3811.27_d, -150}), 150_d);
    EXPECT_EQ(PlnUcCastky(cash, 150, "EUR", 25, false, {3811.27_d, 150}), 3811.27_d);

    Decimal rate;
    EXPECT_EQ(PlnSaldoC(cash, "Kč", {400, 16}, "EUR", Date(2026, 3, 2), rate), 400_d) << "open item at home";
    EXPECT_EQ(PlnSaldoC(cash, "EUR", {400, 16}, "EUR", Date(2026, 3, 2), rate), 16_d)
        << "in the line's currency";
    // No rate row of the open item's currency on or before the day: the rate is 1.
    rate = 0;
    EXPECT_EQ(PlnSaldoC(cash, "HUF", {400, 16}, "EUR", Date(2026, 3, 2), rate), 400_d);
    EXPECT_EQ(rate, 1_d);

    firm.set("REVERZKURZ", true, {"UC"});
    // 400000.00 at home, 0.25 foreign units a home unit, quoted for 100: 400000 × 0.25 ÷ 100.
    EXPECT_EQ(VratDCastku(cash, 400000, "HUF", 0.25_d), 1000_d);
    rate = 0.04_d;
    EXPECT_EQ(PlnSaldoC(cash, "HUF", {400, 16}, "EUR", Date(2026, 3, 2), rate), 16_d) << "400 × 0.04";
}

TEST_F(JournalLines, TheLinesOfAnOpenItemKeepItsPaidAndUsedSums) {
    endsBalanced = false; // lines written by hand, without their counterparts
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}});
    ASSERT_EQ(books.header(sale)[sypohb::devcastka], 100_d);
    const DocumentNumber other = receipt(0);
    Cursor journal = cash.open(uckohb::table, "ident");
    const auto line = [&](const QString& cause, bool debit, Decimal amount) {
        return journal.insert({{uckohb::doklad, other},
                               {uckohb::pricina, cause},
                               {uckohb::ucetno, "311"},
                               {uckohb::ucstr, debit},
                               {uckohb::castka, amount},
                               {uckohb::dmena, "Kč"},
                               {uckohb::dcastka, amount},
                               {uckohb::saldo, sale},
                               {uckohb::smena, "Kč"},
                               {uckohb::scastka, amount}},
                              WriteContext(cash));
    };
    const auto sums = [&] {
        const Record header = books.header(sale);
        return std::vector<Decimal>{header[sypohb::devuhraz], header[sypohb::uhraz],
                                    header[sypohb::devpouzit], header[sypohb::pouzit]};
    };
    line("Z", false, 30); // the other side: paid
    line("Z", true, 20);  // its own side with the sign of the invoice: used
    line("Z", true, -10); // its own side with the other sign: paid, negated
    line("Z", false, -5); // the other side with the other sign: used, negated
    line("W", false, 7);  // causes that never count
    line("G", false, 8);
    line("C", false, 9);
    line("X", false, 11);
    EXPECT_THAT(sums(), ElementsAre(40_d, 40_d, 25_d, 25_d));

    const Record counted = line("D", false, 3);
    EXPECT_THAT(sums(), ElementsAre(43_d, 43_d, 25_d, 25_d));
    ASSERT_TRUE(journal.seek(counted[uckohb::ident]));
    journal.update({{uckohb::zruseno, true},
                    {uckohb::doklad, DocumentNumber(other.text().toLower())},
                    {uckohb::saldo, DocumentNumber(sale.text().toLower())}});
    EXPECT_THAT(sums(), ElementsAre(40_d, 40_d, 25_d, 25_d)) << "a cancelled line counts no more";
}

TEST_F(JournalLines, ModulesWithoutHeaderPostingOrWithoutTheDocumentWriteNoHeaderLine) {
    const DocumentNumber order = books.write("OP", {{"W", 1, 100}});
    const QStringList before = books.postings(order);
    KontujHlav(books.unit("OP"), order); // orders do not post their header
    EXPECT_EQ(books.postings(order), before);

    user.expect("UCKONT 1");
    const DocumentNumber missing("PO", "01", 99);
    EXPECT_FALSE(post(missing));
    user.verify();
    EXPECT_TRUE(everyLine(missing).empty());

    // A credit header on an account that takes only debit postings.
    changeAccount("221", {{uctype::dal, false}});
    const DocumentNumber credit = receipt(100, {{sypohb::ucetno, "221"}, {sypohb::ucstr, false}});
    user.expect("UCKONT 3");
    EXPECT_FALSE(post(credit));
    user.verify();
    EXPECT_TRUE(everyLine(credit).empty());
}

TEST_F(JournalLines, TheHeaderLineIsUpdatedInPlaceAndAnotherAfterItWasCancelled) {
    const DocumentNumber document = receipt(100);
    ASSERT_TRUE(post(document));
    Cursor lines = cash.open(uckohb::table, "doklad");
    ASSERT_TRUE(lines.seek(document, "A"));
    lines.update({{uckohb::zadaval, "JINY"}, {uckohb::opravil, ""}, {uckohb::datopra, DateTime(Date())}});

    Cursor header = openHeaders(cash);
    ASSERT_TRUE(header.seek(document));
    header.update({{sypohb::castka, 120}, {sypohb::devcastka, 120}});
    ASSERT_TRUE(post(document));
    expectPostings(document, {"A Dr 211 120.00"});
    const Record updated = headerLine(document);
    EXPECT_EQ(updated[uckohb::zadaval], "JINY") << "who made it stays";
    EXPECT_EQ(updated[uckohb::opravil], session().gaktjmeno);
    EXPECT_FALSE(session().gaktjmeno.isEmpty());
    EXPECT_EQ(updated[uckohb::datopra].date(), Clock::today())
        << "the day it was changed, not the working date";

    // Cancelled, the line is not found again: the next save writes a new one.
    ASSERT_TRUE(lines.seek(document, "A"));
    lines.update({{uckohb::zruseno, true}, {uckohb::doklad, DocumentNumber(document.text().toLower())}});
    ASSERT_TRUE(post(document));
    expectPostings(document, {"A Dr 211 120.00"});
    EXPECT_EQ(everyLine(document).size(), 2u);
}

TEST_F(JournalLines, TheHeaderLineTakesItsCostCentreProjectAndOpenItemByTheRules) {
    // The account asks for a cost centre without a default, and for a project with one.
    changeAccount("211", {{uctype::stredisko, true},
                          {uctype::stdstred, ""},
                          {uctype::projekt, true},
                          {uctype::stdproj, "PRJ1"}});
    const DocumentNumber document = receipt(100, {{sypohb::projekt, "JINY"}});
    ASSERT_TRUE(post(document));
    Record line = headerLine(document);
    EXPECT_EQ(line[uckohb::stredisko], "HLAV") << "the header's, as the account has no default";
    EXPECT_EQ(line[uckohb::projekt], "PRJ1") << "the account's default wins";
    EXPECT_TRUE(line[uckohb::saldo].isEmpty()) << "cash keeps no open items";
    EXPECT_EQ(line[uckohb::smena], "");
    EXPECT_EQ(line[uckohb::scastka], 0_d);

    changeModule("PO", {{symods::saldo, true}});
    const Unit keeping = books.unit("PO");
    ASSERT_TRUE(keeping.moduleRow()[symods::saldo]);
    const DocumentNumber own = receipt(80);
    {
        GuardedTransaction transaction(firm.database());
        ASSERT_TRUE(KontujHlav(keeping, own));
        transaction.commit();
    }
    line = headerLine(own);
    EXPECT_EQ(line[uckohb::saldo], own) << "a module that keeps open items makes the document its own";
    EXPECT_EQ(line[uckohb::smena], "Kč");
    EXPECT_EQ(line[uckohb::scastka], 80_d);
}

TEST_F(JournalLines, TheLauncherWithoutADocumentFindsNoneWhereAllAreBalanced) {
    session().gmodul = "PO";
    user.expect(messageText("UCKONT", 17));
    KontDokl(DocumentNumber(), "seznam");
    user.verify();
    EXPECT_TRUE(Window::all().empty()) << "no window opens";
    Window::closeAll();
}

} // namespace
} // namespace tavelorn
