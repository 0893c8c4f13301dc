/*
 * Supplies stock document windows with their shared behaviour: rights checks, lookups in the
 * location list, header controls and a count of item rows. The location helpers read the same
 * table through the `lokace` index and treat a filled `uzzamek` as closed.
 */
#include "stock/common/stock_document.h"

#include "core/access/rights.h"
#include "documents/fields/header/description_controls.h"
#include "handles/skjelo.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

bool StockDocument::initmodul() {
    // A window without this control is left as it is; the rule is attached before the base class
    // initialises the window.
    if (Control* issued = find("vystdat"))
        issued->setEnabled([this] {
            return editace() && !(issueDateFixedOnNew && document().isNew()) && may("EDITVYSTDA");
        });
    return basedoklad::initmodul();
}

void StockDocument::nactinova() {
    // Cleared before the base class loads, so that its loading already runs with the flag off;
    // `nactidata` does the same.
    document().povprkod = false;
    basedoklad::nactinova();
}

void StockDocument::nactidata() {
    document().povprkod = false;
    basedoklad::nactidata();
}

bool StockDocument::may(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

bool StockDocument::mayAt(const QString& right, const QString& location) const {
    return Ispris(right, {.module = "SK", .unit = unit().sets().stock, .location = location});
}

QString StockDocument::locationName(const QString& location) const {
    Cursor locations = unit().open(skjelo::table, "lokace");
    return locations.seek(location) ? QString(locations[skjelo::loknazev]).trimmed() : QString();
}

bool StockDocument::isOpen(const QString& location) const {
    Cursor locations = unit().open(skjelo::table, "lokace");
    // The order matters: a blank code is refused without a search, and `uzzamek` is read only
    // after the seek has found the row.
    return !location.trimmed().isEmpty() && locations.seek(location) && locations[skjelo::uzzamek].isEmpty();
}

Control& StockDocument::locationCombo(const QString& name, std::function<bool(const QString&)> offered) {
    // `offered` is called without a test for an empty function, so the caller must pass a real
    // one, unlike `counts` in `liveRows`.
    return field<maincombo>(name)
        .from(unit(), skjelo::table, "lokace", {skjelo::lokace, skjelo::loknazev})
        .only([offered = std::move(offered)](const Record& row) {
            return row[skjelo::uzzamek].isEmpty() && offered(row[skjelo::lokace]);
        })
        .enabled([this] { return editace(); });
}

Layout StockDocument::commentRow() {
    return Row{headerField("popis").stretch(1),
               field<dokpopisbut>("popbut").visible([this] { return editace(); })};
}

int StockDocument::liveRows(const std::function<bool(const Record&)>& counts) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return 0;
    // The walk uses a clone, not the document's own item cursor.
    Cursor rows = doc.items().clone();
    int live = 0;
    // Each accepted row adds 1, and without `counts` every row is accepted: of five rows with two
    // accepted the result is 2.
    for (const Record& row : rows.all())
        live += !counts || counts(row);
    return live;
}

} // namespace tavelorn
