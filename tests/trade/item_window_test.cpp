/*
 * Drives the item window of trade documents through a scripted user and reads back what its boxes,
 * lists, notices and focus show. A fixture sets up a firm with goods in stock. Its two helpers
 * carry the user to a new invoice and through one saved item, and the tests go on from there with
 * other rights, locations or partners. The item window works on top of an open document, so a test
 * ends the item window first and the document after it. Documents are mostly left unsaved, and the
 * question about unsaved changes is then answered with OK.
 */
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/keys.h"
#include "platform/forms/lists/grid.h"
#include "rules/module.h"
#include "stock_codelists/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A user at a new issued invoice of ALFA in unit FV01, with goods from two countries and of two customs
/// classes in stock.
struct ItemWindow : testing::Test {
    ItemWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("A3", {{card_fields::zemep, "CZ"}, {card_fields::celklas, "8471"}});
        books.addItem("A4", {{card_fields::zemep, "DE"}, {card_fields::celklas, "8473"}});
        // The tests below count on these figures: ten pieces of each card in stock, at a stock
        // price of 100.
        books.write("FP", {{"A3", 10, 100}, {"A4", 10, 100}});
    }

    // Leaves the user on the page Plátce with the partner typed and no item window open; a caller
    // that wants one clicks Vlož next.
    User& openNew() {
        return user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    }
    // Needs an open item window. Saving doesn't close it, so a second call enters the next item,
    // and the caller has to click Skončit at the end.
    User& saveItem(const QString& kod) {
        return user.type("kod", kod).page("Cena").type("dphkod", "T21").type("djcena", "200").click("Ulož");
    }

    // Has to stay above books, which is built from this firm's database: members are constructed
    // in the order of their declaration.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ItemWindow, TheGoodsOfADocumentShareTheirCountryAndCustomsClassUnderTheRights) {
    const struct {
        const char* right;
        const char* refusal; // empty: A4 is taken
    } cases[] = {
        {"SPOLZEME", "jiné země, než je země původu dokladu (CZ)"},
        {"SPOLCELZAR", "jiné celní zařazení, než je celní zařazení dokladu (8471)"},
        {"", ""},
    };
    // Each pass enters a new document, so the country and class to compare with come from its own
    // first item, A3: CZ and 8471.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.right);
        // Both rights are written in every pass, which also turns off the one that the pass before
        // turned on. The last row's empty name equals neither, so both are off and A4 is taken.
        for (const char* right : {"SPOLZEME", "SPOLCELZAR"})
            firm.set(right, QString(right) == each.right, {"SK"});
        openNew().click("Vlož");
        saveItem("A3");
        if (*each.refusal) {
            user.type("kod", "A4").press("TAB").sees(each.refusal).click("OK");
            user.click("Skončit").click("Vlož");
            // A window opened later remembers it from the items that the document has.
            user.type("kod", "A4").press("TAB").sees(each.refusal).click("OK");
        } else {
            saveItem("A4");
        }
        user.click("Skončit");
        // A refused A4 leaves A3 as the only row; the last case has both.
        EXPECT_EQ(user.rows("polozky").size(), *each.refusal ? 1u : 2u);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// Alt+S opens the bar's Systém, so Skončit is Alt+K in the item window of an invoice and of an order alike;
