#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace tavelorn {

/// What the exchange server meets too often to log each time: new connections refused over its limits, and
/// entries of connections not logged in that their common share of the log left out. Each is written into
/// the log as a count, the first at once and then at most once a minute, by the server loop as soon as the
/// minute allows, so that a count is not lost when nothing comes after it; what is left is written at the
/// stop.
class ServerCounts {
public:
    /// The limits that a refusal names: connections in all and from one address.
    ServerCounts(int mostConnections, int mostFromOneAddress);

    /// Counts a connection refused from the address, and writes the counts that are due.
    void refuse(const QString& address);
    /// Counts an entry of a connection not logged in that was left out of the log.
    void leaveOut();
    /// Writes the counts that are due; at the stop, every count that is left.
    void tell(bool ending);

private:
    using Clock = std::chrono::steady_clock;

    /// A count told at most once a minute.
    class Note {
    public:
        void add() { ++count_; }
        /// The count to tell now: zero when there is none or the minute since the last one has not passed,
        /// unless the server is ending.
        qint64 due(bool ending);

    private:
        qint64 count_ = 0;
        std::optional<Clock::time_point> told_;
    };

    int mostConnections_;
    int mostFromOneAddress_;
    Note refused_;
    QString lastRefused_;
    Note leftOut_;
};

} // namespace tavelorn
