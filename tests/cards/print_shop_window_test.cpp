#include "card_plant.h"
#include "cards/card_menu.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class PrintShopMenu : public SamplePlant {};

TEST_F(PrintShopMenu, ARunRecordsItsSheetsAndBooksItsTime) {
    const DocumentNumber debit("VY0100000001");
    openFor({"Tiskárna"}, "SPH");
    EXPECT_EQ(user.title(), "Tiskárna");
    // Four different counts, so that a count recorded under the wrong code shows: vysk gives
    // TI-SITL, rub TI-SITR, nevysk TI-ODPADL and zrub TI-CISTER.
    user.retype("vysk", "500").retype("rub", "480").retype("nevysk", "2").retype("zrub", "1");
    user.retype("rezie0", "30").retype("pripr", "6").tabTo("smena").press("R");
    user.picture(inRunFolder("tiskarna.png"));
    user.pressAccessKey("Uložit");
    const QString row = " _SPRAVCE _SPRAVCE 20.01.2026 R";
    EXPECT_THAT(records(debit), ElementsAre("TI-SITL 500" + row, "TI-ODPADL 2" + row, "TI-SITR 480" + row,
                                            "TI-CISTER 1" + row, "TI-DOBA 30" + row, "TI-PRIPR 6" + row));
    // Half an hour of production overhead at 600 an hour and of administration at 240.
    EXPECT_THAT(withCode(detailedItems(debit), "3-11"), ElementsAre("3-11 0.500/0.500 600.00 300.00 TI>"));
    EXPECT_THAT(withCode(detailedItems(debit), "3-01"), ElementsAre("3-01 0.500/0.500 240.00 120.00 TI>"));
    // Choosing the order again loads what it has so far, so these boxes prove that the save can be
    // read back and not merely that the entry stayed on screen.
    choose("SPH");
    EXPECT_EQ(user.text("vysk0"), "500");
    EXPECT_EQ(user.text("zrub0"), "1");
    EXPECT_EQ(user.text("pripr1"), "6,000");
}

TEST_F(PrintShopMenu, TheRunOfAHalfProductFollowsItsPrintedFronts) {
    const DocumentNumber sheets("VY0500000001");
    user.chooseByKeys(cardMenu({"Tiskárna"}));
    // Two runs tell a total from a last value: 1000 + 200 must give 1200 on the header and on the
    // product line, not 200.
    for (const char* fronts : {"1000", "200"}) {
        choose("SITY");
        user.retype("vysk", fronts).retype("rezie0", "10").tabTo("smena").press("R");
        user.pressAccessKey("Uložit");
    }
    Cursor headers = openHeaders(books->unitOf(sheets));
    ASSERT_TRUE(headers.seek(sheets));
    EXPECT_EQ(headers[sypohb::kssest], Decimal(1200));
    EXPECT_THAT(withCode(detailedItems(sheets), "SIT-DEBET"),
                ElementsAre("SIT-DEBET 1200.000/1200.000 0.00 0.00 příjem"));
    // An order of another unit keeps its run.
    choose("SPH-DEBET");
    // Ten fronts against a run of 3600: were the rule for half products applied here too, the
    // header would drop to 10.
    user.retype("vysk", "10").retype("rezie0", "10").tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    const DocumentNumber debit("VY0100000001");
    Cursor debitHeader = openHeaders(books->unitOf(debit));
    ASSERT_TRUE(debitHeader.seek(debit));
    EXPECT_EQ(debitHeader[sypohb::kssest], Decimal(3600));
}

// A run that prints no sheet, only destroyed ones, gives the half product no run of 0: what the order makes
// stays as it was, and so does its product line.
TEST_F(PrintShopMenu, ARunThatPrintsNoSheetKeepsTheRunOfAHalfProduct) {
    const DocumentNumber sheets("VY0500000001");
    const Decimal run = books->header(sheets)[sypohb::kssest];
    // With a run of 0 to begin with, the test could not tell a run that was kept from one
    // overwritten with 0.
    ASSERT_GT(run, 0);
    const QStringList product = withCode(detailedItems(sheets), "SIT-DEBET");
    openFor({"Tiskárna"}, "SITY");
    user.retype("nevysk", "5").retype("rezie0", "10").tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Není zadán počet dobrých šitů.").click("OK");
    // Only the destroyed sheets matter here; the ten minutes leave records of their own, hence the
    // superset.
    EXPECT_THAT(records(sheets), IsSupersetOf({"TI-ODPADL 5" + by("R")}));
    EXPECT_EQ(books->header(sheets)[sypohb::kssest], run);
    EXPECT_EQ(withCode(detailedItems(sheets), "SIT-DEBET"), product);
}

