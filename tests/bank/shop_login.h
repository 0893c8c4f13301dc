#pragma once

#include "core/context/session.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <optional>

namespace tavelorn {

/// The administrator logs in to the prepared firm, whose issued invoices' unit has the code TUZ in KODP, and
/// which keeps the goods A1.
inline void logInToTheShop(TestShell& shell, std::optional<Bookkeeper>& books) {
    shell.logIn();
    books.emplace(session().firm());
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));
    books->addItem("A1");
}

} // namespace tavelorn
