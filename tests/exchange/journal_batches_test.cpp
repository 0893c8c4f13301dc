#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/journal/journal_export.h"
#include "exchange/journal/journal_import.h"
#include "exchange/module.h"
#include "handles/obprtn.h"
#include "handles/sydeni.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A head office, the open firm, and its branch, which keeps the same firm and sends its changes in batches.
class JournalBatches : public testing::Test {
protected:
    JournalBatches() {
        makeFolder(folder);
        office.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}});
        branchFirm = &firm.database().copyTo("POBOCKA\\");
        settings = fileExists("tavelorn.ini") ? readText("tavelorn.ini") : QString();
    }
    void TearDown() override { Clock::set({}); }

    /// What follows is done at the installation of that mark, a minute after what went before.
    void at(const QString& mark) {
        writeText("tavelorn.ini", "<INSTALACE>" + mark + "</INSTALACE>\n" + settings);
        Clock::set(moment = moment + 60);
    }

    void rename(const QString& name) {
        Cursor partners = branchFirm->open(obprtn::table.inSet("01"), "prkod");
        ASSERT_TRUE(partners.seek(QString("BETA")));
        partners.update({{obprtn::nazev, name}});
    }
    QString nameAtTheOffice() {
        Cursor partners = firm.database().open(obprtn::table.inSet("01"), "prkod");
        return partners.seek(QString("BETA")) ? partners[obprtn::nazev] : QString("nikdo");
    }
    /// The batches that the head office's accounting unit has applied last.
    QString sequenceList() {
        Cursor units = firm.unit("UC").open(syjedn::table, "jednno");
        return units.seek("UC", "01") ? units[syjedn::impno] : QString("žádná jednotka");
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Database* branchFirm = nullptr;
    QString folder = firm.path() + "/PRENOSY/";
    QString settings;
    DateTime moment{Date(2026, 3, 2), 8, 0, 0};
};

// The partner renamed three times travels once, with its last name, and all three journal rows join the
// batch. The same file imported twice applies it again without a word and leaves the list of batches as it
// was; the next batch of the chain takes the place of the first in that list.
TEST_F(JournalBatches, ARowChangedOftenGoesOnceAndABatchAppliedTwiceKeepsTheChain) {
    at("02");
    for (const char* name : {"Beta 1", "Beta 2", "Beta 3"})
        rename(name);
    const JournalExportResult first = exportJournal(*branchFirm, {.file = folder + "K1"});
    ASSERT_TRUE(first.packed);
    const std::vector<Record> journal = branchFirm->open(sydeni::table.inSet("00")).all().records();
    ASSERT_EQ(journal.size(), 3u);
    for (const Record& row : journal) {
        EXPECT_EQ(row[sydeni::typ], "1");
        EXPECT_EQ(row[sydeni::klic], journal.front()[sydeni::klic]);
    }
    EXPECT_FALSE(journal.front()[sydeni::klic].isEmpty());

    at("01");
    const JournalImportResult once = importJournal(firm.database(), {.file = first.file});
    EXPECT_EQ(once.applied, 1) << "one row, however often it changed";
    EXPECT_FALSE(once.refused);
    EXPECT_EQ(nameAtTheOffice(), "Beta 3");
    const QString list = sequenceList();
    EXPECT_EQ(list.size(), 10) << list.toStdString();

    const JournalImportResult twice = importJournal(firm.database(), {.file = first.file});
    EXPECT_EQ(twice.applied, 1);
    EXPECT_FALSE(twice.refused);
    EXPECT_EQ(sequenceList(), list);

    at("02");
    rename("Beta 4");
    const JournalExportResult second = exportJournal(*branchFirm, {.file = folder + "K2"});
    at("01");
    const JournalImportResult next = importJournal(firm.database(), {.file = second.file});
    EXPECT_EQ(next.applied, 1);
    EXPECT_FALSE(next.refused);
    EXPECT_EQ(nameAtTheOffice(), "Beta 4");
    EXPECT_EQ(sequenceList().size(), 10) << "one chain keeps one key";
    EXPECT_NE(sequenceList(), list);
    user.verify();
}

} // namespace
} // namespace tavelorn
