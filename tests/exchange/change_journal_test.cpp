/*
 * Carries batches of journalled changes between two installations of one firm and checks what
 * reaches the other side. A test makes a change in one database, packs it with sent, switches with
 * at and reads it in with received; the outcome is judged by the counts returned, the rows, the
 * journal and IMPLOG.TXT. Both sides run in one process and share tavelorn.ini and the clock, so
 * at has to come before work is done for the other side. A journal row starts with an empty typ,
 * has 1 once it is sent and 2 once it is confirmed. The last test checks the list of applied
 * batches without a database.
 */
#include "consistency/consistency.h"
#include "consistency/module.h"
#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "core/identifiers.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "exchange/files/frame.h"
#include "exchange/journal/journal_export.h"
#include "exchange/journal/journal_files.h"
#include "exchange/journal/journal_import.h"
#include "exchange/journal/sequence.h"
#include "exchange/module.h"
#include "handles/obprtn.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sydeni.h"
#include "handles/sydesc.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/invariants.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A head office, which is the open firm and has the mark 01, and a branch with the mark 02 that keeps the
/// same firm, both starting from the same books. Each acts while its own tavelorn.ini is in place.
class ChangeJournal : public testing::Test {
protected:
    // The partner and the item are added before the copy, so both sides start with the same BETA
    // and A1. What a test adds to the head office later is missing at the branch unless the test
    // makes a new copy. The settings are read before the first call of at, while no test mark is
    // in them.
    ChangeJournal() {
        makeFolder(folder);
        office.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}});
        office.addItem("A1");
        branchFirm = &firm.database().copyTo("POBOCKA\\");
        branch.emplace(*branchFirm);
        settings = fileExists("tavelorn.ini") ? readText("tavelorn.ini") : QString();
    }

    // The books are checked after each test, also after one that ends in a refusal or a conflict.
    // branchFirm is read at this point, so a test that makes a second copy has that copy checked
    // and not the first. The clock is shared by the process and has to be reset for the tests that
    // follow.
    void TearDown() override {
        EXPECT_THAT(brokenInvariants(firm.unit("FV")), IsEmpty());
        EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
        EXPECT_THAT(checkBooks(*branchFirm), IsEmpty());
        Clock::set({});
    }

    /// What follows is done at the installation of that mark, at a later moment than what went before.
    void at(const QString& mark) {
        // The file is written anew from the settings read at the start, so marks do not pile up:
        // after at("02") and at("01") it holds 01 alone.
        writeText("tavelorn.ini", "<INSTALACE>" + mark + "</INSTALACE>\n" + settings);
        // The new moment is stored back in the fixture, so time moves on with each call, also when
        // the same mark is given twice.
        Clock::set(moment = moment + 60);
    }

    // The update goes through the normal cursor and so leaves a journal row. A failed ASSERT ends
    // this function alone, not the calling test; a missing BETA therefore shows as a fatal failure
    // here, followed by failures in the test.
    void rename(Database& installation, const QString& name) {
        Cursor partners = installation.open(obprtn::table.inSet("01"), "prkod");
        ASSERT_TRUE(partners.seek(QString("BETA")));
        partners.update({{obprtn::nazev, name}});
    }
    // A missing partner gives "nikdo" instead of a failure, so that a test can check a deletion
    // with the same function.
    static QString nameAt(Database& installation) {
        Cursor partners = installation.open(obprtn::table.inSet("01"), "prkod");
        return partners.seek(QString("BETA")) ? partners[obprtn::nazev] : QString("nikdo");
    }

    // The returned name is the one to pass on, as the export adds the extension: K1 becomes K1.EXD
    // in the folder PRENOSY. An export that packs nothing fails the test but does not stop it.
    QString sent(Database& from, const QString& name) {
        const JournalExportResult done = exportJournal(from, {.file = folder + name});
        EXPECT_TRUE(done.packed) << name.toStdString();
        return done.file;
    }
    // With confirm set, the import also leaves a confirmation beside the batch, K1.EXR for K1.EXD,
    // which the sender reads with importConfirmation.
    JournalImportResult received(Database& at, const QString& file, bool confirm = false) {
        return importJournal(at, {.file = file, .confirm = confirm, .testStock = true});
    }

    // The journal is opened without an order, and the tests rely on rows standing in the order in
    // which the changes were made: front() is the oldest. The records are a snapshot and have to
    // be read again after an export or a confirmation.
    static std::vector<Record> journalOf(Database& installation) {
        return installation.open(sydeni::table.inSet("00")).all().records();
    }

    // Members are built in this order and destroyed in reverse. The firm has to stay first,
    // because office and folder are initialised from it and both bookkeepers work on databases
    // that belong to it.
    TestFirm firm{{registerRules, registerDocuments, registerExchange, registerConsistency}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Database* branchFirm = nullptr;
    // Optional because the branch's database exists only once the constructor has made the copy. A
    // test that replaces branchFirm has to emplace this again, or the bookkeeper would go on
    // writing to the former copy.
    std::optional<Bookkeeper> branch;
    QString folder = firm.path() + "/PRENOSY/";
    QString settings;
    DateTime moment{Date(2026, 3, 2), 8, 0, 0};
};

