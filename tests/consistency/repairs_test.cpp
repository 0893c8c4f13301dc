/*
 * Damages the books of a firm on purpose and runs the consistency tests over them, to pin down
 * what a repair changes, what it only reports and what it leaves alone. A case plants or removes
 * rows, runs a test directly or by its name in the formula registry, then reads the findings, the
 * report and the stored rows. An @ at the end of a report line marks a correction that was
 * written. Damage that outlives a case is either put back by hand or admitted by clearing
 * endsBalanced.
 */
#include "consistency/busy_firm.h"
#include "consistency/module.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using Repairs = BusyFirm;

TEST_F(Repairs, SoundBooksAreLeftAlone) {
    const QStringList sound = snapshot();
    EXPECT_THAT(checkBooks(firm.database(), {.repair = true}), IsEmpty());
    EXPECT_THAT(changesSince(sound), IsEmpty());
}

TEST_F(Repairs, LevelsAreCappedEvenWithoutRepair) {
    Cursor request = row(skpzhb::table, "cislopz", {books.lines(order).at(1)[skpzhb::cislopz]});
    // Capping takes 3 away in all: the 1 of mnobje goes first, and the other 2 bring mnreze from 5
    // to 3. That is the 3 the stock state already holds as reserved.
    plant(request.clone(), {{skpzhb::mnobje, 1}, {skpzhb::mnreze, 5}});

    const QString report = runConsistencyTest(TESTSKPZ, firm.database()).report.simplified();
    EXPECT_THAT(report.toStdString(), HasSubstr("MNOBJE z 1,00 na 0,000@ Opraven požadavek OP0120260001"));
    EXPECT_THAT(report.toStdString(), HasSubstr("MNREZE z 5,00 na 3,000@"));
    EXPECT_EQ(books.state("A1")[skstlo::rezvyd], 3_d);
}

TEST_F(Repairs, AStateWithoutRowsIsZeroedWithinTheScope) {
    // One figure for each of two tests: stav is what TESTSKZB finds without movements, objprij
    // what TESTSKPZ finds without requests.
    const Changes ghost{{skstlo::lokace, "02"}, {skstlo::kod, "X"}, {skstlo::stav, 1}, {skstlo::objprij, 2}};
    books.unit("SK").open(skstlo::table).insert(ghost, damage);

    EXPECT_THAT(check(TESTSKZB, {.repair = true, .scope = scopeCodes(R"("01","03")")}), IsEmpty());
    EXPECT_THAT(check(TESTSKZB, {.repair = true, .scope = {"02"}}).at(0).text.toStdString(),
                HasSubstr("nenalezeno mezi pohyby"));
    // The repair of TESTSKZB left objprij at 2, so the same row is still there to be found here.
    EXPECT_THAT(repair(TESTSKPZ).at(0).text.toStdString(), HasSubstr("nenalezeno mezi požadavky"));
}

TEST_F(Repairs, ADrawIsSplitOverLayersAndTakesTheirValue) {
    // The 15 pieces as one row that names no layer and has a value of its own
    Cursor draws = fifoRow(issue);
    plant(draws.clone(),
          {{skrohb::odkazzb, ""}, {skrohb::mnoz, 15}, {skrohb::skcena, 90}, {skrohb::uccena, 90}});
    // The planted row now carries all 15 pieces, so the second draw has to go or the issue would
    // draw more than that.
    draws.next();
    draws.remove(damage);

    repair(TESTFIFO);
    // The layer's 1600 is shared by pieces: 5 of 12 are drawn for 666.67 and 7 stay for 933.33.
    // The planted value of 90 is given up.
    EXPECT_EQ(books.layers("A1").first(), "7 / 933.33");
    draws.seekLast(issue);
    EXPECT_EQ(draws[skrohb::uccena], 666.67_d);
    EXPECT_TRUE(draws[skrohb::cisloro].startsWith("TF"));
}

TEST_F(Repairs, WhatTheLayersCannotCoverIsOnlyReported) {
    endsBalanced = false;
    plant(row(skrohb::table, "scfifo", {"01", "S", "N1", "F"}),
          {{skrohb::odkazzb, ""}, {skrohb::scislo, "N9"}});
    fifoRow(receipt).remove(damage);
    Cursor draws = fifoRow(issue);
    draws.next();
    // The second draw asks for 13 of a layer of 12, so the report sets the 13 beside the 12 and
    // the 7 left.
    plant(draws.clone(), {{skrohb::mnoz, 13}});

    const QString report =
        runConsistencyTest(TESTFIFO, firm.database(), {.repair = true}).report.simplified();
    EXPECT_THAT(report.toStdString(), HasSubstr("| 13,000 12,000 7,000 | 666,67 1600,00 933,33 DL"));
    EXPECT_THAT(report.toStdString(), HasSubstr("v rámci skladové FIFO !!!! DL"));
}

