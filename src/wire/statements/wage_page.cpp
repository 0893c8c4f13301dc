#include "wire/statements/wage_page.h"

#include "platform/forms/forms.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {

Layout WagePage::layout() {
    const auto hours = [](const QString& name, Decimal& value) -> Control& {
        return pageSpinner(field<Spinner>(name, value), 24, Decimal(1) / 2, "99.9");
    };
    return Column{
        Form{
            {"Druh práce", field("iscislo", iscislo_).length(32).width(34)},
            {"Mzda Č.(h)", hours("mc", mc_)},
            {"Přesčas Č.(h)", hours("pc", pc_)},
            {"Sazba", field<OptionGroup>("pruvlakm1", pruvlakm1_)
                          .options({"Pevná sazba", "Hodinový průměr", "Částka"})
                          .horizontal()},
            // The amount is typed only for a wage settled by it.
            {"Částka",
             field("castka", castka_).mask("99999.999").enabled([this] { return pruvlakm1_ == 3; })},
        },
        spacer(),
    };
}

void WagePage::load(const Record& row) {
    iscislo_ = row.value("ISCISLO").text();
    mc_ = row.value("MCH").as<Decimal>();
    pc_ = row.value("PCH").as<Decimal>();
    castka_ = row.value("ODIST").as<Decimal>();
    const int kind = row.value("PRUVLAKM1").as<Decimal>().toInt();
    pruvlakm1_ = kind >= 1 && kind <= 3 ? kind : 1;
}

/// A correction rewrites the loaded row's own fields only and closes the window; a new row leaves the kind
/// of work and its rate for the next worker's hours.
bool WagePage::save() {
    qvt02& w = window();
    if (!w.mayWriteStatement(false))
        return false;
    // A wage is the worker's, not a machine's: the header's machine stays off the row, which keeps what it
    // had.
    Changes fields = w.headerFields();
    std::erase_if(fields, [](const Change& change) { return change.field == u"STROJ"; });
    fields.insert(fields.end(),
                  {Change::named("ISCISLO", iscislo_), Change::named("MCH", mc_), Change::named("PCH", pc_),
                   Change::named("PRUVLAKM1", Decimal(pruvlakm1_)), Change::named("ODIST", castka_)});
    if (!storeStatement(type(), w.zaznam(), fields))
        return false;
    if (w.zaznam() > 0) {
        w.closeAfterCorrection();
        return true;
    }
    mc_ = pc_ = 0;
    w.clearOrderNumber();
    return true;
}

} // namespace tavelorn