TEST_F(ChangeJournal, APartnerChangedAtTheBranchReachesTheHeadOfficeAndBack) {
    at("02");
    rename(*branchFirm, "Beta a syn s.r.o.");
    ASSERT_EQ(journalOf(*branchFirm).size(), 1u);
    const QString first = sent(*branchFirm, "K1");

    at("01");
    const JournalImportResult applied = received(firm.database(), first, true);
    EXPECT_EQ(applied.applied, 1);
    EXPECT_EQ(nameAt(firm.database()), "Beta a syn s.r.o.");
    EXPECT_THAT(journalOf(firm.database()), IsEmpty()) << "a received row does not go back";
    ASSERT_TRUE(fileExists(folder + "K1.EXR"));

    at("02");
    // The result is the number of rows confirmed. The one row of K1 goes from typ 1 to typ 2, and
    // the export after it finds nothing new to send.
    EXPECT_EQ(importConfirmation(*branchFirm, folder + "K1.EXR"), 1);
    EXPECT_EQ(journalOf(*branchFirm).front()[sydeni::typ], "2");
    EXPECT_EQ(exportJournal(*branchFirm, {.file = folder + "K1b"}).entries, 0) << "a sent change goes once";

    at("01");
    // The head office's journal was empty after the import, so K2 holds this one change and the
    // branch counts one applied.
    rename(firm.database(), "Beta a dcery s.r.o.");
    const QString back = sent(firm.database(), "K2");
    at("02");
    EXPECT_EQ(received(*branchFirm, back).applied, 1);
    EXPECT_EQ(nameAt(*branchFirm), "Beta a dcery s.r.o.");
}

TEST_F(ChangeJournal, ARowChangedOnBothSidesIsReportedAndKept) {
    at("02");
    rename(*branchFirm, "Beta pobočky");
    const QString file = sent(*branchFirm, "K1");
    at("01");
    // This change is made after the branch's export and before the import, so each side has a
    // change that the other has not seen. The head office's name stands, and the entry counts as a
    // conflict and not as applied.
    rename(firm.database(), "Beta centrály");
    const JournalImportResult done = received(firm.database(), file, true);
    EXPECT_EQ(done.conflicts, 1);
    EXPECT_EQ(done.applied, 0);
    EXPECT_EQ(nameAt(firm.database()), "Beta centrály");
    EXPECT_THAT(readText(asFolder(firm.database().folder()) + "IMPLOG.TXT").toStdString(),
                HasSubstr("U tohoto záznamu došlo od posledního exportu ke změně"));
}

