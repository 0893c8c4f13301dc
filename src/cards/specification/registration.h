#pragma once

namespace tavelorn {

class Registry;

/// The product specification windows of a document: `desckorva`, `descmail` and `descpoly`.
void registerSpecification(Registry& names);

} // namespace tavelorn
