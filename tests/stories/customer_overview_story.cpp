// A salesperson's customer overview: a partner found by a part of its contact's name, with its two open
// orders and its overdue, partly paid invoice; the invoice opened from the overview and left again, the
// overview standing where it stood. Others' partners stay closed to a salesperson who may see only their own.

#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syukol.h"
#include "partners/contact_password.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Sets up two partners with different owners: CERP belongs to the logged-in user and KOVO to EVA.
// Each test relies on that contrast, or on CERP having a contact, three orders and a partly paid
// invoice.
class CustomerOverview : public testing::Test {
protected:
    CustomerOverview() {
        // Login comes first, because the bookkeeper needs the session's firm and the partner needs
        // the session's user name.
        shell.logIn();
        books.emplace(session().firm());
        const QString me = session().gaktjmeno;
        books->addItem("A1");
        // Twenty pieces are bought so that the later delivery has stock to take from.
        books->write("FP", {{"A1", 20, 100}});
        books->addPartner("CERP", {{obprtn::nazev, "Čerpadla Brno a.s."},
                                   {obprtn::zodpoved, me},
                                   {obprtn::mesto, "Brno"},
                                   {obprtn::ico, "12345678"}});
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}, {obprtn::zodpoved, "EVA"}});
        addContact("CERP", "Jana Dvořáková");
        addContact("KOVO", "Petr Žák");
        // The documents are dated two months before the day on which the overview is opened, which
        // is what makes the invoice overdue.
        books->on(Date(2026, 3, 2));
        firstOrder = books->write("OP", {{"A1", 2, 200}}, {.partner = "CERP"});
        secondOrder = books->write("OP", {{"A1", 3, 200}}, {.partner = "CERP"});
        books->write("OP", {{"A1", 1, 200}}, {.partner = "KOVO"});
        // The third order goes the whole way: it is permitted, then delivered, then invoiced. The
        // first two stay open, so CERP has three orders but one invoice.
        const DocumentNumber delivered = books->write("OP", {{"A1", 1, 200}}, {.partner = "CERP"});
        books->permit(delivered);
        books->deliver(delivered);
        invoice = books->invoice(delivered, {}, {.partner = "CERP"});
        books->pay(invoice, {.amount = 100_d});
        // The clock moves only after all the documents are written; moved earlier, they would
        // carry the May date.
        books->on(Date(2026, 5, 4));
    }

    // The contact is tied to its partner by prkod alone, so the code has to match one given to
    // addPartner.
    void addContact(const QString& partner, const QString& name) {
        books->unit("FV")
            .open(obkont::table)
            .insert({{obkont::prno, "01"}, {obkont::prkod, partner}, {obkont::kontakt, name}});
    }

    // The shell is declared first because user refers into it, and because members are destroyed
    // in reverse order, which lets the bookkeeper go before the shell it works with.
    TestShell shell;
    User& user = shell.user;
    // Optional, since it can only be built once the login has given a firm.
    std::optional<Bookkeeper> books;
    DocumentNumber firstOrder, secondOrder, invoice;
};

