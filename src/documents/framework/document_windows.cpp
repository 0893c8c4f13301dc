/*
 * Both functions settle a window name and a document class and leave the rest to
 * showNamedWindow(). A new document's name comes from module and unit alone, a stored one's from
 * its number.
 */
#include "documents/framework/document_windows.h"

#include "core/access/rights.h"
#include "documents/framework/basedoklad.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {

std::shared_ptr<Window> openNewDocument(const QString& module, const QString& unit,
                                        const NewDocumentCall& call) {
    const QString name = DocumentCall::windowName(module, unit, {});
    return showNamedWindow(
        name, documentClass(upper(module), unit),
        {upper(module), unit, 0, "", false, call.receipt, call.source.text(), call.caller});
}

std::shared_ptr<Window> openDocument(const DocumentNumber& number, const QString& caller, bool readOnly) {
    const QString module = upper(number.module()), unit = number.unit();
    // Without the EDIT right the window opens read-only even when the caller passed readOnly as
    // false.
    const bool mayEdit = Ispris("EDIT", {.module = module, .unit = unit});
    return showNamedWindow(number.text(), documentClass(module, unit),
                           {module, unit, 0, number.text(), readOnly || !mayEdit, false, "", caller});
}

} // namespace tavelorn
