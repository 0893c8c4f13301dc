#pragma once

#include "platform/tables/database.h"

/// The table that the figures are measured on: the items of documents, with 80 fields and 6 tags.
namespace tavelorn::bench::sample {

constexpr char table[] = "POLOZKY";
constexpr int itemsPerDocument = 20;

/// The document's number and the item's. It is the key of the tag of the same name.
constexpr Field<QString> cislopz("CISLOPZ");
constexpr Field<QString> kod("KOD");
constexpr Field<Decimal> mnoz("MNOZ");
constexpr Field<Date> datum("DATUM");

/// The store whose table has so many rows, in a folder of the start folder. It is made when first asked for.
Database& withRows(int rows);

/// Documents count from 0. Their order is not that of the record numbers.
DocumentNumber document(int number);

} // namespace tavelorn::bench::sample