TEST_F(ChangeJournal, BatchesOutOfTheirSequenceAreRefused) {
    // The three batches are made in advance from one row, so the name found at the head office
    // tells which batch was applied last.
    QStringList files;
    for (const QString name : {"K1", "K2", "K3"}) {
        at("02");
        rename(*branchFirm, "Beta " + name);
        files << sent(*branchFirm, name);
    }
    const struct {
        QStringList applied; ///< in this order
        QString refused;
        QString kept;
    } cases[] = {
        {{"K2"}, "K1", "Beta K2"}, // older than a batch applied already
        {{"K1"}, "K3", "Beta K1"}, // K2 was skipped
        {{"K1", "K2"}, "", "Beta K2"},
    };
    for (const auto& c : cases) {
        at("01");
        Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek(QString("UC"), QString("01")));
        // Emptying impno makes the head office forget the batches of the case before. In the first
        // case K1 is refused after K2; in the second, K1 has to be accepted again although the
        // books still hold "Beta K2".
        units.update({{syjedn::impno, QString()}});
        for (const QString& name : c.applied)
            EXPECT_FALSE(received(firm.database(), folder + name + ".EXD").refused) << name.toStdString();
        if (!c.refused.isEmpty()) {
            // The message has to be announced before the import, because it is shown while
            // received runs.
            user.expect("Tento soubor nesplňuje posloupnost importovaných souborů.");
            EXPECT_TRUE(received(firm.database(), folder + c.refused + ".EXD").refused)
                << c.refused.toStdString();
        }
        EXPECT_EQ(nameAt(firm.database()), c.kept) << c.applied.join(",").toStdString();
    }
}

TEST_F(ChangeJournal, AFileWithACraftedEntryIsRefusedWhole) {
    at("02");
    rename(*branchFirm, "Beta pobočky");
    const QString honest = sent(*branchFirm, "K1");
    // Builds a batch from the honest one, changed in one respect: entry adds an archive entry of
    // that name, soubor puts another table name in the first journal row. An empty argument leaves
    // that part as it was.
    const auto crafted = [&](const QString& entry, const QString& soubor) {
        // The honest file's journal and copies, with one more entry or a journal that names another table.
        const QString staging = folder + "RUCNE/";
        makeFolder(staging);
        // The honest file is unpacked anew for each case, so every case starts from its journal.
        unpackFramed(honest, "EXD", staging);
        if (!soubor.isEmpty()) {
            DbfTable journal = readDbf(readBytes(staging + "SYDENI00.DBF"));
            journal.rows.front()[0] = Value(soubor);
            writeTable(staging + "SYDENI00.DBF", journal);
        }
        const QString packed = folder + "ARCHIV.000";
        {
            // The stream lives in a block of its own, so the archive is closed and complete before
            // its bytes are read back for the frame.
            FileStream archive(packed, FileStream::Mode::Write);
            for (const QString& name : listFiles(staging))
                archive::appendEntry(archive, name, staging + name, 6);
            if (!entry.isEmpty())
                archive::appendEntry(archive, entry, staging + "SYDENI00.DBF", 6);
            archive.close();
        }
        const QByteArray body = readBytes(packed);
        const QString file = folder + "PODVRH.EXD";
        // The frame is computed from the new body and put before it. With the honest file's frame
        // the two would not belong together, and the refusal could come from the frame instead of
        // the contents.
        writeBytes(file, frameOf(body, *frameKindFor("EXD")) + body);
        return file;
    };
    // The first case adds an entry whose path leads out of the staging folder, the second an entry
    // that is not a DBF table, and the third keeps the entries and lets the journal name a table
    // that the batch does not carry for it.
    const struct {
        QString entry, soubor, message;
    } cases[] = {
        {"..\\..\\MAIN\\SYLUSK00.DBF", "", "Soubor obsahuje jiné soubory než tabulky"},
        {"SYLUSK00.TXT", "", "Soubor obsahuje jiné soubory než tabulky"},
        {"", "SYLUSK00", "Soubor obsahuje jiné soubory než tabulky"},
    };
    at("01");
    for (const auto& c : cases) {
        user.expect(c.message);
        const JournalImportResult done = received(firm.database(), crafted(c.entry, c.soubor));
        EXPECT_TRUE(done.refused) << c.entry.toStdString() << c.soubor.toStdString();
        EXPECT_EQ(done.applied, 0);
        EXPECT_EQ(nameAt(firm.database()), "Beta s.r.o.");
    }
    EXPECT_FALSE(fileExists(asFolder(firm.database().folder()) + "MAIN\\SYLUSK00.DBF"))
        << "nothing left the staging";
    EXPECT_EQ(received(firm.database(), honest).applied, 1) << "the honest file still applies";
}

