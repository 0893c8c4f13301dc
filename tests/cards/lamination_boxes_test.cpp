// The lamination window's boxes, what a save leaves in it, and an order that is not there.
#include "counted_boxes.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Adds a view of the records that keeps the decimals, needed to see that the largest time is
// stored to the last thousandth.
struct LaminationBoxes : CountedBoxes {
    /// The order's records as "code quantity", the quantity with three decimals.
    QStringList exactly(const DocumentNumber& of) const {
        QStringList rows;
        // Goes through the whole table of the order's unit and keeps the rows of this order, in
        // the order the table gives them.
        for (const Record& row : books.unitOf(of).open(vypreb::table).all())
            if (row[vypreb::doklad] == of)
                rows << QString(row[vypreb::stav]).trimmed() + ' ' + row[vypreb::mnoz].toString(3);
        return rows;
    }
};

TEST_F(LaminationBoxes, EachBoxHasItsCaptionAndTakesTheLargestValueOfItsWidth) {
    openFor("stkorvalami", "");
    for (const char* caption :
         {"Počet zalaminovaných šitů (dobré)", "Celkem zalaminováno", "Počet zničených šitů",
          "Celkem zničeno", "Doba zpracování (v min.):", "Doba přípravy (v min.):"})
        user.sees(caption);
    // A total may be locked in either way, read-only or disabled; the test only demands that it
    // cannot be typed into.
    for (const char* total : {"sit1", "sit3", "rezie1", "pripr1"})
        EXPECT_TRUE(user.isReadOnly(total) || !user.isEnabled(total)) << total;

    // Counts of seven digits, times up to 9999.999 minutes
    for (const char* count : {"sit0", "sit2"})
        expectTakesAtMost(count, "9999999", "10000000");
    // Times allow three decimals, so the largest is 9999,999 and the next whole minute, 10000, is
    // already too much.
    for (const char* time : {"rezie0", "pripr"})
        expectTakesAtMost(time, "9999,999", "10000");
    user.click("Zavřít");
}

TEST_F(LaminationBoxes, ASaveLeavesTheWindowEmptyForTheNextOrderWithoutItsShift) {
    openFromMenu("stkorvalami");
    choose("K2026-001");
    // Uses the largest count and time the boxes take, so the test also covers their way through
    // the table and back into the totals.
    user.type("sit0", "9999999").type("sit2", "2").type("rezie0", "9999,999").type("pripr", "1,5");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(exactly(order),
                ElementsAre("LA-SIT 9999999.000", "LA-ODPAD 2.000", "LA-DOBA 9999.999", "LA-PRIPR 1.500"));
    // Entry boxes and totals alike must fall to zero, or figures of the saved order would stand
    // beside the next one.
    for (const char* box : {"sit0", "sit1", "sit2", "sit3"})
        EXPECT_EQ(user.text(box), "0") << box;
    for (const char* box : {"rezie0", "rezie1", "pripr", "pripr1"})
        EXPECT_EQ(user.text(box), "0,000") << box;
    EXPECT_EQ(user.text("smena"), "");

    // The second order shows its own totals, none of the first's.
    choose("K2026-002");
    EXPECT_EQ(user.text("sit1"), "0");
    // Going back to the first order shows that its totals were cleared from the window only and
    // are read again from the records.
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "9999999");
    EXPECT_EQ(user.text("rezie1"), "9999,999");
    EXPECT_EQ(user.text("pripr1"), "1,500");
    user.click("Zavřít");
}

TEST_F(LaminationBoxes, AnOrderThatIsNotThereOpensNoWindow) {
    // Keeps the first four characters of a real number and replaces the rest, so that only the
    // order itself is unknown.
    const QString missing = order.text().left(4) + "20269999";
    // Opened by name through the registry, as a call with the class, the order and the recipient.
    // The number is captured by copy, so the call does not depend on this function's local.
    user.start([=] { registry().call("GENKORVAOBJEKT", {"wstkorvalami", "stkorvalami", missing, "NOVAK"}); });
    // Looks through all open windows, and lists them when the check fails.
    EXPECT_FALSE(user.windows().contains("Zadání počtu laminovaných šitů"))
        << user.windows().join('|').toStdString();
    EXPECT_THAT(records(order), ElementsAre());
}

} // namespace
} // namespace tavelorn
