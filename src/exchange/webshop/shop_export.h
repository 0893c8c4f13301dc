#pragma once

#include <QString>

namespace tavelorn {

/// `zexpsip`: the documents of the selected list as goods received from this firm for an outside shop
/// system: PH.DBF, PR.DBF and PRENOS1.DBF in code page 852, in the folder part of `insoubor`, else the
/// user's export folder, else one the user chooses. Names the three files when done.
bool zexpsip(const QString& insoubor);

} // namespace tavelorn
