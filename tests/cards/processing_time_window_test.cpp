/*
 * Types processing times into the window as a user would and checks where one save takes them:
 * measures recorded on the production order, overhead items for the sum of the three times, and a
 * DTP line on the received order. That line holds the project's billable hours less the hours the
 * received order includes. The window tests follow the whole path, while the later ones call
 * projectMinutes, billableHours and includedHours directly. The base fixture links both production
 * orders to one received order and to project P1, so a test that needs another arrangement changes
 * the headers first.
 */
#include "cards/prepress/project_hours.h"
#include "cards/records/operation_records.h"
#include "handles/price_list_fields.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vkcsci.h"
#include "platform/formula/registry.h"
#include "processing_time_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

struct ProcessingTime : ProcessingTimePlant {
    // Expects the window to be open already. The customer's minutes go to rezie0, which is
    // recorded as DTP-DOBA, the one measure that counts towards the project's hours; the other two
    // times add to the overhead alone.
    void enter(const QString& serial, const QString& customer, const QString& dtp = "0",
               const QString& trade = "0") {
        user.type("vcislo", serial).press("TAB");
        user.type("rezie0", customer).type("dtp0", dtp).type("obch0", trade).pick("smena", "R");
        user.click("Uložit");
    }
    /// The DTP lines of the received order as "code hours price net".
    QStringList charged() const { return work(received); }
};

TEST_F(ProcessingTime, BooksTheThreeTimesAsOverheadAndRecordsEachMeasure) {
    // Taken before the save, so that the later comparison proves both that two items were added
    // and that the earlier ones did not change.
    const QStringList planned = items(order);
    openFromMenu();
    EXPECT_EQ(user.title(), "Zadání doby zpracování");
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("rezie0", "30").type("dtp0", "45").type("obch0", "15").type("kor0", "2");
    user.click("okor").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("DTP-DOBA 30 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "DTP-DOBADTP 45 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "DTP-DOBAOBCH 15 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "DTP-POCKOR 2 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "DTP-OKOR 1 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    // 90 minutes are 1.5 hours: 300 at 200 an hour, 150 at 100.
    QStringList expected = planned;
    expected << "3-11 1.500 200.00 300.00"
             << "3-01 1.500 100.00 150.00";
    EXPECT_EQ(items(order), expected);
    QStringList places;
    for (const Record& line : books.lines(order)) {
        if (line[skpzhb::typ] == u"VK")
            places << QString(line[skpzhb::lokace]).trimmed() + ">" + QString(line[skpzhb::cillok]).trimmed();
    }
    EXPECT_THAT(places, ElementsAre("DT>DT", "DT>DT")) << "the overhead stands at the window's location";
    // The project has 30 minutes of DTP-DOBA, which bill as one hour; the 500 cards include one
    // hour, so nothing remains to charge. The 45 and 15 minutes of the other boxes do not enter
    // this sum.
    EXPECT_THAT(charged(), ElementsAre()) << "30 minutes of the project are within its 1 hour";
    EXPECT_EQ(user.text("rezie0"), "0,000");

    // The save emptied the boxes, so the order is chosen again to read its recorded totals from
    // the boxes ending in 1.
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("rezie1"), "30,000") << "DTP-DOBA alone, not the codes that begin with it";
    EXPECT_EQ(user.text("dtp1"), "45,000");
    EXPECT_EQ(user.text("obch1"), "15,000");
    EXPECT_EQ(user.text("kor1"), "2,000");
    EXPECT_TRUE(user.isChecked("okor"));
    user.picture(inRunFolder("doba_zpracovani.png"));
}

