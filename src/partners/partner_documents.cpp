/*
 * Edits one file entry of a partner or of a contact person: initform() ties a new row to its
 * owner, chooseFile() fills in the path, and checkRow() supplies the id before the base checks the
 * row.
 */
#include "partners/partner_documents.h"

#include "handles/obdocs.h"
#include "handles/obprtn.h"
#include "handles/row_marks.h"
#include "platform/forms/prompter.h"
#include "platform/values/name.h"

namespace tavelorn {

Layout obdocsdet::fields() {
    const auto editable = [this] { return !isReadOnly(); };
    return Form{
        {"Kategorie dokumentu", field(obdocs::kategorie).width(40).stretch(1)},
        {"Dokument", field(obdocs::cesta).width(44).stretch(1),
         button("soubor", ".\\<..", [this] { chooseFile(); }).enabled(editable)},
        {"Název dokumentu", field(obdocs::nazev).width(44).stretch(1)},
    };
}

void obdocsdet::initform() {
    if (record().has(row_marks::zmena))
        record().set(row_marks::zmena, true);
    if (!novaveta)
        return;
    // The owner names the contact person as the dialog's extra value.
    const Record& owner = card();
    record()
        .set(obdocs::prno, owner[obprtn::jednno])
        .set(obdocs::prkod, owner[obprtn::kod])
        .set(obdocs::kontakt, extra.isEmpty() ? QString() : extra.text());
}

bool obdocsdet::checkRow() {
    // A new row gets an id when it has none yet, so a second try after a refused check keeps the
    // first id.
    if (novaveta && record()[obdocs::id].isEmpty())
        record().set(obdocs::id, uniqueName(10));
    return detpol::checkRow();
}

void obdocsdet::chooseFile() {
    // Cancelling the prompt leaves the old path.
    if (const auto path = prompter().askPath({.path = record()[obdocs::cesta]}))
        control(obdocs::cesta).enterValue(*path);
    refresh();
}

} // namespace tavelorn
