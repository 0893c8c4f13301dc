// A vending machine's contents over the year's end, read from what the next year holds: the copy of the
// carried statement, the machines brought into the register, an ingredient known only from a
// distribution, and documents of the machine that are no statements.

#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/szcisl.h"
#include "maintenance/closing/vending_machine_closing.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class VendingMachineEdges : public VendingMachineClosing {
protected:
    Cursor machines(bool nextYear = false) const {
        return Unit(nextYear ? next() : open(), "SZ", "01").open(szcisl::table, "vcislo");
    }
    /// The live closing lines of the next firm in "UZ": "KAVA T 5 / 500 #AUT1-KAVA".
    QStringList closingLines() const {
        QStringList found;
        const Unit internal(next(), "ID", "01");
        Cursor serials = internal.open(skschb::table, "cislouc");
        for (const Record& line : internal.open(skuchb::table, "cislouc").all()) {
            if (line[skuchb::zruseno] || line[skuchb::lokace] != "UZ")
                continue;
            serials.seek(line[skuchb::cislouc]);
            found << QString("%1 %2 %3 / %4 #%5")
                         .arg(line[skuchb::kod].trimmed(), line[skuchb::skstr] ? "T" : "F",
                              line[skuchb::mnoz].toString(), line[skuchb::cena].toString(),
                              serials[skschb::scislo].trimmed());
        }
        return found;
    }
};

// By hand: the one statement, of 2 × KAVA at 100, numbered 5 and 7 in the exchange and exported to
// FV0120260009, is copied into the next year with those cleared and marked 1, so that the next closing stops
// there.
TEST_F(VendingMachineEdges, CopiesTheCarriedStatementWithItsExchangeMarksCleared) {
    const DocumentNumber first =
        statement({2026, 5, 4}, {{"KAVA", 2, 0}}, 0, "AUT1",
                  {{sypohb::lident, 5}, {sypohb::porident, 7}, {sypohb::popis, "Trasa A"}});
    Cursor old = Unit(open(), "ID", "02").open(sypohb::table, "doklad");
    ASSERT_TRUE(old.seek(first));
    old.update(
        {{sypohb::exdoklad, DocumentNumber("FV0120260009")}, {sypohb::lident, 5}, {sypohb::porident, 7}});
    ASSERT_EQ(old[sypohb::lident], 5);
    ASSERT_EQ(old[sypohb::porident], 7_d);
    ASSERT_EQ(old[sypohb::exdoklad].text().trimmed(), "FV0120260009");
    makeNextFirm();

    carry();

    const Record copied = Bookkeeper(next()).header(first);
    EXPECT_EQ(copied[sypohb::lident], 0);
    EXPECT_EQ(copied[sypohb::porident], 0_d);
    EXPECT_EQ(copied[sypohb::exdoklad].text().trimmed(), "");
    EXPECT_EQ(copied[sypohb::fdevcastka], 1_d);
    EXPECT_EQ(copied[sypohb::popis].trimmed(), "Trasa A");
    EXPECT_EQ(copied[sypohb::vcislo].trimmed(), "AUT1");
}

// By hand: a machine that the next register lacks is copied whole (AUT3 with its description and maker),
// even without statements, and gets no lines; one that the next register has keeps the next year's row.
TEST_F(VendingMachineEdges, BringsTheMachinesMissingFromTheNextRegisterAndLeavesTheOthers) {
    machines().insert(
        {{szcisl::vcislo, "AUT3"}, {szcisl::popis, "Automat ve skladu"}, {szcisl::vyrobil, "Necta"}});
    makeNextFirm();
    Cursor inNext = machines(true);
    if (inNext.seek(QString("AUT3")))
        inNext.remove();
    if (inNext.seek(QString("AUT1")))
        inNext.update({{szcisl::popis, "Přejmenovaný v dalším roce"}});
    else
        inNext.insert({{szcisl::vcislo, "AUT1"}, {szcisl::popis, "Přejmenovaný v dalším roce"}});

    carry();

    inNext = machines(true);
    ASSERT_TRUE(inNext.seek(QString("AUT3")));
    EXPECT_EQ(inNext[szcisl::popis].trimmed(), "Automat ve skladu");
    EXPECT_EQ(inNext[szcisl::vyrobil].trimmed(), "Necta");
    ASSERT_TRUE(inNext.seek(QString("AUT1")));
    EXPECT_EQ(inNext[szcisl::popis].trimmed(), "Přejmenovaný v dalším roce");
    EXPECT_THAT(closingLines(), IsEmpty());
}

// By hand: a VENDO machine stopped at its marked statement, which issued 1 × KAVA at 100 and distributed
// 3 × MLEKO with no stock row: KAVA 1 worth 100, and MLEKO, first met through the distribution, 3 worth 0.
TEST_F(VendingMachineEdges, AnIngredientKnownOnlyFromADistributionIsWorthNothing) {
    Cursor machine = machines();
    ASSERT_TRUE(machine.seek(QString("AUT1")));
    machine.update({{szcisl::popis, "automat vendo"}});
    statement({2026, 2, 2}, {{"KAVA", 1, 0}, {.kod = "MLEKO", .mnoz = 0, .fields = {{skuchb::distmnoz, 3}}}},
              1);
    makeNextFirm();

    carry();

    EXPECT_THAT(closingLines(), ElementsAre("KAVA T 1 / 100 #AUT1-KAVA", "MLEKO T 3 / 0 #AUT1-MLEKO",
                                            "KAVA F 1 / 100 #AUT1-KAVA", "MLEKO F 3 / 0 #AUT1-MLEKO"));
}

// By hand: a service intervention on the machine, newer than its statement and with a nonzero amount where a
// statement keeps its mark, is no statement: the scan passes over it and carries the statement's 2 × KAVA.
TEST_F(VendingMachineEdges, PassesOverDocumentsOfTheMachineThatAreNoStatements) {
    books.addWork("W");
    statement({2026, 5, 4}, {{"KAVA", 2, 0}});
    books.on({2026, 10, 1})
        .write("SZ", {{.kod = "W", .mnoz = 1, .price = 50, .fields = {{skpzhb::hlav, true}}}},
               {.fields = {{sypohb::vcislo, "AUT1"}, {sypohb::fdevcastka, 1}}});
    makeNextFirm();

    carry();

    EXPECT_THAT(closingLines(), ElementsAre("KAVA T 2 / 200 #AUT1-KAVA", "KAVA F 2 / 200 #AUT1-KAVA"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

} // namespace
} // namespace tavelorn
