/*
 * Drives a new issued invoice through its take-over menu, as a user would, and then reads the
 * stored documents back. Each test first writes the source document through books, an order, a
 * delivery note or an earlier invoice, and where it has to be picked by hand gives it a visible
 * number. The user then picks that document, keeps or drops its items and saves. What was saved is
 * found again as the last key of FV01, so the checks on headers, lines and invoiced quantities
 * come after the save has been confirmed. The last test unlocks a document and shares only the
 * fixture.
 */
#include "documents/filling/document_unlock.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A user at issued invoices of unit FV01, with goods A1 and A2 in stock.
struct TakeOverOnInvoice : testing::Test {
    // The items exist before the purchase names them. 100 of each is more than any test here
    // moves; the largest sale is 20.
    TakeOverOnInvoice() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.write("FP", {{"A1", 100, 100}, {"A2", 100, 100}});
    }

    /// A document with a visible number of its own, as the choice of a document lists it.
    DocumentNumber numbered(const DocumentNumber& document, int number) {
        // The cursor must stand on the document before the update, since update takes no key and
        // writes the row that seek found. The key is handed back unchanged, so a call can wrap
        // books.write() directly.
        Cursor headers = openHeaders(books.unitOf(document));
        headers.seek(document);
        headers.update({{sypohb::cislodokl, number}});
        return document;
    }

    /// A new invoice of ALFA, whose take-over menu offers the row.
    User& takeOver(const QString& row) {
        // The payer is filled in before the menu is opened. The user is returned in whatever
        // window the chosen row opens, which is where each test carries on.
        user.start([] { openNewDocument("FV", "01"); });
        user.page("Plátce").type("prkod", "ALFA");
        return user.click("preber").choose(row);
    }

    /// The newest invoice of FV01.
    DocumentNumber lastInvoice() {
        // Keys sharing the prefix FV01 are walked to the end and the last one wins, so this relies
        // on later invoices having higher keys. Credit notes taken over here are saved in FV01 as
        // well and are found the same way. With no invoice at all the number stays empty.
        DocumentNumber last;
        for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
            last = header[sypohb::doklad];
        return last;
    }

    // One text for each line: code, quantity and total with VAT. Two pieces of A1 at 100 give "A1
    // 2 242", as 2 × 100 × 1.21 = 242.
    QStringList linesOf(const DocumentNumber& document) {
        QStringList lines;
        for (const Record& line : books.lines(document))
            lines << line[skuchb::kod] + " " + line[skuchb::mnoz].toString() + " " +
                         line[skuchb::dcena].toString();
        return lines;
    }

    // The order of these members matters: books takes the database of firm, so firm has to be
    // built before it and destroyed after it.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(TakeOverOnInvoice, AnOrderIsInvoicedThroughTheTakeOverMenu) {
    const DocumentNumber order = numbered(books.write("OP", {{"A1", 2, 100}, {"A2", 1, 100}}), 7);
    books.permit(order);

    takeOver("z objednávky");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    EXPECT_EQ(user.text("modul"), "OP") << "the unit invoices orders of OP01";
    EXPECT_EQ(user.text("prkod"), "ALFA");
    // The number typed is the visible one set by numbered(), not the document's key.
    user.type("cislodokl", "7").click("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    // Rows count from 0, so row 1 is A2. The items start out chosen, and "vyber" takes the picked
    // one out again.
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(user.rows("polozky").size(), 1u) << "A2 left out, no rounding needed";
    EXPECT_EQ(user.text("doklcena"), "242,00");

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber invoice = lastInvoice();
    EXPECT_EQ(linesOf(invoice), QStringList{"A1 2 242"});
    EXPECT_EQ(books.header(invoice)[sypohb::odoklad], order) << "the order it was made from";
    // Invoicing is written back to the order line by line: the first has its 2 pieces invoiced,
    // the second, left out of the take-over, stays at 0.
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnozuc], 2_d);
    EXPECT_EQ(books.request(order, 1)[skpzhb::mnozuc], 0_d);
}

