/*
 * Renders a layout for one document, whose header comes from the card table in a module of type
 * "Q" and from the document headers otherwise. A failed seek returns an empty document before
 * anything is rendered.
 */
#include "output/printfunctions/document_print.h"

#include "codelists/launchers/print_tables.h"
#include "core/open_tables.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucmevi.h"
#include "platform/report/run.h"

namespace tavelorn {

report::Document printDocument(const Unit& unit, const DocumentNumber& document, const QString& layoutPath) {
    const QString alias = uniqueName();
    // An asset card is printed from the cards, which are its module's headers.
    const bool card = unit.moduleRow()[symods::typm] == "Q";
    OpenF header{alias, unit.open(card ? ucmevi::table : sypohb::table, "doklad")};
    if (!header->seek(document))
        return {};
    header->setRange({KeyPiece(document)});
    // These scoped objects must stay alive until renderFile returns, so they are named locals.
    const UnitScope current(unit);
    const DocumentPrintTables tables(unit, alias);
    const Scope lent{{"_tisteny_doklad", printedName(header->record())}};
    return report::renderFile(layoutPath);
}

} // namespace tavelorn