// Walks from the search to an invoice and back, checking that the overview keeps its partner and
// its selected rows on return.
TEST_F(CustomerOverview, FindsThePartnerByItsContactAndOpensItsInvoice) {
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    EXPECT_EQ(user.title(), "Přehled zákazníků");
    // The typed piece is lower case and from the middle of the name, so the match must ignore case
    // and must not be tied to the start.
    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "dvoř").press("ENTER");
    EXPECT_THAT(user.column("hledej.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková"));
    user.pickRow("hledej.kontakt.seznam", 0);
    EXPECT_EQ(user.text("obchod.nazev"), "Čerpadla Brno a.s.");
    EXPECT_EQ(user.text("obchod.ico"), "12345678");

    user.page("Objednávky");
    // The delivered order is listed beside the two open ones.
    EXPECT_EQ(user.rows("info.op.seznam").size(), 3u);
    user.page("Faktury");
    ASSERT_EQ(user.rows("info.fv.seznam").size(), 1u);
    EXPECT_THAT(user.column("info.fv.seznam", "Splatnost"), ElementsAre(testing::Lt(QString("04.05.2026"))));
    EXPECT_THAT(user.column("info.fv.seznam", "Uhrazeno"), ElementsAre("100,00"));
    // The open rest and the 100 already paid must add up to the invoice's total, so this holds
    // without spelling out the price or the tax.
    EXPECT_EQ(books->openRest(invoice) + 100_d, books->header(invoice).value("DEVCASTKA").as<Decimal>());

    // A document started from the overview has to arrive with the partner already filled in, both
    // code and name.
    user.click("info.fv.novy");
    EXPECT_EQ(user.title(), "Výběr typu dokladu");
    user.pick("seznam", "FV").click("Vybrat").page("Plátce");
    EXPECT_EQ(user.text("prkod"), "CERP");
    EXPECT_EQ(user.text("nazev"), "Čerpadla Brno a.s.");
    user.closeWindow();
    // Whether closing asks about unsaved data is not what is tested here, so the question is
    // answered only if it comes.
    if (user.isAsked("bez uložení"))
        user.click("OK");

    user.pickRow("info.fv.seznam", 0).click("info.fv.doklad");
    EXPECT_EQ(user.text("doklad"), invoice.text());
    user.closeWindow();
    EXPECT_EQ(user.title(), "Přehled zákazníků");
    // Both lists must keep their row: the invoice that was opened and the contact that led to the
    // partner.
    EXPECT_EQ(user.currentRow("info.fv.seznam"), 0);
    EXPECT_EQ(user.currentRow("hledej.kontakt.seznam"), 0);
    user.page("Obchodní inf.");
    EXPECT_EQ(user.text("obchod.nazev"), "Čerpadla Brno a.s.");

    // It prints as from the register of invoices.
    user.page("Faktury").click("info.fv.tisk").sees("chybí adresa, IČO a DIČ vaší firmy").click("OK");
    // Two messages come before the print dialog, first the missing address and then the missing
    // bank account, and each must be confirmed in turn.
    user.sees("neuvádí číslo bankovního účtu").click("OK");
    const QString printed = shell.path() + "/faktura.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(printed);
    EXPECT_TRUE(pdfText(printed).contains("Čerpadla Brno a.s.")) << pdfText(printed).toStdString();
}

// Names are searched in a folded form without accents or spaces and with & read as a, but the
// typed text is not folded. "cerpadlabrno" therefore finds Čerpadla Brno, while "čerpadla" and
// "cerpadla brno" find nothing.
TEST_F(CustomerOverview, FoldsPartnerNamesAndOpensTheirCards) {
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    // The search runs on ENTER, so the list is read only after the key.
    const auto found = [&](const QString& text) {
        user.type("hledej.nazev.hodnota", text).press("ENTER");
        return user.column("hledej.nazev.seznam", "Kód");
    };
    EXPECT_THAT(found("cerpadla"), ElementsAre("CERP"));
    EXPECT_THAT(found("cerpadlabrno"), ElementsAre("CERP"));
    EXPECT_THAT(found("čerpadla"), IsEmpty());
    EXPECT_THAT(found("cerpadla brno"), IsEmpty());
    EXPECT_THAT(found("kovoasyn"), ElementsAre("KOVO"));

    // The cards open from here as from the partner list, one for each partner.
    user.pickRow("hledej.nazev.seznam", 0).click("hledej.nazev.upravit");
    // The last search left KOVO as the only row, hence row 0 is KOVO.
    EXPECT_EQ(user.text("kod"), "KOVO");
    // Asking for the same card again must bring the open window forward; a second window would
    // raise the count of its title to 2.
    user.switchTo("Přehled zákazníků").click("hledej.nazev.upravit");
    EXPECT_EQ(user.windows().count(user.title()), 1);
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    user.click("hledej.nazev.pridat");
    EXPECT_EQ(user.title(), "Doklad : OB01");
}

