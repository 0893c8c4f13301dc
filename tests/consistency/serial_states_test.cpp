// The state of each serial number against the remaining quantities of the FIFO rows that carry it.
#include "consistency/planted_rows.h"
#include "handles/skcisl.h"
#include "handles/skstsc.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

/// S with serial numbers N1, N2, N3 bought at 01, N1 sold again: states 0, 1, 1. A1 bought without any: 10
/// left.
class SerialStates : public PlantedRows {
protected:
    SerialStates() {
        books.addItem("S", {{skcisl::serno, true}, {skcisl::scprij, true}, {skcisl::scvyd, true}});
        books.write("FP", {{"S", 3, 100, "01", {"N1", "N2", "N3"}}});
        books.write("PP", {{"S", 1, 300, "01", {"N1"}}});
        books.write("FP", {{"A1", 10, 100}});
    }
    Cursor state(const QString& lokace, const QString& kod, const QString& scislo) const {
        return row(skstsc::table, "lcislo", {lokace, kod, scislo});
    }
    bool hasState(const QString& lokace, const QString& kod, const QString& scislo) const {
        return books.unit("SK").open(skstsc::table, "lcislo").seekKey({lokace, kod, scislo});
    }
    void plantState(const QString& lokace, const QString& kod, const QString& scislo, Decimal stav) const {
        plantNew(
            skstsc::table,
            {{skstsc::lokace, lokace}, {skstsc::kod, kod}, {skstsc::scislo, scislo}, {skstsc::stav, stav}});
    }
    /// The lines after the header, with runs of blanks as one.
    static QStringList body(const TestResult& result) {
        const QStringList all = simpleLines(result.report);
        return all.mid(all.indexOf("krok I."));
    }
};

TEST_F(SerialStates, StepTwoComparesEveryStateRowAlsoOneWithoutLayersOrWithoutASerialNumber) {
    // N9 has no FIFO rows: its sum is 0. A1 has no serial number: its state row is compared with the 10 left
    // of the rows without one, which step I passes over.
    plantState("01", "S", "N9", 2);
    plantState("01", "A1", "", 4);
    const QString a1 = "01A1 4,00 - 10,00", n9 = "01S N9 2,00 - 0,00";

    EXPECT_THAT(body(run(TESTSCHB)), ElementsAre("krok I.", "krok II.", a1, n9));
    EXPECT_EQ(state("01", "S", "N9").record()[skstsc::stav], 2_d);

    EXPECT_THAT(body(run(TESTSCHB, {.repair = true})),
                ElementsAre("krok I.", "krok II.", a1 + "@", n9 + "@"));
    EXPECT_EQ(state("01", "S", "N9").record()[skstsc::stav], 0_d);
    EXPECT_EQ(state("01", "A1", "").record()[skstsc::stav], 10_d);
    EXPECT_THAT(run(TESTSCHB).findings, IsEmpty());
}

TEST_F(SerialStates, AMissingStateIsAddedInStepOneOnlyWhenItsLayersHoldSomething) {
    state("01", "S", "N1").remove(damage);
    state("01", "S", "N2").remove(damage);
    const QString n2 = "01S N2 0,00 - 1,00";

    EXPECT_THAT(body(run(TESTSCHB)), ElementsAre("krok I.", n2, "krok II."));
    EXPECT_FALSE(hasState("01", "S", "N2"));

    EXPECT_THAT(body(run(TESTSCHB, {.repair = true})), ElementsAre("krok I.", n2 + "@", "krok II."));
    EXPECT_EQ(state("01", "S", "N2").record()[skstsc::stav], 1_d);
    EXPECT_FALSE(hasState("01", "S", "N1"));
    EXPECT_THAT(run(TESTSCHB).findings, IsEmpty());
}

TEST_F(SerialStates, TheLocationsOfTheScopeBoundBothSteps) {
    plant(state("01", "S", "N3"), {{skstsc::stav, 5}});
    plantState("02", "S", "N7", 1);
    const QString n3 = "01S N3 5,00 - 1,00", n7 = "02S N7 1,00 - 0,00";

    EXPECT_THAT(body(run(TESTSCHB, {.scope = {"02"}})), ElementsAre("krok I.", "krok II.", n7));
    EXPECT_THAT(body(run(TESTSCHB, {.scope = scopeCodes(R"("01","03")")})),
                ElementsAre("krok I.", n3, "krok II.", n3));
    EXPECT_THAT(body(run(TESTSCHB, {.repair = true, .scope = {"03"}})), ElementsAre("krok I.", "krok II."));
    EXPECT_EQ(state("01", "S", "N3").record()[skstsc::stav], 5_d);
    EXPECT_THAT(body(run(TESTSCHB, {.repair = true})),
                ElementsAre("krok I.", n3 + "@", "krok II.", n7 + "@"));
    EXPECT_EQ(state("01", "S", "N3").record()[skstsc::stav], 1_d);
    EXPECT_EQ(state("02", "S", "N7").record()[skstsc::stav], 0_d);
}

} // namespace
} // namespace tavelorn
