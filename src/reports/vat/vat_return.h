#pragma once

#include "platform/values/document_number.h"
#include "platform/values/record.h"
#include "reports/statements/statement_cells.h"

#include <optional>

namespace tavelorn {

class Array;
class Registry;

/// Every row of a VAT return has these columns: 1 the tax, 2 the base, 3 to 9 the tax that a statement line
/// sends there (3 is the reduced deduction).
inline constexpr int vatColumns = 9;

/// The public array that the prints of a VAT return read, whatever shape the generator gave it.
inline const QString vatFiguresName = "dphrekap";
/// The public coefficient of the reduced deduction that the latest computation of a return used.
inline const QString vatCoefficientName = "dphkoef";

/// One VAT return document laid out by a VAT statement's definition.
struct VatReturn {
    Record statement;
    StatementCells cells;
    /// The day of the document's first line; empty for a document without lines.
    Date date;
    Decimal coefficient;
};

/// The figures of a VAT return document (`GENVYKHLDPH` with an array): its lines on the return's account,
/// placed by the statement's lines, rounded cell by cell and then summed by its rules. `coefficient` stands
/// in for the definition's own while a settlement recomputes the year. None when the code has no definition.
std::optional<VatReturn> computeVatReturn(const QString& code, const DocumentNumber& document,
                                          std::optional<Decimal> coefficient = {});

/// The cells as a numeric array of their rows and 9 columns.
Array arrayOf(const StatementCells& cells);
StatementCells cellsOf(const Array& array);

/// The rows of the document headers that are VAT returns: of module UD, with a kind beginning "HLDPH".
bool isVatReturn(const Record& header);

void registerVatReturn(Registry& names);

} // namespace tavelorn
