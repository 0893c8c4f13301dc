#pragma once

#include "platform/storage/rows.h"

namespace tavelorn {

class CursorState;

/// A filter or an index formula: one that is evaluated on rows that no cursor stands on. It belongs to the
/// cursor that it was given to, whose alias and relations it may use, also when a clone has taken it over.
///
/// `reader` is the cursor that evaluates it, and takes the owner's part when that is gone.
class RowFormula {
public:
    /// While it lives, the formula's owner seems to be selected and to stand on `row`.
    class Trial {
    public:
        Trial(const RowFormula& formula, const StoredRow& row, CursorState& reader);
        ~Trial();

    private:
        struct Pretence;
        std::unique_ptr<Pretence> pretence_;
    };

    RowFormula() = default;
    RowFormula(Formula formula, CursorState& owner);

    const Formula& formula() const { return formula_; }
    bool holds(const StoredRow& row, CursorState& reader) const;

    /// The keys that a row can have when the formula holds for it, or more.
    KeyRange allowedKeys(const KeyFormula& key, const Structure& structure, CursorState& reader) const;
    /// Adds the fields that the formula reads. False when it may read any.
    bool addFieldsTo(std::vector<NameId>& fields, const Structure& structure, CursorState& reader) const;

private:
    std::shared_ptr<CursorState> owner(CursorState& reader) const;

    Formula formula_;
    std::weak_ptr<CursorState> owner_;
    /// It names an alias or calls something that may look at the work areas.
    bool looksAround_ = false;
};

} // namespace tavelorn
