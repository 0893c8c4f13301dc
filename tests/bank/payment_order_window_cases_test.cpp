// The payment order window in both its layouts as its user meets it: the captions and boxes, what choosing
// and emptying the paid document fills and clears, an order opened again, a paid document that another user
// took away meanwhile, and what the second layout offers and shows instead.

#include "core/messages.h"
#include "handles/obprtn.h"
#include "payment_order_desk.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// The text of a message as the user sees it, up to its first blank to be filled.
QString told(const QString& group, int number) {
    const QString text = messageText(group, number);
    const QString head = text.section('%', 0, 0).trimmed();
    return head.isEmpty() ? text : head;
}

using OrderWindow = PaymentOrderDesk;

TEST_F(OrderWindow, ChoosingAndEmptyingThePaidDocumentFillsAndClearsItsValues) {
    newOrder();
    for (const char* caption : {"Transakce", "Číslo transakce", "Datum splatnosti", "Tuzemsko", "Zahraničí",
                                "Modul", "Jednotka", "Doklad", "ID dokladu", "Neuhrazeno", "Partner", "Účet",
                                "Hrazeno", "Důvod platby", "Aktuální zůstatek účtu", "Bankovní účet",
                                "Variabilní symbol", "Konstantní symbol", "Specifický symbol"})
        user.sees(caption);
    EXPECT_FALSE(user.isEnabled("ojednno")) << "no paid module yet";
    EXPECT_FALSE(user.isEnabled("ocislodokl"));
    user.type("cucet1", "19").press("TAB").type("cucet3", "800").press("TAB");
    EXPECT_EQ(user.text("cucet1"), "000019");
    EXPECT_EQ(user.text("cucet3"), "0800");

    choose("FP", invoice);
    EXPECT_EQ(user.text("ojednno"), "01");
    EXPECT_EQ(user.text("odoklad"), invoice.text());
    EXPECT_EQ(user.text("odevuhraz"), "1 210,00");
    EXPECT_EQ(user.text("omena"), "Kč");
    EXPECT_EQ(user.text("devcastka"), "1 210,00");
    EXPECT_EQ(user.text("vsymbol"), "2026015");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("ucel"), "321") << "the invoice's account";
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderWindow, EmptyingTheNumberClearsThePaidDocumentAndKeepsTheModule) {
    newOrder();
    choose("FP", invoice);
    // Emptying the number clears the document and what came with it; module, unit and account stay.
    user.type("ocislodokl", "").press("TAB");
    EXPECT_THAT(user.text("ocislodokl"), testing::AnyOf("", "0")) << "an empty number";
    EXPECT_EQ(user.text("odoklad"), "");
    EXPECT_EQ(user.text("prkod"), "");
    EXPECT_EQ(user.text("vsymbol"), "");
    EXPECT_EQ(user.text("devcastka"), "0,00");
    EXPECT_EQ(user.text("odevuhraz"), "0,00");
    EXPECT_EQ(user.text("mena"), "Kč");
    EXPECT_EQ(user.text("omodul"), "FP");
    EXPECT_EQ(user.text("ojednno"), "01");
    EXPECT_EQ(user.text("ucel"), "321");

    user.closeWindow().sees("").click("OK");
    EXPECT_EQ(lastOrder(), DocumentNumber());
}

// A negative amount is refused and keeps the focus; a box that takes no minus sign refuses it as well.
TEST_F(OrderWindow, ANegativeAmountIsRefused) {
    newOrder();
    choose("FP", invoice).type("devcastka", "-5").press("TAB");
    if (user.isAsked(told("DOKLAD", 3))) {
        user.click("OK");
        EXPECT_EQ(user.focus(), "devcastka");
    } else {
        EXPECT_EQ(user.text("devcastka"), "5,00") << "the minus sign is not taken";
    }
    user.closeWindow().sees("").click("OK");
}

