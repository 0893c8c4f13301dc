// The rate of a currency as every caller asks for it, through the hook of the header's rate: what it leaves
// in the caller's variable with and without rates, and without the hook's row.

#include "core/hooks.h"
#include "handles/syedit.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class RateHookByName : public HeaderTest {
protected:
    static Value rateOf(const QString& currency, Date date, Decimal given) {
        std::vector<Value> arguments{currency, date, given};
        EXPECT_TRUE(WObj({"SYPOHB", "KURZMN"}, arguments));
        return arguments[2];
    }
};

// Worked by hand: euros at 24.8 from 1 February and 25.1 from 1 March; on 20 February 24.8, before the first
// rate the latest (25.1); pounds have no rate and get 1.
TEST_F(RateHookByName, TheCallerGetsTheRateInForceOrOne) {
    books.addRate("EUR", Date(2026, 2, 1), 24.8_d);
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
    EXPECT_EQ(rateOf("EUR", Date(2026, 2, 20), 7), Value(24.8_d));
    EXPECT_EQ(rateOf("EUR", Date(2026, 1, 5), 7), Value(25.1_d));
    EXPECT_EQ(rateOf("GBP", Date(2026, 3, 2), 7), Value(Decimal(1)));
}

// Without its row in the hook table nothing is asked, and the caller's rate stays.
TEST_F(RateHookByName, WithoutItsRowTheCallersRateStays) {
    books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
    Cursor hooks = openTable(syedit::table);
    for (bool more = hooks.top(); more; more = hooks.next())
        if (QString(hooks[syedit::polozka]).trimmed().toUpper() == u"KURZMN")
            hooks.remove();
    EXPECT_EQ(rateOf("EUR", Date(2026, 3, 2), 7), Value(Decimal(7)));
}

} // namespace
} // namespace tavelorn
