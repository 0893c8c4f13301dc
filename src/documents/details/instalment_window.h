#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

#include <optional>

namespace tavelorn {

class EditedDocument;

/// What a document window that keeps an instalment calendar gives its window: the working copy of SYSKAL
/// (`xskal`) while the document is edited.
class InstalmentHolder {
public:
    virtual ~InstalmentHolder() = default;
    virtual Cursor* instalments() = 0;
};

/// The instalment calendar of the document of its window set ("Splátkový kalendář"), its `detaildokladu`.
/// While the document is edited it edits the window's copy; otherwise it lists the stored instalments.
class detskal : public detform {
public:
    detskal();

    void addRow();
    void cancelRow();
    void generate();
    /// "Zavřít": an issued invoice whose instalments miss its total asks first.
    void finish();

    /// The total that the instalments are to make up.
    Decimal documentTotal() const;

private:
    Layout layout() override;
    bool init() override;
    bool editing() const;

    EditedDocument* document_ = nullptr;
    Cursor* copy_ = nullptr;
    /// The copy, or the stored rows; what the grid shows.
    std::optional<Cursor> shown_;
    int pspl_ = 0;
};

} // namespace tavelorn
