/*
 * Checks which rows of other tables are shown as linked to a document. `linkPages` turns the
 * header and the asked kinds into pages, and `linkedRows` opens the rows of one page; the last
 * test looks at the same through the `detdokl` window. The fixture writes a receipt and an invoice
 * of two lines and puts the invoice's header into the edited document, because the pages are built
 * from that header.
 */
#include "documents/details/document_links.h"
#include "documents/details/link_window.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

struct Links : WindowsTest {
    Links() {
        books.write("FP", {{"A1", 10, 100}});
        invoice = books.write("FV", {{"A1", 2, 150}, {"A2", 1, 80}});
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().header() = books.header(invoice);
    }

    // The rows are opened anew on every call, so a change in the ledger shows in the next count of
    // the same page.
    int count(const LinkPage& page) { return linkedRows(books.unit("FV"), page).all().count(); }

    DocumentNumber invoice;
};

TEST_F(Links, EachKindReadsItsTableByTheDocumentsNumber) {
    const std::vector<LinkPage> pages = linkPages(books.unit("FV"), "UCHB", document().header(),
                                                  {.pozadavky = true, .faktury = true, .kontace = true});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].caption, "Požadavky");
    EXPECT_EQ(count(pages[0]), 2) << "an invoice's own items, in the order of their requests";
    EXPECT_EQ(count(pages[1]), 2);
    const int postings = count(pages[2]);
    EXPECT_GT(postings, 0);

    Cursor ledger = books.unit("FV").open(uckohb::table, "DOKLAD");
    // The seek stops on one posting of the invoice and the update cancels just that row, hence one
    // less below.
    ASSERT_TRUE(ledger.seek(invoice));
    ledger.update({{uckohb::zruseno, true}});
    EXPECT_EQ(count(pages[2]), postings - 1) << "cancelled postings are left out";
}

// The payments page reads the lines on the header's account whose open item is the document. A header
// without an account reads the lines without one: of the line on no account, the same line cancelled and the
// invoice's own line on 311, only the first.
TEST_F(Links, ThePaymentsOfAHeaderWithoutAnAccountAreTheLinesWithoutOne) {
    Cursor ledger = books.unit("FV").open(uckohb::table, "DOKLAD");
    ASSERT_TRUE(ledger.seek(invoice));
    const Record posted = ledger.record();
    // Both rows are copies of a real posting with another document number, no account and the
    // invoice as open item. They differ only in `zruseno`, so the second can be left out for no
    // other reason.
    for (const bool cancelled : {false, true})
        ledger.insert(Record(posted).set({{uckohb::doklad, DocumentNumber("UD0120260077")},
                                          {uckohb::ucetno, QString()},
                                          {uckohb::saldo, invoice},
                                          {uckohb::zruseno, cancelled}}));
    // The account is emptied in the edited header alone; the invoice's own postings keep theirs.
    document().header().set(sypohb::ucetno, QString());
    const std::vector<LinkPage> pages =
        linkPages(books.unit("FV"), "UCHB", document().header(), {.platby = true});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].caption, "Platby");
    Cursor rows = linkedRows(books.unit("FV"), pages[0]);
    QStringList found;
    for (const Record& row : rows.all())
        found << row[uckohb::doklad].text() + " '" + QString(row[uckohb::ucetno]).trimmed() + "'";
    EXPECT_EQ(found, QStringList{"UD0120260077 ''"});
}

TEST_F(Links, TheWindowShowsTheAskedPagesOnly) {
    // With no page asked for there is no window at all, and the caller gets a null pointer.
    EXPECT_EQ(Window::create<detdokl>("", false, false, false, false, false, false), nullptr);

    openDetail([](DetailsTestDocument& window) {
        // The first and third flags are set, so the requests and the deliveries have their pages
        // and `page2` stays hidden. A page that was asked for is shown even when it has no rows.
        window.createDetail<detdokl>("detaildokladu", "", true, false, true, false, false, false)->show();
    });
    EXPECT_EQ(user.title(), "Odkazy dokladu ");
    EXPECT_EQ(user.rows("soub1").size(), 2u);
    EXPECT_FALSE(user.isVisible("page2"));
    user.page("Dodávky");
    EXPECT_TRUE(user.rows("soub3").empty()) << "nothing is delivered of it by a note";
}

} // namespace
} // namespace tavelorn
