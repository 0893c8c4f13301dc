/*
 * Plants one fault at a time in sound books and proves that its consistency test reports it,
 * writes nothing while only checking, and leaves the books as they were before the damage once
 * repaired, or, for the fault a repair does not touch, once the stray line is taken away. The
 * faults are rows of a table, each with the text to look for and a function that does the damage,
 * and one parameterised body takes them all through the same steps. That body compares against two
 * snapshots, one from before the damage and one from just after it, so the order of snapshot,
 * plant, check and repair matters.
 */
#include "consistency/busy_firm.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::IsEmpty;

// The table below fills this by position, so a new member belongs at the end with a default, or
// the existing rows shift. The functions are plain pointers: a lambda that captures anything does
// not convert to one, and what it needs has to come through f.
struct Fault {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    ConsistencyTest test;
    /// Part of a finding, with runs of blanks as one.
    const char* reported;
    // Called twice within one test, the second time on books restored after the first, so it has
    // to look its rows up afresh on each call.
    void (*plant)(BusyFirm& f);
    /// For a main line on another account, which a first repair leaves for the next one: what that first
    /// run tells without correcting it, one finding a line.
    const char* leftByFirstRepair = nullptr;
    /// For a line that a repair never touches (one of the other stock cause): how the accountant takes it
    /// away once he has found where it came from. Until then every run tells it again.
    void (*takeAway)(BusyFirm& f) = nullptr;
};

// Shared by the faults that put 8 into rezvyd and 1 into stav. The planted figure is the one in
// brackets in their reported texts: 3,00( 8,00) and 9,00( 1,00).
Cursor stateOfA1(BusyFirm& f) {
    return f.row(skstlo::table, "kod", {"01", "A1"});
}

