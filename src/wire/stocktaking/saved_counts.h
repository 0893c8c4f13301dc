#pragma once

#include "wire/stocktaking/count_list.h"

namespace tavelorn {

/// The counted weight and pieces kept for a row of a day, location and kind (QVTAKINV), if any.
struct SavedCount {
    Decimal skut;
    Decimal sk;
};
std::optional<SavedCount> savedCount(const Unit& stock, const CountRequest& request, const QString& code,
                                     const QString& spec);

/// Keeps the counts of these rows for the day, location and kind, replacing what was kept for the same
/// code and specification, and gives a code without a card its card (addMissingCards()).
void storeCounts(const Unit& stock, const CountRequest& request, const std::vector<CountRow>& rows);
/// A card, in kg and the group ZBOZI, for each code of the rows that has none, so that the stock-taking's
/// documents can take it.
void addMissingCards(const Unit& stock, const std::vector<CountRow>& rows);

/// Appends every row to the history of runs (QVTINV) under a new identifier of the run, which it gives.
QString writeHistory(const Unit& stock, const CountRequest& request, const std::vector<CountRow>& rows);

/// Puts the counts of the last run of the day, location and kind into the list: a row that the run lacks
/// gets 0 and 0, a row of the run that the list lacks is appended with expected stock 0. False, with the
/// list unchanged, when there is no such run.
bool loadLastRun(const Unit& stock, const CountRequest& request, std::vector<CountRow>& rows);

} // namespace tavelorn
