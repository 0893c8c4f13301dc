/*
 * Overwrites the record of the session's firm with a fixed, complete set of particulars. The
 * session must already have its firm, since the row is sought by session().gfino.
 */
#pragma once

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/symain.h"

namespace tavelorn {

/// The firm's full particulars, as an invoice prints them.
inline void giveTheFirmItsParticulars() {
    Cursor firms = openTable(symain::table, "fino");
    // The seek comes first because the update changes the row on which the cursor stands, and the
    // value sought belongs to the "fino" order in which the table was opened.
    firms.seek(session().gfino);
    firms.update({{symain::nazev, "Tavelorn Zkušební s.r.o."},
                  {symain::ulice, "Příčná 1892/4"},
                  {symain::mesto, "Praha 1 – Nové Město"},
                  {symain::psc, "110 00"},
                  {symain::stat, "Česká republika"},
                  {symain::ico, 27082440},
                  {symain::dic, "CZ27082440"},
                  {symain::popis,
                   "Zapsáno v obchodním rejstříku vedeném Městským soudem v Praze, oddíl C, vložka 98765."},
                  {symain::banka, "Česká spořitelna, a.s."},
                  {symain::baucet1, 19},
                  {symain::baucet2, 2000145399},
                  {symain::baucet3, 800}});
}

} // namespace tavelorn
