/*
 * Runs the trials of the support library against each store that trialStores() lists, and a server
 * restart against a server that its test holds itself. A trial returns a report, which passes only
 * with an empty list of faults. Many tests also check a figure, since a round in which nothing was
 * killed or refused would have no faults to show either. Figures are read with at(), so a name
 * that the report lacks throws and fails the test.
 */
#include "support/trials/trials.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

// Short seeded rounds; tools/bench trials runs them in full.
class Trials : public testing::TestWithParam<TrialStore> {
protected:
    // A skip in SetUp keeps the test body from running, so the bodies use the store without asking
    // for its absence again.
    void SetUp() override {
        if (const QString absence = GetParam().absence(); !absence.isEmpty())
            GTEST_SKIP() << absence.toStdString();
    }
};

TEST_P(Trials, EightProcessesTradeTogether) {
    const TrialReport report = tradeTogether(GetParam(), 8, 3, 15);
    EXPECT_THAT(report.faults, IsEmpty());
}

TEST_P(Trials, AProcessKilledWhileSavingLeavesSoundBooksAndNoLocks) {
    const TrialReport report = killWhileSaving(GetParam(), 3, 15);
    EXPECT_THAT(report.faults, IsEmpty());
}

TEST_P(Trials, AProcessKilledWhileSavingStockDocumentsLeavesWorkThatTheNextSaveFinishes) {
    const TrialReport report = killWhileSavingStock(GetParam(), 3, 15);
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("trials_stock_kills"), 0);
    // The bound is strict: a production of 10 writes fails, one of 11 passes.
    EXPECT_GT(report.figures.at("trials_stock_writes_of_a_production"), 10);
}

TEST_P(Trials, AProcessKilledWhileCarryingOverLeavesWorkThatTheNextRunFinishes) {
    const TrialReport report = killWhileCarryingOver(GetParam(), 3, 15);
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("trials_closing_kills"), 0);
    EXPECT_GT(report.figures.at("trials_closing_writes_of_a_carry_over"), 10);
}

TEST_P(Trials, AFailingWriteIsToldAndLeavesSoundBooks) {
    const TrialReport report = failEachWrite(GetParam(), 0, 15);
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("trials_writes_of_a_save"), 10);
}

TEST_P(Trials, AFailingWriteOfAStatementLeavesEachLineWholeOrUnsavedAndTheNextSaveStoresItOnce) {
    const TrialReport report = failEachWriteOfAStatement(GetParam(), 6, 15);
    EXPECT_THAT(report.faults, IsEmpty());
    // Must equal the 6 passed to the trial: with only 5 failed writes the test fails, even if no
    // fault was found.
    EXPECT_EQ(report.figures.at("trials_statement_writes_failed"), 6);
    EXPECT_GT(report.figures.at("trials_statement_writes_of_a_save"), 10);
}

TEST_P(Trials, AProcessKilledWhileSavingAStatementLeavesEachLineWholeOrUnsaved) {
    const TrialReport report = killWhileSavingAStatement(GetParam(), 3, 15);
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("trials_statement_kills"), 0);
}

TEST_P(Trials, AWireStatementIsStoredWithItsOrderOrNotAtAllWhenAWriteFailsOrItsProcessIsKilled) {
    const TrialReport failed = failEachWriteOfAWireStatement(GetParam(), 6, 15);
    EXPECT_THAT(failed.faults, IsEmpty());
    EXPECT_EQ(failed.figures.at("trials_wire_writes_failed"), 6);
    EXPECT_GT(failed.figures.at("trials_wire_writes_of_a_save"), 10);
    // Runs even if the expectations above failed, as EXPECT does not end the test; only a figure
    // missing from the first report would.
    const TrialReport killed = killWhileSavingAWireStatement(GetParam(), 2, 15);
    EXPECT_THAT(killed.faults, IsEmpty());
    EXPECT_GT(killed.figures.at("trials_wire_kills"), 0);
}

TEST_P(Trials, APunchingSaveIsStoredWholeOrNotAtAllWhenAWriteFailsOrItsProcessIsKilled) {
    const TrialReport failed = failEachWriteOfAPunching(GetParam(), 6, 15);
    EXPECT_THAT(failed.faults, IsEmpty());
    EXPECT_EQ(failed.figures.at("trials_punching_writes_failed"), 6);
    const TrialReport killed = killWhileSavingAPunching(GetParam(), 2, 15);
    EXPECT_THAT(killed.faults, IsEmpty());
    EXPECT_GT(killed.figures.at("trials_punching_kills"), 0);
}

TEST_P(Trials, AFullDiskIsToldAndLeavesSoundBooks) {
    const TrialReport report = fillTheDisk(GetParam());
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("trials_full_disk_saves_refused"), 0);
}

// The prefix is empty, so a test is called Trials.<test>/<store name>. GoogleTest needs these
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, Trials, testing::ValuesIn(trialStores()),
                         [](const auto& kind) { return kind.param.name; });

TEST(ServerTrials, ARestartIsToldAndTheOpenDocumentSavesOnceTheServerIsBack) {
    const OwnServer server;
    // A plain TEST has no fixture SetUp to skip it, so the absence is asked for here, before the
    // trial uses the store.
    if (const QString absence = server.store.absence(); !absence.isEmpty())
        GTEST_SKIP() << absence.toStdString();
    const TrialReport report = restartTheServer(server.store, 3, 15);
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_GT(report.figures.at("trials_restart_writes_of_a_save"), 10);
}

} // namespace
} // namespace tavelorn