// An order of 500 on the invoice of 1 210, opened again: it shows its module, unit and document, and what is
// unpaid of the invoice now that the order counts as its payment, 1 210 − 500 = 710; the document's module,
// unit, partner and the account can no longer be changed.
TEST_F(OrderWindow, AnOpenedOrderShowsItsDocumentAndWhatIsUnpaidOfIt) {
    newOrder();
    choose("FP", invoice).type("devcastka", "500").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    ASSERT_NE(order, DocumentNumber());
    EXPECT_EQ(books.openRest(invoice), 710_d);

    openOrder(order);
    EXPECT_EQ(user.text("omodul"), "FP");
    EXPECT_EQ(user.text("ojednno"), "01");
    EXPECT_EQ(user.text("ocislodokl"), numberOf(invoice));
    EXPECT_EQ(user.text("odoklad"), invoice.text());
    EXPECT_EQ(user.text("odevuhraz"), "710,00");
    EXPECT_EQ(user.text("omena"), "Kč");
    EXPECT_EQ(user.text("devcastka"), "500,00");
    for (const char* fixed : {"omodul", "ojednno", "prkod", "ucel"})
        EXPECT_TRUE(user.isReadOnly(fixed) || !user.isEnabled(fixed)) << fixed;
    user.closeWindow();
}

// The invoice chosen is cancelled by another user while the order is written, its items and then its
// header, whose lowered number takes it out of every look-up: the amount typed next warns that the paid
// document is gone, and the entry stands.
TEST_F(OrderWindow, APaidDocumentCancelledMeanwhileIsWarnedOfAtTheAmount) {
    const DocumentNumber gone = received(100);
    newOrder();
    choose("FP", gone);
    EXPECT_EQ(user.text("devcastka"), "121,00");
    ASSERT_TRUE(books.cancel(gone));
    books.changeHeader(gone, {{sypohb::doklad, gone.lowered()}});
    user.type("devcastka", "100").press("TAB").sees(told("UCKONT", 7)).click("OK");
    EXPECT_NE(user.focus(), "devcastka");
    EXPECT_EQ(user.text("devcastka"), "100,00");
    user.closeWindow().sees("").click("OK");
}

// The due date typed is the posting date too; the order and its lines are dated by it.
TEST_F(OrderWindow, TheDueDateIsThePostingDate) {
    newOrder();
    choose("FP", invoice).type("vystdat", "10.03.2026").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const Record header = books.header(lastOrder());
    EXPECT_EQ(header[sypohb::vystdat], Date(2026, 3, 10));
    EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 10));
    Cursor lines = firm.unit("BP").open(uckohb::table);
    int dated = 0;
    for (bool more = lines.top(); more; more = lines.next())
        if (DocumentNumber(lines[uckohb::doklad]) == lastOrder()) {
            EXPECT_EQ(lines[uckohb::datum], Date(2026, 3, 10)) << lines[uckohb::pricina].toStdString();
            ++dated;
        }
    EXPECT_EQ(dated, 2);
}

// A received invoice of 100 € + 21 % at 24,50: the order pays 121 € at the invoice's rate, 2 964,50 Kč.
TEST_F(OrderWindow, AnInvoiceInEurosIsPaidInEurosAtItsRate) {
    books.addRate("EUR", Date(2026, 3, 2), 25);
    const DocumentNumber foreign = books.write(
        "FP", {{"W", 1, 100}}, {.currency = "EUR", .rate = 24.5_d, .fields = {{sypohb::priorita, 1}}});
    newOrder();
    choose("FP", foreign);
    EXPECT_EQ(user.text("devcastka"), "121,00");
    EXPECT_EQ(user.text("mena"), "EUR");
    EXPECT_EQ(user.text("odevuhraz"), "121,00");
    EXPECT_EQ(user.text("omena"), "EUR");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const Record header = books.header(lastOrder());
    EXPECT_EQ(header[sypohb::mena].trimmed(), "EUR");
    EXPECT_EQ(header[sypohb::kurzmn], 24.5_d);
    EXPECT_EQ(header[sypohb::devcastka], 121_d);
    EXPECT_EQ(header[sypohb::castka], 2964.50_d);
    EXPECT_EQ(books.openRest(foreign), 0_d);
}

