/*
 * Writes the user's marks back into the rows as their inverse, the left-out flag.
 */
#include "documents/filling/row_choice.h"

#include "handles/skpzhb.h"

namespace tavelorn {

void keepMarked(Cursor& rows) {
    Cursor all = rows.openAgain();
    for (const Record& row : all.all())
        all.update({{skpzhb::zruseno, !row[skpzhb::zmena]}});
}

} // namespace tavelorn