TEST_F(ChangeJournal, ABranchInvoiceArrivesWithItsLinesAndTheBooksStaySound) {
    at("02");
    // Two pieces at 150 make 300, and with 21 % added 363.00, the amount expected at the head
    // office. After the edit to 5 pieces it is 750 and 907.50.
    const DocumentNumber invoice = branch->write("FV", {{"A1", 2, 150}});
    Cursor lines = branchFirm->open(uckohb::table.inSet("01"), "ident");
    for (const Record& line : lines.all())
        EXPECT_THAT(line[uckohb::ident].toStdString(), testing::StartsWith("0102"))
            << "the mark is in the key";
    const QString file = sent(*branchFirm, "K1");

    at("01");
    const JournalImportResult done = received(firm.database(), file);
    EXPECT_GT(done.applied, 2);
    EXPECT_EQ(done.conflicts, 0);
    Cursor headers = firm.database().open(sypohb::table.inSet("01"), "doklad");
    ASSERT_TRUE(headers.seek(invoice));
    EXPECT_EQ(headers[sypohb::devcastka].toString(2), "363.00");
    EXPECT_EQ(firm.database().open(skuchb::table.inSet("01")).all().count(), 1);

    at("02");
    branch->edit(invoice, 0, 5);
    const QString changed = sent(*branchFirm, "K2");
    at("01");
    // The sign of another login is held until the test ends, so the name written in ajmeno belongs
    // to a session that is alive. It is the emptying of ajmeno further down that frees the
    // document, not the end of the lock.
    const Lock otherLogin = holdSessionSign("JINY0001");
    headers.update({{sypohb::ajmeno, "JINY0001"}}, asSupplied());
    // The header and the stock row are both checked after this import: a document in use has to be
    // left whole, without a new quantity under an old total.
    const JournalImportResult waiting = received(firm.database(), changed);
    EXPECT_GT(waiting.conflicts, 0);
    EXPECT_EQ(headers[sypohb::devcastka].toString(2), "363.00")
        << "nothing of a document that another user edits";
    Cursor items = firm.database().open(skuchb::table.inSet("01"));
    ASSERT_TRUE(items.top());
    EXPECT_EQ(items[skuchb::mnoz], 2);
    headers.update({{sypohb::ajmeno, ""}}, asSupplied());
    // A batch that met conflicts can be read again: the same K2 is not refused as out of sequence.
    EXPECT_GT(received(firm.database(), changed).applied, 0) << "the same file applies once it is closed";
    // The cursor has stood on this header since before the import and has to read the row again to
    // show the new amount.
    headers.refresh();
    EXPECT_EQ(headers[sypohb::devcastka].toString(2), "907.50");
}

