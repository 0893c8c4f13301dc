// The unit fields that change what the consistency tests expect, each set in the firm's data.
#include "consistency/busy_firm.h"
#include "documents/posting/payment_transfer.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::IsEmpty;

using ConsistencySwitches = BusyFirm;

// The planted statement raises the balance by 500 whatever the import is, but raises the receipts
// only while the import is blank: 500 and 500 in the first case, 0 and 500 under BAIMPGEC.
TEST_F(ConsistencySwitches, TheOpeningStatementOfABankImportedByBaimpgecIsNoReceipt) {
    // Reads the row anew on each call, so the totals compared after a repair are the stored ones,
    // while the first copy keeps the figures from before the statement.
    const auto bank = [this] { return row(syjedn::table, "jednno", {"BA", "01"}).record(); };
    const Record before = bank();
    // The statement that a bank of this import opens with keeps the number of an unnumbered document.
    const Unit statements = books.unit("BA");
    // The same 500 stands in both amounts, so one expected figure serves PRIJ and DEVPRIJ alike.
    openHeaders(statements)
        .insert({{sypohb::doklad, DocumentNumber("BA", "01", 0)},
                 {sypohb::ucetno, "221"},
                 {sypohb::ucstr, true},
                 {sypohb::mena, "Kč"},
                 {sypohb::castka, 500},
                 {sypohb::devcastka, 500}},
                damage);

    struct Case {
        QString import;
        Decimal receipts, balance; ///< that the unit gains by the statement
    };
    // Each case is measured against the totals from before the statement, not against the case
    // before it, so the gains do not add up from one pass to the next.
    for (const Case& unit : {Case{"", 500, 500}, Case{"BAIMPGEC", 0, 500}}) {
        books.changeUnit("BA", {{syjedn::import, unit.import}});
        repair(TESTJEDN);
        const Record after = bank();
        EXPECT_EQ(after[syjedn::prij] - before[syjedn::prij], unit.receipts) << unit.import.toStdString();
        EXPECT_EQ(after[syjedn::devprij] - before[syjedn::devprij], unit.receipts)
            << unit.import.toStdString();
        EXPECT_EQ(after[syjedn::stav] - before[syjedn::stav], unit.balance) << unit.import.toStdString();
        EXPECT_THAT(check(TESTJEDN), IsEmpty());
    }

    // The statement goes and the import returns to its old value before the last repair, which
    // then sums the unit without the 500.
    Cursor opening = header(DocumentNumber("BA", "01", 0));
    opening.remove(damage);
    books.changeUnit("BA", {{syjedn::import, before[syjedn::import]}});
    repair(TESTJEDN);
    EXPECT_EQ(bank()[syjedn::prij], before[syjedn::prij]);
}

// The same wrong balance of 5 is told once while the unit names set 01 and not at all when its set
// is blank, so the silence comes from the blank set and not from a correct total.
TEST_F(ConsistencySwitches, AUnitWithoutAHeaderSetKeepsWhateverTotalsItHas) {
    Cursor cash = row(syjedn::table, "jednno", {"PO", "01"});
    const Record before = cash.record();
    plant(cash.clone(), {{syjedn::stav, 5}});
    for (const QString& dono : {QString("01"), QString()}) {
        plant(cash.clone(), {{syjedn::dono, dono}});
        EXPECT_EQ(check(TESTJEDN).size(), dono.isEmpty() ? 0u : 1u) << dono.toStdString();
    }
    plant(cash.clone(), {{syjedn::dono, before[syjedn::dono]}, {syjedn::stav, before[syjedn::stav]}});
}

TEST_F(ConsistencySwitches, APaymentTransferKeepsTheSumsItCarriedWhileItsModuleIsOfKindH) {
    const DocumentNumber advanced = books.write("OP", {{"A1", 1, 100}});
    books.pay(advanced, {.amount = 50});
    PrevodUhrad(firm.database(), "UP", "01", advanced, books.invoice(advanced));
    Cursor transfers = openHeaders(books.unit("UP"));
    // The number of the transfer is read from the first header under UP01; with none there the
    // test stops here.
    ASSERT_TRUE(transfers.seek(Prefix{"UP01"}));
    const DocumentNumber transfer = transfers[sypohb::doklad];

    const auto kindOfTransfers = [this](const QString& typm) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek("UP"));
        modules.update({{symods::typm, typm}});
    };
    for (const QString& typm : {QString("H"), QString("Z")}) {
        kindOfTransfers(typm);
        const Findings found = check(TESTUHRA);
        if (typm == "H") {
            EXPECT_THAT(found, IsEmpty());
        } else {
            // Asserted, not just expected, because found[0] below must not be read from an empty
            // list.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_TRUE(found[0].text.startsWith(transfer.text())) << found[0];
        }
    }
    kindOfTransfers("H");
}

} // namespace
} // namespace tavelorn
