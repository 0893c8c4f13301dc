/*
 * Builds the filter of a document register and finds a starting value for its lower number. The
 * condition begins with module and unit, and add() joins each part that is switched on with .AND.
 */
#include "documents/registers/register_filter.h"

#include "handles/sypohb.h"

namespace tavelorn {
namespace {

void add(QString& text, const QString& part) {
    text += (text.isEmpty() ? "" : " .AND. ") + part;
}

} // namespace

Formula registerCondition(const QString& module, const QString& unit, const RegisterFilter& filter) {
    // The unit's own prefix comes first, so that a cursor in the order of DOKLAD reads only the unit.
    QString text = "DOKLAD = reg_jednotka";
    // With both numbers 0 this part adds nothing, even when switched on. An odcisla of 100 alone
    // gives all numbers from 100 up; with a docisla of 200 it gives 100 to 200.
    if (filter.icislo && (filter.odcisla != 0 || filter.docisla != 0))
        add(text, filter.docisla == 0 ? "CISLODOKL >= reg_odcisla"
                                      : "BETWEEN(CISLODOKL, reg_odcisla, reg_docisla)");
    if (filter.ipartner)
        add(text, "PRKOD + PRNO = reg_partner");
    if (filter.idatum)
        add(text,
            filter.dodata.isEmpty() ? "VYSTDAT >= reg_oddata" : "BETWEEN(VYSTDAT, reg_oddata, reg_dodata)");
    return Formula(text)
        .with("reg_jednotka", upper(module) + unit)
        .with("reg_odcisla", filter.odcisla)
        .with("reg_docisla", filter.docisla)
        .with("reg_partner", filter.partner.trimmed())
        .with("reg_oddata", filter.oddata)
        .with("reg_dodata", filter.dodata);
}

std::optional<Decimal> lowerNumberDefault(const Cursor& headers, const QString& module, const QString& unit,
                                          int back) {
    Cursor newest = headers.openAgain("doklad");
    const QString prefix = upper(module) + unit;
    if (!newest.seekLast(Prefix{prefix}))
        return std::nullopt;
    for (int step = 1; step < back; ++step) {
        // The step is taken on a clone, so running past the unit's first document leaves newest on
        // the last one that matched.
        Cursor older = newest.clone();
        if (!older.previous() || !older[sypohb::doklad].text().startsWith(prefix))
            break;
        newest = std::move(older);
    }
    return newest[sypohb::cislodokl];
}

} // namespace tavelorn