TEST_F(ChangeJournal, WhatTheUserMayNotWriteIsLoggedAndLeftUntilTheyMay) {
    at("02");
    rename(*branchFirm, "Beta a syn s.r.o.");
    const DocumentNumber invoice = branch->write("FV", {{"A1", 2, 150}});
    const QString file = sent(*branchFirm, "K1");

    at("01");
    // Two different rights are taken away because the batch holds both kinds of writing: BETA
    // exists at the head office and would be changed, while the invoice is new there and would be
    // inserted.
    firm.set("EDIT", false, {"OB", "PRTN"});
    firm.set("INS", false, {"FV"});
    const JournalImportResult refused = received(firm.database(), file);
    EXPECT_EQ(refused.applied, 0);
    EXPECT_GT(refused.forbidden, 2) << "the partner, the header and the invoice's lines";
    EXPECT_EQ(refused.conflicts, 0);
    EXPECT_EQ(nameAt(firm.database()), "Beta s.r.o.");
    Cursor headers = firm.database().open(sypohb::table.inSet("01"), "doklad");
    EXPECT_FALSE(headers.seek(invoice));
    EXPECT_THAT(
        readText(asFolder(firm.database().folder()) + "IMPLOG.TXT").toStdString(),
        AllOf(HasSubstr("OBPRTN01"), HasSubstr(invoice.text().toStdString()),
              HasSubstr("K zápisu tohoto záznamu nemá uživatel _SPRAVCE právo. Záznam nebyl přepsán.")));

    // Given the rights, the same file brings it all, as before.
    firm.set("EDIT", true, {"OB", "PRTN"});
    firm.set("INS", true, {"FV"});
    const JournalImportResult done = received(firm.database(), file);
    EXPECT_EQ(done.forbidden, 0);
    // The counts have to agree: what was forbidden the first time is applied the second time, with
    // no entry lost or counted twice.
    EXPECT_EQ(done.applied, refused.forbidden);
    EXPECT_EQ(nameAt(firm.database()), "Beta a syn s.r.o.");
    ASSERT_TRUE(headers.seek(invoice));
    EXPECT_EQ(headers[sypohb::devcastka].toString(2), "363.00");
}

TEST_F(ChangeJournal, ACodeListGoesWithTheJournalAndCountsAsSentWhereItArrives) {
    // The two ends are set up by different fields of the same table: the sender's row has expkod1,
    // the receiver's has import and impexpr, here the item code joined with the date the price is
    // valid from.
    const auto setting = [](Database& installation, const Changes& changes) {
        Unit(installation, Sets{}).open(syexci::table).insert(changes, asSupplied());
    };
    setting(*branchFirm, {{syexci::soubor, "SKCSCI01"}, {syexci::expkod1, "A"}});
    setting(
        firm.database(),
        {{syexci::soubor, "SKCSCI01"}, {syexci::import, "SKCSCI01"}, {syexci::impexpr, "KOD+DTOS(PLATIOD)"}});
    at("02");
    branch->addSalePrice("A1", 120);
    const QString file = exportJournal(*branchFirm, {.file = folder + "K1", .withCodeLists = true}).file;

    at("01");
    received(firm.database(), file);
    Cursor prices = firm.database().open(skcsci::table.inSet("01"));
    ASSERT_TRUE(prices.locate([](const Record& row) { return row[price_list_fields::kod] == u"A1"; }));
    EXPECT_EQ(prices[price_list_fields::cena1], 120);
    // The row is dated as exported today and changed the day before. If today is 2.3.2026, datexp
    // is 2.3. and datopra 1.3., so the change is older than the export.
    EXPECT_EQ(prices[price_list_fields::datexp], Clock::today());
    EXPECT_EQ(prices[price_list_fields::datopra].date(), Clock::today() - 1) << "so it is not sent back";
}

// After the branch's first batch has been applied, an export with nothing new carries no entry; applied, it
// changes nothing and breaks nothing: the branch's next batch still follows in sequence.
TEST_F(ChangeJournal, ABatchOfNothingNewAppliesNothingAndKeepsTheSequence) {
    at("02");
    rename(*branchFirm, "Beta a syn s.r.o.");
    const QString first = sent(*branchFirm, "K1");
    at("01");
    ASSERT_EQ(received(firm.database(), first).applied, 1);

    at("02");
    // Called directly and not through sent, because the number of entries is needed. The file is
    // still passed on, as the head office has to take an empty batch without a refusal.
    const JournalExportResult empty = exportJournal(*branchFirm, {.file = folder + "K2"});
    EXPECT_EQ(empty.entries, 0);
    at("01");
    const JournalImportResult none = received(firm.database(), empty.file);
    EXPECT_EQ(none.applied, 0);
    EXPECT_FALSE(none.refused);

    at("02");
    rename(*branchFirm, "Beta a dcery s.r.o.");
    const QString third = sent(*branchFirm, "K3");
    at("01");
    const JournalImportResult next = received(firm.database(), third);
    EXPECT_FALSE(next.refused);
    EXPECT_EQ(next.applied, 1);
    EXPECT_EQ(nameAt(firm.database()), "Beta a dcery s.r.o.");
    user.verify();
}

