#pragma once

namespace tavelorn {

/// Fetches the national bank's exchange rates and the news of the insolvency register, as far as the user's
/// rights ask for them. A failure is told and does not stop the login.
void downloadAtLogin();

} // namespace tavelorn
