/*
 * Gathers refusals and left-out entries into two separately timed counts, and writes each as one
 * log line that starts its count again from zero.
 */
#include "exchange/transport/server_counts.h"

#include "exchange/transport/exchange_log.h"

#include <utility>

namespace tavelorn {

ServerCounts::ServerCounts(int mostConnections, int mostFromOneAddress)
    : mostConnections_(mostConnections), mostFromOneAddress_(mostFromOneAddress) {}

qint64 ServerCounts::Note::due(bool ending) {
    const auto now = Clock::now();
    // A refusal at 0 s is told as 1; two more by 20 s stay counted, and a call at 60 s tells 2.
    if (count_ == 0 || (!ending && told_ && now - *told_ < std::chrono::seconds(60)))
        return 0;
    told_ = now;
    return std::exchange(count_, 0);
}

void ServerCounts::refuse(const QString& address) {
    refused_.add();
    // Set before telling, which may write this address at once.
    lastRefused_ = address;
    tell(false);
}

// Writes nothing itself: the count waits for the next tell, which a refusal also brings.
void ServerCounts::leaveOut() {
    leftOut_.add();
}

void ServerCounts::tell(bool ending) {
    if (const qint64 refused = refused_.due(ending))
        ZapisText("S", "!! " + logTime() + " Odmítnuto nových spojení: " + QString::number(refused) +
                           ", naposledy z " + lastRefused_ + "; server drží nejvýše " +
                           QString::number(mostConnections_) + " spojení, z jedné adresy " +
                           QString::number(mostFromOneAddress_));
    if (const qint64 leftOut = leftOut_.due(ending))
        ZapisText("S", "!! " + logTime() +
                           " Vynecháno záznamů spojení před přihlášením: " + QString::number(leftOut));
}

} // namespace tavelorn
