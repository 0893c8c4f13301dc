#pragma once

#include "platform/report/run.h"

namespace tavelorn::report {

/// Writes the data that a layout would print, without the layout: the rows of the selected alias that meet
/// the condition, walked as render() walks them, each with the fields of the alias and of the aliases
/// related to it as they stand on that row. In UTF-8:
///     <data
///     alias="HLAVICKA"><row><hlavicka><doklad>FV2600000001</doklad>…</hlavicka><tiskuchb>…</tiskuchb></row>…
/// The alias ends at its end. Throws Error when the file cannot be written or a formula fails.
void writeDataXml(const QString& path, const RunOptions& options = {});

} // namespace tavelorn::report