// the page tabs of the documents and of their item windows answer to letters too.
TEST_F(ItemWindow, SkoncitHasOneKeyInEveryItemWindow) {
    for (const char* module : {"FV", "OP"}) {
        SCOPED_TRACE(module);
        // The lambda runs within start, and the calls chained to it act on the document that it
        // opened.
        user.start([module] { openNewDocument(module, "01"); }).page("Plátce").type("prkod", "ALFA");
        QStringList tabs;
        for (const auto& [letter, caption] : user.accessKeys())
            tabs << caption;
        EXPECT_THAT(tabs, testing::IsSupersetOf({"Plátce", "Příjemce", "Platba", "Ostatní"}))
            << "the document's tabs";
        user.click("Vlož");
        EXPECT_THAT(user.accessKeys(), testing::Contains(std::pair{QChar(u'k'), QString("Skončit")}));
        QStringList keyed;
        for (const auto& [letter, caption] : user.accessKeys())
            keyed << caption;
        EXPECT_THAT(keyed, testing::IsSupersetOf({"Cena", "Ostatní"})) << "the page tabs";
        // Closes the item window by the key under test, so that closeWindow then meets the
        // document itself.
        user.press("ALT+K").closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

/// Whether a Czech keyboard types the letter with one key, as Alt needs it: not through a dead key.
bool typedDirectly(QChar letter) {
    // ASCII letters and digits pass, and of the accented letters only those listed. The search
    // minds case, so š passes while Š does not, nor do ď, ť, ň and ó.
    return (letter.unicode() < 128 && letter.isLetterOrNumber()) || QString("ěščřžýáíéúů").contains(letter);
}

// Alt+K is Skončit, so Kód answers to another letter of its own, and every caption of an item window to a
// letter that the keyboard has; Alt with Kód's letter brings the user back to the code.
TEST_F(ItemWindow, EveryCaptionOfAnItemWindowAnswersToALetterOfTheKeyboard) {
    // The page with the partner's code has another caption on the received documents, so each
    // module brings its own.
    const std::pair<const char*, const char*> modules[] = {
        {"FV", "Plátce"}, {"FP", "Dodavatel"}, {"OP", "Plátce"}, {"OV", "Dodavatel"}};
    for (const auto& [module, partner] : modules) {
        SCOPED_TRACE(module);
        user.start([module] { openNewDocument(module, "01"); })
            .page(partner)
            .type("prkod", "ALFA")
            .click("Vlož");
        // Stays null when no caption is Kód. The assertion after the loop has to come before the
        // comparison with k, which a null letter would pass.
        QChar code;
        for (const auto& [letter, caption] : user.accessKeys()) {
            EXPECT_TRUE(typedDirectly(letter))
                << caption.toStdString() << ": Alt+" << QString(letter).toStdString();
            if (caption == u"Kód")
                code = letter;
        }
        ASSERT_FALSE(code.isNull()) << "Kód has an access key";
        EXPECT_NE(code, u'k');
        // Going to the page Cena first takes the user away from the code, so that finding the
        // focus in kod shows the key at work.
        user.page("Cena").press(QString("ALT+") + code.toUpper());
        EXPECT_EQ(user.focus(), "kod");
        user.click("Skončit").closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// Whatever key closes the item window, the focus goes back to the items, so that what the user types on,
// even before the window is gone, lands in no field of the document unseen.
TEST_F(ItemWindow, TypingAfterTheItemWindowClosesStaysOutOfTheDocumentsFields) {
    for (const char* closing : {"ALT+K", "ESCAPE"}) {
        SCOPED_TRACE(closing);
        // The click puts the focus into a text field of the document, the one where stray typing
        // would show.
        openNew().page("Příjemce").click("prulice");
        // Compared with itself later, so the test needs no knowledge of what the partner filled
        // in.
        const QString street = user.text("prulice");
        user.press("ALT+V");
        ASSERT_TRUE(user.title().startsWith("Detail položky"));
        // The closing key and the text go in within one call, with no check between them, so 250
        // follows the key at once.
        user.start([closing] {
            injectKey(closing);
            injectText("250");
        });
        EXPECT_FALSE(user.title().startsWith("Detail položky"));
        EXPECT_EQ(user.focus(), "polozky");
        EXPECT_EQ(user.text("prulice"), street);
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// The document's total without VAT is the base of its items, as the print shows it: the rounding of the
// total to whole crowns stands apart from it, however it turns.
TEST_F(ItemWindow, TheDocumentsTotalWithoutVatLeavesOutTheRounding) {
    // 3 × 133,30 is 399,90 and with 21 % VAT 483,88, which becomes 484. For −5 the base is −666,50
    // and the sum with VAT −806,465, taken to −806,47 and then to −806.
    const struct {
        const char* quantity;
        const char* base;
        const char* total;
    } cases[] = {
        {"3", "399,90", "484,00"},    // 483,88 rounded up
        {"-5", "-666,50", "-806,00"}, // −806,47 rounded towards zero
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.quantity);
        openNew()
            .click("Vlož")
            .type("kod", "A3")
            .page("Cena")
            .type("dphkod", "T21")
            .type("mnoz", each.quantity);
        user.type("djcena", "133,30").press("TAB").click("Ulož").click("Skončit");
        // Makes sure that the case tells the two boxes apart: were they equal, the checks below
        // could not show which amount is which.
        ASSERT_NE(user.text("doklcena"), user.text("celkcena"));
        EXPECT_EQ(user.text("doklcena"), each.total);
        EXPECT_EQ(user.text("celkcena"), each.base);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(ItemWindow, ANewTextItemTakesTheVatCodeOfTheModule) {
    firm.set("SKTYP", "NE", {.module = "FV"});
    firm.set("DPHPROD", "T12", {.module = "FV"});
    openNew().click("Vlož");
    // No code is typed in this test, so the VAT code read below cannot come from a card of goods.
    ASSERT_EQ(user.text("typ"), "Volná položka");
    user.page("Cena");
    EXPECT_EQ(user.text("dphkod"), "T12");
    user.click("Skončit");
}

TEST_F(ItemWindow, UnderVybdlekomoTheListOfGoodsKeepsToThePartnersCommodity) {
    registerStockCodeLists(registry()); // the list of goods with its commodity filter
    // Only A3 gets the commodity ALFA, the code of the partner that openNew types. With the filter
    // on A3 is left alone, without it A4 is listed too.
    Cursor cards = books.unit("FV").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A3"));
    cards.update({{skcisl::komodita, "ALFA"}});
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        firm.set("VYBDLEKOMO", filtered, {.module = "FV"});
        openNew().click("Vlož").click("cisel");
        // The document has no items yet, so these rows are those of the list of goods, whose grid
        // bears the same name.
        EXPECT_EQ(user.rows("polozky").size(), filtered ? 1u : 2u);
        user.closeWindow().click("Skončit");
    }
}

TEST_F(ItemWindow, UnderPrvnipoleTheItemsComeBackAtTheirFirstColumn) {
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first);
        firm.set("PRVNIPOLE", first, {.module = "SY"});
        openNew().click("Vlož");
        saveItem("A3").click("Skončit");
        // Two steps right from the first column, 0, bring the grid to column 2, a position that
        // differs from the one the right asks for.
        user.pickRow("polozky", 0).press("RIGHT").press("RIGHT");
        const auto* items = Window::active()->find<Grid>("polozky");
        ASSERT_EQ(items->currentPosition(), 2);
        // Opening the item window and leaving it without saving is enough: the focus comes back to
        // the items either way, and the right decides the column.
        user.click("Vlož").click("Skončit");
        EXPECT_EQ(user.focus(), "polozky");
        EXPECT_EQ(items->currentPosition(), first ? 0 : 2);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(ItemWindow, TheLocationsOfGoodsLeaveOutThoseClosedByStockTakingOrKeptElsewhere) {
    // Each of the first two locations carries one reason to be left out, and 05 carries none.
    // Finding 05 in the list shows that new locations do get there, so the absence of 03 and 04
    // comes from their fields.
    books.addLocation("03", {{skjelo::uzzamek, "I"}});
    books.addLocation("04", {{skjelo::exsoubor, "SKLAD4.DBF"}});
    books.addLocation("05");
    openNew().click("Vlož").press("TAB"); // into the location
    QStringList offered;
    for (const QStringList& row : user.rows("lokace"))
        offered << row.value(0).trimmed();
    EXPECT_TRUE(offered.contains("05")) << "a new location like them";
    EXPECT_FALSE(offered.contains("03"));
    EXPECT_FALSE(offered.contains("04"));
    user.click("Skončit");
}

// The user's usual location, closed by its stock-taking, is neither offered nor filled into a new item:
// the item starts at the first location that is open.
TEST_F(ItemWindow, ANewItemStartsAtAnOpenLocationWhenTheUsualOneIsClosed) {
    // Two different marks, so that the location counts as closed by having a mark and not by one
    // particular letter.
    for (const char* mark : {"I", "x"}) {
        SCOPED_TRACE(mark);
        Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
        ASSERT_TRUE(locations.seek("01"));
        locations.update({{skjelo::uzzamek, mark}});
        // The location added in the first pass is still there in the second, and the seek keeps it
        // from being added twice. It also moves the cursor off 01, so the mark has to be written
        // before it.
        if (!locations.seek("05"))
            books.addLocation("05");
        openNew().click("Vlož");
        // Only the first two characters are the code that is compared.
        EXPECT_EQ(user.text("lokace").left(2), "05");
        user.click("Skončit").closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

TEST_F(ItemWindow, AFreeItemHasNoLocationCodePickerStockOrSerialNumbersAndItsUnitIsFree) {
    openNew().click("Vlož");
    // Asked twice in this test: here before any code is typed, and below once the type is a free
    // item. Both are refused with the same words.
    user.click("serc").sees("Sériová čísla mají jen skladové položky s kódem.").click("OK");
    user.pick("typ", "Volná položka");
    EXPECT_FALSE(user.isEnabled("lokace"));
    EXPECT_FALSE(user.isVisible("cisel"));
    user.page("Cena");
    EXPECT_TRUE(user.isEnabled("mjedn")) << "without EDITMJEDN too";
    user.page("Sklad");
    for (const char* figure : {"mnkdisp", "mnvoln", "mnnadb"})
        EXPECT_EQ(user.text(figure), "0") << figure;
    user.click("serc").sees("Sériová čísla mají jen skladové položky s kódem.").click("OK");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané") << "nothing opened";
    user.click("Skončit");
}

TEST_F(ItemWindow, TheStockFiguresLeaveOutEachLevelInTurnAndTheMarginIsOverTheStockPrice) {
    // One order for each level, and the assertions on the state make sure that 3, 2 and 1 pieces
    // stand at separate levels before the window's figures are read.
    books.permit(books.write("OP", {{"A3", 3, 150}}));
    books.reserve(books.write("OP", {{"A3", 2, 150}}));
    books.write("OP", {{"A3", 1, 150}});
    const Record state = books.state("A3");
    ASSERT_EQ(state[skstlo::povvyd], 3_d);
    ASSERT_EQ(state[skstlo::rezvyd], 2_d);
    ASSERT_EQ(state[skstlo::objvyd], 1_d);

    openNew().click("Vlož").type("kod", "A3").page("Cena").type("dphkod", "T21").type("mnoz", "2");
    user.type("djcena", "130").press("TAB").page("Sklad");
    // The two pieces of the item being entered are not taken off: 10 − 3 gives 7, whatever its own
    // quantity.
    EXPECT_EQ(user.text("mnkdisp"), "7") << "10 less 3 permitted";
    EXPECT_EQ(user.text("mnvoln"), "5") << "less 2 reserved";
    EXPECT_EQ(user.text("mnnadb"), "4") << "less 1 ordered";
    EXPECT_EQ(user.text("sklcena"), "100,00");
    EXPECT_EQ(user.text("marze"), "30,00") << "100 × (260 / 2 − 100) / 100";
    // By the formula a zero price would give a margin of −100; the window shows zero instead.
    user.page("Cena").type("djcena", "0").press("TAB").page("Sklad");
    EXPECT_EQ(user.text("marze"), "0,00") << "no net value";
    user.click("Skončit");
}

TEST_F(ItemWindow, AReturnLineIsOfferedTheLocationsOfReceiptsAndShowsItsStockValue) {
    books.addLocation("05");
    // The two rights are denied crosswise, issues at 05 and receipts at 01, so the list of
    // locations tells which of the two it went by.
    const RightPlace first{.module = "SK", .unit = books.unit("FV").sets().stock, .location = "01"};
    const RightPlace fifth{.module = "SK", .unit = books.unit("FV").sets().stock, .location = "05"};
    firm.set("DODOBCHVYD", false, fifth);
    firm.set("DODOBCHPRI", false, first);
    // Reads the list anew at each call, and so has to be called while an item window is open.
    const auto offered = [this] {
        QStringList codes;
        for (const QStringList& row : user.rows("lokace"))
            codes << row.value(0).trimmed();
        return codes;
    };
    openNew().click("Vlož");
    EXPECT_FALSE(offered().contains("05")) << "goods are not issued there";
    EXPECT_TRUE(offered().contains("01"));
    // The negative quantity is what makes the line a return, and with it the right for receipts
    // decides the locations when the item is opened again.
    user.type("kod", "A3").page("Cena").type("dphkod", "T21").type("mnoz", "-1").type("djcena", "100");
    user.press("TAB").page("Ostatní");
    user.click("Ulož").click("Skončit");

    user.doubleClickRow("polozky", 0);
    EXPECT_TRUE(user.isEnabled("lokace")) << "the line is in the copy only";
    EXPECT_TRUE(offered().contains("05")) << "a return is a receipt";
    EXPECT_FALSE(offered().contains("01"));
    user.page("Ostatní");
    EXPECT_TRUE(user.isVisible("skcena"));
    user.click("Skončit");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(ItemWindow, AnInvoiceInTheHomeCurrencyShowsNoAccountingAmountsWhateverTheRights) {
    firm.set("EDITUCJCEN", true, {.module = "FV"});
    firm.set("ZMENUCCENU", true, {.module = "FV"});
    openNew().click("Vlož").type("kod", "A3").page("Cena");
    EXPECT_FALSE(user.isVisible("ucjcena"));
    user.page("Ostatní");
    EXPECT_FALSE(user.isVisible("cenabez"));
    EXPECT_FALSE(user.isVisible("cenadph"));
    // The first Skončit ends the item window, the second the document, which then asks about its
    // changes.
    user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
}

TEST_F(ItemWindow, GoodsAreRefusedOnAnInvoiceOfAUnitThatDeliversThroughNotes) {
    books.changeUnit("FV", {{syjedn::bezdod, false}});
    // The type is moved to Výkon first, so that picking Zásoba is a change that can be refused and
    // leaves a type to go back to.
    openNew().click("Vlož").pick("typ", "Výkon").press("TAB");
    user.pick("typ", "Zásoba");
    EXPECT_THAT(user.notices(),
                testing::Contains("Fakturovat zboží lze v této jednotce jen dodacím listem."));
    EXPECT_EQ(user.text("typ"), "Výkon") << "the type stays";
    EXPECT_EQ(user.focus(), "typ");
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