// An issued order of 2 000 + 21 % asking an advance of 1 000, of which 400 came: chosen in the first layout
// it offers the advance asked less what came, 1 000 − 400 = 600, in crowns at 1.
TEST_F(OrderWindow, AnOrderChosenOffersTheAdvanceAskedLessWhatCame) {
    const DocumentNumber order = books.write("OV", {{"W", 1, 2000}});
    books.changeHeader(order, {{sypohb::fdevcastka, 1000_d}, {sypohb::priorita, 1}});
    books.pay(order, {.amount = 400});
    newOrder();
    choose("OV", order);
    EXPECT_EQ(user.text("odoklad"), order.text());
    EXPECT_EQ(user.text("devcastka"), "600,00");
    EXPECT_EQ(user.text("odevuhraz"), "600,00");
    EXPECT_EQ(user.text("mena"), "Kč");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const Record header = books.header(lastOrder());
    EXPECT_EQ(header[sypohb::castka], 600_d);
    EXPECT_EQ(header[sypohb::kurzmn], 1_d);
}

// With a paid module chosen the partner code is taken as typed, to narrow the documents: no partner list
// opens.
TEST_F(OrderWindow, WithAModuleChosenAnyPartnerCodeIsTakenAsTyped) {
    newOrder().pick("omodul", "FP").press("TAB").type("prkod", "NIKDO").press("TAB");
    EXPECT_NE(user.focus(), "prkod");
    EXPECT_EQ(user.text("prkod"), "NIKDO");
    EXPECT_THAT(user.title().toStdString(), testing::Not(testing::HasSubstr("Obchodní partneři")));
    user.closeWindow().sees("").click("OK");
}

// The balance of 6 050 on the bank unit, less the orders issued since its statement and not yet settled: an
// order of 500 Kč gives 5 550; one of 121 € at 24,50 enters by its crowns, 2 964,50, giving 2 585,50.
TEST_F(OrderWindow, TheBalanceIsTheStatementLessTheOrdersNotYetSettled) {
    books.addRate("EUR", Date(2026, 3, 2), 25);
    newOrder();
    choose("FP", invoice).type("devcastka", "500").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber crowns = lastOrder();
    newOrder();
    EXPECT_EQ(user.text("zustatek"), "5 550,00");
    const DocumentNumber foreign = books.write(
        "FP", {{"W", 1, 100}}, {.currency = "EUR", .rate = 24.5_d, .fields = {{sypohb::priorita, 1}}});
    choose("FP", foreign);
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    ASSERT_NE(lastOrder(), crowns);
    newOrder();
    EXPECT_EQ(user.text("zustatek"), "2 585,50");
    user.closeWindow().sees("").click("OK");
}

// Worked by hand: orders of 500 and 300 Kč issued since the statement of 6 050. The first, opened again and
// edited, leaves itself out: 6 050 − 300 = 5 750. With the second cancelled (its key in lower case), a new
// order leaves it out too: 6 050 − 500 = 5 550.
TEST_F(OrderWindow, TheBalanceLeavesOutTheOrderBeingEditedAndTheCancelledOnes) {
    const auto save = [this](const char* amount) {
        newOrder();
        choose("FP", invoice).type("devcastka", amount).press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        return lastOrder();
    };
    const DocumentNumber first = save("500");
    const DocumentNumber second = save("300");
    ASSERT_NE(first, second);
    user.start([first] { openDocument(first); }).click("Opravit");
    EXPECT_EQ(user.text("zustatek"), "5 750,00");
    user.closeWindow();
    if (user.isAsked(""))
        user.click("OK");

    books.changeHeader(second, {{sypohb::doklad, second.lowered()}});
    newOrder();
    EXPECT_EQ(user.text("zustatek"), "5 550,00");
    user.closeWindow().sees("").click("OK");
}

struct SecondLayout : PaymentOrderDesk {
    SecondLayout() { books.changeUnit("BP", {{syjedn::wdno, 2}}); }
};

