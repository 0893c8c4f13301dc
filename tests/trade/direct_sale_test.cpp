// The windows of the direct sale as a cashier works them: the keypad screen, the change calculator, the
// counter window's partner check and the item windows of a purchase for cash.

#include "counter_sale_fixture.h"

#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "platform/formula/registry.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "documents/framework/document_windows.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "platform/forms/desktop.h"
#include "trade/direct_sale/change_calculator.h"
#include "trade/direct_sale/keypad.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Checks the arithmetic of the keypad's keys and then plays a cashier's work through the windows,
// from a typed code to the stored lines. The sale tests share one pattern: open() chooses the
// window layout, settings are changed before the document they concern is started, and the user's
// clicks and keys do the rest. Results are read from the screen, or from the books once a document
// is stored. One piece of A1 costs 100 Kč and 21 % VAT, which is the 121,00 that many of the
// totals start from.
TEST(Keypad, ADigitGoesAfterTheTextOrTheWholeNumber) {
    const struct {
        Value value;
        int digit;
        Value made;
    } cases[] = {
        {QString(" 12 "), 3, QString("123")},
        {Decimal(12), 1, Decimal(121)},
        {Decimal(0), 7, Decimal(7)},
        {*Decimal::parse("2.5"), 1, Decimal(31)},
        {Decimal(-4), 2, Decimal(-42)},
        {Date(2026, 3, 1), 5, Date(2026, 3, 1)},
        {*Decimal::parse("12345678901"), 2, *Decimal::parse("12345678902")},
    };
    // A digit goes after a number by shifting it one place: 12 and 1 give 121, and below zero −4
    // and 2 give −42. A fraction is first rounded to a whole number, so 2.5 becomes 3 and then 31.
    // The number of eleven digits grows no longer; the new digit replaces its last one. Text loses
    // its surrounding spaces first, and a date is left as it is.
    for (const auto& [value, digit, made] : cases)
        EXPECT_EQ(withDigit(value, digit), made) << value.text().toStdString();
    // Clearing keeps the kind of the value: text becomes empty text and a number becomes zero.
    EXPECT_EQ(cleared(QString("A1")), QString());
    EXPECT_EQ(cleared(*Decimal::parse("99.5")), Decimal());
}

class DirectSale : public CounterSaleFixture {
protected:
    QStringList hooked; // the windows that a hook named by a setting was called with
};

