#include "consistency/busy_firm.h"
#include "stock_repost.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// Every row of the books, without the number of the run that priced a FIFO row last, which each run
/// moves on.
QStringList withoutStamps(QStringList rows) {
    static const QRegularExpression stamp(R"( (PRICINA|PRIORITA)=\S+)");
    for (QString& row : rows)
        row.remove(stamp);
    return rows;
}

QStringList changes(QStringList before, const QStringList& after) {
    QStringList found;
    for (const QString& row : after) {
        if (!before.removeOne(row))
            found << "+ " + row;
    }
    for (const QString& row : before)
        found << "- " + row;
    return found;
}

using ConsistentFirm = BusyFirm;

TEST_F(ConsistentFirm, TheStockRePostingChangesNothingInIt) {
    const QStringList before = withoutStamps(snapshot());
    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_THAT(changes(before, withoutStamps(snapshot())), IsEmpty());
}

} // namespace
} // namespace tavelorn
