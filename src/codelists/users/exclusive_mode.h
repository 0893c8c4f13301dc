#pragma once

namespace tavelorn {

// A firm is in exclusive mode when one user has the state "V" and the others cannot log in. The mode is
// nothing but the states of the open firm's users; the logged-in one is who asks.

bool holdsExclusiveMode();
/// Somebody has asked for the mode, and users are kept out until the last has left.
bool isExclusiveModePending();

/// Keeps all others from logging in, and takes the mode when none of them is logged in. False leaves the
/// request pending.
bool requestExclusiveMode();
/// Lets in again the others whom a request keeps out.
void withdrawRequest();
/// Ends the mode or the request, whoever's it is.
void returnToSharedMode();

} // namespace tavelorn
