// What the drawing page offers for a coil put into the drawing, taken from the stock codes themselves, and
// the card it makes for a drawn coil that has none.

#include "drawing_plant.h"

#include "handles/skcisl.h"
#include "listed_entries.h"
#include "platform/values/clock.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// Coils of 2.50 mm of kind T lie in stock: N0800H (300 kg) and N0800HZN (200 kg) at the plant's location 01,
/// N0900 (100 kg) at 01 under a winding that nobody may use, N0800X (50 kg) at location 02 only.
class CoilInputChoices : public Drawing {
protected:
    CoilInputChoices() {
        Database& firm = session().firm();
        firm.open(naviny::table.text())
            .insert({{naviny::navin, "N0900"}, {naviny::popis, "Návin 900 kg"}, {naviny::pristup, ".F."}});
        books->addLocation("02");
        const struct {
            const char* code;
            int kilograms;
            const char* location;
        } coils[] = {{"T0250N0800H", 300, "01"},
                     {"T0250N0800HZN", 200, "01"},
                     {"T0250N0900", 100, "01"},
                     {"T0250N0800X", 50, "02"}};
        for (const auto& coil : coils) {
            books->addItem(coil.code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
            books->write("FP", {{.kod = coil.code,
                                 .mnoz = coil.kilograms,
                                 .price = 20,
                                 .lokace = coil.location,
                                 .serialNumbers = {"C9D       |  |  |HL|"},
                                 .serialForWhole = true}});
        }
    }

    QStringList listed(const QString& list) { return listedEntries(user, list); }
};

// The windings offered for a coil of T 2.50 mm are the codes' positions 6 to 15 at the plant's location, each
// with its winding's name: N0800H and N0800HZN, both "Návin 800 kg". N0900's condition is false, and N0800X
// lies elsewhere. Choosing a value rebuilds the stock code, so the coil's own batch is offered.
TEST_F(CoilInputChoices, TheWindingsOfACoilAreTheTailsOfTheStockCodesAtThePlantsLocation) {
    open();
    user.pick("provoz", "TAH1");
    user.pick("idruh", "T").retype("iprumer", "2,5");
    const QStringList windings = listed("inavin");
    const auto offered = [&](const QString& value) {
        return windings.filter(QRegularExpression("(^|/ )" + QRegularExpression::escape(value) + "( |$)"));
    };
    ASSERT_EQ(offered("N0800H").size(), 1) << windings.join("; ").toStdString();
    EXPECT_TRUE(offered("N0800H")[0].contains("Návin 800 kg")) << offered("N0800H")[0].toStdString();
    ASSERT_EQ(offered("N0800HZN").size(), 1) << windings.join("; ").toStdString();
    EXPECT_TRUE(offered("N0800HZN")[0].contains("Návin 800 kg")) << offered("N0800HZN")[0].toStdString();
    EXPECT_TRUE(windings.filter("N0900").isEmpty()) << "a winding whose condition is false";
    EXPECT_TRUE(windings.filter("N0800X").isEmpty()) << "a coil at another location";

    user.pick("inavin", "N0800HZN");
    const QStringList batches = listed("iprovedeni");
    EXPECT_FALSE(batches.filter("C9D").isEmpty()) << batches.join("; ").toStdString();
}

// A drawn coil without a card gets one that tracks a quantity under each serial number, as a product of the
// works, entered by the logged-in user today.
TEST_F(CoilInputChoices, ANewDrawnCoilsCardTracksItsBatchesAsAProduct) {
    open();
    enter({.diameter = "3"});
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    Cursor cards = openTable(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("T0300N0800H"));
    EXPECT_EQ(cards[skcisl::kod].trimmed(), "T0300N0800H");
    EXPECT_TRUE(cards[skcisl::serno]);
    EXPECT_TRUE(cards[skcisl::nunisc]);
    EXPECT_EQ(cards[skcisl::kodz].trimmed(), "VYROBE");
    EXPECT_EQ(cards[skcisl::zadaval].trimmed(), session().gaktjmeno.trimmed());
    EXPECT_EQ(cards[skcisl::datzada].date(), Clock::today());
}

} // namespace
} // namespace tavelorn