TEST_F(DirectSale, TheKeypadWritesIntoTheFieldThatHadTheFocusLast) {
    open(3);
    shell.set("SERSNIMAC", true, {"SY"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.picture(inRunFolder("counter_keypad.png"));
    // The keys are pressed before any field was entered. They have no target, so neither the digit
    // nor the confirmation may reach the code field.
    user.click("1").click("e");
    EXPECT_EQ(user.text("polkod"), "") << "no field has had the focus";

    // A code confirmed by the keys is looked up like a typed one: 123 is unknown, and the focus is
    // in the code field again once the message is closed.
    user.click("polkod").click("1").click("2").click("3").click("e").sees("Zboží s tímto kódem").click("OK");
    EXPECT_EQ(user.focus(), "polkod");
    user.type("polkod", "A1").press("ENTER");
    user.click("polmnoz").click("5");
    EXPECT_EQ(user.text("polmnoz"), "15,000") << "after the 1 that the field holds";
    // Each confirmed quantity adds all but the piece that the code entered.
    user.click("c").click("5").click("e").click("c").click("5").click("e");
    EXPECT_EQ(user.focus(), "polmnoz");
    // The line starts at 1 piece; the first 5 makes it 1 + 5 − 1 = 5, the second 5 + 5 − 1 = 9,
    // and 9 × 121 = 1 089.
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("9,000"));
    EXPECT_EQ(user.text("doklcena"), "1 089,00");
}

TEST_F(DirectSale, TheChangeIsWhatWasReceivedLessTheTotal) {
    open(3);
    shell.set("POCITADLO", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.type("polkod", "A1").press("ENTER");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
    // With POCITADLO set, the calculator follows the answer about printing and has taken over the
    // total of the saved sale.
    EXPECT_EQ(user.text("zaplatit"), "121,00");
    // The received cash has the focus from the start, so the keys go there.
    user.click("c").click("2").click("0").click("0").click("e");
    // c removes whatever the field held, so the keys make 200, and 200 − 121 = 79. Further down 1
    // − 121 gives −120, which is shown with its sign and not refused.
    EXPECT_EQ(user.text("vratit"), "79,00");
    user.click("c").click("1").click("e");
    EXPECT_EQ(user.text("vratit"), "-120,00") << "too little received";
    user.click("Skončit");
}

TEST_F(DirectSale, TheChangeCalculatorGrowsByItsSettingOrByTheScreen) {
    open(3);
    shell.set("POCITADLO", true, {"PP"});
    // The calculator opened after a sale of A1 under the zoom setting, as the cashier sees it: the size of
    // its inside, which its letters make. It is closed again.
    const auto calculatorAt = [&](const char* zoom) {
        shell.set("POCZOOM", *Decimal::parse(zoom), {"PP"});
        user.choose("Prodej", "Přímý prodej").click("Prodej");
        user.type("polkod", "A1").press("ENTER");
        user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
        std::shared_ptr<Window> calculator;
        // The calculator is recognised by its type among the open windows; if there is none, the
        // pointer stays null.
        for (const auto& window : Window::all())
            if (std::dynamic_pointer_cast<pocitadlo>(window))
                calculator = window;
        // An ASSERT cannot stand in a lambda that returns a value. A missing calculator is
        // therefore reported here and an empty size returned, without reading through the null
        // pointer.
        EXPECT_TRUE(calculator) << zoom;
        const QSize seen = calculator ? calculator->designedSize() : QSize();
        user.picture(inRunFolder(QString("change_calculator_%1.png").arg(zoom)));
        // The calculator is closed first and the window beneath it second, so that the next call
        // can choose the sale from the menu again.
        user.click("Skončit");
        user.closeWindow();
        return seen;
    };
    const QSize plain = calculatorAt("1");
    EXPECT_GE(plain.width(), 430) << "the least width on the keypad screen";

    // Half as large again in both directions (to a pixel of rounding).
    const QSize large = calculatorAt("1.5");
    EXPECT_NEAR(large.width(), plain.width() * 1.5, 1);
    EXPECT_NEAR(large.height(), plain.height() * 1.5, 1);

    // Without the setting, by the screen against one of 640 by 480.
    const QSize screen = Desktop::screenSize();
    // An empty screen size would make the expected sizes below meaningless, so the test stops
    // here.
    ASSERT_FALSE(screen.isEmpty());
    const QSize byScreen = calculatorAt("0");
    // Width and height are scaled apart: a screen of 1920 by 1080 would give 1920 / 640 = 3 times
    // the width but 1080 / 480 = 2.25 times the height.
    EXPECT_NEAR(byScreen.width(), plain.width() * screen.width() / 640.0, 1);
    EXPECT_NEAR(byScreen.height(), plain.height() * screen.height() / 480.0, 1);
}

TEST_F(DirectSale, ThePlainDocumentNeedsNoPartnerTheCounterWindowDoes) {
    open(1);
    // The unit's own partner is emptied so that the sales below start without one.
    books->changeUnit("PP", {{syjedn::prkod, ""}});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    // The layout is changed in the unit between two documents and holds from the next one started.
    books->changeUnit("PP", {{syjedn::wdno, 2}});
    user.click("Prodej").click("Uložit").sees("Vyplňte partnera dokladu").click("OK");
    EXPECT_FALSE(user.isEnabled("prkod")) << "until the cashier asks for a partner";
    // The box comes first because the partner field is disabled until it is ticked. With a partner
    // given, the same save goes through.
    user.check("penaliz").type("prkod", "ZAKAZNIK").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
}

/// An item of a counter sale without a partner is refused, and the refusal says how the partner's closed
/// fields are opened; with the box ticked the same refusal needs no more words.
TEST_F(DirectSale, AnItemWithoutAPartnerTellsHowToGiveOne) {
    open(2);
    books->changeUnit("PP", {{syjedn::prkod, ""}});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    // Two messages come one after the other, the refusal and then the hint, and each has to be
    // closed. The button preber below goes through the same pair.
    user.click("vloz").sees("Nejdříve vyplňte partnera dokladu").click("OK");
    user.sees("zaškrtnutí „Zadat partnera“").click("OK");
    user.click("preber").sees("Nejdříve vyplňte partnera dokladu").click("OK");
    user.sees("zaškrtnutí „Zadat partnera“").click("OK");
    user.pressAccessKey("Zadat partnera"); // ticked from the keyboard, its fields open
    user.click("vloz").sees("Nejdříve vyplňte partnera dokladu").click("OK");
    // Naming the partner lifts the refusal, and the same button now opens the item window.
    user.type("prkod", "ZAKAZNIK").press("TAB").click("vloz");
    EXPECT_EQ(user.title(), "Detail položky přímého prodeje");
}

TEST_F(DirectSale, TheDirectionChangesUnderZmenucstrOnlyWhileThereAreNoItems) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    EXPECT_FALSE(user.isEnabled("ucstrana"));
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    shell.set("ZMENUCSTR", true, {"PP"});
    // An empty document can be turned both ways. The first item, added once it is a sale again,
    // fixes the direction.
    user.click("Prodej").click("Výdej peněz (nákup)");
    EXPECT_EQ(user.text("ucstrana"), "Výdej peněz (nákup)");
    user.click("Příjem peněz (prodej)").type("polkod", "A1").press("ENTER");
    user.click("Výdej peněz (nákup)");
    EXPECT_EQ(user.text("ucstrana"), "Příjem peněz (prodej)") << "a document with items keeps its direction";
}

TEST_F(DirectSale, TheDocumentDiscountAsksToRepriceOnlyWhereThereAreItems) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    // A new sale has nothing to re-price: passing its discount at 0 asks nothing.
    user.click("slevproc").press("TAB");
    // The focus has moved on, so no question held the cashier in the field.
    EXPECT_NE(user.focus(), "slevproc");

    // A1 at 100 Kč and 21 % VAT: 121,00; 10 % off gives 90 + 18,90 = 108,90, which the till rounds to whole
    // crowns by a line of 0,10; back at 0 the card's price holds.
    user.type("polkod", "A1").press("ENTER");
    EXPECT_EQ(user.text("doklcena"), "121,00");
    // Going to 10 % re-prices the line without a question; the question comes on leaving the field
    // at 0 while there are items.
    user.type("slevproc", "10").press("TAB");
    EXPECT_EQ(user.text("doklcena"), "109,00");
    user.type("slevproc", "0").press("TAB").sees("Chcete přepočítat položkové ceny").click("OK");
    EXPECT_EQ(user.text("doklcena"), "121,00");
    // The discount is still 0, so leaving the field asks again. Declining keeps the prices, which
    // are already those of the card.
    user.click("slevproc").press("TAB").sees("Chcete přepočítat položkové ceny").click("Zrušit");
    EXPECT_EQ(user.text("doklcena"), "121,00");
}

