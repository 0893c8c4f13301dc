// The save of a received invoice charges the production orders that its lines on work-in-progress accounts
// name: each such line becomes a work item of its order, and a line on another account charges nothing.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct ReceivedInvoiceProductionCharges : testing::Test {
    ReceivedInvoiceProductionCharges() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addWork("W");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: a received invoice whose three lines cost 200 and 300 on 121, kept per production order
// with the work item W, and 400 on 504, each naming the production order. Its save gives the order two work
// items of W, of 200 and 300, each tied to its line; the line on 504 charges nothing.
TEST_F(ReceivedInvoiceProductionCharges, TheSaveChargesTheOrderWithItsLinesOnWorkInProgressAccounts) {
    const DocumentNumber invoice = books.write("FP", {{"A1", 1, 900}});
    const Unit unit = books.unitOf(invoice);
    Cursor accounts = unit.open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("121"));
    accounts.update({{uctype::evid, "VY"}, {uctype::vykod, "W"}});
    const DocumentNumber order = books.write("VY", {{"W", 1, 10}});
    QStringList costed;
    for (const auto& [account, amount] : {std::pair{"121", 200}, {"121", 300}, {"504", 400}}) {
        const QString ident = unit.open(uckohb::table)
                                  .insert({{uckohb::doklad, invoice},
                                           {uckohb::pricina, "B"},
                                           {uckohb::ucetno, QString(account)},
                                           {uckohb::ucstr, true},
                                           {uckohb::datum, Date(2026, 3, 2)},
                                           {uckohb::castka, Decimal(amount)},
                                           {uckohb::dcastka, Decimal(amount)},
                                           {uckohb::saldo, order}},
                                          WriteContext(unit))[uckohb::ident];
        if (QString(account) == "121")
            costed << ident + " " + QString::number(amount) + ".00";
    }
    const auto charged = [&] {
        QStringList tied;
        for (const Record& item : books.unit("VY").open(skpzhb::table, "cislopz").startingWith(order))
            if (item[skpzhb::typ] == "VK" && !QString(item[skpzhb::akod]).trimmed().isEmpty())
                tied << QString(item[skpzhb::akod]).trimmed() + " " + item[skpzhb::dcena].toString(2);
        tied.sort();
        return tied;
    };
    ASSERT_TRUE(charged().isEmpty()) << "nothing is charged before the save";
    user.start([&] { openDocument(invoice); }).click("Opravit").click("Uložit");
    costed.sort();
    EXPECT_EQ(charged(), costed);
}

} // namespace
} // namespace tavelorn
