// The list of documents that a payment order offers, as its window shows it: read again from the list
// settings file each time the number gets the focus, and dropped down on the document chosen; and a document
// taken over into a new order, also one that is gone.

#include "core/messages.h"
#include "payment_order_desk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

namespace tavelorn {
namespace {

QString told(const QString& group, int number) {
    const QString text = messageText(group, number);
    const QString head = text.section('%', 0, 0).trimmed();
    return head.isEmpty() ? text : head;
}

struct OrderList : PaymentOrderDesk {
    User& dropList() {
        user.tabTo("ocislodokl").press("ALT+DOWN");
        EXPECT_TRUE(user.isDroppedDown("ocislodokl"));
        return user;
    }
    User& takeOver(const DocumentNumber& document) {
        return user.start([document] { openNewDocument("BP", "01", {.source = document}); });
    }
};

// A line without a separator is passed over, and lines may end with LF alone.
TEST_F(OrderList, TheSettingsFileIsReadAgainEachTimeTheNumberGetsTheFocus) {
    newOrder().pick("omodul", "FP").press("TAB");
    dropList();
    EXPECT_EQ(user.headers("ocislodokl").size(), 8);
    user.press("ESCAPE").tabTo("vystdat");
    writeText(resolvePath("BPPOLE.SET"),
              "seznam dokladů k úhradě\n"
              "FP|3|60,100,100|CISLO,DOKLAD,VYSTDAT|CISLODOKL AS CISLO,DOKLAD,VYSTDAT,SPLDAT,PRIORITA\n");
    dropList();
    EXPECT_EQ(user.headers("ocislodokl").size(), 3);
    EXPECT_EQ(user.column("ocislodokl", user.headers("ocislodokl").value(1)), QStringList{invoice.text()});
    user.press("ESCAPE").closeWindow().sees("").click("OK");
}

// Two due invoices, the later chosen by its number: the list drops down on its row.
TEST_F(OrderList, TheListDropsDownOnTheDocumentInTheField) {
    const DocumentNumber second = received(300, {{sypohb::spldat, Date(2026, 4, 30)}});
    newOrder();
    choose("FP", second);
    EXPECT_EQ(user.text("odoklad"), second.text());
    dropList();
    const QStringList numbers = user.column("ocislodokl", "Doklad");
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(user.currentRow("ocislodokl"), numbers.indexOf(second.text()));
    user.press("ESCAPE").closeWindow().sees("").click("OK");
}

// A received invoice of 1 000 + 21 %, 200 of it paid: the new order pays the rest, 1 210 − 200 = 1 010, on
// the invoice's account, in the unit's currency, due today, with no module chosen and no number of its own
// yet.
TEST_F(OrderList, ATakenOverInvoiceGivesItsRestAndNoChoiceOfModule) {
    books.pay(invoice, {.amount = 200});
    takeOver(invoice);
    EXPECT_EQ(user.text("odoklad"), invoice.text());
    EXPECT_EQ(user.text("devcastka"), "1 010,00");
    EXPECT_EQ(user.text("mena"), "Kč");
    EXPECT_EQ(user.text("ucel"), "321");
    EXPECT_EQ(user.text("vystdat"), "02.03.2026");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("omodul"), "");
    EXPECT_EQ(user.text("ojednno"), "");
    EXPECT_THAT(user.text("ocislodokl"), testing::AnyOf("", "0")) << "an empty number";
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    EXPECT_EQ(books.postings(order), (QStringList{"A Cr 261100 1010.00 {" + order.text() + "}",
                                                  "H Dr 321 1010.00 {" + invoice.text() + "}"}));
    EXPECT_EQ(books.openRest(invoice), 0_d);
}

// A document that another user deleted, or whose unit is not there, is told of and fills nothing.
TEST_F(OrderList, ADocumentThatIsNotThereIsToldOfAndFillsNothing) {
    struct Case {
        DocumentNumber document;
        QString group;
        int number;
    };
    const Case cases[] = {{DocumentNumber("FP0120269999"), "SYMODS", 1},
                          {DocumentNumber("FP0920260001"), "SYSTEM", 4}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.document.text().toStdString());
        takeOver(each.document).sees(told(each.group, each.number)).click("OK");
        if (user.windows().isEmpty() || user.title().isEmpty())
            continue;
        EXPECT_EQ(user.text("odoklad"), "");
        EXPECT_EQ(user.text("devcastka"), "0,00");
        user.closeWindow();
        if (user.isAsked(""))
            user.click("OK");
    }
    EXPECT_EQ(lastOrder(), DocumentNumber());
}

} // namespace
} // namespace tavelorn
