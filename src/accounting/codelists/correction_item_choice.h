#pragma once

#include "codelists/lists/syvybrci.h"

#include <optional>

namespace tavelorn {

/// The choice `skoprdl` of the delivered items that a correcting delivery note is to correct. Its table is
/// the caller's: rows with LOKACE, KOD, MNOZ and ZMENA. Once the window has closed, the table holds only the
/// rows chosen; cancelling it leaves none.
class skoprdl : public syvybrci {
public:
    skoprdl(const QString& name, const QString& alias);

private:
    std::vector<GridColumn> columns() override;
    void confirm() override;
    QString confirmCaption() const override { return "O\\<prav"; }
    bool init() override;
    void whenClosed() override;

    /// Marks deleted every row of the table, or every row not chosen.
    void dropRows(bool chosenToo);

    std::optional<Cursor> items_; // the stock items, for the description
    bool confirmed_ = false;
};

} // namespace tavelorn