// JENZODPOV limits a salesperson to partners whose zodpoved is their own name. The first half
// checks this in both search lists, the second how a shared region loosens it for the partners but
// not for their documents.
TEST_F(CustomerOverview, ShowsOthersPartnersToNobodyWhoMaySeeOnlyTheirOwn) {
    shell.set("JENZODPOV", true, {.module = "OB", .list = "PRTN"});
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    EXPECT_THAT(user.column("hledej.nazev.seznam", "Kód"), ElementsAre("CERP"));
    user.page("Hledání dle kontaktu");
    EXPECT_THAT(user.column("hledej.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková"));

    // A region shows the partners of everybody in it, but their documents only to whom they belong.
    shell.set("REGION", "JM", {"SY"});
    // Both partners get the region that the user has just been given. The index takes the "01"
    // prefix before the code, so seek needs both parts.
    Cursor partners = books->unit("FV").open(obprtn::table, "partner");
    for (const QString code : {"CERP", "KOVO"}) {
        partners.seek("01", code);
        partners.update({{obprtn::kodh, "JM"}});
    }
    // The overview is closed and opened again, so that it starts under the new region.
    user.closeWindow().choose("Číselníky", "Obchodní", "Přehled zákazníků");
    user.type("hledej.nazev.hodnota", "kovo").press("ENTER");
    EXPECT_THAT(user.column("hledej.nazev.seznam", "Kód"), ElementsAre("KOVO"));
    user.pickRow("hledej.nazev.seznam", 0);
    EXPECT_EQ(user.text("obchod.nazev"), "Kovo & syn");
    user.page("Objednávky");
    // KOVO does have an order from the fixture, so an empty list here means that it is hidden, not
    // that there is nothing to show.
    EXPECT_THAT(user.rows("info.op.seznam"), IsEmpty());
    // The same partner is reached through its contact, because that path must hide the documents
    // just as the name search does.
    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "Ž").press("ENTER");
    user.pickRow("hledej.kontakt.seznam", 0).page("Obchodní inf.");
    EXPECT_EQ(user.text("obchod.nazev"), "Kovo & syn");
    user.page("Objednávky");
    EXPECT_THAT(user.rows("info.op.seznam"), IsEmpty());
}

// The partner that the overview opens on is shown as a chosen one is: another salesperson's documents stay
// hidden from whom JENZODPOV keeps to their own.
TEST_F(CustomerOverview, OpensOnTheFirstPartnerWithoutShowingAnotherSalespersonsDocuments) {
    // Without a shared region KOVO would not be listed at all under JENZODPOV, and the test could
    // not tell a hidden document from a hidden partner.
    Cursor partners = books->unit("FV").open(obprtn::table, "partner");
    for (const QString code : {"CERP", "KOVO"}) {
        partners.seek("01", code);
        partners.update({{obprtn::kodh, "JM"}});
    }
    shell.set("REGION", "JM", {"SY"});
    // The run without the restriction is the control: it shows KOVO's one order, which proves that
    // the empty list of the second run comes from the setting.
    for (const bool onlyOwn : {false, true}) {
        shell.set("JENZODPOV", onlyOwn, {.module = "OB", .list = "PRTN"});
        user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
        EXPECT_EQ(user.text("obchod.nazev"), "Kovo & syn") << "K comes before Č in the order of names";
        user.page("Objednávky");
        EXPECT_EQ(user.rows("info.op.seznam").size(), onlyOwn ? 0u : 1u) << onlyOwn;
        // The window must not outlive its round, since the next one is to open under the changed
        // setting.
        user.closeWindow();
    }
}

