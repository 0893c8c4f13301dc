/*
 * Makes the document checks callable by name from formulas. Each routine is a thin lambda that
 * turns plain arguments, such as the name of a document or of a work area, into the objects its
 * C++ function takes. The current unit, the selected table and the session's firm are read when a
 * routine is called, not when it is registered, so the result depends on what is current at that
 * moment. registerChecks() is the way in and adds the serial-number routines through
 * registerSerialNumbers().
 */
#include "documents/checks/module.h"

#include "documents/checks/chain_checks.h"
#include "documents/checks/credit.h"
#include "documents/checks/document_vat.h"
#include "documents/checks/repricing.h"
#include "documents/checks/reservation_levels.h"
#include "documents/checks/serial_numbers.h"
#include "documents/checks/service_vat.h"
#include "documents/checks/set_documents.h"
#include "documents/framework/item_operations.h"
#include "documents/saving/save_document.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

// Data names a document by the public name of its window set.

EditedDocument& documentNamed(const QString& name) {
    // The null for a name that is not open becomes an error naming the document, so the checks can
    // take a reference and need no test of their own.
    EditedDocument* document = documentOf(name);
    if (!document)
        throw Error(QString("Doklad %1 není otevřen").arg(name));
    return *document;
}

/// The table that a formula has selected, as the serial-number hooks work on it.
const Cursor& selectedTable() {
    // Looked up anew at each call, since a formula may select another table between two calls.
    return workAreas::get(workAreas::selected());
}

void registerSerialNumbers(Registry& names) {
    names.routine(
        "NEEDSC", [](bool receipt, const QString& location, const QString& module, const QString& cards) {
            // `cards` names a work area, and the record it stands on is the one checked, so the
            // formula has to position it beforehand.
            return NEEDSC(Unit::current(), receipt, location, module, workAreas::get(cards).record());
        });
    names.routine("NEEDSCLOK", [](const QString& location, bool receipt, bool both) {
        // The formula passes the location before the receipt flag as well, whereas NEEDSC takes
        // the flag first; the two argument orders are easily mixed up.
        return NEEDSCLOK(Unit::current(), location, receipt, both);
    });
    names.routine(
        "NEEDZBYVA", [](bool receipt, const QString& location, const QString& module, const QString& cards) {
            return NEEDZBYVA(Unit::current(), receipt, location, module, workAreas::get(cards).record());
        });
    names.routine("SUMSC", [](const QString& typpol, const QString& itemKey, bool permittedOnly) {
        // `typpol` is trimmed here because a formula may pass it with blanks around it; the other
        // texts go on as they come.
        return SUMSC(selectedTable(), typpol.trimmed(), itemKey, permittedOnly);
    });
    names.routine("SUMSCMNOZ", [](const QString& typpol, const QString& itemKey, const QString& location,
                                  const QString& kod, const QString& serialNumber) {
        return SUMSCMNOZ(selectedTable(), typpol.trimmed(), itemKey, location, kod, serialNumber);
    });
    // The first argument is accepted and ignored. It has to stay in the signature so that the
    // arguments after it keep their places.
    names.routine("SUMSCSTAV", [](const QString& /*states*/, const QString& serials, const QString& typpol,
                                  const QString& location, const QString& kod) {
        return SUMSCSTAV(Unit::current(), workAreas::get(serials), typpol.trimmed(), location, kod);
    });
    names.routine("SUMSTAVSC", [](const QString& /*states*/, const QString& location, const QString& kod,
                                  const QString& serialNumber) {
        return SUMSTAVSC(Unit::current(), location, kod, serialNumber);
    });
    names.routine("FOUNDREC",
                  [](const QString& location, const QString& kod, const QString& serialNumber, bool newRow) {
                      return FOUNDREC(selectedTable(), location, kod, serialNumber, newRow);
                  });
    // Callers pass a second argument that means nothing; a strict flag left out leaves it to NUTNESC.
    names.routine("KONTRSC", [](const QString& name, const Value& /*unused*/, std::optional<bool> strict) {
        return KONTRSC(documentNamed(name), strict);
    });
}

// Wraps a check whose one argument is the document: the name is resolved at each call and the
// check's own result is returned. A function pointer carries no default arguments, so a check that
// has them, such as KONTRDPH(), needs a lambda written out.
template <class Check>
auto onNamed(Check check) {
    return [check](const QString& name) { return check(documentNamed(name)); };
}

} // namespace

void registerChecks(Registry& names) {
    names.routine("KONTRPRES", onNamed(&KONTRPRES));
    names.routine("KONTRDOPR", onNamed(&KONTRDOPR));
    // The service module names the intervention type; the items are its copy under XXUCHB.
    names.routine("KONTRSZ", [](const QString& interventionType) {
        // find() may give null, and without that work area there are no items to check, so the
        // answer is 0.
        const Cursor* items = workAreas::find("XXUCHB");
        return items ? KONTRSZ(Unit::current(), interventionType, *items) : 0;
    });
    // No total rounding is handed over, so KONTRDPH() goes straight to rounding the VAT.
    names.routine("KONTRDPH", [](const QString& name) { return KONTRDPH(documentNamed(name)); });
    // The function itself returns nothing; the fixed true gives the formula a value to work with.
    names.routine("KONTRDOKLDPH", [](const QString& name) {
        KONTRDOKLDPH(documentNamed(name));
        return true;
    });
    names.routine("KONTRMONT", [](const QString& name, bool keepHead) {
        return KONTRMONT(documentNamed(name), keepHead).result;
    });
    registerSerialNumbers(names);
    names.routine("KONTROLASERC", onNamed(&KONTROLASERC));
    // The date that callers pass is not used: the rights choose the date of the prices. The rounding line
    // follows the new amounts, as it does after any other change of the items.
    names.routine("AKTDOKLCENY", [](const QString& name, const Value& /*date*/, Decimal discount) {
        AKTDOKLCENY(documentNamed(name), discount, &kontrnezaokrcenu);
    });
    names.routine("POVODOD",
                  [](const QString& name, bool completeSet) { POVODOD(documentNamed(name), completeSet); });
    names.routine("RUSPOLS", [](const QString& name, const QString& itemKey) {
        EditedDocument& document = documentNamed(name);
        // A document without an item kind is left as it is and no error is raised, while a name
        // that is not open still throws.
        if (document.itemKind())
            RUSPOLS(*document.itemKind(), itemKey, document.serialNumbers(), document.components());
    });
    names.routine("KONTRDOKLKREDIT",
                  [](const QString& set, const QString& document, const QString& partnerCode,
                     const QString& partnerUnit, bool withAdvances, bool inform, bool reservation) {
                      // The three flags fill the options by position. All are bool, so swapping
                      // two of them would compile without complaint.
                      return KONTRDOKLKREDIT(session().firm(), set, DocumentNumber(document), partnerCode,
                                             partnerUnit, {withAdvances, inform, reservation});
                  });
}

} // namespace tavelorn
