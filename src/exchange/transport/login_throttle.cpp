/*
 * Keeps counts of wrong passwords in two maps, by login name and by address, and works out from a
 * count how long its key is held back. The caller asks heldUntil or refusal before trying a
 * password and afterwards reports the outcome through failed or succeeded; nothing here stops an
 * attempt by itself. Outdated counts are dropped while further failures are counted, without a
 * timer.
 */
#include "exchange/transport/login_throttle.h"

#include "platform/values/code_page.h"
#include "platform/values/text.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// A name as the login finds it, whatever its case and accents; a line of nothing but a name is no reason
/// to keep it whole.
QString nameKey(const QString& name) {
    // Names that agree in their first 64 characters after this share one count.
    return upper(withoutAccents(name.trimmed())).left(64);
}

// With the rule {5, 10} the fifth failure gives 0, the sixth to ninth 1, 2, 4 and 8 seconds, and
// the tenth the lock of 900. With {15, 30} the 22nd would give 64 and is cut to 60. The inner
// limit of 16 keeps the shift within an int for any rule.
int delayAfter(int failures, const LoginThrottle::Rule& rule) {
    if (failures >= rule.lockAfter)
        return LoginThrottle::lockSeconds;
    if (failures <= rule.freeFailures)
        return 0;
    return std::min(1 << std::min(failures - rule.freeFailures - 1, 16), LoginThrottle::longestDelaySeconds);
}

/// "zamčeno na 15 min", of a name; an address is feminine.
QString held(int seconds, bool feminine) {
    const QString ending = feminine ? "a" : "o";
    return seconds >= LoginThrottle::lockSeconds
               ? "zamčen" + ending + " na " + QString::number(seconds / 60) + " min"
               : "pozdržen" + ending + " na " + QString::number(seconds) + " s";
}

} // namespace

LoginThrottle::LoginThrottle(Now now) : now_(std::move(now)) {}

DateTime LoginThrottle::until(const Counts& counts, const QString& key) const {
    const auto found = counts.find(key);
    return found == counts.end() ? DateTime() : found->second.until;
}

DateTime LoginThrottle::heldUntil(const QString& name, const QString& address) const {
    const DateTime now = now_();
    const DateTime until = std::max(this->until(names_, nameKey(name)), this->until(addresses_, address));
    return until > now ? until : DateTime();
}

QString LoginThrottle::refusal(const QString& name, const QString& address) const {
    const DateTime until = heldUntil(name, address);
    if (until.isEmpty())
        return {};
    return "Heslo pro " + name.trimmed().left(64) + " z " + address +
           " nezkoušeno: přihlášení pozdrženo ještě " + QString::number(until - now_()) + " s";
}

QString LoginThrottle::failed(const QString& name, const QString& address) {
    const DateTime now = now_();
    QStringList lines;
    // An empty name gets no count of its own; the attempt still counts against the address.
    if (const QString key = nameKey(name); !key.isEmpty()) {
        if (const int seconds = count(names_, key, names, now))
            lines << "Jméno " + name.trimmed().left(64) + " " + held(seconds, false) + " po " +
                         QString::number(names_[key].failures) + " chybných heslech";
    }
    if (const int seconds = count(addresses_, address, addresses, now))
        lines << "Adresa " + address + " " + held(seconds, true) + " po " +
                     QString::number(addresses_[address].failures) + " chybných heslech";
    return lines.join(", ");
}

void LoginThrottle::succeeded(const QString& name) {
    names_.erase(nameKey(name));
}

int LoginThrottle::count(Counts& counts, const QString& key, const Rule& rule, DateTime now) {
    auto found = counts.find(key);
    // Starting anew also clears the old hold, so the failure counted below is again the first.
    if (found != counts.end() && now - found->second.last > forgetSeconds)
        found->second = {};
    if (found == counts.end()) {
        makeRoom(counts, now);
        found = counts.emplace(key, Count{}).first;
    }
    Count& count = found->second;
    ++count.failures;
    count.last = now;
    const int seconds = delayAfter(count.failures, rule);
    // A hold is never shortened by a later failure. With 0 seconds the moment is at most now,
    // which heldUntil takes as not held.
    count.until = std::max(count.until, now + seconds);
    return seconds;
}

void LoginThrottle::makeRoom(Counts& counts, DateTime now) {
    if (counts.size() < mostKept)
        return;
    // Outdated counts go first; only if that frees nothing is one live count given up, so the map
    // never exceeds mostKept.
    std::erase_if(counts, [&](const auto& count) { return now - count.second.last > forgetSeconds; });
    if (counts.size() < mostKept)
        return;
    // What holds back least, and for the shortest time, is the least to lose.
    const auto least = std::ranges::min_element(counts, [](const auto& one, const auto& other) {
        return std::pair(one.second.until, one.second.failures) <
               std::pair(other.second.until, other.second.failures);
    });
    counts.erase(least);
}

LoginThrottle& serverThrottle() {
    static LoginThrottle throttle;
    return throttle;
}

} // namespace tavelorn
