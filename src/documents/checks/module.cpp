#include "documents/checks/module.h"

#include "documents/checks/chain_checks.h"
#include "documents/checks/credit.h"
#include "documents/checks/document_vat.h"
#include "documents/checks/set_documents.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

// Data names a document by the public name of its window set.

EditedDocument& documentNamed(const QString& name) {
    EditedDocument* document = documentOf(name);
    if (!document)
        throw Error(QString("Doklad %1 není otevřen").arg(name));
    return *document;
}

template <class Check>
auto onNamed(Check check) {
    return [check](const QString& name) { return check(documentNamed(name)); };
}

} // namespace

void registerChecks(Registry& names) {
    names.routine("KONTRPRES", onNamed(&KONTRPRES));
    names.routine("KONTRDOPR", onNamed(&KONTRDOPR));
    names.routine("KONTRDPH", [](const QString& name) { return KONTRDPH(documentNamed(name)); });
    names.routine("KONTRDOKLDPH", [](const QString& name) {
        KONTRDOKLDPH(documentNamed(name));
        return true;
    });
    names.routine("KONTRMONT", [](const QString& name, bool keepHead) {
        return KONTRMONT(documentNamed(name), keepHead).result;
    });
    names.routine("KONTRDOKLKREDIT",
                  [](const QString& set, const QString& document, const QString& partnerCode,
                     const QString& partnerUnit, bool withAdvances, bool inform, bool reservation) {
                      return KONTRDOKLKREDIT(session().firm(), set, DocumentNumber(document), partnerCode,
                                             partnerUnit, {withAdvances, inform, reservation});
                  });
}

} // namespace tavelorn
