/*
 * Declares the single call that registers the documents' formula names.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerDocuments(Registry& names);

} // namespace tavelorn
