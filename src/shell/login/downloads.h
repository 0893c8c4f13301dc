#pragma once

namespace tavelorn {

/// Fetches the national bank's exchange rates and the news of the insolvency register, as far as the user's
/// rights ask for them, over TLS with the servers' certificates checked. A failure is told, stores nothing
/// and does not stop the login.
void downloadAtLogin();

} // namespace tavelorn
