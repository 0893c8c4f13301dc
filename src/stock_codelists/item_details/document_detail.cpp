/*
 * Edits the name, path and type of a document attached to an item; the path can be typed or chosen
 * with the file prompt.
 */
#include "stock_codelists/item_details/document_detail.h"

#include "handles/skdocs.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

Layout skdocsdet::fields() {
    return Form{
        {"Kód", field(skdocs::kod).enabled(false)},
        {"Název dokumentu",
         field(record(), skdocs::popis).named("nazev").length(100).width(48).stretch(1).readOnly([this] {
             return isReadOnly();
         })},
        {"Dokument", field(skdocs::cesta).width(44).stretch(1),
         button("soubor", "...", [this] { chooseFile(); }).shortcut("ALT+.").enabled([this] {
             return !isReadOnly();
         })},
        {"Typ dokumentu", field(skdocs::typ)},
    };
}

void skdocsdet::chooseFile() {
    // The prompt starts from the present path, and cancelling it yields nothing, so that path
    // stays.
    if (const auto path = prompter().askPath({.path = record()[skdocs::cesta]}))
        control(skdocs::cesta).enterValue(*path);
}

} // namespace tavelorn
