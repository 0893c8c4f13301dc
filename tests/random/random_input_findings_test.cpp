// The shortest ways found by random input to what once failed, each as a user would go.

#include "documents/framework/document_windows.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class RandomInputFindings : public testing::Test {
protected:
    RandomInputFindings() {
        shell.logIn();
        Bookkeeper books(session().firm());
        books.addPartner("BETA");
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 200}});
        books.pay(books.write("FV", {{"A1", 2, 500}}));
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(RandomInputFindings, APartnerLeftWithoutSaving) {
    user.choose("Číselníky", "Partneři").click("Partner");
    user.type("nazev", "Nový název").click("Skončit").sees("Opravdu chcete skončit bez uložení").click("OK");
    user.choose("Číselníky", "Partneři").click("Partner");
    EXPECT_EQ(user.text("nazev"), "ALFA");
}

TEST_F(RandomInputFindings, SerialNumbersAndBreakdownOfAnItemOnlyLookedAt) {
    user.choose("Prodej", "Faktury vydané").click("Detail").click("Detail").click("S/N");
    EXPECT_EQ(user.title(), "Sériová čísla");
    user.press("ESC").click("Rozklad");
    EXPECT_TRUE(user.title().startsWith("Rozklad - A1")) << user.title().toStdString();
}

TEST_F(RandomInputFindings, UnlockingADocumentFromAPartnerCard) {
    user.choose("Číselníky", "Partneři").click("Partner");
    user.choose("Správa", "Údržba", "Odemknutí dokladu…");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.click("Skonči");
}

TEST_F(RandomInputFindings, ADeliveryNoteCorrectedAfterItsSave) {
    Bookkeeper books(session().firm());
    const DocumentNumber order = books.write("OP", {{"A1", 2, 500}});
    books.permit(order);
    user.start([] { GENMODUL("DL"); }).click("vydej");
    user.pick("modul", "OP").type("prkod", "ALFA").pick("cislodokl", order.text()).click("Vyber");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    user.click("Detail").click("Akce").choose("Opravný dodací list");
    user.press("ESC");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    user.click("Opravit");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
    EXPECT_TRUE(user.isEnabled("Uložit"));
}

TEST_F(RandomInputFindings, TheColumnsOfAnEmptyRegister) {
    user.choose("Finance", "Banka").choose("Zobrazení", "Sloupce…");
    EXPECT_EQ(user.title(), "BA - Banka : 01 Banka");
}

} // namespace
} // namespace tavelorn
