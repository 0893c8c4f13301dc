// The cash desk in the whole program, as its administrator finds it in the menu and prints what it wrote.

#include "consistency/consistency.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(CashMenu, FromTheFinanceMenuBothDocumentsAreStartedAndAReceiptIsPrinted) {
    TestShell shell;
    User& user = shell.logIn();
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.addWork("W");
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});

    user.choose("Finance", "Pokladna");
    EXPECT_EQ(user.title(), "PO - Pokladna : 01 Pokladna");
    user.click("Výdej peněz");
    EXPECT_EQ(user.title(), "Výdejový doklad : PO01");
    user.closeWindow().sees("").click("OK");

    user.click("Příjem peněz");
    EXPECT_EQ(user.title(), "Příjmový doklad : PO01");
    user.click("sdokl").pick("modul", "FV");
    user.type("cislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).click("Vyber");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("OK");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString file = shell.path() + "/prijmovy.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);

    const QString text = pdfText(file, true);
    EXPECT_TRUE(text.contains("Příjmový pokladní doklad")) << text.toStdString();
    EXPECT_TRUE(text.contains("Úhrada dokladu " + sale.text()));
    EXPECT_TRUE(QRegularExpression("Přijato\\s+1 210,00 Kč").match(text).hasMatch());
    EXPECT_TRUE(text.contains("Slovy: jedentisícdvěstědesetkorunčeských"));
    EXPECT_EQ(books.openRest(sale), 0_d);
    EXPECT_EQ(books.balance(""), 0_d);
    EXPECT_THAT(checkBooks(session().firm()), testing::IsEmpty());
}

/// A receipt that pays no document posts only the desk's debit of 500, money brought from the bank; the user
/// is told so at its save, and posts the credit of 261 before the slip is printed: the print question comes
/// when the posting window is closed, not over it.
TEST(CashMenu, AReceiptThatPaysNothingIsToldUnbalancedAtItsSaveBeforeItsPrint) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());

    user.choose("Finance", "Pokladna").click("Příjem peněz");
    user.type("prkod", "ALFA").press("TAB").type("devcastka", "500").type("popis", "Vklad do pokladny");
    user.click("Uložit").sees("Zaúčtování dokladu není vyrovnané. Chcete je upravit?").click("OK");
    const QString posting = user.title();
    EXPECT_TRUE(posting.startsWith("Účtování dokladu : PO01")) << posting.toStdString();
    EXPECT_EQ(user.text("nevyrov"), "500,00");
    user.type("ucetno", "261").click("Účtovat na Dal").type("dalcastka", "500").click("Kontovat");
    EXPECT_EQ(books.balance("211"), 500_d);
    EXPECT_EQ(books.balance(""), 0_d);
    user.closeWindow().sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
    EXPECT_NE(user.title(), posting);
    EXPECT_THAT(checkBooks(session().firm()), testing::IsEmpty());
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// The posting window of a cash receipt shows the paid document's partner and amounts once the line pays one,
/// and before that no captions of values that are not there.
TEST(CashMenu, ThePostingWindowShowsThePaidDocumentOnlyOnceALinePaysOne) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());
    books.addWork("W");
    const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}});
    const Record invoice = books.header(sale);

    user.choose("Finance", "Pokladna").click("Příjem peněz");
    user.type("prkod", "ALFA").press("TAB").type("devcastka", "1210").type("popis", "Úhrada faktury");
    user.click("Uložit").sees("Zaúčtování dokladu není vyrovnané. Chcete je upravit?").click("OK");
    for (const char* caption : {"lnazev", "lulice", "lmesto", "ldmena", "ldcastka"})
        EXPECT_FALSE(user.isVisible(caption)) << caption;

    user.pick("smodul", "FV").press("TAB").press("TAB");
    user.type("scislodokl", invoice[sypohb::cislodokl].toString(0)).press("TAB");
    EXPECT_EQ(user.text("lnazev"), QString(invoice[sypohb::nazev]).trimmed());
    EXPECT_EQ(user.text("lmesto"), QString(invoice[sypohb::mesto]).trimmed());
    EXPECT_TRUE(user.text("ldcastka").contains("1 210,00")) << user.text("ldcastka").toStdString();
    EXPECT_EQ(user.pixelsOffScreen(), 0) << "the window grown by the rows stays on the screen";
    user.closeWindow();
    while (user.isAsked(""))
        user.click("Zrušit");
}

} // namespace
} // namespace tavelorn
