#pragma once

#include "ui/windows/mainform.h"
#include "workflow/actions/production/item_return.h"

#include <optional>

namespace tavelorn {

class Cursor;

/// The choice of the issued components of a production order that go back to stock (`vratvykomp`,
/// "Vracení položek výrobního příkazu"). Its rows come marked, each with all that may be returned; the user
/// unmarks them, lowers quantities and may send them back as faulty goods. "Uložit" hands the marked rows
/// over; "Skončit" nothing.
class vratvykomp : public mainform {
public:
    /// `candidates` is a working copy of the returnable items, each with MNPOVO the most to return.
    vratvykomp(const Unit& unit, Cursor& candidates);

    /// Shows the window and waits: the returns chosen, or nothing when it was closed without saving.
    static std::optional<std::vector<ReturnedItem>> choose(const Unit& unit, Cursor& candidates);

    /// "Vrátit" / "Nevracet": the current row's mark.
    void vrat();
    /// "Vrátit vše", "Nevracet nic".
    void vse();
    void nic();
    void uloz();

private:
    Layout layout() override;
    bool marked() const;
    bool hasCurrentRow();
    void mark(Decimal quantity);
    void unmark(bool backToSource);

    Cursor& rows_;
    QString faultyLocation_;
    bool jakovad_ = false;
    std::vector<ReturnedItem> chosen_;
    bool saved_ = false;
};

} // namespace tavelorn