// clang-format off
const Fault faults[] = {
    {"WrongLevel", TESTSKPZ, "01A1 O 0,00( 0,00)| 0,00( 0,00) R 0,00( 0,00)| 3,00( 8,00) B",
     [](BusyFirm& f) { f.plant(stateOfA1(f), {{skstlo::rezvyd, 8}}); }},
    {"WrongStock", TESTSKZB, "01A1 9,00( 1,00)| 24,00( 24,00)| 15,00( 15,00)",
     [](BusyFirm& f) { f.plant(stateOfA1(f), {{skstlo::stav, 1}}); }},
    {"LostState", TESTSKZB, "02A2 nenalezeno ve stavu",
     [](BusyFirm& f) { f.row(skstlo::table, "kod", {"02", "A2"}).remove(f.damage); }},
    {"WrongSerialState", TESTSCHB, "01S N1 1,00 - 0,00",
     [](BusyFirm& f) { f.plant(f.row(skstsc::table, "lcislo", {"01", "S", "N1"}), {{skstsc::stav, 1}}); }},
    {"LostSerialState", TESTSCHB, "01S N2 0,00 - 1,00",
     [](BusyFirm& f) { f.row(skstsc::table, "lcislo", {"01", "S", "N2"}).remove(f.damage); }},

    {"LayerThatWasDrawnStillOpen", TESTFIFO, "| 2,000 -> 0,000 | 200,00 -> 0,00",
     [](BusyFirm& f) { f.plant(f.fifoRow(f.receipt), {{skrohb::zbyva, 2}, {skrohb::zbcena, 200}}); }},
    {"LayerWithOnlyItsValueWrong", TESTFIFO, "| 7,000 -> 7,000 | 900,00 -> 933,33",
     [](BusyFirm& f) { f.plant(f.row(skrohb::table, "fifo", {"01", "A1", "T", "A"}), {{skrohb::zbcena, 900}}); }},
    {"NegativeLayerAmongSerialNumbers", TESTFIFO, "| -1,000 -> 0,000 |",
     [](BusyFirm& f) { f.plant(f.row(skrohb::table, "scfifo", {"01", "S", "N3"}), {{skrohb::zbyva, -1}}); }},
    {"DrawWithoutReceipt", TESTFIFO, "Nenalezen odpovídající příjem k výdeji",
     [](BusyFirm& f) { f.plant(f.fifoRow(f.issue), {{skrohb::odkazzb, ""}}); }},

    {"WrongProductPrice", TESTVYRO, "VY0120260001 | 300,00!= 280,00",
     [](BusyFirm& f) {
         // Here the planted figure stands on the right of the reported text: 300,00!= 280,00.
         f.plant(f.row(skuchb::table, "kod", {"SK", "01", "P"}), {{skuchb::cena, 280}, {skuchb::dcena, 280}});
     }},
    {"WrongInvoiceTotal", TDCASTKU, "FV0120260001 -5,00 má být 3630,00 | 630,00 má být 630,00 | 7,00 má být",
     [](BusyFirm& f) { f.plant(f.header(f.sale), {{sypohb::devcastka, -5}, {sypohb::castka, 7}}); }},
    {"WrongOrderTotal", TDCASTKU, "OP0120260001 4356,00 má být 726,00",
     [](BusyFirm& f) { f.plant(f.header(f.order), {{sypohb::devcastka, 4356}}); }},
    {"WrongUnitTotal", TESTJEDN, "PRIJ je 2000,00 ma byt 2000,00 VYD je 0,00 ma byt 0,00 STAV je 5,00 ma byt 2000,00",
     [](BusyFirm& f) { f.plant(f.row(syjedn::table, "jednno", {"PO", "01"}), {{syjedn::stav, 5}}); }},
    {"WrongPaidSum", TESTUHRA, "FV0120260001 | UHR je 1,00 má být 2000,00| POU je 4,00 má být 0,00 | DUHR",
     [](BusyFirm& f) { f.plant(f.header(f.sale), {{sypohb::uhraz, 1}, {sypohb::pouzit, 4}}); }},
    {"WrongPostedSum", TESTZAUC, "FP0120260001 | MD je 1,00 má být 2210,00 | DAL je 2210,00",
     [](BusyFirm& f) { f.plant(f.header(f.purchase), {{sypohb::mdcastka, 1}}); }},

    {"WrongAccountAndSide", TESTHLKZ, "FV0120260001 chybně naplněno číslo účtu 315 | 311",
     [](BusyFirm& f) { f.plant(f.header(f.sale), {{sypohb::ucetno, "315"}, {sypohb::ucstr, false}}); }},
    {"WrongMainLine", TESTHLKZ, "FV0120260001 | 3630,00!= 3630,00 | 3630,00!= 1,00 | MD!=MD",
     [](BusyFirm& f) { f.plant(f.line(f.sale, "A", "311"), {{uckohb::castka, 1}}); }},
    {"SecondMainLine", TESTHLKZ, "FV0120260001 nalezen nadbytečný hlavní kontační zápis",
     [](BusyFirm& f) { f.plantCopy(f.line(f.sale, "A", "311"), {}); }},
    {"InvoiceLineOnLaterAccount", TESTHLKZ, "FV0120260001 | nenalezen hlavní kontační zápis",
     [](BusyFirm& f) { f.plant(f.line(f.sale, "A", "311"), {{uckohb::ucetno, "315"}}); }, ""},
    {"CashLineOnOtherAccount", TESTHLKZ, "PO0120260001 nalezen nadbytečný",
     [](BusyFirm& f) { f.plant(f.line(f.payment, "A", "211"), {{uckohb::ucetno, "221"}}); },
     "PO0120260001 nalezen nadbytečný hlavní kontační zápis\n"},
    {"LostProductionLine", TESTHLKZ, "VY0120260001 | VY0120260001I121 VY0120260001F | 0,00!= 0,00 | 0,00!= 300,00",
     [](BusyFirm& f) { f.line(f.production, "I", "121").remove(f.damage); }},

    {"WrongRevenue", TESTUCUC, "FV0120260001B604 F | 0,00!= 0,00 | 1,00!= 3000,00 |( 0,00!= 0,00 |",
     [](BusyFirm& f) { f.plant(f.line(f.sale, "B", "604"), {{uckohb::castka, 1}, {uckohb::dcastka, 1}}); }},
    {"WrongVatBase", TESTUCUC, "630,00!= 630,00 |( 0,00!= 0,00 | 1,00!= 3000,00 )",
     [](BusyFirm& f) { f.plant(f.line(f.sale, "B", "343"), {{uckohb::odkazn, 1}}); }},
    {"LostVatLine", TESTUCUC, "0,00!= 630,00",
     [](BusyFirm& f) { f.line(f.sale, "B", "343").remove(f.damage); }},
    {"SurplusItemLine", TESTUCUC, "FV0120260001B602 F | 0,00!= 0,00 | 3000,00!= 0,00",
     [](BusyFirm& f) { f.plantCopy(f.line(f.sale, "B", "604"), {{uckohb::ucetno, "602"}}); }},
    {"WrongLineWithExchangeDifference", TESTUCUC, "94,00!= 104,00",
     [](BusyFirm& f) { f.plant(f.line(f.till, "B", "311"), {{uckohb::castka, 90}}); }},

    {"WrongStockLine", TESTSKUC, "| 132 20260302 | 5,00!= 1000,00 | 0,00!= 0,00",
     [](BusyFirm& f) { f.plant(f.line(f.receipt, "C", "132"), {{uckohb::castka, 5}}); }},
    {"StockLineOnAnotherDay", TESTSKUC, "FV0120260001 Chybné datum zaúčtování",
     [](BusyFirm& f) { f.plant(f.line(f.sale, "C", "139"), {{uckohb::datum, Date(2026, 1, 1)}}); }},
    {"LineOfTheOtherStockCause", TESTSKUC, "2000,00!= 1000,00",
     [](BusyFirm& f) { f.plantCopy(f.line(f.receipt, "C", "132"), {{uckohb::pricina, "K"}}); }, nullptr,
     [](BusyFirm& f) { f.line(f.receipt, "K", "132").remove(f.damage); }},
    {"FifoRowWithoutAccounts", TESTSKUC, "nenaplněno číslo skladového účtu 132",
     [](BusyFirm& f) { f.plant(f.fifoRow(f.receipt), {{skrohb::ucetskl, ""}, {skrohb::protiucet, ""}}); }},
    {"NegativeValue", TESTSKUC, "Chybně naplněna částka -1 000,00 má být 1 000,00",
     [](BusyFirm& f) { f.plant(f.fifoRow(f.issue), {{skrohb::skcena, -1000}}); }},
    {"DeliveryFiledUnderItsInvoice", TESTSKUC, "chybný doklad DL",
     [](BusyFirm& f) {
         // Kept as a copy, because the steps below overwrite the number it was read from. The
         // stray number is the purchase's document number followed by whatever came after the
         // document number in the old key. The row itself, a fifo row that refers to it and the
         // receipt's own fifo row all get the stray number, so the references still agree with one
         // another and only the document is wrong.
         const QString key = f.fifoRow(f.receipt)[skrohb::cislozb];
         const QString stray = f.purchase.text() + key.mid(DocumentNumber::width);
         f.plant(f.row(skzbhb::table, "cislozb", {key}), {{skzbhb::cislozb, stray}});
         f.plant(f.row(skrohb::table, "odkazzb", {key}), {{skrohb::odkazzb, stray}});
         f.plant(f.fifoRow(f.receipt), {{skrohb::cislozb, stray}});
     }},
};
// clang-format on