// A partner deleted at the branch is deleted at the head office; each import begins its log with its heading
// and a line of 54 hyphens.
TEST_F(ChangeJournal, ADeletedRowIsDeletedWhereItArrivesAndTheLogHeadsEachImport) {
    at("02");
    Cursor partners = branchFirm->open(obprtn::table.inSet("01"), "prkod");
    ASSERT_TRUE(partners.seek(QString("BETA")));
    partners.remove();
    const QString file = sent(*branchFirm, "K1");
    at("01");
    // The partner is still there before the import, so the "nikdo" below can only come from the
    // batch.
    ASSERT_EQ(nameAt(firm.database()), "Beta s.r.o.");
    EXPECT_EQ(received(firm.database(), file).applied, 1);
    EXPECT_EQ(nameAt(firm.database()), "nikdo");
    const QString log = readText(asFolder(firm.database().folder()) + "IMPLOG.TXT");
    EXPECT_THAT(log.toStdString(), HasSubstr("\tImport deníku dne "));
    EXPECT_THAT(log.toStdString(), HasSubstr(QString(54, '-').toStdString()));
}

/// The journal copy that a file carries: each row as "soubor idvety typ klic", a predecessor row as
/// "předchůdce" and its key.
QStringList journalCopyOf(const QString& file, const QString& staging) {
    makeFolder(staging);
    EXPECT_EQ(unpackFramed(file, "EXD", staging), Unpacked::Whole);
    const DbfTable journal = readDbf(readBytes(staging + "SYDENI00.DBF"));
    // Finds a column by name, so the result does not depend on the order of fields in the file. An
    // unknown name fails the test and gives column 0, which keeps the indexing below within the
    // row.
    const auto column = [&](const char* name) {
        for (int i = 0; i < int(journal.fields.size()); ++i)
            if (journal.fields[i].name == name)
                return i;
        ADD_FAILURE() << name;
        return 0;
    };
    QStringList rows;
    for (const std::vector<Value>& row : journal.rows) {
        const QString soubor = row[column("SOUBOR")].text().trimmed();
        rows << (soubor.isEmpty()
                     ? "předchůdce " + row[column("KLIC")].text().trimmed()
                     : soubor + " " + row[column("IDVETY")].text().trimmed() + " " +
                           row[column("TYP")].text().trimmed() + " " + row[column("KLIC")].text().trimmed());
    }
    return rows;
}

// The branch's journal holds, in this order, a new change of BETA, a change of GAMA sent in an earlier batch
// K1, and a new change of DELTA. The next batch K2 carries BETA's entry first, then the predecessor K1, then
// DELTA's entry; both journal rows of the new changes join K2, GAMA's stays in K1.
TEST_F(ChangeJournal, ABatchAfterARunOfSentRowsNamesItsPredecessorInTheMiddle) {
    // The constructor's branch was copied before these partners existed, so a second copy is made
    // that knows all three.
    for (const char* kod : {"GAMA", "DELTA"})
        office.addPartner(kod, {{obprtn::nazev, QString(kod) + " s.r.o."}});
    branchFirm = &firm.database().copyTo("POBOCKA2\\");
    branch.emplace(*branchFirm);
    at("02");
    Cursor partners = branchFirm->open(obprtn::table.inSet("01"), "prkod");
    for (const char* kod : {"BETA", "GAMA", "DELTA"}) {
        ASSERT_TRUE(partners.seek(QString(kod)));
        partners.update({{obprtn::nazev, QString(kod) + " nově"}});
    }
    Cursor journal = branchFirm->open(sydeni::table.inSet("00"));
    std::vector<Record> rows = journal.all().records();
    ASSERT_EQ(rows.size(), 3u);
    const QString partnersFile = rows[0][sydeni::soubor].trimmed();
    QStringList keys;
    for (const Record& row : rows)
        keys << row[sydeni::idvety].trimmed();
    ASSERT_TRUE(keys[1].endsWith("GAMA"));
    // From the top, one step leads to the second row, GAMA's. It is marked by hand as sent in an
    // earlier batch, which puts a sent row between two new ones.
    ASSERT_TRUE(journal.top());
    ASSERT_TRUE(journal.skip(1));
    const QString earlier = JEDINE();
    journal.update({{sydeni::typ, "1"}, {sydeni::klic, earlier}});

    // The clock moves on between the key drawn for the earlier batch and the export, which draws a
    // key of its own; the test needs the two to differ.
    at("02");
    const QString file = sent(*branchFirm, "K2");
    // The records read before the export are out of date: the export has since written its key
    // into the rows it took.
    rows = journal.all().records();
    ASSERT_EQ(rows.size(), 3u);
    const QString batch = rows[0][sydeni::klic].trimmed();
    EXPECT_NE(batch, earlier);
    EXPECT_EQ(rows[2][sydeni::klic].trimmed(), batch);
    EXPECT_EQ(rows[1][sydeni::klic].trimmed(), earlier.trimmed());
    EXPECT_THAT(journalCopyOf(file, folder + "KOPIE/"),
                testing::ElementsAre(partnersFile + " " + keys[0] + " 1 " + batch,
                                     "předchůdce " + earlier.trimmed(),
                                     partnersFile + " " + keys[2] + " 1 " + batch));
}

