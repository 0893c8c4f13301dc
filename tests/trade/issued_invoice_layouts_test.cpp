// The item windows S2 and S3 of the issued invoice: prices, distribution quantity and what is at disposal on
// one page, and in S3 a line priced per box.

#include "codelists/module.h"
#include "documents/framework/class_choice.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/captions.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/invoices/issued_invoice_items.h"
#include "trade/module.h"
#include "ui/module.h"

#include "boxed_goods.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A user at a new issued invoice of a firm whose item window is S2 or S3: goods A1 at 100 without VAT,
/// a hundred in stock, sold by the piece and in boxes of 12.
struct InvoiceLayoutWindows : testing::Test {
    InvoiceLayoutWindows() { sellBoxedGoods(books); }

    // Sets the layout before the invoice is opened and leaves the user on the page "Cena" of an
    // item window with A1 entered.
    User& newItem(const QString& layout) {
        firm.set("POLWDNO", layout, {.module = "FV"});
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        return user.click("Vlož").type("kod", "A1").page("Cena");
    }
    // The unit comes before the count, and each TAB leaves its box so that the entry takes effect.
    // Two KRT of twelve make a quantity of 24.
    User& inBoxes(const QString& boxes) {
        return user.type("distjedn", "KRT").press("TAB").type("distmnoz", boxes).press("TAB");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InvoiceLayoutWindows, TheLayoutSettingChoosesThem) {
    EditedDocument invoice(books.unit("FV"));
    for (const QString layout : {"S2", "S3"}) {
        firm.set("POLWDNO", layout, {.module = "FV"});
        // The class name is the base name in lower case with the layout behind it, so S2 gives
        // "fvpols2".
        EXPECT_EQ(itemWindowClass(invoice, "FVPOL"), "fvpol" + layout.toLower());
    }
    // From here the layout is examined as data, without a window: "skp" must be absent, and the
    // fields listed must lie on the page "Cena".
    ItemLayout s2 = fvpols2();
    EXPECT_FALSE(s2.has("skp"));
    for (const QString field : {"mnoz", "djcena", "dphkod", "distmnoz", "distjedn", "sdph", "cmnkdisp"})
        EXPECT_EQ(s2[field].page, "Cena") << field.toStdString();
}

TEST_F(InvoiceLayoutWindows, S2PricesBoxesOnItsFirstPageAndShowsWhatIsAtDisposalUnderItsRight) {
    newItem("S2");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané");
    EXPECT_FALSE(user.isVisible("cmnkdisp"));
    inBoxes("2");
    EXPECT_EQ(user.text("mnoz"), "24,000") << "two boxes of twelve";
    // 24 pieces at 100 are 2400, and 21 % VAT adds 504.
    EXPECT_EQ(user.text("dcena"), "2 904,00");
    user.page("Sklad");
    user.page("Ostatní");
    user.click("Ulož").click("Skončit");
    EXPECT_EQ(user.text("doklcena"), "2 904,00");

    // The invoice window stays open while the right is granted; the item window opened next
    // already follows it. The 24 pieces on the unsaved invoice are not taken off the 100 shown.
    firm.set("ZOBRLSTAV", true, {.module = "FV"});
    user.click("Vlož").type("kod", "A1").page("Cena");
    EXPECT_TRUE(user.isVisible("cmnkdisp"));
    EXPECT_EQ(user.text("cmnkdisp"), "100");
    user.click("Skončit");
}

TEST_F(InvoiceLayoutWindows, S2FixesTheLocationOfAnItemThatIsStored) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    firm.set("POLWDNO", "S2", {.module = "FV"});
    user.start([=] { openDocument(sold); }).click("Opravit");
    user.click("Edituj");
    EXPECT_FALSE(user.isEnabled("lokace")) << "stored already";
    EXPECT_FALSE(user.isVisible("cisel")) << "the code of an existing item stays";
    // Adds a second line to the stored invoice without saving the invoice. Reopened from row 1,
    // that line may still change its location, unlike the stored one in row 0.
    user.click("Skončit").click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").click("Ulož");
    user.click("Skončit").pickRow("polozky", 1).click("Edituj");
    EXPECT_TRUE(user.isEnabled("lokace")) << "only in this editing";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(InvoiceLayoutWindows, OfS2AndT1sLabelsTheFirmRenamesOnlyTheirOwn) {
    // The key is "01" followed by the label's name in capitals; the caption must be in place
    // before the window is opened.
    renameCaptions({{"01LPFVPOCOPRA", "Pořadí na faktuře"}});
    newItem("S2").page("Ostatní");
    EXPECT_EQ(user.text("lpfvpocopra"), "Pořadí na faktuře");
    user.click("Skončit");
    workAreas::close("sycapt");

    // Collects the label names in the order of the layout's fields, leaving out fields without
    // one. The comparisons below are therefore sensitive to the order of the fields as well.
    const auto firmsLabels = [](const ItemLayout& layout) {
        QStringList names;
        for (const ItemField& field : layout.fields)
            if (!field.labelName.isEmpty())
                names << field.labelName;
        return names;
    };
    EXPECT_EQ(firmsLabels(fvpols2()), QStringList({"lsaldo", "lskcena", "lpfvpocopra"}));
    EXPECT_EQ(firmsLabels(fvpolt1()), QStringList({"lskcena", "lpfvpocopra"}));
}

TEST_F(InvoiceLayoutWindows, S3PricesTheLinePerBoxAndKeepsTheBoxesWhenTheQuantityIsTyped) {
    newItem("S3");
    EXPECT_FALSE(user.isEnabled("mnoz")) << "the quantity follows the boxes";
    inBoxes("2").type("djcena", "1000").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "24,000");
    // The price of 1000 is for a box, so the line is 2 × 1000 plus 420 VAT, although its quantity
    // is 24.
    EXPECT_EQ(user.text("dcena"), "2 420,00") << "two boxes at 1000 with VAT";
    user.click("Skončit");

