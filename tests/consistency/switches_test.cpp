// The unit fields that change what the consistency tests expect, each set in the firm's data.
#include "consistency/busy_firm.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::IsEmpty;

using ConsistencySwitches = BusyFirm;

TEST_F(ConsistencySwitches, TheOpeningStatementOfABankImportedByBaimpgecIsNoReceipt) {
    const auto bank = [this] { return row(syjedn::table, "jednno", {"BA", "01"}).record(); };
    const Record before = bank();
    // The statement that a bank of this import opens with keeps the number of an unnumbered document.
    const Unit statements = books.unit("BA");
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

    Cursor opening = header(DocumentNumber("BA", "01", 0));
    opening.remove(damage);
    books.changeUnit("BA", {{syjedn::import, before[syjedn::import]}});
    repair(TESTJEDN);
    EXPECT_EQ(bank()[syjedn::prij], before[syjedn::prij]);
}

} // namespace
} // namespace tavelorn
