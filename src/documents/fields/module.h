#pragma once

namespace tavelorn {

class Registry;

/// The hooks of the fields of documents, which rows of MAIN\SYEDIT00 name.
void registerFields(Registry& names);

} // namespace tavelorn