// Kept apart from the gtest base classes so that the plain and the parameterised fixture below can
// share it; each adds its own test base.
struct PrintShopFirm : CardPlantFirm {
    PrintShopFirm() { books.addLocation("TI"); }

    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvantisk", "stkorvantisk"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }

    // As a member it is constructed after the CardPlantFirm base and destroyed before it, so the
    // firm outlives the user working on it.
    User user;
};

class PrintShop : public PrintShopFirm, public testing::Test {};

// The first three are typed into rub, zvysk and rezie0. The answers are the buttons clicked, one
// for each question expected; written holds code and quantity only, and lines is the number of
// items on the order afterwards.
struct QuestionCase {
    QString back, unprinted, minutes;
    QStringList answers;
    QStringList written;
    int lines;
};

class PrintShopQuestions : public PrintShopFirm, public testing::TestWithParam<QuestionCase> {};

TEST_P(PrintShopQuestions, AMissingCountOrTimeIsAskedAndCancellingWritesNothing) {
    const QuestionCase& c = GetParam();
    open();
    user.type("rub", c.back).type("zvysk", c.unprinted).type("rezie0", c.minutes);
    user.pick("smena", "R").click("Uložit");
    // The count is asked for first, then the time.
    const QStringList questions{"Není zadán počet dobrých šitů.", "Není zadána doba zpracování."};
    // Answers are matched to questions by position, so a case can expect the count question alone
    // or both, but not the time question alone.
    for (int at = 0; at < c.answers.size(); ++at)
        user.sees(questions[at]).click(c.answers[at]);
    QStringList written;
    // Cuts a record to its code and quantity, dropping users, date and shift.
    for (const QString& record : records(order))
        written << record.section(' ', 0, 1);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(items(order).size(), c.lines) << "the product and its plastic, and the overhead of a time";
}

// The order starts with two lines. Thirty minutes add 3-11 and 3-01, making four; a time of 0
// accepted with OK adds neither a line nor a TI-DOBA record, so the last case stays at two.
INSTANTIATE_TEST_SUITE_P(Cases, PrintShopQuestions,
                         testing::Values(QuestionCase{"480", "0", "30", {"Zrušit"}, {}, 2},
                                         QuestionCase{"480", "0", "0", {"OK", "Zrušit"}, {}, 2},
                                         // With no good front the times go with the backs.
                                         QuestionCase{
                                             "480", "0", "30", {"OK"}, {"TI-SITR 480", "TI-DOBA 30"}, 4},
                                         QuestionCase{"0", "3", "0", {"OK", "OK"}, {"TI-CISTEL 3"}, 2}));

TEST_F(PrintShop, ANegativeTimeWithTheRightReversesTheOverhead) {
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    user.type("vysk", "100").type("rezie0", "-30").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("TI-SITL 100 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "TI-DOBA -30 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_THAT(items(order),
                IsSupersetOf({"3-11 0.500 200.00 -100.00 příjem", "3-01 0.500 100.00 -50.00 příjem"}));
}

// OPRVYRMN is not set here, so the same -30 that only warns in the test above is refused and the
// focus stays in the box.
TEST_F(PrintShop, ANegativeTimeWithoutTheRightOrANegativePreparationIsRefused) {
    open();
    user.type("rezie0", "-30").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    // The time goes back to 0 first, so that the message that follows can only come from the
    // preparation.
    user.type("rezie0", "0")
        .type("pripr", "-1")
        .press("TAB")
        .sees("Doba zpracování musí být > 0")
        .click("OK");
    EXPECT_EQ(user.focus(), "pripr");
}

} // namespace
} // namespace tavelorn
