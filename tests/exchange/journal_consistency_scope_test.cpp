// The consistency tests that an imported change journal runs on what it brought, and only on that.
#include "consistency/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/journal/journal_export.h"
#include "exchange/journal/journal_import.h"
#include "exchange/module.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A head office (mark 01, the open firm) and a branch (mark 02) with the same books, the branch having
/// written an order at location 02, and damage at the head office that the tests would find.
class JournalConsistencyScope : public testing::Test {
protected:
    JournalConsistencyScope() {
        makeFolder(folder);
        office.addItem("A1");
        office.addLocation("02");
        office.addUnit("OP", "02", "Druhé objednávky");
        branchFirm = &firm.database().copyTo("POBOCKA\\");
        branch.emplace(*branchFirm);
        settings = fileExists("tavelorn.ini") ? readText("tavelorn.ini") : QString();
        damage.replica = true;

        at("02");
        branch->write("OP", {{"A1", 2, 150, "02"}});
        journal = exportJournal(*branchFirm, {.file = folder + "K1"}).file;

        at("01");
        // Levels at 02, where the order is, and at 01, where nothing came; a balance without movements.
        for (const auto& [lokace, kod] : {std::pair{"02", "X"}, std::pair{"01", "Y"}})
            office.unit("SK")
                .open(skstlo::table)
                .insert({{skstlo::lokace, lokace}, {skstlo::kod, kod}, {skstlo::objvyd, 1}}, damage);
        office.unit("SK")
            .open(skstlo::table)
            .insert({{skstlo::lokace, "01"}, {skstlo::kod, "Z"}, {skstlo::stav, 1}}, damage);
        // Unit totals in the order's module and outside it; a header of another module that its ledger
        // lines and its open item would put right.
        unitRow("OP", "02").update({{syjedn::prij, 3}}, damage);
        unitRow("PO", "01").update({{syjedn::stav, 5}}, damage);
        openHeaders(office.unit("ID"))
            .insert(
                {{sypohb::doklad, DocumentNumber("ID", "01", 9)}, {sypohb::mdcastka, 4}, {sypohb::uhraz, 4}},
                damage);
    }
    ~JournalConsistencyScope() override { Clock::set({}); }

    void at(const QString& mark) {
        writeText("tavelorn.ini", "<INSTALACE>" + mark + "</INSTALACE>\n" + settings);
        Clock::set(moment = moment + 60);
    }
    Cursor unitRow(const QString& module, const QString& number) const {
        Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
        if (!units.seekKey({module, number}))
            throw Error("No unit " + module + number);
        return units;
    }
    Decimal level(const QString& lokace, const QString& kod) const {
        Cursor states = office.unit("SK").open(skstlo::table, "kod");
        return states.seekKey({lokace, kod}) ? states[skstlo::objvyd] + states[skstlo::stav] : Decimal(-1);
    }
    Record idHeader() const {
        Cursor headers = openHeaders(office.unit("ID"));
        headers.seekKey({DocumentNumber("ID", "01", 9)});
        return headers.record();
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange, registerConsistency}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Database* branchFirm = nullptr;
    std::optional<Bookkeeper> branch;
    QString folder = firm.path() + "/PRENOSY/";
    QString settings, journal;
    DateTime moment{Date(2026, 3, 2), 8, 0, 0};
    WriteContext damage;
};

TEST_F(JournalConsistencyScope, SixTestsRepairWhereTheImportedRowsLie) {
    const JournalImportResult done = importJournal(firm.database(), {.file = journal, .testStock = true});
    ASSERT_GT(done.applied, 0);

    // The requests' locations bound the reservation test; no movement came, so the goods test takes all.
    EXPECT_EQ(level("02", "X"), 0_d);
    EXPECT_EQ(level("01", "Y"), 1_d);
    EXPECT_EQ(level("01", "Z"), 0_d);
    // The module of the imported header bounds the unit, payment and posting tests.
    EXPECT_EQ(unitRow("OP", "02").record()[syjedn::prij], 0_d);
    EXPECT_EQ(unitRow("PO", "01").record()[syjedn::stav], 5_d);
    EXPECT_EQ(idHeader()[sypohb::mdcastka], 4_d);
    EXPECT_EQ(idHeader()[sypohb::uhraz], 4_d);

    for (const QString name : {"testskpz", "testskzb", "testschb", "testjedn", "testuhra", "testzauc"})
        EXPECT_TRUE(fileExists("DATA\\" + name + ".txt")) << name.toStdString();
    for (const QString name : {"testhlkz", "testfifo", "testskuc", "testucuc"})
        EXPECT_FALSE(fileExists("DATA\\" + name + ".txt")) << name.toStdString();
}

TEST_F(JournalConsistencyScope, WithoutItsTestFlagTheImportRunsNoTest) {
    ASSERT_GT(importJournal(firm.database(), {.file = journal}).applied, 0);
    EXPECT_EQ(level("02", "X"), 1_d);
    EXPECT_EQ(level("01", "Z"), 1_d);
    EXPECT_EQ(unitRow("OP", "02").record()[syjedn::prij], 3_d);
    EXPECT_FALSE(fileExists("DATA\\testskpz.txt"));
}

} // namespace
} // namespace tavelorn
