// The spot-tacking consumption window at the sample plant's order DPJ-VYROBA, which plans its core plastic,
// both overlays and contactless chips at the spot-tacking LA.

#include "cards/records/operation_records.h"
#include "entry_checks.h"
#include "sample_plant.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SpotTackingWaste : public SamplePlant {
protected:
    void open() { openFor({"Bodování", "Spotřeba materiálu"}, "DPJ-V"); }
    /// The lines that the order has beyond those it had, without their keys.
    QStringList added(const QStringList& before) const {
        QStringList lines;
        for (const QString& line : detailedItems(transit))
            if (!before.contains(line))
                lines << line.section(' ', 1);
        return lines;
    }

    const DocumentNumber transit{"VY0100000002"};
};

// 2 sheets of plastic waste and 3 of overlay waste without tape come back at 1 a sheet, their totals
// negative; the overlay waste with tape left at 0 makes no line.
TEST_F(SpotTackingWaste, EachWasteEnteredComesBackIntoStockAndNoneLeftAtZero) {
    const QStringList before = detailedItems(transit);
    open();
    user.retype("sit0", "10").press("TAB");
    enter({{"rezie0", "6"}, {"podp", "2"}, {"podp1", "3"}, {"podp2", "0"}});
    user.click("Uložit");
    EXPECT_FALSE(added(before).isEmpty());
    EXPECT_THAT(withCode(detailedItems(transit), "ODPADPLAST1"),
                ElementsAre("ODPADPLAST1 2.000/2.000 1.00 2.00 příjem"));
    EXPECT_THAT(withCode(detailedItems(transit), "ODPADOVER"),
                ElementsAre("ODPADOVER 3.000/3.000 1.00 3.00 příjem"));
    EXPECT_THAT(withCode(detailedItems(transit), "ODPADOVERMP"), IsEmpty());
}

// Rows recorded before: 5 sheets as BO-SIT, 7 under the code of its own BO-SIT18, 3 front and 4 back
// plastics.
TEST_F(SpotTackingWaste, TheTotalsTakeTheirExactCodes) {
    const Unit unit = books->unitOf(transit);
    appendRecords(unit, transit,
                  {.measures = {{"BO-SIT", 5}, {"BO-SIT18", 7}, {"BO-LIC", 3}, {"BO-RUB", 4}},
                   .booking = bookingFor(unit, {}, Date(2026, 1, 19), "R")});
    open();
    EXPECT_EQ(user.text("sit1"), "5");
    EXPECT_EQ(user.text("plast2"), "3");
    EXPECT_EQ(user.text("plast3"), "4");
    user.click("Zavřít");
}

TEST_F(SpotTackingWaste, TheRunInCountStartsAtThreeAndRefusesLessThanNone) {
    open();
    EXPECT_EQ(user.text("roz1"), "3");
    user.check("roz0")
        .retype("roz1", "-1")
        .press("TAB")
        .sees("Množství musí být > 0.")
        .sees("Chyba")
        .click("OK");
    EXPECT_EQ(user.focus(), "roz1");
    user.retype("roz1", "2").press("TAB").retype("sit0", "10").press("TAB");
    EXPECT_EQ(user.text("cip0"), "144") << "(10 - 2) x 18";
    user.click("Zavřít");
}

// 10 sheets propose every planned material; with the chips and the plastic typed back to 0 the save asks of
// the chips, then of the clean plastic, and Cancel at the second writes nothing. Asked again and answered OK
// twice, the sheets are recorded.
TEST_F(SpotTackingWaste, TheChipsAndThePlasticLeftAtNoneAreAskedAboutInTurn) {
    const QStringList before = detailedItems(transit);
    const QStringList recorded = records(transit);
    open();
    user.retype("sit0", "10").press("TAB");
    // Clicked into, not tabbed through: leaving the sheets again would propose afresh.
    user.type("rezie0", "6").type("cip0", "0").type("pl0", "0");
    user.click("Uložit").sees("Není zadána spotřeba čipů.").sees("Chcete pokračovat?").click("OK");
    user.sees("Není zadána spotřeba čistého plastu.").sees("Chcete pokračovat?").click("Zrušit");
    EXPECT_EQ(detailedItems(transit), before);
    EXPECT_EQ(records(transit), recorded);
    EXPECT_EQ(user.text("sit0"), "10") << "the window keeps what was typed";
    user.click("Uložit").sees("Není zadána spotřeba čipů.").click("OK");
    user.sees("Není zadána spotřeba čistého plastu.").click("OK");
    const QStringList written = records(transit).mid(recorded.size());
    EXPECT_EQ(written.filter(QRegularExpression("^BO-SIT 10(\\.0*)? ")).size(), 1)
        << written.join("; ").toStdString();
}

// At SPH-DEBET, which plans a tape: its consumption takes seven digits with three decimals (above the free
// stock only pointed out) and refuses an eighth digit, the user staying in it.
TEST_F(SpotTackingWaste, TheTapesConsumptionTakesSevenDigitsWithThreeDecimals) {
    openFor({"Bodování", "Spotřeba materiálu"}, "SPH");
    user.retype("mp0", "9999999,999").press("TAB");
    if (user.isAsked("Uvedené množství není k dispozici."))
        user.click("OK");
    EXPECT_EQ(user.text("mp0").remove(' '), "9999999,999");
    user.retype("mp0", "10000000").press("TAB");
    expectToldOver(user, "mp0");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