// A new invoice already open is brought forward with the partner chosen now, not a second one.
TEST_F(CustomerOverview, ANewInvoiceAlreadyOpenTakesTheNewlyChosenPartner) {
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    // The invoice window is in front when this is called the second time, so the overview has to
    // be brought back before anything is typed.
    const auto choose = [this](const QString& text) {
        user.switchTo("Přehled zákazníků").page("Hledání dle partnera");
        user.type("hledej.nazev.hodnota", text).press("ENTER").pickRow("hledej.nazev.seznam", 0);
    };
    choose("cerpadla");
    user.page("Faktury").click("info.fv.novy").pick("seznam", "FV").click("Vybrat").page("Plátce");
    EXPECT_EQ(user.text("prkod"), "CERP");
    // The title is kept to recognise the window later: the second request must land in the same
    // one, with CERP replaced by KOVO.
    const QString invoiceWindow = user.title();
    choose("kovo");
    user.page("Faktury").click("info.fv.novy").pick("seznam", "FV").click("Vybrat").page("Plátce");
    EXPECT_EQ(user.title(), invoiceWindow);
    EXPECT_EQ(user.windows().count(invoiceWindow), 1);
    EXPECT_EQ(user.text("prkod"), "KOVO");
    EXPECT_EQ(user.text("nazev"), "Kovo & syn");
}

// A cancelled contact still shows; "Zrušit" of a contact or, under RUSUKOL, of a task asks first.
TEST_F(CustomerOverview, AContactOrATaskIsRemovedOnlyWhenConfirmed) {
    // This contact carries the zruseno flag from the start. It must still be listed, unlike the
    // one removed below, whose row goes away.
    Cursor contacts = books->unit("FV").open(obkont::table, "partner");
    contacts.insert({{obkont::prno, "01"},
                     {obkont::prkod, "CERP"},
                     {obkont::kontakt, "Alois Starý"},
                     {obkont::zruseno, true}});
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Alois Starý", "Jana Dvořáková"));
    // Alois Starý is listed first, so Jana Dvořáková is row 1.
    user.pickRow("info.kontakt.seznam", 1)
        .click("info.kontakt.zrusit")
        .sees("Opravdu chcete položku zrušit?");
    // In the question "Zrušit" means to back out, so the contact has to stay; the button of the
    // same name in the overview is the one that removes.
    user.click("Zrušit");
    EXPECT_EQ(user.rows("info.kontakt.seznam").size(), 2u);
    user.pickRow("info.kontakt.seznam", 1).click("info.kontakt.zrusit").sees("položku zrušit").click("OK");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Alois Starý"));
    // Looks in the table as well as the list, because a contact merely flagged as cancelled would
    // still be found here.
    EXPECT_FALSE(contacts.locate([](const Record& row) { return row[obkont::kontakt] == "Jana Dvořáková"; }));

    Cursor tasks = books->unit("FV").open(syukol::table, "prkod");
    // The tasks go in with the earlier deadline first, while the list puts the latest first. Row 0
    // is thus the one of 9 May, "Poslat nabídku", not the first inserted.
    for (const auto& [text, day] : {std::pair{"Zavolat", 3}, std::pair{"Poslat nabídku", 9}})
        tasks.insert({{syukol::prno, "01"},
                      {syukol::prkod, "CERP"},
                      {syukol::popis, text},
                      {syukol::termin, DateTime(Date(2026, 5, day), 8)}});
    // The right to cancel tasks is switched on here; without it the button used next is not shown.
    shell.set("RUSUKOL", true, {.module = "SY", .list = "UKOL"});
    user.page("Úkoly").pickRow("info.ukoly.seznam", 0).click("info.ukoly.zrusit");
    user.sees("Opravdu chcete zrušit tento úkol").click("Zrušit");
    EXPECT_EQ(user.rows("info.ukoly.seznam").size(), 2u);
    user.pickRow("info.ukoly.seznam", 0).click("info.ukoly.zrusit").sees("zrušit tento úkol").click("OK");
    EXPECT_THAT(user.column("info.ukoly.seznam", "Úkol"), ElementsAre("Zavolat")) << "the latest one went";
}

