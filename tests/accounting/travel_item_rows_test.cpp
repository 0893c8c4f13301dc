// The travel order's item window: a new meal allowance as it starts, the items refused on saving, the price
// mode and its refusals, the hand-entry state after a computed transport item, and an item that another
// login removed while the order was only shown.

#include "core/messages.h"
#include "handles/uccptp.h"
#include "handles/ucdphk.h"
#include "handles/uckodn.h"
#include "handles/uctype.h"
#include "support/box_widths.h"
#include "travel_order_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A travel order of ALFA issued on 2 March with one accommodation of 200 Kč.
struct TravelItemRows : TravelOrderFixture {
    TravelItemRows() {
        books.on(Date(2026, 3, 2));
        saveOrderWithAStay();
    }
    /// The type of the kind given, made the one preselected for a new item.
    QString presetTypeOfKind(int kind) {
        Cursor types = firm.unit("CP").open(uccptp::table, "typ");
        QString chosen;
        for (bool more = types.top(); more; more = types.next()) {
            const bool wanted = chosen.isEmpty() && types[uccptp::poltyp] == kind;
            if (wanted)
                chosen = types[uccptp::typ];
            types.update({{uccptp::prefer, wanted ? 1 : 0}});
        }
        EXPECT_FALSE(chosen.isEmpty()) << "a new firm has a type of kind " << kind;
        return chosen;
    }
    /// The refusal is seen, as a message that is answered or as a notice.
    static void refusedWith(User& user, const QString& message) {
        user.sees(message);
        if (user.isAsked(message))
            user.click("OK");
    }
    int items() { return firm.unit("CP").open(uccppl::table, "cislouc").all().count(); }
};

// A preselected meal allowance starts on its page with the issue date as both dates, from 0 to 24 hours and
// no amount until a time is confirmed; saved so, it is taken with 0. Without a start date it is refused.
TEST_F(TravelItemRows, ANewMealAllowanceStartsOnTheIssueDayAndNeedsItsDates) {
    const QString meal = presetTypeOfKind(1);
    editOrder().click("Vlož");
    EXPECT_EQ(user.text("pocdat"), "02.03.2026");
    EXPECT_EQ(user.text("cildat"), "02.03.2026");
    EXPECT_EQ(user.text("pochod"), "0");
    EXPECT_EQ(user.text("cilhod"), "24");
    EXPECT_EQ(user.text("stravne"), "0,00");
    user.click("Ulož");
    // The refusals name what is missing, in messages of the travel order's own.
    user.type("pocdat", "").click("Ulož").sees("Vyplňte datum").click("OK");
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.click("Uložit");
    QStringList meals;
    for (const Record& item : firm.unit("CP").open(uccppl::table, "cislouc").all())
        if (item[uccppl::typ] == meal)
            meals << item[uccppl::dcena].toString(2);
    EXPECT_EQ(meals, QStringList{"0.00"}) << "the allowance of no amount is kept, the undated one is not";
}

// The hours run from 0 to 24 and the comment takes a hundred characters.
TEST_F(TravelItemRows, AMealAllowancesHoursStopAt24AndItsCommentAtAHundred) {
    presetTypeOfKind(1);
    editOrder().click("Vlož");
    user.type("cilhod", "25").press("TAB").sees("do 24");
    user.type("cilhod", "24").press("TAB");
    expectBoxesTakeTheirWidths(user, {{"trasa", 100, QString(100, u't')}});
}

// An hour refused as 25 and saved at once with it still in the box is not stored.
TEST_F(TravelItemRows, ARefusedHourIsNotStored) {
    presetTypeOfKind(1);
    editOrder().click("Vlož");
    user.type("cilhod", "25").press("TAB").sees("do 24");
    user.type("cilhod", "25").click("Ulož");
    while (user.isAsked(""))
        user.click("OK");
    user.closeWindow();
    while (user.isAsked(""))
        user.click("OK");
    user.click("Uložit");
    for (const Record& item : firm.unit("CP").open(uccppl::table, "cislouc").all())
        EXPECT_LE(item[uccppl::cilhod], 24);
}

