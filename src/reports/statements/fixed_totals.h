#pragma once

namespace tavelorn {

/// The total rows of a profit-and-loss statement of 47 rows in two columns, by fixed formulas over the
/// matrix that the statement generator left. Throws Error for a smaller matrix.
void SUMVYZZZR();
/// The total rows of a balance sheet of 105 rows in six columns (assets in rows 1 to 53, columns 1 to 4;
/// liabilities in rows 54 to 103, columns 5 and 6), row 71 balancing the liabilities against the assets.
void SUMROZVZR();

} // namespace tavelorn