TEST_F(ProcessingTime, RefusesThreeEmptyTimesAndAMissingShiftWritingNothing) {
    const QStringList planned = items(order);
    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("dtp0", "10").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    // The number of corrections and the ticked box do not count as time: with all three times at
    // zero the save is refused even though the shift is now given.
    user.type("dtp0", "0").type("kor0", "3").click("okor").pick("smena", "R").click("Uložit");
    user.sees("Není zadána doba zpracování.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    EXPECT_EQ(items(order), planned);
    EXPECT_EQ(user.text("kor0"), "3,000") << "the window keeps what was typed";
    user.type("rezie0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
}

// With OPRVYRMN a negative time brings a warning and can still be saved, where the test above has
// it refused. The 60 minutes become one hour received back: the quantity stays positive and the
// net price turns negative.
TEST_F(ProcessingTime, ANegativeTimeWithOprvyrmnIsAReversalOfTheOverhead) {
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("rezie0", "-60").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit");
    EXPECT_THAT(items(order), Contains("3-11 1.000 200.00 -200.00 příjem"));
    EXPECT_THAT(items(order), Contains("3-01 1.000 100.00 -100.00 příjem"));
}

TEST_F(ProcessingTime, TheProjectPaysTheHoursBeyondWhatItsReceivedOrderIncludes) {
    openFromMenu();
    // 500 cards include one hour. 100 + 31 minutes of the project are 3 hours, as 131 minutes pay three.
    enter("K2026-001", "100", "200");
    // 100 minutes bill as 2 hours, less the 1 included. The 200 minutes typed as dtp0 are left
    // out; with them the line would be larger.
    EXPECT_THAT(charged(), ElementsAre("1-016 1.000 500.00 500.00")) << "100 minutes are 2 hours";
    enter("K2026-002", "31");
    // The second order belongs to the same project, so its 31 minutes join the 100: 131 minutes
    // bill as 3 hours, less 1. The one line is rewritten and no second line is added.
    EXPECT_THAT(charged(), ElementsAre("1-016 2.000 500.00 1000.00")) << "the hours replace the line's";
    enter("K2026-002", "60");
    EXPECT_THAT(charged(), ElementsAre("1-016 3.000 500.00 1500.00")) << "191 minutes are 4 hours";
    // P10 begins with P1, so a comparison by prefix would still count this order. The remaining
    // 100 + 5 minutes bill as 2 hours, and the line drops from 3 hours to 1.
    setHeader(second, {{sypohb::projekt, "P10"}});
    enter("K2026-001", "5");
    EXPECT_THAT(charged(), ElementsAre("1-016 1.000 500.00 500.00")) << "P10 is another project";
}

TEST_F(ProcessingTime, AnOrderWithoutAProjectCountsOnlyItsOwnMinutes) {
    // An empty project must not act as a common one, or all orders without a project would be
    // added together.
    for (const DocumentNumber& made : {order, second})
        setHeader(made, {{sypohb::projekt, ""}});
    const Unit unit = books.unitOf(order);
    const Booking booking = bookingFor(unit, {}, Date(2026, 3, 2), "R");
    appendRecords(unit, order, {.measures = {{"DTP-DOBA", 200}}, .booking = booking});
    appendRecords(unit, second, {.measures = {{"DTP-DOBA", 40}, {"DTP-DOBADTP", 90}}, .booking = booking});
    // The 40 leaves out the 200 minutes of the other order and also the 90 of DTP-DOBADTP, whose
    // code begins with DTP-DOBA. Once both orders share P1 the sum is 200 + 40.
    EXPECT_EQ(projectMinutes(unit, books.header(second)), 40);
    setHeader(order, {{sypohb::projekt, "P1"}});
    setHeader(second, {{sypohb::projekt, "P1"}});
    EXPECT_EQ(projectMinutes(unit, books.header(second)), 240);
}

// The cases stand on both sides of the limit: 70 minutes would be the edge of the second hour,
// with 69 still paying one and 71 paying two.
TEST(ProcessingHours, PaysAStartedHourFromTenMinutesIntoIt) {
    const std::pair<int, int> cases[]{{0, 0},  {10, 0}, {11, 1},  {60, 1},
                                      {69, 1}, {71, 2}, {130, 2}, {131, 3}};
    for (const auto& [minutes, hours] : cases)
        EXPECT_EQ(billableHours(minutes), hours) << minutes << " minutes";
}

TEST(ProcessingHours, TellsCardAndPersonalisationLinesByTheirCodes) {
    // The position of the zero decides: K1234560AB has it as the eighth character and is no card,
    // while K123450AB has it as the seventh and still is one.
    const std::tuple<const char*, bool, bool> cases[]{
        {"KARTA", true, false},     {"K12345678", true, false}, // no marker yet, or the 8th
        {"K123450AB", true, false}, {"K1234560AB", false, false}, {"F12345", true, false},
        {"F123450", false, false}, // the 7th of a short code
        {"PERS1", false, true},     {"PPERS", false, true},       {"PP01", false, true},
        {"PE02", false, true},      {"PE1", false, false},        {"ZKARTA", false, false},
    };
    for (const auto& [code, card, personalisation] : cases) {
        // Codes are padded with blanks to 15 characters, so a short code has a blank where a
        // longer one has its marker.
        EXPECT_EQ(isCardCode(QString(code).leftJustified(15)), card) << code;
        EXPECT_EQ(isPersonalisationCode(QString(code).leftJustified(15)), personalisation) << code;
    }
}

TEST_F(ProcessingTime, TheReceivedOrderIncludesAnHourACardLineAndTwoFromAThousandPieces) {
    books.addItem("KARTA2");
    books.addItem("DOPIS");
    books.addItem("PERS1");
    const Unit unit = books.unitOf(order);
    // Writes a new received order for each case and links the production order to its first item,
    // so the cases do not add up.
    const auto included = [&](const std::vector<Line>& lines) {
        const DocumentNumber linked = books.write("OP", lines);
        setHeader(order, {{sypohb::doklno, linked.itemKey(1)}});
        return includedHours(unit, books.header(order));
    };
    // The 1000 pieces of KARTA give 2 hours and the 10 of KARTA2 give 1. The personalisation line
    // adds nothing while there are card lines.
    EXPECT_EQ(included({{"KARTA", 1000, 10}, {"KARTA2", 10, 10}, {"PERS1", 5000, 1}}), 3);
    EXPECT_EQ(included({{"PERS1", 1000, 1}, {"PERS1", 10, 1}}), 3) << "without cards, personalisation";
    // An order whose lines are neither cards nor personalisation includes no hours, unlike a
    // missing order, which below gives 2.
    EXPECT_EQ(included({{"DOPIS", 100, 1}}), 0);
    setHeader(order, {{sypohb::doklno, "OP0100009999"}});
    EXPECT_EQ(includedHours(unit, books.header(order)), 2) << "no lines found";
    setHeader(order, {{sypohb::doklno, ""}});
    EXPECT_EQ(includedHours(unit, books.header(order)), 2) << "no document";
}

} // namespace
} // namespace tavelorn
