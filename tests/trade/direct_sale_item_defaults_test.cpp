// What a new line of a direct sale starts with, by the side of the document and the buyer's rights, and
// what the cashier may change in it.

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "handles/skjelo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/uckodz.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "support/user.h"

#include <functional>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 at 100 Kč without VAT in stock at 01, a second location 02, at a counter of the reference layout.
class DirectSaleItemDefaults : public testing::Test {
protected:
    DirectSaleItemDefaults() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addSalePrice("A1", 100_d);
        books->addLocation("02", {{skjelo::loknazev, "Prodejna"}});
        books->write("FP", {{"A1", 10, 60}, {"A1", 5, 60, "02"}});
        books->addPartner("ZAKAZNIK");
        books->changeUnit("PP", {{syjedn::wdno, 2}, {syjedn::prkod, "ZAKAZNIK"}});
        shell.set("RYCHLYKOD", false, {"PP"});
        session().gsklokace = "01";
        user.choose("Prodej", "Přímý prodej");
    }
    bool editable(const QString& control) {
        return user.isVisible(control) && user.isEnabled(control) && !user.isReadOnly(control);
    }
    void leave() { user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// A purchase ("Vrácení") with NAKUPPOL and no SKNAKTYP takes SKTYP; goods then start at DEFLOKACE and may
// be moved.
TEST_F(DirectSaleItemDefaults, APurchaseUnderNakuppolFallsBackOnTheSaleTypeAndTheDefaultLocation) {
    shell.set("NAKUPPOL", true, {"PP"});
    shell.set("SKNAKTYP", QString(), {"PP"});
    shell.set("SKTYP", "SK", {"PP"});
    shell.set("DEFLOKACE", "02", {"PP"});
    user.click("Vrácení").click("Vlož");
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_EQ(user.text("lokace"), "02");
    EXPECT_TRUE(editable("typ"));
    EXPECT_TRUE(editable("lokace"));
    user.page("Cena");
    EXPECT_TRUE(editable("dcenabez")) << "a purchase is typed from its totals";
    EXPECT_TRUE(editable("dcenadph"));
    leave();
}

TEST_F(DirectSaleItemDefaults, ASaleStartsAtTheCurrentLocationAndKeepsItsTotalsComputed) {
    shell.set("SKTYP", "SK", {"PP"});
    shell.set("DEFLOKACE", QString(), {"PP"});
    shell.set("UPRAVADCEN", false, {"PP"});
    shell.set("UPRAVADPH", false, {"PP"});
    user.click("Prodej").click("Vlož");
    EXPECT_EQ(user.text("lokace"), "01") << "the current stock location";
    user.type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB");
    EXPECT_FALSE(editable("dcenabez"));
    EXPECT_FALSE(editable("dcenadph"));
    leave();
}

TEST_F(DirectSaleItemDefaults, TheNextNewLineKeepsTheTypeAndLocationOfTheLineBefore) {
    shell.set("SKTYP", "SK", {"PP"});
    user.click("Prodej").click("Vlož");
    user.pick("lokace", "02").type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB");
    user.click("Ulož");
    EXPECT_EQ(user.title(), "Detail položky přímého prodeje") << "continuous entry";
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_EQ(user.text("lokace"), "02");
    leave();
}

TEST_F(DirectSaleItemDefaults, AFreeLineChosenByHandTakesAUnitWithoutTheRight) {
    shell.set("SKTYP", "SK", {"PP"});
    shell.set("EDITMJEDN", false, {"PP"});
    user.click("Prodej").click("Vlož").page("Cena");
    EXPECT_FALSE(editable("mjedn")) << "goods keep their card's unit";
    user.pick("typ", "Volná položka").page("Cena");
    EXPECT_TRUE(editable("mjedn"));
    EXPECT_FALSE(user.isVisible("cisel")) << "a free line has no card to pick";
    leave();
}

// The quantity-only layout takes no goods into a purchase for cash, whatever the buyer's rights: its new line
// is a free line whose type and location stay as they are.
TEST_F(DirectSaleItemDefaults, TheQuantityLayoutMakesEveryPurchaseLineAFreeLine) {
    shell.set("POLWDNO", "S1", {"PP"});
    shell.set("NAKUPPOL", true, {"PP"});
    shell.set("SKNAKTYP", "SK", {"PP"});
    user.click("Vrácení").click("Vlož");
    EXPECT_EQ(user.text("typ"), "Volná položka");
    EXPECT_FALSE(editable("typ"));
    EXPECT_FALSE(editable("lokace"));
    EXPECT_TRUE(user.text("kod").isEmpty());
    user.page("Cena");
    EXPECT_TRUE(editable("mjedn")) << "a free line takes its unit";
    leave();
}

/// A line of work whose group pays documents, stored on a sale for cash and paying an invoice of the buyer.
DocumentNumber storePaymentLine(Bookkeeper& books, DocumentNumber& sold) {
    Cursor groups = books.unit("UC").open(uckodz::table, "kodz");
    EXPECT_TRUE(groups.seek("SLUZBY"));
    groups.update({{uckodz::uhrada, true}});
    books.addWork("UHRADA");
    sold = books.write("FV", {{"A1", 1, 100}}, {.partner = "ZAKAZNIK"});
    return books.write("PP", {{.kod = "UHRADA", .mnoz = 1, .price = 50, .fields = {{skuchb::saldo, sold}}}},
                       {.partner = "ZAKAZNIK"});
}

// The stored payment line, opened again in each layout that has the paid document, looked at and in editing:
// whether the paid document shows, and whether the button to choose another stands beside it.
void eachReopening(User& user, TestShell& shell, const DocumentNumber& till,
                   const std::function<void(bool lookedAt)>& check) {
    for (const char* layout : {"", "S2", "T1", "T2"}) {
        for (const bool lookedAt : {true, false}) {
            SCOPED_TRACE(std::string(layout) + (lookedAt ? " looked at" : " in editing"));
            shell.set("POLWDNO", QString(layout), {"PP"});
            user.start([till, lookedAt] { openDocument(till, {}, lookedAt); });
            if (!lookedAt)
                user.click("Opravit");
            user.pickRow("polozky", 0).click(lookedAt ? "Detail" : "Edituj");
            ASSERT_EQ(user.title(), "Detail položky přímého prodeje");
            check(lookedAt);
            user.click("Skončit");
            if (user.isAsked("Změny nejsou uloženy"))
                user.click("OK");
            user.closeWindow();
            if (user.isAsked("Změny nejsou uloženy"))
                user.click("OK");
        }
    }
}

TEST_F(DirectSaleItemDefaults, AStoredPaymentLineShowsThePaidDocumentWhenItIsOpenedAgain) {
    DocumentNumber sold;
    const DocumentNumber till = storePaymentLine(*books, sold);
    user.click("Skončit");
    eachReopening(user, shell, till, [&](bool) {
        EXPECT_TRUE(user.isVisible("saldo"));
        EXPECT_EQ(user.text("saldo"), sold.text());
        user.sees("Hrazený doklad");
    });
}

// Only a window that may change the line offers the button to choose another paid document.
TEST_F(DirectSaleItemDefaults, AStoredPaymentLineOffersTheChoiceOfThePaidDocumentOnlyInEditing) {
    DocumentNumber sold;
    const DocumentNumber till = storePaymentLine(*books, sold);
    user.click("Skončit");
    eachReopening(user, shell, till, [&](bool lookedAt) {
        EXPECT_EQ(user.isVisible("bsaldo"), !lookedAt) << "the \"...\" beside the paid document";
    });
}

// A line of work stored before its group was made one that pays documents has no paid document: opened in
// editing it shows the empty paid document, and its save is refused until one is chosen.
TEST_F(DirectSaleItemDefaults, ALineThatBecamePaymentIsNotSavedWithoutThePaidDocument) {
    books->addWork("UHRADA");
    const DocumentNumber till = books->write("PP", {{"UHRADA", 1, 50}}, {.partner = "ZAKAZNIK"});
    Cursor groups = books->unit("UC").open(uckodz::table, "kodz");
    ASSERT_TRUE(groups.seek("SLUZBY"));
    groups.update({{uckodz::uhrada, true}});
    user.click("Skončit");
    for (const char* layout : {"S2", "T2"}) {
        SCOPED_TRACE(layout);
        shell.set("POLWDNO", QString(layout), {"PP"});
        user.start([till] { openDocument(till); }).click("Opravit");
        user.pickRow("polozky", 0).click("Edituj");
        EXPECT_TRUE(user.isVisible("saldo"));
        EXPECT_TRUE(user.text("saldo").isEmpty());
        user.click("Ulož").sees(messageText("UCKONT", 6)).click("OK");
        EXPECT_EQ(user.title(), "Detail položky přímého prodeje") << "the window stays open";
        user.click("Skončit");
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

/// A line of goods stored on a purchase for cash, opened in editing in the layout: whether its type and
/// location may be changed.
void expectStoredPurchaseLine(User& user, TestShell& shell, Bookkeeper& books, const char* layout, bool right,
                              bool open) {
    const DocumentNumber bought =
        books.write("PP", {{"A1", 1, 60}}, {.partner = "ZAKAZNIK", .receipt = true});
    ASSERT_TRUE(books.lines(bought).at(0)[skuchb::skstr]) << "a line coming into stock";
    shell.set("POLWDNO", QString(layout), {"PP"});
    shell.set("NAKUPPOL", right, {"PP"});
    user.start([bought] { openDocument(bought); }).click("Opravit");
    user.pickRow("polozky", 0).click("Edituj");
    const auto editable = [&](const QString& control) {
        return user.isVisible(control) && user.isEnabled(control) && !user.isReadOnly(control);
    };
    EXPECT_EQ(editable("typ"), open);
    EXPECT_EQ(editable("lokace"), open);
    EXPECT_FALSE(editable("kod")) << "a stored line keeps its code";
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

TEST_F(DirectSaleItemDefaults, AStoredPurchaseLineKeepsItsTypeAndLocationWithoutNakuppol) {
    user.click("Skončit");
    for (const char* layout : {"S2", "T2"}) {
        SCOPED_TRACE(layout);
        expectStoredPurchaseLine(user, shell, *books, layout, false, false);
    }
}

// In T2 the right opens the type and location of a line on the purchase side also when it is stored.
TEST_F(DirectSaleItemDefaults, InT2NakuppolOpensTheTypeAndLocationOfAStoredPurchaseLine) {
    user.click("Skončit");
    expectStoredPurchaseLine(user, shell, *books, "T2", true, true);
}

} // namespace
} // namespace tavelorn