TEST_F(DirectSale, APurchaseForCashIsOfTextItemsUnlessTheBuyerMayTakeGoods) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Vrácení");
    user.picture(inRunFolder("counter_window.png"));
    EXPECT_FALSE(user.isVisible("polkod")) << "quick entry is for a sale";
    user.click("Vlož");
    EXPECT_EQ(user.text("typ"), "Volná položka");
    EXPECT_FALSE(user.isEnabled("typ"));
    EXPECT_TRUE(user.isEnabled("dcenabez")) << "a purchase is typed from its receipt";
    // The first Skončit closes the item window and the second the document, which then asks about
    // the unsaved changes.
    user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK");

    // NAKUPPOL allows goods in a purchase and SKNAKTYP gives the type that its new line starts
    // with. The next document started picks up both.
    shell.set("NAKUPPOL", true, {"PP"});
    shell.set("SKNAKTYP", "SK", {"PP"});
    user.click("Vrácení").click("Vlož");
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_TRUE(user.isEnabled("typ"));
}

/// A till kept in euros: a sale of 121 € at 25 Kč (3 025 Kč), a purchase of 48,40 € at 24 Kč (1 161,60 Kč)
/// and a later sale of 1 210 € at 30 Kč. On the 10th, at 26 Kč, the 72,60 € left are worth 1 887,60 Kč
/// against the 1 863,40 Kč booked: a gain of 24,20 Kč, and the later sale does not count.
TEST_F(DirectSale, TheExchangeDifferenceOfAForeignTillIsSettledByAnEmptyDocument) {
    open(2);
    books->addWork("W1");
    books->changeUnit("PP", {{syjedn::mena, "EUR"}});
    // With 21 % VAT the line of 100 makes 121 € and the purchase of 40 makes 48,40 €, which leaves
    // 72,60 € in the till.
    const Head euros{.partner = "ZAKAZNIK", .currency = "EUR", .rate = 25};
    books->on(Date(2026, 3, 2)).write("PP", {{"W1", 1, 100}}, euros);
    books->on(Date(2026, 3, 3))
        .write("PP", {{"W1", 1, 40}},
               {.partner = "ZAKAZNIK", .currency = "EUR", .rate = 24, .receipt = true});
    // Written on the 4th but with its tax point on the 20th, so a settlement on the 10th that
    // leaves it out must go by the tax point. Counted in, it would turn the gain into a loss: 1
    // 282,60 € at 26 Kč are 33 347,60 Kč against 38 163,40 Kč booked.
    const DocumentNumber later = books->on(Date(2026, 3, 4))
                                     .write("PP", {{"W1", 1, 1000}},
                                            {.partner = "ZAKAZNIK",
                                             .currency = "EUR",
                                             .rate = 30,
                                             .fields = {{sypohb::phdat, Date(2026, 3, 20)}}});
    // 1 000 and VAT are 1 210 €, at 30 Kč 36 300 Kč: this header field holds the amount in crowns.
    ASSERT_EQ(books->header(later)[sypohb::castka], 36300_d);
    books->addRate("EUR", Date(2026, 3, 10), 26);
    // Only the change of day is wanted here, and nothing is written. The settlement line stored
    // below carries this day.
    books->on(Date(2026, 3, 10));

    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.type("polkod", "A1").press("ENTER");
    const QStringList typed = user.column("polozky", "Kód");
    // The settlement is refused while the document holds an item, and the refusal must leave the
    // lines as they were.
    user.click("Vyrovnání KR").sees("Je nutné, aby na dokladu nebyla žádná položka").click("OK");
    EXPECT_EQ(user.column("polozky", "Kód"), typed) << "nothing is added";
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");

    user.click("Prodej").click("Vyrovnání KR");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("VYKURO"));
    user.picture(inRunFolder("counter_settlement.png"));
    EXPECT_EQ(user.text("doklcena"), "0,00") << "the line has no amount in euros";
    EXPECT_EQ(user.text("ucstrana"), "Příjem peněz (prodej)");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");

    Cursor items = books->unit("PP").open(skuchb::table, "cislouc");
    // The line is found by its type, as the sales written above have lines in the same table.
    ASSERT_TRUE(items.locate([](const Record& row) { return row[skuchb::typ] == u"KR"; }));
    EXPECT_EQ(items[skuchb::cena], *Decimal::parse("24.20"));
    EXPECT_EQ(items[skuchb::ucettrz], "663") << "a gain";
    EXPECT_FALSE(items[skuchb::skstr]) << "money in, out of the till's stock side";
    EXPECT_EQ(items[skuchb::datusk], Date(2026, 3, 10));
}