TEST_F(SecondLayout, ShowsItsOwnCaptionsAndNoForeignPage) {
    newOrder();
    for (const char* caption : {"ID transakce", "Datum splatnosti", "Bank.účet", "Komentář", "Účet", "Banka"})
        user.sees(caption);
    EXPECT_FALSE(user.isVisible("lident"));
    EXPECT_FALSE(user.isVisible("znazev"));
    EXPECT_FALSE(user.isVisible("komosest"));
    user.closeWindow().sees("").click("OK");
}

// An issued order of 2 000 + 21 % asking an advance of 1 000, of which 400 came: the second layout offers
// what was paid and not yet used, 400, at the rate 400 / 400 = 1; emptying the number empties the account
// too.
TEST_F(SecondLayout, AnOrderOffersWhatWasPaidAndNotYetUsedAndEmptyingClearsTheAccount) {
    const DocumentNumber order = books.write("OV", {{"W", 1, 2000}});
    {
        Cursor headers = books.unitOf(order).open(sypohb::table, "doklad");
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::fdevcastka, 1000_d}});
    }
    books.pay(order, {.amount = 400});
    newOrder();
    choose("OV", order);
    EXPECT_EQ(user.text("odoklad"), order.text());
    EXPECT_EQ(user.text("devcastka"), "400,00");
    EXPECT_FALSE(user.text("ucel").isEmpty());
    user.type("ocislodokl", "").press("TAB");
    EXPECT_THAT(user.text("ocislodokl"), testing::AnyOf("", "0")) << "an empty number";
    EXPECT_EQ(user.text("odoklad"), "");
    EXPECT_EQ(user.text("ucel"), "");
    user.closeWindow().sees("").click("OK");
}

// Without a paid module the partner gives only his account and symbols, and nothing is kept from the user
// by BLOKEDIT.
TEST_F(SecondLayout, APartnerGivesOnlyHisAccountAndSymbolsAndBlokeditBlocksNothing) {
    Cursor partners = firm.unit("BP").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    partners.update({{obprtn::cucet2, 123456789_d},
                     {obprtn::cucet3, 800_d},
                     {obprtn::vsymbol, QString("55")},
                     {obprtn::nazev, QString("Alfa s.r.o.")},
                     {obprtn::ulice, QString("Dlouhá 5")}});
    firm.set("BLOKEDIT", true, {"BP"});
    newOrder().pick("ucel", "518").press("TAB").type("prkod", "ALFA").press("TAB");
    EXPECT_EQ(user.text("cucet2"), "0123456789");
    EXPECT_EQ(user.text("cucet3"), "0800");
    EXPECT_EQ(user.text("vsymbol"), "55");
    EXPECT_EQ(user.text("ksymbol"), "0308") << "the unit's";
    EXPECT_EQ(user.text("nazev"), "");
    EXPECT_EQ(user.text("ulice"), "");
    for (const char* name : {"cucet2", "vsymbol", "ksymbol", "devcastka", "nazev"})
        EXPECT_TRUE(user.isEnabled(name) && !user.isReadOnly(name)) << name;
    user.closeWindow().sees("").click("OK");
}

// A second-layout order of 500 Kč for the received invoice, saved: its header line and its payment line Z.
// Opened again, edited and saved, it rewrites its header line only: the same lines stand, Z as it was first
// written, and none is cancelled.
TEST_F(SecondLayout, AnEditedOrderRewritesOnlyItsHeaderLine) {
    newOrder();
    choose("FP", invoice).retype("devcastka", "500").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    const auto lines = [&] {
        QStringList found;
        Cursor all = firm.unit("BP").open(uckohb::table);
        for (bool more = all.top(); more; more = all.next())
            if (all[uckohb::doklad].text().compare(order.text(), Qt::CaseInsensitive) == 0)
                found << QString(all[uckohb::pricina]) + " " + QString(all[uckohb::ident]).trimmed() + " " +
                             all[uckohb::castka].toString(2) + (all[uckohb::zruseno] ? " zrušeno" : "");
        found.sort();
        return found;
    };
    const QStringList first = lines();
    ASSERT_EQ(first.filter(QRegularExpression("^Z ")).size(), 1) << first.join(", ").toStdString();
    ASSERT_FALSE(books.header(order)[sypohb::prkod].trimmed().isEmpty())
        << "saved with the invoice's partner";
    openOrder(order).click("Opravit");
    user.click("popis").press("CTRL+A").type("Upraveno");
    user.click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    EXPECT_EQ(books.header(order)[sypohb::popis].trimmed(), "Upraveno");
    EXPECT_EQ(lines(), first);
    EXPECT_EQ(cancelledLines(order), 0);
}