// A type chosen over another keeps the amount entered and takes its own expense account.
TEST_F(TravelItemRows, AnotherTypeKeepsTheAmountAndTakesItsAccount) {
    Cursor chart = firm.unit("UC").open(uctype::table, "ucetno");
    for (const char* account : {"512901", "518901"})
        chart.insert({{uctype::ucetno, account}, {uctype::md, true}});
    Cursor groups = firm.unit("CP").open(uckodn::table, "kodn");
    groups.insert({{uckodn::kodn, "ZKA"}, {uckodn::protiucet, "512901"}});
    groups.insert({{uckodn::kodn, "ZKB"}, {uckodn::protiucet, "518901"}});
    Cursor types = firm.unit("CP").open(uccptp::table, "typ");
    for (bool more = types.top(); more; more = types.next())
        types.update({{uccptp::prefer, 0}});
    types.insert({{uccptp::typ, "ZA"},
                  {uccptp::popis, "Nocleh A"},
                  {uccptp::poltyp, 4},
                  {uccptp::kodn, "ZKA"},
                  {uccptp::prefer, 1}});
    types.insert(
        {{uccptp::typ, "ZB"}, {uccptp::popis, "Jiné B"}, {uccptp::poltyp, 5}, {uccptp::kodn, "ZKB"}});
    editOrder().click("Vlož").type("dcena", "300").press("TAB");
    user.pick("typ", "Jiné B").press("TAB");
    EXPECT_EQ(user.text("dcena"), "300,00");
    user.type("trasa", "Vstupné").click("Ulož").click("Skončit");
    user.click("Uložit");
    QStringList stored;
    for (const Record& item : firm.unit("CP").open(uccppl::table, "cislouc").all())
        if (item[uccppl::typ] == "ZB")
            stored << item[uccppl::protiucet] + " " + item[uccppl::dcena].toString(2);
    EXPECT_EQ(stored, QStringList{"518901 300.00"});
}

// The kilometres take eight digits and three decimals, and so does the fuel price.
TEST_F(TravelItemRows, TheKilometresTakeTheirLargest) {
    presetTypeOfKind(3);
    editOrder().click("Vlož").pick("doprava", "OSOBNI").press("TAB");
    user.type("ujeto", "99999999,999").press("TAB");
    EXPECT_NE(user.focus(), "ujeto");
    EXPECT_EQ(user.text("ujeto").remove(u' ').remove(QChar(0x00a0)), "99999999,999");
    user.type("ujeto", "1").press("TAB").type("zalitr", "99999999,999").press("TAB");
    EXPECT_NE(user.focus(), "zalitr");
}

// Worked by hand: at 99 999 999.999 km the compensation is some 8.1 × 10^8, which its amount holds; a fuel
// price of 99 999 999.999 a litre on top makes some 6.5 × 10^14, more than the amount's fifteen places hold.
// That price is refused, as a value that does not fit is, and the amount stays as it was.
TEST_F(TravelItemRows, ACompensationTooLargeForItsAmountIsRefused) {
    presetTypeOfKind(3);
    editOrder().click("Vlož").pick("doprava", "OSOBNI").press("TAB");
    user.type("ujeto", "99999999,999").press("TAB");
    const QString amount = user.text("dcena");
    user.type("zalitr", "99999999,999").press("TAB");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(user.focus(), "zalitr");
    EXPECT_EQ(user.text("dcena"), amount);
    EXPECT_EQ(user.title(), "Detail položky cestovního příkazu") << "the window goes on";
}

// An allowance over the limit of 0 is refused; so is an accommodation of 0.
TEST_F(TravelItemRows, AnItemOfNoAmountIsRefusedOnTheEnteredPages) {
    presetTypeOfKind(2);
    editOrder().click("Vlož").click("Ulož").sees("Vyplňte výši náhrady").click("OK");
    user.click("Skončit");
    presetTypeOfKind(4);
    user.click("Vlož").click("Ulož").sees("Vyplňte výši náhrady").click("OK");
}

// With the price without VAT the net amount is entered and the gross amount is not; a negative amount and a
// VAT code that the list lacks are refused.
TEST_F(TravelItemRows, ThePriceModeChoosesTheAmountThatIsEntered) {
    presetTypeOfKind(4);
    editOrder().click("Vlož");
    EXPECT_TRUE(user.isEnabled("dcena")) << "with VAT, as a new item starts";
    EXPECT_FALSE(user.isEnabled("cenabez"));
    user.click("Cena bez DPH");
    EXPECT_TRUE(user.isEnabled("cenabez"));
    EXPECT_FALSE(user.isEnabled("dcena"));
    refusedWith(user.type("cenabez", "-10").press("TAB"), messageText("POLOZKY", 18));
    user.type("cenabez", "100").press("TAB");
    refusedWith(user.type("dphkod", "QQQ").press("TAB"), messageText("POLOZKY", 17));
    EXPECT_EQ(user.focus(), "dphkod");
}

// After a transport item of a private car is saved, the next new item has no means of transport and its
// amount is entered by hand.
TEST_F(TravelItemRows, AfterAComputedTransportTheNextItemIsEnteredByHand) {
    presetTypeOfKind(3);
    editOrder().click("Vlož").pick("doprava", "OSOBNI").press("TAB");
    user.type("ujeto", "100").press("TAB").type("trasa", "Praha - Plzeň").click("Ulož");
    EXPECT_EQ(user.text("doprava"), "");
    EXPECT_TRUE(user.isEnabled("dcena"));
    EXPECT_FALSE(user.isEnabled("ujeto"));
    EXPECT_FALSE(user.isEnabled("zalitr"));
}

