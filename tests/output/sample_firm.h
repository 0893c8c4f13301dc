#pragma once

#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"

namespace tavelorn {

// The firm, its goods and its customer that the printed documents of the tests and the samples show.

/// The account that the firm's invoices name: that of its bank unit, with its IBAN and SWIFT. The firm's own
/// row keeps another one, which a document without a bank falls back on.
inline void giveTheBankUnitItsAccount() {
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("BA", "01");
    units.update({{syjedn::banazev, "Fio banka, a.s."},
                  {syjedn::ucet2, 2801234567},
                  {syjedn::ucet3, 2010},
                  {syjedn::fob, "CZ65 2010 0000 0028 0123 4567"},
                  {syjedn::platba, "FIOBCZPPXXX"}});
}

/// The bank of the unit on a document's header, as a new invoice takes it from its unit.
inline Changes sampleBank() {
    return {{sypohb::bamodul, "BA"},
            {sypohb::bano, "01"},
            {sypohb::cucet2, 2801234567},
            {sypohb::cucet3, 2010},
            {sypohb::popsest, "Fio banka, a.s."}};
}

/// Coffee at 12 % VAT and the installation of a coffee machine as work.
inline void addSampleGoods(Bookkeeper& books) {
    books.addItem("KAVA",
                  {{skcisl::popis, "Zrnková káva Brazílie Santos, balení 1 kg"}, {skcisl::dphprod, "T12"}});
    books.addWork("MONTAZ", {{Field<QString>("popis"), "Montáž a zaškolení obsluhy kávovaru"}});
}

/// The customer's particulars on a document's header.
inline Changes samplePartner() {
    return {{sypohb::nazev, "Kavárna U Žluťoučkého koně, s.r.o."},
            {sypohb::ulice, "Dlouhá 733/12"},
            {sypohb::mesto, "Brno"},
            {sypohb::psc, "602 00"},
            {sypohb::ico, "25596641"},
            {sypohb::dic, "CZ25596641"},
            {sypohb::vsymbol, "2026000117"},
            {sypohb::platba, "PREVOD"}};
}

} // namespace tavelorn