// A saved second-layout order of ALFA, opened again and edited as a user does, tabbing on to its comment: the
// opened order shows no paid module, unit or number, and passing them empty clears nothing, so the partner
// stands and the edit is saved.
TEST_F(SecondLayout, TabbingThroughAnOpenedOrderKeepsItsPartner) {
    newOrder();
    choose("FP", invoice).retype("devcastka", "500").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    openOrder(order).click("Opravit").retype("popis", "Upraveno").press("TAB");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    user.click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    EXPECT_EQ(books.header(order)[sypohb::popis].trimmed(), "Upraveno");
    EXPECT_EQ(books.header(order)[sypohb::prkod].trimmed(), "ALFA");
}

// A second-layout order of 500 Kč for an invoice of 1 210, saved, opened again and its amount retyped: its
// lines follow the amount as a first save writes them. Lowered to 300, the header line and the payment line
// carry 300 and the invoice has 1 210 − 300 = 910 open; raised to 700, both carry 700 and 510 stays open. The
// payment line first written is cancelled; the books balance (the desk's own check).
TEST_F(SecondLayout, AnEditedAmountIsCarriedByTheOrdersLines) {
    for (const auto& [typed, amount, open] :
         {std::tuple{"300", 300_d, 910_d}, std::tuple{"700", 700_d, 510_d}}) {
        SCOPED_TRACE(typed);
        const DocumentNumber paid = received(1000);
        newOrder();
        choose("FP", paid).retype("devcastka", "500").press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        const DocumentNumber order = lastOrder();
        openOrder(order).click("Opravit").retype("devcastka", typed).press("TAB");
        user.click("Uložit");
        if (user.isAsked("Doklad byl uložen"))
            user.click("OK");
        EXPECT_EQ(books.header(order)[sypohb::devcastka], amount);
        QStringList live;
        Decimal debits;
        Decimal credits;
        Cursor lines = firm.unit("BP").open(uckohb::table);
        for (bool more = lines.top(); more; more = lines.next()) {
            if (DocumentNumber(lines[uckohb::doklad]) != order)
                continue;
            live << QString(lines[uckohb::pricina]) + " " + lines[uckohb::castka].toString(2);
            (lines[uckohb::ucstr] ? debits : credits) += lines[uckohb::castka];
        }
        live.sort();
        EXPECT_EQ(live, (QStringList{"A " + amount.toString(2), "Z " + amount.toString(2)}));
        EXPECT_EQ(debits, credits);
        EXPECT_EQ(cancelledLines(order), 1) << "the payment line first written";
        EXPECT_EQ(books.openRest(paid), open);
    }
}

// The second layout's list: six columns, by visible number, whatever the priority or due date.
TEST_F(SecondLayout, TheListShowsSixColumnsByNumberWithoutPriority) {
    const DocumentNumber held = received(100, {{sypohb::priorita, 0}, {sypohb::spldat, Date(2026, 3, 5)}});
    books.changeHeader(invoice, {{sypohb::spldat, Date(2026, 3, 20)}});
    newOrder().pick("omodul", "FP").press("TAB");
    user.tabTo("ocislodokl").press("ALT+DOWN");
    ASSERT_TRUE(user.isDroppedDown("ocislodokl"));
    EXPECT_EQ(user.headers("ocislodokl"),
              QStringList({"Číslo", "Doklad", "Vystaveno", "Partner", "Částka", "Uhrazeno"}));
    EXPECT_EQ(user.column("ocislodokl", "Doklad"), (QStringList{invoice.text(), held.text()}));
    user.press("ESCAPE").closeWindow().sees("").click("OK");
}

} // namespace
} // namespace tavelorn
