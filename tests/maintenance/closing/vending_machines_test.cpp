// What the route statements brought into a vending machine since the statement carried at the last closing
// stays in the machine over the year's end: the closing internal document receives it into the closing store,
// and a copy of the machine's statement issues it from there, both rows with the serial number
// "machine-item".

#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/szcisl.h"
#include "maintenance/closing/vending_machine_closing.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class VendingMachines : public VendingMachineClosing {
protected:
    /// The live closing lines of the next firm in the store "UZ": "ID0100000000UZ000001 KAVA T 5 / 500
    /// #AUT1-KAVA".
    QStringList closingLines() const {
        QStringList found;
        const Unit internal(next(), "ID", "01");
        Cursor serials = internal.open(skschb::table, "cislouc");
        for (const Record& line : internal.open(skuchb::table, "cislouc").all()) {
            if (line[skuchb::zruseno] || line[skuchb::lokace] != "UZ")
                continue;
            serials.seek(line[skuchb::cislouc]);
            found << QString("%1 %2 %3 %4 / %5 #%6")
                         .arg(line[skuchb::cislouc], line[skuchb::kod].trimmed(),
                              line[skuchb::skstr] ? "T" : "F", line[skuchb::mnoz].toString(),
                              line[skuchb::cena].toString(), serials[skschb::scislo].trimmed());
        }
        return found;
    }
};

TEST_F(VendingMachines, CarriesWhatTheStatementsSinceTheLastClosingBroughtIntoTheMachine) {
    const DocumentNumber first = statement({2026, 5, 4}, {{"KAVA", 2, 0}});
    statement({2026, 9, 1}, {{"KAVA", 3, 0}, {"MLEKO", 1, 0}});
    makeNextFirm();

    carry();

    const QString kava = "#AUT1-KAVA", mleko = "#AUT1-MLEKO";
    const auto expected = ElementsAre(
        "ID010000000000000001 KAVA T 5 / 500 " + kava, "ID010000000000000002 MLEKO T 1 / 40 " + mleko,
        first.text() + "00000003 KAVA F 5 / 500 " + kava, first.text() + "00000004 MLEKO F 1 / 40 " + mleko);
    EXPECT_THAT(closingLines(), expected);
    Bookkeeper nextBooks(next());
    EXPECT_EQ(nextBooks.stock("KAVA", "UZ"), 0_d);
    EXPECT_EQ(nextBooks.header(first)[sypohb::fdevcastka], 1_d) << "the next closing stops at it";
    EXPECT_TRUE(Unit(next(), "SZ", "01").open(szcisl::table, "vcislo").seek(QString("AUT1")));
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    carry();
    EXPECT_THAT(closingLines(), expected) << "a second run finds its lines by their serial numbers";
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

// The statement of 2 February was carried at the last closing. A VENDO machine counts it too, with the four
// cups of its distribution: 2 + 1 + 4 pieces, worth 200 + 100. Another machine whose newest statement is the
// carried one gets no lines.
TEST_F(VendingMachines, StopsAtTheStatementThatTheLastClosingCarried) {
    Cursor machines = Unit(open(), "SZ", "01").open(szcisl::table, "vcislo");
    ASSERT_TRUE(machines.seek(QString("AUT1")));
    machines.update({{szcisl::popis, "Automat Vendo 2000"}});
    machines.insert({{szcisl::vcislo, "AUT2"}, {szcisl::popis, "Automat Necta"}});
    statement({2026, 1, 10}, {{"KAVA", 1, 0}});
    const DocumentNumber marked = statement(
        {2026, 2, 2}, {{"KAVA", 1, 0}, {.kod = "KAVA", .mnoz = 0, .fields = {{skuchb::distmnoz, 4}}}}, 1);
    statement({2026, 6, 1}, {{"KAVA", 2, 0}});
    statement({2026, 3, 1}, {{"MLEKO", 1, 0}}, 0, "AUT2");
    const DocumentNumber other = statement({2026, 8, 1}, {{"MLEKO", 1, 0}}, 1, "AUT2");
    makeNextFirm();

    carry();

    EXPECT_THAT(closingLines(), ElementsAre("ID010000000000000001 KAVA T 7 / 300 #AUT1-KAVA",
                                            marked.text() + "00000002 KAVA F 7 / 300 #AUT1-KAVA"));
    EXPECT_EQ(Bookkeeper(next()).header(other)[sypohb::fdevcastka], 1_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

// A statement written late in the closed year raises what the machine holds: the second run gives the
// lines of the first one the new quantity and its value, 2 + 1 pieces worth 300.
TEST_F(VendingMachines, ARunAfterALateStatementCarriesTheNewQuantityWithItsValue) {
    const DocumentNumber first = statement({2026, 5, 4}, {{"KAVA", 2, 0}});
    makeNextFirm();
    carry();
    statement({2026, 12, 20}, {{"KAVA", 1, 0}});

    carry();

    EXPECT_THAT(closingLines(), ElementsAre("ID010000000000000001 KAVA T 3 / 300 #AUT1-KAVA",
                                            first.text() + "00000002 KAVA F 3 / 300 #AUT1-KAVA"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

// The serial texts of a machine numbered with 31 characters are cut after the "-" by their field: a second
// run still finds what the first wrote, and a machine whose two ingredients would share the text is not
// carried at all, with a message naming it.
TEST_F(VendingMachines, AMachineNumberTooLongForTheSerialTextIsCarriedOnceAndNeverMerged) {
    const QString longNumber = "AUTOMAT-NA-CHODBE-TRETIHO-PATRA";
    const QString twoIngredients = "AUTOMAT-NA-CHODBE-CTVRTEHO-PATR";
    Cursor machines = Unit(open(), "SZ", "01").open(szcisl::table, "vcislo");
    for (const QString& number : {longNumber, twoIngredients})
        machines.insert({{szcisl::vcislo, number}, {szcisl::popis, "Nápojový automat"}});
    const DocumentNumber single = statement({2026, 5, 4}, {{"KAVA", 2, 0}}, 0, longNumber);
    statement({2026, 6, 4}, {{"KAVA", 1, 0}, {"MLEKO", 1, 0}}, 0, twoIngredients);
    makeNextFirm();

    script.expect("Obsah automatu " + twoIngredients + " se nepřenesl");
    carry();
    script.expect("Obsah automatu " + twoIngredients + " se nepřenesl");
    carry();
    script.verify();

    const QString cut = "#" + longNumber + "-";
    EXPECT_THAT(closingLines(), ElementsAre("ID010000000000000001 KAVA T 2 / 200 " + cut,
                                            single.text() + "00000002 KAVA F 2 / 200 " + cut));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

} // namespace
} // namespace tavelorn
