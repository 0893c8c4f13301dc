#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/ucprkd.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using ProductionVouchersRetried = BooksTest;

// By hand: 6 of the material permitted to a production, bought 6 at 20, while the material's group has no
// counter account for issues: its voucher is refused and none stands, but the permit is stored. Once the
// account is back, the next save of the production writes the voucher, 6 at 20 = 120.
TEST_F(ProductionVouchersRetried, AreWrittenByTheNextSaveOnceTheirAccountsAreThere) {
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.addWork("W");
    books.write("FP", {{"M", 6, 20}, {"M", 14, 27.5_d}});
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    const DocumentNumber order =
        books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                           {"M", 10},
                           {"W", 1, 50}});
    constexpr int material = 1, work = 2;

    std::vector<std::pair<QString, QString>> kept; // kodp and the issue counter account
    const auto setIssueAccounts = [&](const std::function<QString(const QString& kodp)>& account) {
        Cursor pairs = books.unit("UC").open(ucprkd::table, "kodzp");
        for (bool found = pairs.seek("MATER"); found && !pairs.atEnd() && pairs[ucprkd::kodz] == "MATER";
             found = pairs.next()) {
            kept.emplace_back(pairs[ucprkd::kodp], pairs[ucprkd::ucetspr]);
            pairs.update({{ucprkd::ucetspr, account(pairs[ucprkd::kodp])}});
        }
    };
    const auto voucher = [&] {
        Cursor vouchers = books.unit("VY").open(skuchb::table, "cislopz");
        if (!vouchers.seek(books.lines(order).at(material)[skpzhb::cislopz]) || vouchers[skuchb::zruseno])
            return std::string("none");
        return (vouchers[skuchb::mnoz].toString() + " for " + vouchers[skuchb::cena].toString())
            .toStdString();
    };

    setIssueAccounts([](const QString&) { return QString("999"); });
    ASSERT_FALSE(kept.empty());
    const auto original = kept;
    user.expect("nelze zaúčtovat"); // told as well as logged, so that the failure never passes for success
    books.permit(order, {{material, 6}});
    user.verify();
    EXPECT_EQ(books.request(order, material)[skpzhb::mnpovo], 6_d);
    EXPECT_EQ(voucher(), "none");

    setIssueAccounts([&](const QString& kodp) {
        for (const auto& [group, account] : original)
            if (group == kodp)
                return account;
        return QString();
    });
    books.edit(order, work, 1, 55);
    EXPECT_EQ(voucher(), "6 for 120");
}

} // namespace
} // namespace tavelorn
