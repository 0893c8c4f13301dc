/*
 * Raises cross-check tasks for an order and reads back what was stored: a call without a recipient
 * or with equal counts (18 and 18) returns false, and 19 processed against 18 delivered writes a
 * task carrying the order and the message.
 */
#include "card_order.h"
#include "cards/records/cross_check.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"

namespace tavelorn {
namespace {

using CrossChecks = CardOrder;

TEST_F(CrossChecks, ATaskGoesToTheRecipientOnlyWhenMoreWasProcessedThanDelivered) {
    const Record header = books.header(order);
    const QString message = "Vyseknuto více karet, než dávají laminované archy.";
    EXPECT_FALSE(raiseCrossCheck(*unit, header, {"", message, 20, 18})) << "no recipient";
    EXPECT_FALSE(raiseCrossCheck(*unit, header, {"MISTR", message, 18, 18})) << "at the limit";
    EXPECT_TRUE(raiseCrossCheck(*unit, header, {"MISTR", message, 19, 18}));

    const std::vector<Record> tasks = unit->open(syukol::table, "zodpoved").startingWith("MISTR").records();
    // The call at 18 against 18 named the same recipient, so a single row also shows that the
    // refused call stored nothing.
    ASSERT_EQ(tasks.size(), 1u);
    const Record& task = tasks[0];
    EXPECT_EQ(task[syukol::doklad], order);
    EXPECT_EQ(task[syukol::saldo], order);
    EXPECT_EQ(QString(task[syukol::popis]), message);
    EXPECT_EQ(task[syukol::zadaval], "VYROBA");
    EXPECT_EQ(task[syukol::prkod], header[sypohb::prkod]);
    EXPECT_FALSE(task[syukol::termin].isEmpty());
    EXPECT_TRUE(QString(task[syukol::ajmeno]).isEmpty()) << "nobody is editing it";
    EXPECT_TRUE(task[syukol::vyrizeno].isEmpty()) << "open in the recipient's list";
}

} // namespace
} // namespace tavelorn