TEST_F(Repairs, AProductSharesTheCostWithItsOtherRows) {
    endsBalanced = false;
    Cursor first = row(skuchb::table, "kod", {"SK", "01", "P"});
    const Changes second{
        {skuchb::cislouc, production.itemKey(999)}, {skuchb::cena, 120}, {skuchb::dcena, 120}};
    // Inserted through another cursor, so first stays on its own row and reads the repaired price
    // below.
    first.openAgain().insert(Record(first.record()).set(second), damage);

    EXPECT_THAT(repair(TESTVYRO), SizeIs(1));
    // The rows have to add up to the components' 300: with 120 on the second, 300 - 120 = 180 is
    // left for the first.
    EXPECT_EQ(first[skuchb::cena], 180_d);
    EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
}

TEST_F(Repairs, AUnitWithoutAnAccountDoesNotWipeThoseOfItsDocuments) {
    books.changeUnit("PO", {{syjedn::ucetno, ""}});
    // Taken after the account is emptied, so that change does not count as one made by the repair.
    const QStringList before = snapshot();
    EXPECT_FALSE(repair(TESTHLKZ).at(0).corrected);
    EXPECT_THAT(changesSince(before), IsEmpty());
    EXPECT_THAT(check(TESTHLKZ, {.scope = {"FV", "BA01"}}), IsEmpty());
    books.changeUnit("PO", {{syjedn::ucetno, "211"}});
}

TEST_F(Repairs, AFailedWriteIsNotMarkedAndTheTestGoesOn) {
    endsBalanced = false;
    plant(header(purchase), {{sypohb::mdcastka, 1}});
    plant(header(sale), {{sypohb::mdcastka, 1}});
    rules::bind(sypohb::table, {.after = [this](const RowWrite& write) {
                    if ((*write.row)[sypohb::doklad] == purchase)
                        throw Error("Disk je plný.");
                }});

    const TestResult result = runConsistencyTest(TESTZAUC, firm.database(), {.repair = true});
    ASSERT_THAT(result.findings, SizeIs(2));
    EXPECT_FALSE(result.findings[0].corrected);
    EXPECT_EQ(result.findings[0].failure, "Disk je plný.");
    EXPECT_TRUE(result.findings[1].corrected);
    EXPECT_EQ(result.report.count("@@"), 1);
    // The sale was mended; the purchase is still wrong, because the error thrown by the rule kept
    // its correction from being stored.
    EXPECT_THAT(check(TESTZAUC), SizeIs(1));
}

TEST_F(Repairs, TablesComeFromTheSetsThatOwnThem) {
    endsBalanced = false;
    Database& database = firm.database();
    database.copyTable("UCKOHB01", database, "UCKOHB02");
    database.empty("UCKOHB01");
    // With the accounting rows moved to set 02 and every unit pointing there, a test that read
    // UCKOHB of the set it is given would meet an empty table.
    for (Cursor units = database.open("SYJEDN00"); !units.atEnd(); units.next())
        units.update({{syjedn::ucno, "02"}}, damage);

    for (const ConsistencyTest test : {TESTZAUC, TESTUHRA, TESTHLKZ})
        EXPECT_THAT(check(test, {.set = "01"}), IsEmpty());
    // Reading from set 02 must not leave the session switched to it.
    EXPECT_EQ(session().gucakt, "01");
}

TEST_F(Repairs, FormulasRunATestAndItsLogGrows) {
    registerConsistency(registry());
    plant(row(skstlo::table, "kod", {"02", "A2"}), {{skstlo::stav, 3}});
    plant(header(sale), {{sypohb::dph, 0}});

    // No folder means DATA\, and the scope of 01 passes over the row planted at 02. The log of
    // this run therefore has its header and steps but no finding, and the next run adds its own
    // below.
    EXPECT_EQ(registry().call("TESTSKZB", {"", "", 1, R"("01")"}), Value(true));
    registry().call("TESTSKZB", {"DATA\\", "01", 1});
    const QString header = "\r\nTest stavu zboží ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" + QString(45, '-');
    EXPECT_EQ(readText("DATA\\testskzb.txt"),
              header + "\r\nI. krok\r\nII. krok" + header + "\r\nI. krok\r\n" +
                  "02A2                      4,00(        3,00)|        4,00(        4,00)|"
                  "        0,00(        0,00)@\r\nII. krok");

    registry().call("TDCASTKU", {"MAIN\\", true});
    EXPECT_FALSE(fileExists("MAIN\\TDCASTKU.TXT"));
    registry().call("TDCASTKU", {"DATA\\", true});
    EXPECT_TRUE(readText("DATA\\TDCASTKU.TXT").endsWith("@@"));
}

} // namespace
} // namespace tavelorn