TEST_F(TakeOverOnInvoice, ADeliveryNoteIsInvoicedFromAnotherModuleThanThePreset) {
    const DocumentNumber order = books.write("OP", {{"A1", 5, 100}});
    books.permit(order);
    const DocumentNumber note = numbered(books.deliver(order, {{0, 3}}), 4);
    ASSERT_FALSE(note.isEmpty());

    takeOver("z dodacího listu");
    EXPECT_TRUE(user.isEnabled("modul")) << "not bound to the orders that the unit invoices";
    // The module is changed before the number is typed, so that 4 is looked up among the delivery
    // notes.
    user.pick("modul", "DL").type("cislodokl", "4").click("Vyber").click("Pokračovat");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(linesOf(lastInvoice()), QStringList{"A1 3 363"}) << "what was delivered, not what was ordered";
    // The invoice was made from the note, yet the quantity also reaches the order behind it.
    EXPECT_EQ(books.request(order)[skpzhb::mnozuc], 3_d);
}

TEST_F(TakeOverOnInvoice, ACreditNoteFollowsAnInvoiceFromItsActionMenu) {
    const DocumentNumber sale = books.write("FV", {{"A1", 10, 100}});
    // Four of the ten are credited beforehand, so the credit note made from the menu has 10 − 4 =
    // 6 left to offer.
    books.credit(sale, {{0, 4}});

    user.start([=] { openDocument(sale); });
    EXPECT_FALSE(user.isVisible("preber")) << "nothing is taken over while the invoice is only shown";
    EXPECT_THAT(user.click("Akce").menu(), testing::Contains(QString("Dobropis")));
    EXPECT_THAT(user.menu(), testing::Contains(QString("Dodací list")));
    user.choose("Dobropis");
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    ASSERT_EQ(user.rows("polozky").size(), 1u);
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    const DocumentNumber credit = lastInvoice();
    ASSERT_NE(credit, sale);
    const std::vector<Record> lines = books.lines(credit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skuchb::mnoz], 6_d) << "what was not credited before";
    // A credit note carries its sign in the amount: the quantity is stored as a positive 6 while
    // the total is below zero.
    EXPECT_TRUE(lines[0][skuchb::dcena] < 0);
    // The credited line points to the line it corrects by that line's own number, not just to the
    // invoice.
    EXPECT_EQ(lines[0][skuchb::oprcislo], books.lines(sale)[0][skuchb::cislouc]);
}

/// A corrective tax document names the invoice that it corrects, also when its items are taken over from an
/// invoice of its own module.
TEST_F(TakeOverOnInvoice, ACreditNoteTakenOverFromAnInvoiceNamesTheInvoice) {
    const DocumentNumber sale = numbered(books.write("FV", {{"A1", 10, 100}}), 21);

    takeOver("z faktury (dobropis)");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    EXPECT_EQ(user.text("modul"), "FV");
    user.type("cislodokl", "21").click("Vyber");
    user.pickRow("polozky", 0).click("Pokračovat");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    const DocumentNumber credit = lastInvoice();
    // Had nothing been saved, lastInvoice() would return the sale itself, and the checks below
    // would look at the wrong document.
    ASSERT_NE(credit, sale);
    EXPECT_EQ(books.header(credit)[sypohb::odoklad], sale);
    ASSERT_EQ(books.lines(credit).size(), 1u);
    EXPECT_TRUE(books.lines(credit)[0][skuchb::dcena] < 0);
}