    firm.set("S3MNOZ", true, {.module = "FV"});
    user.click("Vlož").type("kod", "A1").page("Cena");
    inBoxes("2");
    ASSERT_TRUE(user.isEnabled("mnoz"));
    // 30 pieces would be two and a half boxes of twelve. The count of boxes stays at 2 and is not
    // worked out again from the quantity.
    user.type("mnoz", "30").press("TAB");
    EXPECT_EQ(user.text("distmnoz"), "2,000") << "the boxes as typed";
    user.click("Skončit");
}

// Only the reference layout lets a stored work item move; the others lock every stored line.
TEST_F(InvoiceLayoutWindows, AStoredLineKeepsItsLocationExceptAWorkItemInTheReferenceLayout) {
    books.addWork("MONT");
    // Row 0 is the goods and row 1 the work item; the loop picks them by these positions.
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}, {"MONT", 1, 500}});
    struct Case {
        QString layout;
        bool workItemMoves;
    };
    for (const Case& each : {Case{"01", true}, Case{"T1", false}, Case{"T2", false}, Case{"S1", false}}) {
        SCOPED_TRACE(each.layout.toStdString());
        firm.set("POLWDNO", each.layout, {.module = "FV"});
        user.start([=] { openDocument(sold); }).click("Opravit");
        user.pickRow("polozky", 0).click("Edituj");
        EXPECT_FALSE(user.isEnabled("lokace")) << "goods stored already";
        user.click("Skončit").pickRow("polozky", 1).click("Edituj");
        EXPECT_EQ(user.isEnabled("lokace"), each.workItemMoves);
        // Nothing is saved, so each layout starts from the same stored invoice. The question comes
        // up and has to be answered before the next case opens its window.
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(InvoiceLayoutWindows, AViewedInvoiceOpensItsLineWithNothingToChange) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    // The third argument opens the invoice for viewing only, and the double click stands in for
    // the "Edituj" used elsewhere.
    user.start([=] { openDocument(sold, {}, true); }).doubleClickRow("polozky", 0);
    EXPECT_EQ(user.title(), "Detail položky faktury vydané");
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_FALSE(user.isVisible("uloz"));
    // A field passes when it is disabled or read-only; only one that is both enabled and writable
    // fails.
    for (const char* field : {"typ", "lokace", "kod", "popis"})
        EXPECT_FALSE(user.isEnabled(field) && !user.isReadOnly(field)) << field;
    user.page("Cena");
    for (const char* field : {"dphkod", "mnoz", "djcena", "sleva", "mjedn"})
        EXPECT_FALSE(user.isEnabled(field) && !user.isReadOnly(field)) << field;
    user.click("Skončit");
}

/// The quantity of a line is held to its order: no more than is left to invoice of it, and where the
/// invoice delivers, no less than was delivered.
TEST_F(InvoiceLayoutWindows, S2HoldsTheQuantityToWhatTheOrderLeavesAndToWhatWasDelivered) {
    firm.set("POLWDNO", "S2", {.module = "FV"});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.permit(order);
    const DocumentNumber invoiced = books.invoice(order, {{0, 4}});
    const Record request = books.request(order);
    ASSERT_EQ(request[skpzhb::mnpovo] + request[skpzhb::dodano], 10_d);
    ASSERT_EQ(request[skpzhb::mnozuc], 4_d);
    user.start([=] { openDocument(invoiced); }).click("Opravit").click("Edituj").page("Cena");
    user.type("mnoz", "11").press("TAB");
    EXPECT_EQ(user.notice(), "Množství je větší, než kolik z objednávky zbývá vyfakturovat.")
        << "10 permitted, 4 invoiced by this line itself";
    user.type("mnoz", "10").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "10,000");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");

    // This sale has no order behind it, so the lower limit is tested alone: with 3 of 5 delivered,
    // 2 is refused and 3 is taken.
    const DocumentNumber sold = books.write("FV", {{"A1", 5, 100}});
    books.deliver(sold, {{0, 3}});
    user.start([=] { openDocument(sold); }).click("Opravit").click("Edituj").page("Cena");
    user.type("mnoz", "2").press("TAB");
    EXPECT_EQ(user.notice(), "Položka je už zčásti dodána nebo vyfakturována.") << "3 delivered";
    user.type("mnoz", "3").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "3,000");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// The stock covers a line only where the unit's level of reservation asks it to.
TEST_F(InvoiceLayoutWindows, S2TestsTheStockOfALineOnlyUnderALevelThatHoldsIt) {
    // 101 is one more than the hundred in stock, so the same entry is taken here and objected to
    // once the unit's level is POVO.
    newItem("S2").type("mnoz", "101").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "101,000") << "a unit without a level of reservation";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");

    books.changeUnit("FV", {{syjedn::urrez, "POVO"}});
    newItem("S2").type("mnoz", "101").press("TAB");
    // The notices are joined because the one about the stock need not be the only one or the last.
    EXPECT_TRUE(user.notices().join("\n").contains("volných je jen 100")) << user.notices().join("\n").toStdString();
    EXPECT_EQ(user.focus(), "mnoz");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