// A document's two texts of the kinds 01 and 02 are known at both ends; the branch changes the one of kind
// 02. The head office changes that one and keeps the other: a text is found by its document and kind
// together.
TEST_F(ChangeJournal, ATextIsFoundByItsDocumentAndKind) {
    const DocumentNumber invoice = office.write("FV", {{"A1", 1, 100}});
    // Both texts are written before the copy, so the import has to change a row that exists and
    // not add one.
    Cursor texts = firm.database().open(sydesc::table.inSet("01"));
    texts.insert({{sydesc::doklad, invoice}, {sydesc::typ, "01"}, {sydesc::popis, "Dodací podmínky"}});
    texts.insert({{sydesc::doklad, invoice}, {sydesc::typ, "02"}, {sydesc::popis, "Poznámka"}});
    branchFirm = &firm.database().copyTo("POBOCKA2\\");
    branch.emplace(*branchFirm);
    at("02");
    Cursor theirs = branchFirm->open(sydesc::table.inSet("01"));
    ASSERT_TRUE(theirs.locate(
        [&](const Record& row) { return row[sydesc::doklad] == invoice && row[sydesc::typ] == u"02"; }));
    theirs.update({{sydesc::popis, "Poznámka pobočky"}});
    const QString file = sent(*branchFirm, "K1");

    at("01");
    EXPECT_EQ(received(firm.database(), file).applied, 1);
    QStringList rows;
    for (const Record& row : firm.database().open(sydesc::table.inSet("01")).all())
        if (row[sydesc::doklad] == invoice)
            rows << row[sydesc::typ] + " " + row[sydesc::popis].trimmed();
    // The match is exact, so it also fails when a third text is added. A search by document alone
    // could have put the branch's words over the text of kind 01.
    EXPECT_THAT(rows, testing::UnorderedElementsAre("01 Dodací podmínky", "02 Poznámka pobočky"));
}

