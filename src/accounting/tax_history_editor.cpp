/*
 * Lays out the edit form for one year of an asset's tax history, with the entry price above the
 * accumulated and yearly depreciation amounts.
 */
#include "accounting/tax_history_editor.h"

#include "handles/ucmdhi.h"

namespace tavelorn {

// The record is identified by doklad and rok together, so one asset can have a row for each year.
ucmdhied::ucmdhied(const EditorCall& call)
    : baseedit(call, "Daňová historie", KeyCheck{ucmdhi::doklad, ucmdhi::rok}) {}

Layout ucmdhied::fields() {
    // One helper gives the amounts the same mask, with nine digits before the decimal point.
    const auto amount = [](Field<Decimal> handle) -> Layout { return field(handle).mask("999 999 999.99"); };
    return Column{
        Form{
            {"Doklad", field(ucmdhi::doklad).upper()},
            {"Rok", field(ucmdhi::rok).mask("9999")},
            {"Vstupní cena", amount(ucmdhi::dvstup)},
        },
        Row{
            Group{"Oprávky",
                  Form{{"Na počátku", amount(ucmdhi::doprpoc)}, {"Za období", amount(ucmdhi::dopr)}}},
            Group{"Odpisy",
                  Form{{"Na počátku", amount(ucmdhi::dodppoc)}, {"Za období", amount(ucmdhi::dodp)}}},
        },
    };
}

} // namespace tavelorn
