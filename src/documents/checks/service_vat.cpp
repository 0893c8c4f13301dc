/*
 * Checks the VAT codes of a service document's items against the rule of its intervention type,
 * stopping at the first live item that breaks it.
 */
#include "documents/checks/service_vat.h"

#include "handles/skuchb.h"
#include "handles/sztzci.h"
#include "handles/ucdphk.h"

namespace tavelorn {

int KONTRSZ(const Unit& service, const QString& interventionType, const Cursor& items) {
    if (service.module() != u"SZ")
        return 0;
    Cursor types = service.open(sztzci::table, "kod");
    if (!types.seek(interventionType))
        return 46;
    const QString required = types[sztzci::dphkod];
    const bool internal = types[sztzci::typ] == u"I";
    Cursor codes = service.open(ucdphk::table, "dphkod");
    // A code missing from the list counts as not posted, so an internal type accepts it and others
    // reject it.
    const auto posted = [&](const QString& code) {
        return codes.seek(code) && !codes[ucdphk::ucetno].isEmpty();
    };
    const auto fits = [&](const Record& item) {
        const QString code = item[skuchb::dphkod];
        // A code set on the type decides alone; whether it is posted is then not asked.
        if (!required.isEmpty())
            return code == required;
        return internal ? !posted(code) : posted(code);
    };
    Cursor all = items.clone();
    // Cancelled items are not checked, and a document without live items passes.
    return all.locate([&](const Record& item) { return !item[skuchb::zruseno] && !fits(item); }) ? 45 : 0;
}

} // namespace tavelorn
