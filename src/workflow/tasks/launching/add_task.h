#pragma once

namespace tavelorn {

/// `PRIDEJUKOL`: opens a new task for the document of the active window, else of the current grid row, due on
/// its tax date or due date as its module keeps requests or invoices. An editor that is open already is only
/// brought forward.
void PRIDEJUKOL();

} // namespace tavelorn
