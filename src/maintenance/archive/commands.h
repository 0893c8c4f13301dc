#pragma once

#include <QString>

namespace tavelorn {

/// Archives a firm's data: the open firm's (after the logout at the end of a run, the one just left), or
/// with `chooseFirm` one that the user picks and is confirmed for, into `target` or where the user says. An
/// outside archiver of MAIN\SYARCH00 takes the place of the program's own when one is in use and present.
void ARCHIVUJ(bool chooseFirm = false, const QString& target = {});

/// Restores an archive into DOCDATA\, and then offers to put the restored firm in place of one that the user
/// holds in exclusive mode, or else keeps it in the firm ARCHIV.
void ROZBALARCH();

} // namespace tavelorn