// Adds a contact, resolves a task and starts a new one from the overview, checking each against
// the table or the opened form.
TEST_F(CustomerOverview, KeepsThePartnersContactsAndTasks) {
    Cursor tasks = books->unit("FV").open(syukol::table, "prkod");
    for (const auto& [text, day] : {std::pair{"Zavolat", 3}, std::pair{"Poslat nabídku", 9}})
        tasks.insert({{syukol::prno, "01"},
                      {syukol::prkod, "CERP"},
                      {syukol::popis, text},
                      {syukol::termin, DateTime(Date(2026, 5, day), 8)}});
    // Set explicitly to false, because the hidden button below depends on it.
    shell.set("RUSUKOL", false, {.module = "SY", .list = "UKOL"});
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);

    user.page("Kontakty").click("info.kontakt.pridat").type("kontakt", "Petr Malý");
    user.type("userid", "maly").type("heslo", "tajné").click("Ulož");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková", "Petr Malý"));
    Cursor contacts = books->unit("FV").open(obkont::table, "partner");
    // A successful locate leaves the cursor on the row found, and the checks that follow read from
    // that row.
    ASSERT_TRUE(contacts.locate([](const Record& row) { return row[obkont::kontakt] == "Petr Malý"; }));
    EXPECT_EQ(contacts[obkont::prkod], "CERP");
    // The password must come back whole through unsealPassword, yet the stored text must not
    // contain it in the clear.
    EXPECT_EQ(unsealPassword(contacts[obkont::heslo]), "tajné");
    EXPECT_FALSE(contacts[obkont::heslo].contains("tajné"));

    user.page("Úkoly");
    EXPECT_THAT(user.column("info.ukoly.seznam", "Úkol"), testing::Contains("Poslat nabídku"));
    EXPECT_FALSE(user.isVisible("info.ukoly.zrusit")) << "cancelling tasks is a right of its own";
    user.pickRow("info.ukoly.seznam", 0).click("info.ukoly.vyridit");
    // The cursor was opened before the program changed the row, so it has to read again before
    // vyridil is checked.
    tasks.refresh();
    ASSERT_TRUE(tasks.locate([](const Record& row) { return row[syukol::popis] == "Poslat nabídku"; }))
        << "the latest deadline comes first";
    EXPECT_EQ(tasks[syukol::vyridil], session().gaktjmeno);
    EXPECT_EQ(user.rows("info.ukoly.seznam").size(), 2u) << "a resolved task stays listed";

    user.click("info.ukoly.pridat");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    // The new task is already tied to the partner shown in the overview.
    EXPECT_EQ(user.text("prkod"), "CERP");
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    EXPECT_EQ(user.title(), "Přehled zákazníků");
}

TEST_F(CustomerOverview, ClassifiesThePartnerAndFindsItThroughTheTree) {
    // A new node is created under the root with a default name, then found by that name and
    // renamed through the jm field. TAB leaves the field before the window is closed.
    user.choose("Číselníky", "Obchodní", "Zatřídění partnerů")
        .pick("seznam", "Zatřídění")
        .click("Nové zatř.");
    user.pick("seznam", "Nové zatřídění").type("jm", "Jižní Morava").press("TAB").click("Skončit");

    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    user.click("Zatřídit").pick("seznam", "Jižní Morava").click("Vybrat");
    // Classified twice in the same node, the partner is there once.
    user.click("Zatřídit").pick("seznam", "Jižní Morava").click("Vybrat");
    user.closeWindow();

    user.choose("Číselníky", "Obchodní", "Zatřídění partnerů").pick("seznam", "Jižní Morava");
    // Exactly one row is expected although the partner was classified twice, so a repeated
    // classification must not add a second entry.
    EXPECT_THAT(user.column("detail", "Název partnera"), ElementsAre("Čerpadla Brno a.s."));
    EXPECT_EQ(user.text("jm"), "Jižní Morava");
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
