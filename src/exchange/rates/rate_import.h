#pragma once

#include "exchange/rates/rate_lists.h"

namespace tavelorn {

class Unit;
class Value;

/// Adds the rates of the currencies that the accounting set's UCMENY holds and its UCKURZ lacks for that day,
/// all in one transaction; it never changes a stored rate. Gives the number of rates added.
int addPublishedRates(const Unit& books, const std::vector<PublishedRate>& rates);

/// `IMPROKURZYCNB`: imports the bank's yearly rate list from the file, or from one the user chooses when the
/// argument names none. The answer that the login fetches, with its status line and headers, will do.
bool IMPROKURZYCNB(const QString& insoubor);
/// `IMPDEKURZYCNB`: imports a daily rate list that the user chooses, its rates moved by `inposun` days.
bool IMPDEKURZYCNB(const Value& inposun);

} // namespace tavelorn
