// The shortest ways found by random input to what once failed, each as a user would go.

#include "core/context/shared_tables.h"
#include "documents/framework/document_windows.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypris.h"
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

    /// From the register of delivery notes, one that delivers a permitted order of two pieces, saved.
    void saveADeliveryNoteOfAnOrder() {
        Bookkeeper books(session().firm());
        const DocumentNumber order = books.write("OP", {{"A1", 2, 500}});
        books.permit(order);
        user.start([] { GENMODUL("DL"); }).click("vydej");
        user.pick("modul", "OP").type("prkod", "ALFA").pick("cislodokl", order.text()).click("Vyber");
        user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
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

TEST_F(RandomInputFindings, ACodeListImportAskedOfThePartnerRegister) {
    // Its pop-up offers the rows of a code list's, but it has no grid of code-list rows to move.
    user.choose("Číselníky", "Partneři").click("Aktualizovat").choose("Import ze souboru…");
    user.sees("neukazuje číselník").click("OK");
    EXPECT_EQ(user.title(), "OB - Číselník partnerů : 01 Číselník partnerů");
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
    saveADeliveryNoteOfAnOrder();
    user.click("Detail").click("Akce").choose("Opravný dodací list");
    user.press("ESC");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    user.click("Opravit");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
    EXPECT_TRUE(user.isEnabled("Uložit"));
}

TEST_F(RandomInputFindings, AnItemOfADeliveryNoteWhoseCardWasRemoved) {
    saveADeliveryNoteOfAnOrder();
    Cursor cards = openTable(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A1"));
    cards.remove();

    user.click("Detail").press("ENTER");
    EXPECT_EQ(user.title(), "Detail položky dodacího listu");
    EXPECT_EQ(user.text("popis"), "");
}

TEST_F(RandomInputFindings, TheColumnsOfAnEmptyRegister) {
    // A register shown in a variant of its list that has no grid view lists no columns.
    openTable(sypris::table)
        .insert({{sypris::jmeno, session().gaktjmeno},
                 {sypris::modul, "BA"},
                 {sypris::typ, "C"},
                 {sypris::pravo, "ZOBRDO"},
                 {sypris::val, "09"}});
    user.choose("Finance", "Banka").choose("Zobrazení", "Sloupce…");
    EXPECT_EQ(user.title(), "BA - Banka : 01 Banka");
}

TEST_F(RandomInputFindings, TheFirmRebuiltWhileItsWindowsAreOpen) {
    // The administrator works alone in the firm, as the exclusive mode leaves it.
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    ASSERT_TRUE(users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    }));
    users.update(Record(users.record()).set(sylusk::status, "V"));

    user.choose("Prodej", "Faktury vydané").choose("Správa", "Údržba", "Obnova dat firmy…").click("Vybrat");
    user.sees("Všechny tabulky firmy budou vytvořeny znovu").click("OK");
    user.sees("Data byla vyměněna").click("OK").sees("Obnova dat firmy je dokončena").click("OK");
    EXPECT_EQ(user.windows().filter("Faktury vydané"), QStringList()) << "its tables were replaced";
    user.choose("Prodej", "Faktury vydané").click("Detail");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"}) << "the invoice is there after the rebuild";
}

TEST_F(RandomInputFindings, AUnitChosenAfterItsRegisterHasClosed) {
    user.choose("Prodej", "Zálohy přijaté").click("Změna aktuální jednotky").closeWindow();
    user.choose("01 Zálohy přijaté");
    EXPECT_EQ(user.windows().filter("Zálohy přijaté"), QStringList());
}

TEST_F(RandomInputFindings, ALocationPastedIntoAnItemCard) {
    user.choose("Číselníky", "Skladové", "Skladové lokace").click("Opravit");
    user.choose("Data", "Kopírovat záznam");
    user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit");
    user.choose("Data", "Vložit záznam");
    EXPECT_EQ(user.text("kod"), "A1");
}

TEST_F(RandomInputFindings, ItemsOfAnotherDocumentTakenIntoAnIssuedOrder) {
    user.choose("Nákup", "Objednávky vydané").click("Nový doklad").type("prkod", "ALFA");
    user.click("Převzít").choose("z dokladu");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.click("Skonči");
}

TEST_F(RandomInputFindings, TwoBlankPartnersAddedInTheTableBrowser) {
    user.start([] { registry().call("OTEVRISOUBOR"); }).pick("tabulky", "OBPRTN01").click("Otevřít");
    user.click("Přidat záznam").click("Přidat záznam").sees("už je záznam s klíčem").click("OK");
    user.clickCell("tabulka", 2, "JEDNNO").type("01\n");
    user.clickCell("tabulka", 2, "KOD").type("ALFA\n").sees("už je záznam s klíčem").click("OK");
    EXPECT_EQ(user.column("tabulka", "KOD"), QStringList({"ALFA", "BETA", ""}));
}

TEST_F(RandomInputFindings, APictureWhoseFileIsANumberPreviewed) {
    user.choose("Prodej", "Faktury vydané")
        .click("Tisk")
        .sees("Údaje firmy")
        .click("OK")
        .sees("číslo bankovního účtu")
        .click("OK");
    user.click("Úprava");
    user.click("Obrázek").type("souborobrazku", "15").click("Náhled");
    EXPECT_TRUE(user.title().endsWith("bez dat")) << user.title().toStdString();
}

TEST_F(RandomInputFindings, AMenuAccessOrAMessageThatCannotBeRead) {
    // Every menu holding the row, or every message raised, would fail with it.
    for (const auto& [definitions, field, editor] : {std::tuple{"Nabídky firmy", "pristup", "Menu design"},
                                                     {"Hlášení", "popis", "Definice chybového hlášení"}}) {
        user.choose("Správa", "Definice", definitions).click("Opravit").type(field, "ALFA2,5");
        user.click("Uložit").sees("Výraz nelze přečíst").click("OK");
        EXPECT_EQ(user.focus(), field);
        user.type(field, ".T.").click("Uložit");
        EXPECT_EQ(user.windows().filter(editor), QStringList());
        user.closeWindow();
    }
}

TEST_F(RandomInputFindings, AVoucherNumberedByHandWithTenDigits) {
    Cursor units = openTable(syjedn::table);
    ASSERT_TRUE(units.locate([](const Record& row) { return row[syjedn::modul] == "UD"; }));
    units.update({{syjedn::autocislod, true}});
    user.choose("Účetnictví", "Účetní doklady").click("Nový doklad");
    user.type("cislodokl", "9999999999").press("TAB");
    EXPECT_TRUE(user.title().contains(" 9999999999 ")) << user.title().toStdString();
}

} // namespace
} // namespace tavelorn
