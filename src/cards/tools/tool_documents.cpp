/*
 * Turns the drafts that tools fill in into stored stock documents without opening a window. A
 * document is either prepared empty by newDocument() or, for an internal document that is added
 * to, read again from storage. Its header is set first where it is new, then toolLine() builds one
 * row for each draft line, and the saving object of the document's class stores the whole. The
 * unit is made current before the document is created and stays so through the save. Whatever
 * stops the work before the save comes back as the outcome of notMade().
 */
#include "cards/tools/tool_documents.h"

#include "core/access/edit_lock.h"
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

// The callers set header fields only after this returns, so their values replace whatever
// nactinova() filled in.
EditedDocument newDocument(const Unit& unit) {
    EditedDocument document(unit);
    nactinova(document);
    document.newCopies();
    document.editace = true;
    return document;
}

/// A line of the draft, dated by the working date, priced at its unit price (else `unitPrice`): an issue
/// at that price, a receipt at minus that in the document's totals and at that into stock.
Record toolLine(EditedDocument& document, const ToolLine& line, const QString& location, Decimal unitPrice) {
    const Card card = cardOf(document.unit(), "SK", line.code);
    Record row = componentRow(document, card, line.quantity, {.location = location, .receipt = line.receipt});
    // The document names its own key field for items; it gets the same number that componentRow()
    // left in cislopz.
    row.set(document.itemKey(), row[skpzhb::cislopz]);
    if (!line.description.isEmpty())
        row.set(skpzhb::popis, line.description);
    // A price of 0 in the draft counts as given; only a missing one falls back to `unitPrice`. For
    // 3 pieces at 2.50 the value is 7.50: an issue carries 7.50 in dcena and cena, a receipt -7.50
    // in both and 7.50 in skcena.
    const Decimal price = line.unitPrice.value_or(unitPrice);
    const Decimal value = price * line.quantity;
    // Set after componentRow(), so that these prices and dates win over any it put into the row.
    row.set({{skpzhb::kod, line.code},
             {skpzhb::datum, session().gdatum},
             {skpzhb::datusk, session().gdatum},
             {skpzhb::distmnoz, line.quantity},
             {skpzhb::djcena, price},
             {skpzhb::dcena, line.receipt ? -value : value},
             {skpzhb::cena, line.receipt ? -value : value},
             {skpzhb::zmena, true}});
    if (line.receipt)
        row.set({{skuchb::skstr, true}, {skuchb::ucstr, false}, {skuchb::skcena, value}});
    return row;
}

} // namespace

SaveOutcome saveAssembly(const AssemblyDraft& draft) {
    const std::optional<Unit> unit = Unit::first(session().firm(), "JM");
    if (!unit)
        return notMade();
    const UnitScope current(*unit);
    EditedDocument document = newDocument(*unit);
    // What is assembled inside the firm is nobody's.
    document.povprkod = false;
    document.header().set({{sypohb::zlokace, draft.location},
                           {sypohb::kodsest, draft.product},
                           {sypohb::kssest, draft.productQuantity}});
    // Only the draft's location is used here: the location and serial number of a single component
    // are not read.
    for (const ToolLine& component : draft.components)
        document.addItem(toolLine(document, component, draft.location, 1));
    return jmdoklad01::assemblySaving().save(document);
}

SaveOutcome saveInternalIssue(const IssueDraft& draft) {
    const std::optional<Unit> unit = Unit::first(session().firm(), "ID");
    if (!unit)
        return notMade();
    // The document's number is dropped; a caller that needs it uses saveInternalDocument() itself.
    return saveInternalDocument(*unit, draft).outcome;
}

ToolSave saveInternalDocument(const Unit& unit, const IssueDraft& draft) {
    const UnitScope current(unit);
    // A stored document is added to under its edit lock, as its window would hold it.
    std::optional<EditHold> lock;
    EditedDocument document(unit);
    if (draft.addTo.isEmpty()) {
        document = newDocument(unit);
        const QString partnerUnit = unit.partnerUnit();
        // Zero means that the partner is accepted; any other value is the number of the message to
        // show. This comes before the header is touched, so a refusal leaves nothing to undo.
        if (const int refusal = partnerRefusal(document, partnerUnit, draft.partner)) {
            Chyba("POLOZKY", refusal);
            return {notMade(), {}};
        }
        document.header().set({{sypohb::prno, partnerUnit}, {sypohb::prkod, draft.partner}});
        fillFromPartner(document, {.code = draft.partner, .unit = partnerUnit, .changed = true});
        // The text, days, centre, project, account and location follow fillFromPartner(), so that
        // the draft has the last word over what the partner brought.
        document.header().set(sypohb::popis, draft.text);
        // Booked on the working date, whatever the filling of a new document took.
        document.header().set({{sypohb::vystdat, draft.issued.isEmpty() ? session().gdatum : draft.issued},
                               {sypohb::phdat, session().gdatum}});
        for (const auto& [field, value] : {std::pair{sypohb::stredisko, draft.centre},
                                           std::pair{sypohb::projekt, draft.project},
                                           std::pair{sypohb::ucetno, draft.account}}) {
            if (!value.isEmpty())
                document.header().set(field, value);
        }
        if (!draft.location.isEmpty())
            document.header().set(sypohb::zlokace, draft.location);
    } else {
        // The lock is taken before the read, and a refused lock skips the read. It sits in a
        // variable outside this branch, so it still holds while the lines are added and saved.
        lock.emplace(openHeaders(unit), KeyPieces{draft.addTo});
        if (!lock->held() || !nactidata(document, draft.addTo))
            return {notMade(), {}};
        document.loadCopies();
        document.editace = true;
    }
    for (const ToolLine& line : draft.lines) {
        // The draft's location serves lines added to a stored document too, although that
        // document's header does not take it.
        const QString location = line.location.isEmpty() ? draft.location : line.location;
        Record row = toolLine(document, line, location, 0);
        // The serial number row below copies this number into cislozb, which ties it to its item.
        row.set(skuchb::cislouc, row[skpzhb::cislopz]);
        document.addItem(row);
        if (line.serial.isEmpty() || !document.serialNumbers())
            continue;
        // The item's fields are copied first, then these four are set over them.
        document.serialNumbers()->insert(document.serialNumbers()->newRecord().copyFrom(row).set(
            {{skschb::cislozb, row[skuchb::cislouc]},
             {skschb::scislo, line.serial.trimmed()},
             {skschb::mnoz, line.quantity},
             {skschb::zmena, true}}));
    }
    SaveOutcome outcome = iddoklad01::internalSaving().save(document);
    return {std::move(outcome), document.number()};
}

} // namespace tavelorn
