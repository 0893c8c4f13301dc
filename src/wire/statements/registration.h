/*
 * Forward-declares Registry, so that including this pulls in no form headers.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerOperationStatements(Registry& names);

} // namespace tavelorn
