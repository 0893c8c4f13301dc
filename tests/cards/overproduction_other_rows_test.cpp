// The rows of the issue from overproduction besides the good overproduction: the advertising cards, the white
// cards of a chosen item and the customer's own cards at ZK, for order VY0100000004 of the sample card plant.

#include "core/writes/write_context.h"
#include "handles/skschb.h"
#include "sample_plant.h"
#include "support/driver/widget_search.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

class OverproductionOtherRows : public SamplePlant {
protected:
    OverproductionOtherRows() {
        books->write("FP", {{"206-001", 12, 1, "01"}, {"ZAKKARTY", 10, 1, "ZK", QStringList(10, "ZAK-7")}});
    }
    QStringList added() const {
        QStringList lines;
        for (const QString& line : items(order).mid(planned.size()))
            lines << line.section(' ', 1);
        return lines;
    }

    const DocumentNumber order{"VY0100000004"};
    const QStringList planned = items(order);
};

TEST_F(OverproductionOtherRows, AdvertisingWhiteAndCustomerCardsAreIssuedFromTheirOwnStock) {
    openFor({"Výdej z nadprodukce"}, "LETNA");
    // The sample plant keeps 500 advertising cards at 01; with the 12 received, 512.
    EXPECT_EQ(user.text("stavIII1"), "512")
        << "the advertising cards' stock at 01, shown on picking the order";
    user.type("vydIII1", "513").press("TAB").sees("Je možno vydat pouze množství k dispozici").click("OK");
    EXPECT_EQ(user.focus().toLower(), "vydiii1");
    user.type("vydIII1", "5").press("TAB");
    user.type("bk", "206-001").press("TAB");
    EXPECT_EQ(user.text("stavbk"), "512");
    user.type("vydbk", "4").press("TAB");
    user.type("zakz1", "ZAK").press("TAB");
    EXPECT_EQ(user.text("zakz1"), "ZAK-7");
    EXPECT_EQ(user.text("stavz1"), "10") << "the customer's cards at ZK";
    user.type("vydz1", "3").press("TAB").click("Uložit");
    EXPECT_THAT(added(), ElementsAre("206-001 5.000 0.00", "206-001 4.000 0.00", "ZAKKARTY 3.000 0.00"));
    QStringList serials;
    for (const Record& row :
         books->unitOf(order).open(skschb::table, "cislopz").startingWith(Prefix{order.text()}))
        if (QString(row[skschb::kod]).trimmed() == "ZAKKARTY" &&
            QString(row[skschb::scislo]).trimmed() == "ZAK-7")
            serials << QString(row[skschb::lokace]).trimmed() + " " + row[skschb::mnoz].toString(0);
    EXPECT_THAT(serials, ElementsAre("ZK 3"));
}

TEST_F(OverproductionOtherRows, AWhiteCardCodeMissingFromTheItemsBringsTheListAndKeepsTheField) {
    openFor({"Výdej z nadprodukce"}, "LETNA");
    user.type("bk", "QQNEZNAMA").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.press("ESC");
    EXPECT_EQ(user.title(), "Výdej z nadprodukce");
    EXPECT_EQ(user.focus(), "bk");
    user.click("Zavřít");
}

// The window's sections and the columns of their rows, the column headed "Výdej" in its own words
// (the window's title holds the word too, so the heading is looked for whole).
TEST_F(OverproductionOtherRows, TheSectionsAndColumnsAreNamed) {
    openFor({"Výdej z nadprodukce"}, "LETNA");
    for (const char* caption : {"Nadprodukce I.", "Nadprodukce Odpad", "Reklamní karty", "Bílé karty",
                                "Zákaznické karty", "Číslo zakázky", "Stav"})
        user.sees(caption);
    EXPECT_THAT(allTexts(reachableWindows().first()), Contains("Výdej"));
    for (const char* available : {"stavI1", "stavII1", "stavIII1", "stavbk", "stavz1"})
        EXPECT_TRUE(user.isReadOnly(available) || !user.isEnabled(available)) << available;
    user.click("Zavřít");
}

// The order is deleted by another user while 5 advertising cards stand to be issued to it: the save is
// refused naming the order, and no card goes out to an order that is gone.
TEST_F(OverproductionOtherRows, AnOrderDeletedMeanwhileIsIssuedNothing) {
    openFor({"Výdej z nadprodukce"}, "LETNA");
    user.type("vydIII1", "5").press("TAB");
    const Unit unit = books->unitOf(order);
    Cursor headers = openHeaders(unit);
    ASSERT_TRUE(headers.seek(order));
    headers.remove(WriteContext(unit));
    user.click("Uložit");
    const bool told = user.isAsked(order.text() + " neexistuje");
    EXPECT_TRUE(told) << "the save is refused with a message naming the order";
    if (told)
        user.click("OK");
    EXPECT_EQ(items(order), planned);
    EXPECT_EQ(user.text("vydIII1"), "5") << "a refused save leaves the window as it was";
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
