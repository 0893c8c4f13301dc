// A saleswoman corrects an issued invoice with the filtered goods list open beside it: under the right
// NEZAVIREJ each pick goes into the item she stands on, the list stays open, and it follows her to another
// item; without the right the list is only a list.

#include "core/context/session.h"
#include "handles/skvkus.h"
#include "handles/sycifi.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Title by which the tests find the filtered list among the open windows. The group tree opens
// under another title, "Číselník zásob", so pick() does not reach it.
const QString goodsList = "Číselník zboží";

class PickBesideInvoice : public testing::Test {
protected:
    PickBesideInvoice() {
        books.emplace(session().firm());
        // Four different prices, so the unit price shown after a pick tells which card filled the
        // item.
        for (const auto& [code, price] :
             {std::pair{"A1", 100_d}, {"A2", 200_d}, {"B1", 300_d}, {"B2", 400_d}}) {
            books->addItem(code);
            books->addSalePrice(code, price);
        }
        // Ten of each go into stock before the invoice takes one A1 and one A2. B1 and B2 are on
        // no line yet, so a picked one stands out.
        books->write("FP", {{"A1", 10, 50}, {"A2", 10, 50}, {"B1", 10, 50}, {"B2", 10, 50}});
        invoice = books->write("FV", {{"A1", 1, 100}, {"A2", 1, 200}});
        // The panel holds only the code, in place of the rows that a new firm starts with.
        Cursor filters = openTable(sycifi::table, "FILTR");
        // remove() is given no row: it deletes the one the cursor stands on, and the loop serves
        // only to move the cursor along.
        for (const Record& shipped : filters.all()) {
            (void)shipped;
            filters.remove();
        }
        // As the only row left, this is row 0, the one filter() types into.
        filters.insert({{sycifi::soubor, "SKCISL"},
                        {sycifi::popis, "Kód"},
                        {sycifi::pole, "KOD"},
                        {sycifi::vazba, "="},
                        {sycifi::typ, "U"}});
    }

    /// The invoice opened for a correction, with a new item begun by its code.
    User& openInvoice() {
        user.choose("Prodej", "Faktury vydané").click("Detail").click("Opravit");
        // TAB leaves the code field, so the code is taken before the list opens. The item itself
        // is not stored yet.
        return user.click("Vlož").type("kod", "A1").press("TAB");
    }
    User& openList() { return user.choose("Číselníky", "Skladové", "Zboží s výběrem"); }
    // Brings the list forward first, because the item window is in front after an earlier pick.
    User& pick(const QString& code) { return user.switchTo(goodsList).pick("polozky", code).click("Vybrat"); }
    User& filter(const QString& value) {
        return user.clickCell("filtr", 0, "Hodnota").type("filtr.hodnota", value).press("ENTER");
    }
    // Reads the grid of whichever window is in front: the goods in the list, or the lines of the
    // invoice.
    QStringList codes() { return user.column("polozky", "Kód"); }

    TestShell shell;
    // Logs in while the members are initialised, so shell must be declared above it and the
    // constructor body can already use session().firm().
    User& user = shell.logIn();
    std::optional<Bookkeeper> books;
    DocumentNumber invoice;
};

TEST_F(PickBesideInvoice, EachPickFillsTheCurrentItemAndTheListFollowsTheDocument) {
    shell.set("NEZAVIREJ", true, {"SY"});
    openInvoice();
    openList();
    for (const auto& [code, price] : {std::pair{"B1", "300,00"}, {"A2", "200,00"}, {"B2", "400,00"}}) {
        pick(code);
        EXPECT_EQ(user.text("kod"), code) << "the item window comes forward with the item";
        EXPECT_EQ(user.page("Cena").text("djcena"), price) << code << ": filled from its card";
        EXPECT_THAT(user.windows(), Contains(goodsList)) << code;
    }
    user.click("Ulož");

    // The next item, begun by hand, is the one that the list picks into now.
    user.type("kod", "A1").press("TAB");
    pick("B1");
    user.click("Ulož").click("Skončit");
    // Three picks made one line: each replaced the code before it, so only B2 was stored. B1 then
    // took the place of the typed A1.
    EXPECT_THAT(codes(), ElementsAre("A1", "A2", "B2", "B1"));
    user.click("Uložit");
    QStringList saved;
    for (const Record& line : books->lines(invoice))
        saved << QString(line.value("KOD").text()).trimmed();
    EXPECT_THAT(saved, ElementsAre("A1", "A2", "B2", "B1"));

    user.switchTo(goodsList).click("Zavřít");
    EXPECT_THAT(user.windows(), Not(Contains(goodsList)));
}

TEST_F(PickBesideInvoice, AStoredItemWhoseCodeIsFixedIsNotPickedInto) {
    shell.set("NEZAVIREJ", true, {"SY"});
    user.choose("Prodej", "Faktury vydané").click("Detail").click("Opravit");
    user.pickRow("polozky", 0).click("Edituj");
    ASSERT_FALSE(user.isEnabled("kod"));
    openList();
    // The right is granted here, so it is the fixed code that hides the button.
    EXPECT_FALSE(user.isVisible("vyber"));
}

TEST_F(PickBesideInvoice, WithoutTheRightTheListBesideTheInvoiceDoesNotPick) {
    openInvoice();
    openList();
    EXPECT_FALSE(user.isVisible("vyber"));
    EXPECT_EQ(user.switchTo("Detail položky faktury vydané").text("kod"), "A1");
}

TEST_F(PickBesideInvoice, TheGroupTreePickedFromTheItemClosesUnlessTheRightKeepsItOpen) {
    shell.set("STRUKTURCI", true, {.module = "FV", .unit = "01"});
    shell.set("SKVKUS1", true, {"SK"});
    Cursor members = openTable(skvkus::table, "kod");
    for (const char* code : {"B1", "B2"})
        members.insert({{skvkus::kod, ""}, {skvkus::typ, "SK"}, {skvkus::kompkod, code}});
    for (const bool keptOpen : {false, true}) {
        shell.set("NEZAVIREJ", keptOpen, {"SY"});
        openInvoice().click("cisel");
        // Picks in the tree directly, since pick() would switch to the filtered list, which is not
        // open here.
        user.pick("polozky", "B2").click("Vybrat");
        EXPECT_EQ(user.text("kod"), "B2") << keptOpen;
        EXPECT_EQ(user.windows().contains("Číselník zásob"), keptOpen);
        // The first "Skončit" leaves the item, the second the invoice. Dropping the changes lets
        // the second round start from the same stored invoice.
        user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK");
        if (keptOpen)
            user.switchTo("Číselník zásob").click("Zavřít");
        user.closeWindow();
    }
}

TEST_F(PickBesideInvoice, TheFilterValuesReturnOnActivationWhileResetIsTicked) {
    shell.set("NEZAVIREJ", true, {"SY"});
    openInvoice();
    openList();
    filter("B");
    EXPECT_THAT(codes(), ElementsAre("B1", "B2"));
    // The pick brings the item window forward, so the switch back activates the list again.
    pick("B1");
    user.switchTo(goodsList);
    EXPECT_THAT(codes(), ElementsAre("A1", "A2", "B1", "B2"))
        << "the value typed is gone, and the list with it";

    // The first half relied on the box being ticked from the start. Unticked, the filter "A" must
    // outlast the same pick and return.
    user.check("reset", false);
    filter("A");
    pick("A2");
    user.switchTo(goodsList);
    EXPECT_THAT(codes(), ElementsAre("A1", "A2"));
}

} // namespace
} // namespace tavelorn
