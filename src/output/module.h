#pragma once

namespace tavelorn {

class Registry;

/// The functions that layouts call while they print.
void registerOutput(Registry& names);
/// Sending of e-mail: the mail windows and the routines that data and outputs call to mail.
void registerMail(Registry& names);

} // namespace tavelorn
