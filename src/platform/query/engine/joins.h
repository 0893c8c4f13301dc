#pragma once

#include "platform/query/engine/hashed_rows.h"

namespace tavelorn::query {

/// Joins the other sources, in the order written, to rows of the first. It keeps rows that it has read, so it
/// serves one state of the tables.
class Joins {
public:
    using Visit = std::function<void(const Combination&)>;

    /// `plan` must outlive it.
    explicit Joins(const Plan& plan);

    /// Visits the combinations that `first` is in, in the stored order of the other sources. There are none
    /// when it fails its own conditions.
    void forEach(StoredRow first, const Visit& visit);

private:
    /// How the rows of one source are found.
    struct LookUp {
        HashedRows hashed;
        std::optional<int> tag; ///< -1 for `hashed`; it is chosen at the first use
        /// A tag that has offered in vain as many rows as the table has gives way to `hashed`.
        std::int64_t patience = 0;
    };

    void extend(int source, const Visit& visit);
    std::vector<StoredRow> candidatesOf(int source);
    int chooseTag(int source) const;

    const Plan& plan_;
    Combination rows_;
    std::vector<LookUp> lookUps_; // by source
};

} // namespace tavelorn::query