/// A till in crowns has nothing to settle; an empty one in euros settles nothing, as a loss.
TEST_F(DirectSale, AnEmptyForeignTillSettlesNothingAsALoss) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    EXPECT_FALSE(user.isVisible("VKR"));
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");

    books->changeUnit("PP", {{syjedn::mena, "EUR"}});
    books->addRate("EUR", session().gdatum, 26);
    user.click("Prodej").click("Vyrovnání KR");
    // A difference of exactly 0 is not a gain, so it falls on the loss side: money out, and
    // account 563 below instead of 663.
    EXPECT_EQ(user.text("ucstrana"), "Výdej peněz (nákup)");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    Cursor items = books->unit("PP").open(skuchb::table, "cislouc");
    ASSERT_TRUE(items.locate([](const Record& row) { return row[skuchb::kod] == u"VYKURO"; }));
    EXPECT_EQ(items[skuchb::cena], 0_d);
    EXPECT_EQ(items[skuchb::ucettrz], "563");
    EXPECT_TRUE(items[skuchb::skstr]) << "money out comes into the till's stock side";
}

TEST_F(DirectSale, ALinesLocationChangesOnlyWhileItIsNewOrInTheReferenceLayoutUnsaved) {
    open(2);
    books->addWork("W1");
    const DocumentNumber sold = books->write("PP", {{"W1", 1, 100}}, {.partner = "ZAKAZNIK"});
    struct Case {
        QString layout;
        // Whether the location may still change in a line that was added but not yet saved with
        // the document.
        bool unsavedMoves;
        QString quantity = "mnoz"; // S3 takes it in distribution units
    };
    for (const Case& each : {Case{"", true}, Case{"S2", false}, Case{"S3", false, "distmnoz"},
                             Case{"T1", false}, Case{"T2", false}}) {
        SCOPED_TRACE(each.layout.toStdString());
        shell.set("POLWDNO", each.layout, {"PP"});
        user.start([sold] { openDocument(sold); }).click("Opravit");
        user.pickRow("polozky", 0).click("Edituj");
        EXPECT_FALSE(user.isEnabled("lokace")) << "a stored line, even of work";
        user.click("Skončit").click("Vlož").type("kod", "A1").page("Cena").type(each.quantity, "1");
        // Ulož puts the line into the document and goes on to another new one, which Skončit
        // closes. Row 0 is the stored line, so row 1 is the one just added.
        user.click("Ulož").click("Skončit").pickRow("polozky", 1).click("Edituj");
        EXPECT_EQ(user.isEnabled("lokace"), each.unsavedMoves);
        // The document is left unsaved, so the next layout again finds one stored line and its own
        // new line is again row 1.
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(DirectSale, OnlyAReturnOfASaleShowsItsStockValue) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Prodej").click("Vlož");
    // A quantity below zero turns the line of a sale into a return.
    user.type("kod", "A1").page("Cena").type("mnoz", "-1").press("TAB").page("Ostatní");
    EXPECT_TRUE(user.isVisible("skcena")) << "goods coming back from a customer";
    user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK");

    // Without these a purchase would start with a free text line, and the comparison needs the
    // same goods on the purchase side.
    shell.set("NAKUPPOL", true, {"PP"});
    shell.set("SKNAKTYP", "SK", {"PP"});
    user.click("Vrácení").click("Vlož");
    user.type("kod", "A1").page("Cena").type("mnoz", "-1").press("TAB").page("Ostatní");
    EXPECT_FALSE(user.isVisible("skcena")) << "goods going back to a seller";
    user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

TEST_F(DirectSale, TheQuickEntryIsDecidedAtTheStartAndTheDirectionFreedWhenTheItemsAreGone) {
    open(2);
    shell.set("ZMENUCSTR", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Vrácení");
    EXPECT_FALSE(user.isVisible("polkod"));
    user.click("Příjem peněz (prodej)");
    EXPECT_EQ(user.text("ucstrana"), "Příjem peněz (prodej)");
    EXPECT_FALSE(user.isVisible("polkod")) << "a purchase turned into a sale gets no quick entry";
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");

    user.click("Prodej").type("polkod", "A1").press("ENTER");
    // Deleting the only item empties the document, and its direction can then be changed as on a
    // new one.
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.click("Výdej peněz (nákup)");
    EXPECT_EQ(user.text("ucstrana"), "Výdej peněz (nákup)") << "no item left";
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

TEST_F(DirectSale, TheNextDocumentStartsAtZero) {
    open(2);
    shell.set("OPAKUJNOVY", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej").type("polkod", "A1").press("ENTER");
    EXPECT_EQ(user.text("doklcena"), "121,00");
    // Under OPAKUJNOVY the save is followed by a new document in the same window, where a total
    // left from the last sale would show.
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    EXPECT_EQ(user.text("doklcena"), "0,00") << "the next document in the same window";
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

// The right keeps the figures from whom it is given, on a document being written as on a stored one.
TEST_F(DirectSale, UnderBezcenTheTotalsAreMaskedOnEveryDocument) {
    open(2);
    shell.set("BEZCEN", true, {"PP"});
    const QString masked(14, u'*');
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    // The stars stand even before there is an item, so an empty total is masked as well.
    EXPECT_EQ(user.text("doklcena"), masked);
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    const DocumentNumber sold = books->write("PP", {{"A1", 1, 100}}, {.partner = "ZAKAZNIK"});
    user.start([sold] { openDocument(sold, {}, true); });
    EXPECT_EQ(user.text("doklcena"), masked);
    EXPECT_EQ(user.text("dokldph"), masked);
}

TEST_F(DirectSale, TheIssuerEditedAtTheCounterIsAlsoTheResponsiblePerson) {
    open(2);
    shell.set("UPRZADAVAL", true, {"PP"});
    const DocumentNumber sold = books->write("PP", {{"A1", 1, 100}}, {.partner = "ZAKAZNIK"});
    user.start([sold] { openDocument(sold); }).click("Opravit");
    user.type("zadaval", "NOVAK").press("TAB").click("Uložit");
    EXPECT_EQ(books->header(sold)[sypohb::zadaval], "NOVAK");
    // Nothing was typed into this field; it has taken over the name entered as the issuer.
    EXPECT_EQ(books->header(sold)[sypohb::zodpoved], "NOVAK");
}

TEST_F(DirectSale, TheKeypadClearsAndConfirmsTheDocumentDiscountAlsoOfAStoredDocument) {
    open(3);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.type("polkod", "A1").press("ENTER");
    user.type("slevproc", "10").press("TAB");
    EXPECT_EQ(user.text("doklcena"), "109,00");
    // Clicking the discount makes it the target of the keys. c only writes 0; the prices are
    // worked out again after e, and here only with the cashier's consent.
    user.click("slevproc").click("c");
    EXPECT_EQ(user.text("slevproc"), "0,00");
    user.click("e").sees("Chcete přepočítat položkové ceny").click("OK");
    EXPECT_EQ(user.text("doklcena"), "121,00");
    EXPECT_EQ(user.focus(), "slevproc") << "the key's target keeps the focus";
    // Leaving the field checks it as ever.
    user.click("Uložit").sees("Chcete přepočítat položkové ceny").click("Zrušit");
    // The Zrušit before this one declined the re-pricing, and the save went on all the same; this
    // one declines printing.
    user.sees("Doklad byl uložen").click("Zrušit");

    Cursor headers = openHeaders(books->unit("PP"));
    // The sale just saved is taken as the last header whose number starts with this prefix.
    ASSERT_TRUE(headers.seekLast(Prefix{"PP01"}));
    const DocumentNumber sold = headers[sypohb::doklad];
    user.start([sold] { openDocument(sold); }).click("Opravit");
    EXPECT_FALSE(user.isVisible("polkod"));
    EXPECT_FALSE(user.isVisible("polmnoz"));
    // c leaves 0, the 1 makes it 1 and the 0 makes it 10, while the total waits for e.
    user.click("slevproc").click("c").click("1").click("0");
    EXPECT_EQ(user.text("slevproc"), "10,00");
    EXPECT_EQ(user.text("doklcena"), "121,00") << "nothing re-priced before the confirmation";
    user.click("e");
    EXPECT_EQ(user.text("doklcena"), "109,00");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

/// A1 ten in stock, four of them blocked by an order: the counter's quantity box raises a line only within
/// the six that are free, and only the keypad screen calls the hook after it.
TEST_F(DirectSale, TheQuantityBoxRaisesALineOnlyWithinTheFreeStock) {
    for (const int layout : {2, 3}) {
        SCOPED_TRACE(layout);
        // The stock, the blocking order and the hook are set up once and serve both passes. A
        // second order would block four more pieces and leave only two free.
        if (layout == 2) {
            open(2);
            books->write("OP", {Line{.kod = "A1", .mnoz = 4, .price = 100, .fields = {{skpzhb::mnblok, 4_d}}}});
            // Ten less the four blocked leaves the six that the limits below count on.
            ASSERT_EQ(books->state("A1")[skstlo::blkvyd], 4_d);
        }
        books->changeUnit("PP", {{syjedn::wdno, layout}});
        if (layout == 2) {
            registry().routine("ZAPISMN", [this](const QString& window) { hooked << window; });
            shell.set("KONTRMNOZ", QString("ZAPISMN"), {"PP"});
        }
        // Calls from the pass before are dropped, so each layout is counted alone.
        hooked.clear();
        user.choose("Prodej", "Přímý prodej").click("Prodej");
        user.type("polkod", "A1").press("ENTER").type("polmnoz", "8").press("ENTER");
        user.sees("volných je jen 6").click("OK");
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000"));
        // Six is exactly the limit and passes: the line goes from 1 to 1 + 6 − 1 = 6, the last
        // free piece included.
        user.type("polmnoz", "6").press("ENTER");
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("6,000"));
        // One call for two tries on the keypad screen shows that the refused 8 did not reach the
        // hook.
        EXPECT_EQ(hooked.size(), layout == 3 ? 1 : 0) << "KONTRMNOZ on the keypad screen only";
        user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    }
}

} // namespace
} // namespace tavelorn