// An order item cancelled at the branch travels with its key in lower case; the head office, which holds it
// uncancelled under the key in capitals, cancels that row and adds none.
TEST_F(ChangeJournal, AnItemCancelledAtTheSenderCancelsTheRowHeldUnderItsKeyInCapitals) {
    const DocumentNumber order = office.write("OP", {{"A1", 4, 100}, {"A1", 2, 100}});
    branchFirm = &firm.database().copyTo("POBOCKA2\\");
    branch.emplace(*branchFirm);
    // Lists the order's items as key, quantity and state. The first 12 characters of the key are
    // compared in capitals, so an item is found in either case, while the key is listed as stored.
    // Sorting makes the lists of the two installations comparable whatever the order of their
    // rows.
    const auto items = [&](Database& installation) {
        QStringList rows;
        for (const Record& row : installation.open(skpzhb::table.inSet("01")).all())
            if (row[skpzhb::cislopz].left(12).toUpper() == order.text())
                rows << row[skpzhb::cislopz].trimmed() + " " + row[skpzhb::mnoz].toString(0) +
                            (row[skpzhb::zruseno] ? " zrušena" : "");
        rows.sort();
        return rows;
    };
    at("02");
    // The index counts from 0, so this cancels the second item, the one with the quantity 2.
    ASSERT_TRUE(branch->cancel(order, 1));
    const QStringList cancelled = items(*branchFirm);
    ASSERT_EQ(cancelled.filter("zrušena").size(), 1) << cancelled.join(", ").toStdString();
    ASSERT_TRUE(cancelled.filter("zrušena").front().startsWith(order.text().toLower()));
    const QString file = sent(*branchFirm, "K1");

    at("01");
    EXPECT_GT(received(firm.database(), file).applied, 0);
    // One comparison covers three things: no row was added, the right item is cancelled, and its
    // key is now in lower case here as well.
    EXPECT_EQ(items(firm.database()), cancelled);
}

// The confirmation of batch K1, read a second time, confirms nothing more; a change of BETA made after K1
// went stays new and goes with the next batch.
TEST_F(ChangeJournal, AConfirmationNamingNothingStillSentChangesNothing) {
    at("02");
    rename(*branchFirm, "Beta 1");
    const QString first = sent(*branchFirm, "K1");
    at("01");
    received(firm.database(), first, true);
    const QString confirmation = folder + "K1.EXR";
    ASSERT_TRUE(fileExists(confirmation));

    at("02");
    // Changed after the export and before the confirmation is read, so the journal holds a sent
    // row and a new row of the same partner. The change has to get a row of its own, as the
    // confirmation of K1 would otherwise cover it too.
    rename(*branchFirm, "Beta 2");
    EXPECT_EQ(importConfirmation(*branchFirm, confirmation), 1);
    // The row already has typ 2, so no row of K1 is left in the sent state and the count is 0.
    EXPECT_EQ(importConfirmation(*branchFirm, confirmation), 0);
    const std::vector<Record> journal = journalOf(*branchFirm);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0][sydeni::typ], "2");
    EXPECT_EQ(journal[1][sydeni::typ].trimmed(), "");
    EXPECT_EQ(journal[1][sydeni::klic].trimmed(), "");
    EXPECT_EQ(exportJournal(*branchFirm, {.file = folder + "K2"}).entries, 1);
}

TEST(Sequence, ABatchReplacesItsPredecessorAndAFullListLosesItsOldest) {
    // The arguments are the list, the predecessor and the new batch; entries stand in quotes
    // without a separator. A predecessor found in the list gives its place to the new batch and
    // other entries stay: K1 becomes K2 beside X1. A batch that names itself as predecessor leaves
    // the list as it was.
    EXPECT_EQ(withBatch("", "", "K1"), "\"K1\"");
    EXPECT_EQ(withBatch("\"K1\"\"X1\"", "K1", "K2"), "\"K2\"\"X1\"");
    EXPECT_EQ(withBatch("\"K1\"", "K1", "K1"), "\"K1\"");
    QString list;
    Clock::set(DateTime(Date(2026, 3, 2), 8, 0, 0));
    QStringList keys;
    // An empty predecessor adds an entry instead of replacing one, so eleven batches outgrow the
    // limit of 100 characters. The clock is moved a minute before each key, so that the keys come
    // from different moments.
    for (int i = 0; i < 11; ++i) {
        Clock::set(DateTime(Date(2026, 3, 2), 8, i, 0));
        keys << JEDINE();
        list = withBatch(list, "", keys.back());
    }
    // There is no fixture here to reset the clock, so the test does it itself, before the checks.
    Clock::set({});
    EXPECT_LE(list.size(), 100);
    EXPECT_THAT(list.toStdString(),
                AllOf(Not(HasSubstr(keys.front().toStdString())), HasSubstr(keys.back().toStdString())));
}

} // namespace
} // namespace tavelorn
