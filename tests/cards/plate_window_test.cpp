/*
 * Drives the plate window of the assembly as a user would and compares the order's records and
 * item lines before and after a save. One test reaches the window through the sample plant's menu,
 * where no plate is proposed; the others open it directly for the card plant's first order. Stock
 * at MO decides which plate is proposed and how many pieces may be issued, so tests that need
 * plates write them before opening the window.
 */
#include "card_plant.h"
#include "handles/skcisl.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class PlateMenu : public SamplePlant {};

TEST_F(PlateMenu, WithNoPlateInTheAssemblyTheSaveAsksAndBooksOnlyTheTime) {
    const DocumentNumber debit("VY0100000001");
    // Taken before the window is used: the check at the end counts only the lines that the save
    // adds.
    const QStringList planned = detailedItems(debit);
    openFor({"Montáž ofsetových desek"}, "SPH");
    EXPECT_EQ(user.title(), "Spořeba v rámci montáže");
    EXPECT_EQ(user.text("kovol"), "") << "the sample plant keeps no plates at MO";
    user.retype("rezie0", "30").tabTo("smena").press("R");
    user.picture(inRunFolder("montaz_desek.png"));
    user.pressAccessKey("Uložit");
    // The save asks twice, first about the empty stock and then about the missing consumption;
    // both need OK before the time is booked.
    user.sees("Na skladě nejsou žádné ofsetové desky.").click("OK");
    user.sees("Není zadána spotřeba ofsetových desek.").click("OK");
    EXPECT_THAT(records(debit), ElementsAre("MO-DOBA 30 _SPRAVCE _SPRAVCE 20.01.2026 R"));
    EXPECT_EQ(detailedItems(debit).size(), planned.size() + 2) << "the two overhead lines alone";
}

/// The card plant's assembly keeps plates DESKA, 50 a piece.
class Plates : public CardPlant {
protected:
    // Sets up the location and the item but no stock, so each test chooses its own quantity.
    Plates() {
        books.addLocation("MO");
        books.addItem("DESKA", {{skcisl::komodita, "KOVOLIST"}, {skcisl::popis, "Ofsetová deska"}});
    }

    void open() {
        user.start([this] {
            registry().call("GENKORVAOBJEKT", {"wdesky", "stkorvaofset", order.text(), ""});
        });
    }

    User user;
};

TEST_F(Plates, TheProposedPlateIsIssuedWithItsSpoiledPiecesOnTheFront) {
    books.write("FP", {{"DESKA", 10, 50, "MO"}});
    open();
    EXPECT_EQ(user.text("kovol"), "DESKA");
    EXPECT_EQ(user.text("kovorpopis"), "Ofsetová deska");
    user.type("kovol0", "4").type("kovor0", "3").type("podp", "2").type("rezie0", "90").pick("smena", "R");
    user.click("Uložit");
    const QString row = " _SPRAVCE _SPRAVCE 02.03.2026 R";
    EXPECT_THAT(records(order),
                ElementsAre("MO-LIC 4" + row, "MO-RUB 3" + row, "MO-ODPAD 2" + row, "MO-DOBA 90" + row));
    // The 2 spoiled plates join the 4 good ones on the front line: 6 at 50 is 300. The back line
    // is 3 at 50, and 90 minutes give 1.5 hours of each overhead.
    EXPECT_THAT(items(order), IsSupersetOf({"3-11 1.500 200.00 300.00", "3-01 1.500 100.00 150.00",
                                            "DESKA 6.000 50.00 300.00", "DESKA 3.000 50.00 150.00"}));
}

TEST_F(Plates, APlateLineAboveTheFreeStockIsRefusedAndNothingWritten) {
    books.write("FP", {{"DESKA", 6, 50, "MO"}});
    const QStringList before = items(order);
    struct Case {
        const char* what;
        const char *front, *back, *spoiled;
    };
    // Against a stock of 6, the cases need 7, 6 + 3 = 9, and 3 + 1 + 3 = 7. In the last, the lines
    // of 4 and 3 would each fit alone; only their sum is too much.
    const Case cases[]{
        {"the good front plates", "7", "0", "0"},
        {"the front's good and spoiled plates", "6", "0", "3"},
        {"one plate on both lines", "3", "3", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        // Only the first case is refused on leaving the field; the other two are refused at the
        // save. Comparing with a QString compares the text, not the pointers.
        if (c.back == QString("0") && c.spoiled == QString("0")) {
            user.type("kovol0", c.front).press("TAB").sees("Uvedené množství není k dispozici.").click("OK");
            EXPECT_EQ(user.focus(), "kovol0");
            // With the count back at zero the save gets as far as asking about the missing
            // consumption, and cancelling that writes nothing.
            user.type("kovol0", "0");
        } else {
            user.type("kovol0", c.front).type("kovor0", c.back).type("podp", c.spoiled);
        }
        user.type("rezie0", "10").pick("smena", "R").click("Uložit");
        if (c.back != QString("0") || c.spoiled != QString("0"))
            user.sees("Uvedené množství není k dispozici.").click("OK");
        else
            user.sees("Není zadána spotřeba ofsetových desek.").click("Zrušit");
        user.click("Zavřít");
        EXPECT_THAT(records(order), ElementsAre());
        EXPECT_EQ(items(order), before);
    }
}

TEST_F(Plates, ZeroPassesWithoutAPlateInStock) {
    open();
    EXPECT_EQ(user.text("kovol"), "") << "no plate in stock to propose";
    user.type("kovol0", "0").press("TAB");
    EXPECT_NE(user.focus(), "kovol0");
}

} // namespace
} // namespace tavelorn
