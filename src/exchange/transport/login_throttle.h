#pragma once

#include "platform/values/clock.h"

#include <QString>

#include <functional>
#include <map>

namespace tavelorn {

/// Slows down the guessing of passwords at the exchange server, whatever connection they come over. Each
/// login name and each address has its count of wrong passwords: past a few, each further one holds the name
/// (or the address) back for a time that doubles, and after several more it is locked for some minutes. A
/// password that comes while its name or address is held back is refused without being tried. It answers at
/// once and never waits, so that the server loop serves the others meanwhile.
class LoginThrottle {
public:
    using Now = std::function<DateTime()>;

    /// How one kind of key is slowed down.
    struct Rule {
        int freeFailures; ///< wrong passwords that hold nothing back
        int lockAfter;    ///< wrong passwords after which the key is locked
    };
    /// A user who mistypes has tries enough; a guesser gets about a password in a quarter of an hour.
    static constexpr Rule names{5, 10};
    /// An address is shared by the hosts behind one NAT, and one guesser there may try many names.
    static constexpr Rule addresses{15, 30};
    static constexpr int longestDelaySeconds = 60;
    static constexpr int lockSeconds = 15 * 60;
    /// A count that has had no wrong password for so long is forgotten.
    static constexpr int forgetSeconds = 60 * 60;
    /// The most names, and the most addresses, that it keeps count of, so that a stranger who keeps changing
    /// them cannot make it grow without end.
    static constexpr std::size_t mostKept = 10'000;

    explicit LoginThrottle(Now now = &Clock::now);

    /// Until when a password for `name` from `address` is not to be tried; the empty moment when it may be.
    DateTime heldUntil(const QString& name, const QString& address) const;
    /// The log line that refuses such a password unchecked; empty when it may be tried.
    QString refusal(const QString& name, const QString& address) const;
    /// Counts a wrong password. Gives the log line of what that now holds back; empty when nothing.
    QString failed(const QString& name, const QString& address);
    /// The name logged in: its wrong passwords are forgotten. The address's are not, so that one login that
    /// a guesser owns does not open the way to all the other names.
    void succeeded(const QString& name);

private:
    struct Count {
        int failures = 0;
        DateTime last;
        DateTime until;
    };
    using Counts = std::map<QString, Count>;

    /// Counts one more wrong password for the key; the seconds that it is now held back (0 for none).
    int count(Counts& counts, const QString& key, const Rule& rule, DateTime now);
    void makeRoom(Counts& counts, DateTime now);
    DateTime until(const Counts& counts, const QString& key) const;

    Now now_;
    Counts names_;
    Counts addresses_;
};

/// The server process's own, which outlives each run of the server loop: a run that ends on a failure is
/// followed by a new one, which must not forget what was guessed.
LoginThrottle& serverThrottle();

} // namespace tavelorn