class PlantedFault : public BusyFirm, public testing::WithParamInterface<Fault> {};

TEST_P(PlantedFault, IsFoundAndRepairedWithoutTrace) {
    const Fault& fault = GetParam();
    // Taken once, before either pass: both are measured against it, so the second pass has to
    // start and end with the same books as the first.
    const QStringList sound = snapshot();

    // First by itself, then with the sums that rest on it following the fault
    for (const bool spreads : {false, true}) {
        SCOPED_TRACE(spreads ? "the fault has spread" : "the fault stands alone");
        // Both flags are set before planting because the table's functions write with this
        // context. The passes are opposites: replica alone in the first, servisni_stav alone in
        // the second. A later takeAway removes its line under the flags of the same pass.
        damage.replica = !spreads;
        damage.servisni_stav = spreads;
        fault.plant(*this);
        // The state with the fault in it, against which a run that must not write is measured.
        const QStringList damaged = snapshot();

        QString reported;
        for (const Finding& finding : check(fault.test)) {
            EXPECT_FALSE(finding.corrected) << finding;
            // Blanks are reduced as in the expected texts, and the line break keeps findings
            // apart, so an expected text cannot match across two of them.
            reported += finding.text.simplified() + '\n';
        }
        // Only a part has to match, so further findings caused by the same damage do not fail the
        // test.
        EXPECT_THAT(reported.toStdString(), testing::HasSubstr(fault.reported));
        // A check without repair must not have touched a row.
        EXPECT_THAT(changesSince(damaged), IsEmpty());

        // The first repair adds the main line; the next steps from it to the line on the other account.
        if (fault.leftByFirstRepair) {
            // Null alone skips this extra repair; with a text given it runs, and the uncorrected
            // findings must equal that text in full. Each finding adds a line break, which is why
            // the expected text for the cash line ends in one.
            QString left;
            for (const Finding& finding : repair(fault.test)) {
                if (!finding.corrected)
                    left += finding.text.simplified() + '\n';
            }
            EXPECT_EQ(left.toStdString(), fault.leftByFirstRepair);
        }
        // The only repair for most faults, the second for those with a main line on another
        // account. By now nothing may be left uncorrected; that the figures are right as well is
        // shown by the comparison with the sound books further down.
        for (const Finding& finding : repair(fault.test))
            EXPECT_TRUE(finding.corrected) << finding;
        if (fault.takeAway) {
            // For a line that has to be taken away by hand, the repair must leave the books
            // exactly as planted.
            EXPECT_THAT(changesSince(damaged), IsEmpty());
            QString toldAgain;
            for (const Finding& finding : check(fault.test))
                toldAgain += finding.text.simplified() + '\n';
            // The whole text is compared this time, so the repair may neither silence a finding
            // nor add one.
            EXPECT_EQ(toldAgain, reported);
            fault.takeAway(*this);
        }
        // An assertion that ends the test, since a second pass on books that were not restored
        // would report leftovers of the first.
        ASSERT_THAT(changesSince(sound), IsEmpty());
        // Equal rows are not the whole proof: the consistency test itself must also have nothing
        // more to tell.
        EXPECT_THAT(check(fault.test), IsEmpty());
    }
}

// With the empty prefix a case is called PlantedFault.IsFoundAndRepairedWithoutTrace/WrongLevel,
// so a single fault can be run by filtering on its name.
INSTANTIATE_TEST_SUITE_P(, PlantedFault, testing::ValuesIn(faults),
                         [](const auto& instance) { return instance.param.name; });

} // namespace
} // namespace tavelorn