// The item window of a credit note shows and takes the quantity returned, as its grid does under
// "Vráceno": five typed there return five, and the line keeps its sign as stored.
TEST_F(TakeOverOnInvoice, ACreditNotesItemWindowTakesTheQuantityReturned) {
    const DocumentNumber sale = numbered(books.write("FV", {{"A1", 20, 100}}), 31);
    takeOver("z faktury (dobropis)");
    user.type("cislodokl", "31").click("Vyber");
    user.pickRow("polozky", 0).click("Pokračovat");
    ASSERT_EQ(user.rows("polozky").size(), 1u);
    user.doubleClickRow("polozky", 0);
    EXPECT_EQ(user.text("mnoz"), "20,000");
    // TAB leaves the box, so the typed quantity is taken before the item is saved.
    user.type("mnoz", "5").press("TAB").click("Ulož");
    // The item window may still be open after "Ulož", and it has to be closed before the invoice
    // can be saved.
    if (user.title().startsWith("Detail položky"))
        user.click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    const std::vector<Record> lines = books.lines(lastInvoice());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skuchb::mnoz], 5_d);
    // 5 × 100 × 1.21 = 605, negative because the goods come back. The quantity above stays
    // positive.
    EXPECT_EQ(lines[0][skuchb::dcena], -605_d) << "five back at 100 and 21 % VAT";
    EXPECT_EQ(lines[0][skuchb::oprcislo], books.lines(sale)[0][skuchb::cislouc]);
}

// What the credit note's item window takes is labelled as its grid heads it, "Vráceno"; a line of the same
// note that returns nothing of an invoice keeps "Množství".
TEST_F(TakeOverOnInvoice, ACreditNotesItemWindowLabelsTheQuantityAsReturned) {
    numbered(books.write("FV", {{"A1", 20, 100}}), 32);
    takeOver("z faktury (dobropis)");
    user.type("cislodokl", "32").click("Vyber");
    user.pickRow("polozky", 0).click("Pokračovat");
    // The captions are read from the page shown at the moment of the call, so it is called again
    // after each change of window.
    const auto captions = [this] {
        QStringList shown;
        for (const auto& [letter, caption] : user.accessKeys())
            shown << caption;
        return shown;
    };
    user.doubleClickRow("polozky", 0).page("Cena");
    EXPECT_THAT(captions(), testing::Contains("Vráceno"));
    EXPECT_THAT(captions(), testing::Not(testing::Contains("Množství")));
    // "Vlož" starts a new line in the same note. It has no invoice line behind it, which is what
    // brings the other caption back.
    user.click("Skončit").click("Vlož").page("Cena");
    EXPECT_THAT(captions(), testing::Contains("Množství"));
    EXPECT_THAT(captions(), testing::Not(testing::Contains("Vráceno")));
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(TakeOverOnInvoice, TheAdministratorUnlocksADocumentLeftLockedByAnEditor) {
    const DocumentNumber sale = numbered(books.write("FV", {{"A1", 1, 100}}), 12);
    Cursor headers = openHeaders(books.unit("FV"));
    headers.seek(sale);
    // A name in this field is what marks the document as locked. It is written straight into the
    // header, with no editor open that could release it.
    headers.update({{sypohb::ajmeno, "GONE"}});

    user.start([] { ODEMKNIDOKLAD(); });
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "FV").type("cislodokl", "12").click("Vyber").sees("Doklad je odemčen").click("OK");
    EXPECT_TRUE(books.header(sale)[sypohb::ajmeno].isEmpty());

    user.start([] { ODEMKNIDOKLAD(); });
    user.click("Skonči");
    // A key is made of two letters of module, two digits of unit and eight of number. The three
    // keys fail one part further along each time: XX is no module, FV has no unit 09, and FV01 has
    // no document 99999999.
    EXPECT_EQ(unlockDocument(firm.database(), DocumentNumber("XX0100000001")), Unlocked::NoModule);
    EXPECT_EQ(unlockDocument(firm.database(), DocumentNumber("FV0900000001")), Unlocked::NoUnit);
    EXPECT_EQ(unlockDocument(firm.database(), DocumentNumber("FV0199999999")), Unlocked::NoDocument);
}

} // namespace
} // namespace tavelorn
