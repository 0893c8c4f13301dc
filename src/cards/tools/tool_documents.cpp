#include "cards/tools/tool_documents.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/framework/document_opening.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "pricing/card.h"
#include "stock/assembly/assembly.h"
#include "stock/assembly/set_components.h"
#include "stock/internal/internal_document.h"

namespace tavelorn {
namespace {

/// The outcome of a draft that no document could be made for.
SaveOutcome notMade() {
    return SaveOutcome{};
}

EditedDocument newDocument(const Unit& unit) {
    EditedDocument document(unit);
    nactinova(document);
    document.newCopies();
    document.editace = true;
    return document;
}

/// A line of the draft, priced at 1 a unit of its item, the totals the quantity.
Record toolLine(EditedDocument& document, const ToolLine& line, const QString& location) {
    const Card card = cardOf(document.unit(), "SK", line.code);
    Record row = componentRow(document, card, line.quantity, {.location = location});
    row.set(document.itemKey(), row[skpzhb::cislopz]);
    if (!line.description.isEmpty())
        row.set(skpzhb::popis, line.description);
    row.set({{skpzhb::kod, line.code},
             {skpzhb::datum, session().gdatum},
             {skpzhb::datusk, session().gdatum},
             {skpzhb::distmnoz, line.quantity},
             {skpzhb::djcena, 1},
             {skpzhb::dcena, line.quantity},
             {skpzhb::cena, line.quantity},
             {skpzhb::zmena, true}});
    return row;
}

} // namespace

std::optional<Unit> firstUnitOf(const QString& module) {
    Cursor units = openTable(syjedn::table, "jednno");
    for (const Record& unit : units.startingWith(module))
        return Unit(session().firm(), module, unit[syjedn::jednno]);
    return std::nullopt;
}

SaveOutcome saveAssembly(const AssemblyDraft& draft) {
    const std::optional<Unit> unit = firstUnitOf("JM");
    if (!unit)
        return notMade();
    const UnitScope current(*unit);
    EditedDocument document = newDocument(*unit);
    // What is assembled inside the firm is nobody's.
    document.povprkod = false;
    document.header().set({{sypohb::zlokace, draft.location},
                           {sypohb::kodsest, draft.product},
                           {sypohb::kssest, draft.productQuantity}});
    for (const ToolLine& component : draft.components)
        document.addItem(toolLine(document, component, draft.location));
    return jmdoklad01::assemblySaving().save(document);
}

SaveOutcome saveInternalIssue(const IssueDraft& draft) {
    const std::optional<Unit> unit = firstUnitOf("ID");
    if (!unit)
        return notMade();
    const UnitScope current(*unit);
    EditedDocument document = newDocument(*unit);
    const QString partnerUnit = unit->partnerUnit();
    if (const int refusal = partnerRefusal(document, partnerUnit, draft.partner)) {
        Chyba("POLOZKY", refusal);
        return notMade();
    }
    document.header().set({{sypohb::prno, partnerUnit}, {sypohb::prkod, draft.partner}});
    fillFromPartner(document, {.code = draft.partner, .unit = partnerUnit, .changed = true});
    document.header().set(sypohb::popis, draft.text);
    for (const ToolLine& line : draft.lines) {
        const QString location = line.location.isEmpty() ? draft.location : line.location;
        Record row = toolLine(document, line, location);
        row.set({{skuchb::djcena, 0}, {skuchb::dcena, 0}, {skuchb::cena, 0}});
        row.set(skuchb::cislouc, row[skpzhb::cislopz]);
        document.addItem(row);
        if (line.serial.isEmpty() || !document.serialNumbers())
            continue;
        document.serialNumbers()->insert(document.serialNumbers()->newRecord().copyFrom(row).set(
            {{skschb::cislozb, row[skuchb::cislouc]},
             {skschb::scislo, line.serial.trimmed()},
             {skschb::mnoz, line.quantity},
             {skschb::zmena, true}}));
    }
    return iddoklad01::internalSaving().save(document);
}

} // namespace tavelorn
