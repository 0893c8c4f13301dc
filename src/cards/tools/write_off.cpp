#include "cards/tools/write_off.h"

#include "core/context/session.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QDir>

namespace tavelorn {
namespace {

QString auditDate(Date day) {
    return day.isEmpty() ? QString("  .  .    ") : czech::date(day);
}

} // namespace

Date writeOffDate(Date from, Date to) {
    if (from.month() == to.month())
        return to.lastOfMonth();
    return to.day() > 15 ? to : to.firstOfMonth() - 1;
}

std::vector<Decimal> sharesOf(const Decimal& total, const std::vector<Decimal>& weights) {
    std::vector<Decimal> shares(weights.size());
    Decimal weightLeft;
    for (const Decimal& weight : weights)
        weightLeft += weight;
    Decimal left = total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weightLeft <= 0)
            break;
        if (weights[i] <= 0)
            continue;
        shares[i] = weights[i] == weightLeft ? left : (left * weights[i] / weightLeft).rounded(3);
        left -= shares[i];
        weightLeft -= weights[i];
    }
    return shares;
}

QString writeOffAuditFile() {
    return QDir(startFolder()).filePath("INVSTDAT.TXT");
}

void appendWriteOffAudit(const QString& kind, Date from, Date to, const QString& location) {
    const QStringList parts{padded(session().gaktjmeno, Session::userNameWidth), auditDate(Clock::today()), kind,
                            auditDate(from), auditDate(to), padded(location, 2)};
    appendText(writeOffAuditFile(), "\r\n" + parts.join(' '));
}

void appendDayAudit(const QString& kind, Date day, const QString& location) {
    const QStringList parts{padded(session().gaktjmeno, Session::userNameWidth), auditDate(Clock::today()), kind,
                            auditDate(day), padded(location, 2)};
    appendText(writeOffAuditFile(), "\r\n" + parts.join(' '));
}

void appendPeriodAudit(const QString& kind, Date from, Date to) {
    const QStringList parts{padded(session().gaktjmeno, Session::userNameWidth), auditDate(Clock::today()), kind,
                            auditDate(from), auditDate(to)};
    appendText(writeOffAuditFile(), "\r\n" + parts.join(' '));
}

} // namespace tavelorn
