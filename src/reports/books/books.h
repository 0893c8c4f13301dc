#pragma once

namespace tavelorn {

class Registry;

/// The account book GENUCKNIH and its remover.
void registerAccountBook(Registry& names);
/// The journal of the documents of one numbering prefix, GENDENIK, and its remover.
void registerDocumentJournal(Registry& names);
/// The open items GENUCSALD, the unbalanced documents GENUCDOKL and the revaluation GENDOKURO, with removers.
void registerOpenItems(Registry& names);
/// The interest on open items GENUROKY, GENFUROKY and GENFUROKYMD, with their removers.
void registerInterest(Registry& names);

inline void registerBooks(Registry& names) {
    registerAccountBook(names);
    registerDocumentJournal(names);
    registerOpenItems(names);
    registerInterest(names);
}

} // namespace tavelorn