// While the order is only shown, the item button shows the current item, read only (its caption is the
// window's choice).
TEST_F(TravelItemRows, AShownOrdersItemButtonShowsTheCurrentItem) {
    user.start([] { GENMODUL("CP"); }).click("Detail").pickRow("polozky", 0).click("Detail");
    EXPECT_EQ(user.title(), "Detail položky cestovního příkazu");
    EXPECT_FALSE(user.isVisible("Ulož"));
}

// A vehicle with a known consumption computes the amount, which carries no VAT: the code and VAT entered by
// hand before are cleared.
TEST_F(TravelItemRows, AComputedTransportCarriesNoVat) {
    Cursor codes = firm.unit("UC").open(ucdphk::table, "dphkod");
    QString code;
    for (const Record& row : codes.all())
        if (row[ucdphk::proc] > 0 && row[ucdphk::md])
            code = row[ucdphk::dphkod];
    ASSERT_FALSE(code.isEmpty()) << "a new firm has a purchase VAT code with a rate";
    presetTypeOfKind(3);
    editOrder().click("Vlož").type("dphkod", code).press("TAB").type("dcena", "121").press("TAB");
    ASSERT_NE(user.text("dcenadph"), "0,00");
    user.pick("doprava", "OSOBNI").press("TAB");
    EXPECT_EQ(user.text("dphkod"), "");
    EXPECT_EQ(user.text("dcenadph"), "0,00");
}

// Worked by hand: 6.5 l a 100 km at 35.80 Kč and 5.80 Kč a km give 812.70 for 100 km, 820 rounded up to
// tens as the type rounds; edited to 57 km, 132.639 + 330.60 = 463.239, so 470.
TEST_F(TravelItemRows, AnEditedTransportIsRoundedAsItsTypeRounds) {
    const QString transport = presetTypeOfKind(3);
    Cursor types = firm.unit("CP").open(uccptp::table, "typ");
    ASSERT_TRUE(types.seek(transport));
    types.update({{uccptp::zpzaok, "N"}, {uccptp::plm, -1}});
    editOrder().click("Vlož").pick("doprava", "OSOBNI").press("TAB").type("ujeto", "100").press("TAB");
    EXPECT_EQ(user.text("dcena"), "820,00");
    user.type("trasa", "Praha - Plzeň").click("Ulož").click("Skončit");
    user.pick("polozky", "Praha - Plzeň").click("Edituj").type("ujeto", "57").press("TAB");
    EXPECT_EQ(user.text("dcena"), "470,00");
}

// Another login removes the item while this user only looks at the order: its detail, opened from the list
// that was read before, says that the item is not there and opens nothing.
TEST_F(TravelItemRows, TheDetailOfAnItemRemovedMeanwhileOpensNothing) {
    user.start([] { GENMODUL("CP"); }).click("Detail");
    const QString title = user.title();
    ASSERT_EQ(user.rows("polozky").size(), 1u);
    Cursor stored = firm.unit("CP").open(uccppl::table, "cislouc");
    ASSERT_TRUE(stored.top());
    stored.remove();
    user.pickRow("polozky", 0).click("Detail").sees(messageText("POLOZKY", 2)).click("OK");
    EXPECT_EQ(user.title(), title);
}

// The item type offers every type of the firm (code, then description), ordered by the descriptions: none is
// left out for want of a condition. Hand working: the new firm's types and two of the test's, "AAA první" coming first and "BBB
// druhý" after it.
TEST_F(TravelItemRows, TheItemTypeOffersEveryTypeByItsDescription) {
    Cursor types = firm.unit("CP").open(uccptp::table, "typ");
    types.insert({{uccptp::typ, "ZB"}, {uccptp::popis, "BBB druhý"}, {uccptp::poltyp, 5}});
    types.insert({{uccptp::typ, "ZA"}, {uccptp::popis, "AAA první"}, {uccptp::poltyp, 5}});
    const int stored = firm.unit("CP").open(uccptp::table).all().count();
    editOrder().click("Vlož");
    QStringList offered;
    for (const QStringList& row : user.rows("typ"))
        offered << row.value(1);
    EXPECT_EQ(offered.size(), stored) << offered.join(u'|').toStdString();
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), "AAA první") << offered.join(u'|').toStdString();
    EXPECT_EQ(offered.value(1), "BBB druhý") << offered.join(u'|').toStdString();
    user.press("ESCAPE");
}

} // namespace
} // namespace tavelorn
