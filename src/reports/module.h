#pragma once

namespace tavelorn {

class Registry;

/// The report data generators and their removers, which report definitions and catalogue rows name.
void registerReports(Registry& names);

} // namespace tavelorn
