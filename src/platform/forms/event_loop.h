#pragma once

#include <QString>

#include <functional>

namespace tavelorn {

using Work = std::function<void()>;

/// Serves the user until `done` holds. This is the only place where the program waits for them: the main
/// loop, modal windows, message boxes and pop-up menus all come here, one inside another. `done` is asked
/// after every batch of events. False when endAllWaits() cut the wait short. Throws Error inside a
/// transaction, and with no Desktop unless posted work alone makes `done` true.
bool waitUntil(const std::function<bool()>& done);

/// Makes every wait that is now in progress return false, innermost first, as control gets back to it.
void endAllWaits();

/// Throws Error when a transaction is open, since the whole firm would wait with this user.
void requireNoTransaction();

/// Runs `work`, guarded, once the current handler has returned or waits. Works keep their order.
void post(Work work);
/// Forgets the work that has not run yet. The Desktop does so when it goes.
void discardPosted();

/// Handles what is already due and returns. Inside a transaction it only brings the screen up to date.
void processPending();

/// Wraps every handler that Qt calls. Whatever `work` throws goes to the failure handler, and the answer is
/// then false; the windows stay open.
bool guarded(const Work& work) noexcept;

using FailureHandler = std::function<void(const QString& message)>;
/// Returns the previous one. The empty handler is the default, which logs the failure and tells the user.
FailureHandler setFailureHandler(FailureHandler handler);

/// For the test driver: while set, waitUntil() calls it in place of sleeping until the next event.
void setIdleHandler(Work idle);

} // namespace tavelorn
