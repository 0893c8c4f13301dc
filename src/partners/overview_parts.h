#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/value.h"

#include <vector>

namespace tavelorn {

// What the customer overview and the document overview do alike.

/// The public name of the one task editor that an overview opens.
inline constexpr auto overviewTaskEditor = "PzpracukolOBJ";

/// Opens the task editor with the arguments its callers by name give it.
void openTaskEditor(std::vector<Value> arguments);

/// Stamps the row's change time, as a date or as a date and time as its field is, and removes it.
void stampAndRemove(Cursor& row);

/// Prints the name and the two addresses shown (OBPRTN50) from a sheet of their own, which lives as long as
/// the print; `shown` has the fields of a partner row.
void printAddressSheet(const Record& shown);

/// A new partner card of the unit that the user's setting JEDNAKT of OB names, or an open one brought forward.
void openNewPartnerCard(const QString& caller);

/// The partner's card, editable when the user may edit partners and its edit mark is obtained, else read
/// only; an open card of that partner only comes forward. `partners` is the partner table.
void openPartnerCard(const Cursor& partners, const Record& partner);

} // namespace tavelorn
