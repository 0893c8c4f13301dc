/*
 * Builds the search row from controls bound to the window's own members, so a change in a box
 * reaches the list's search state directly and `rerun` only has to apply it.
 */
#include "stock_codelists/lists/code_or_text_search.h"

#include "platform/forms/controls/fields.h"

namespace tavelorn {

Layout codeOrTextRow(CodeOrTextSearch search, int codeWidth, const std::function<void()>& rerun) {
    // These refer to the window's members and not to `search`, which is gone once the row is
    // returned. The enabling conditions run later, so the window must outlive the row.
    bool& bykodu = search.bykodu;
    bool& bypopisu = search.bypopisu;
    return Row{"Vybrat dle",
               field("bykodu", bykodu).caption("\\<kódu").changed(rerun),
               field("kod", search.kod)
                   .length(std::max<int>(codeWidth, search.kod.size()))
                   .upper()
                   .enabled([&bykodu] { return bykodu; })
                   .left(rerun),
               field("bypopisu", bypopisu).caption("p\\<opisu").changed(rerun),
               field("popis", search.popis).length(50).enabled([&bypopisu] { return bypopisu; }).left(rerun),
               field("libovolna", search.libovolna)
                   .caption("\\<Libovolná část")
                   .enabled([&bypopisu] { return bypopisu; })
                   .changed(rerun),
               spacer()};
}

} // namespace tavelorn
