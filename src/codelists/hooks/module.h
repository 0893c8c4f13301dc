#pragma once

namespace tavelorn {

class Registry;

/// The list of field hooks, its forms and the editor of hook functions.
void registerHookEditors(Registry& names);

} // namespace tavelorn
