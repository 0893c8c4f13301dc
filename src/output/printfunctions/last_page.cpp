#include "output/printfunctions/last_page.h"

#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

/// Looks one row ahead and comes back to where the table and its related tables stood, so that a layout
/// that asks in the middle of a document's items does not start its items again.
template <class Test>
bool lookingAhead(Test test) {
    const QString alias = workAreas::selected();
    if (alias.isEmpty())
        return false;
    Cursor& rows = workAreas::get(alias);
    if (rows.atEnd())
        return false;
    const RelatedPlace here(alias);
    const QString document = rows.has("doklad") ? rows.record().value("doklad").text() : QString();
    const bool next = rows.next();
    const bool result = test(next, rows, document);
    here.restore();
    return result;
}

} // namespace

bool Poslstr() {
    return lookingAhead([](bool next, const Cursor&, const QString&) { return !next; });
}

bool PoslDostr() {
    return lookingAhead([](bool next, const Cursor& rows, const QString& document) {
        return !next || rows.record().value("doklad").text() != document;
    });
}

void Poslednistrana() {
    for (const char* footer : {"_strana", "poc"}) {
        if (variables::exists(footer))
            variables::assign(footer, "Poslední strana");
    }
}

} // namespace tavelorn
