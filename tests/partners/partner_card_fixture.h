#pragma once

#include "handles/obprtn.h"
#include "partner_card_modules.h"
#include "support/editors_test.h"

namespace tavelorn {

/// The customer ALFA of unit 01, whose card lists its contacts and edits each in the contact window, as the
/// right DALKONT lets it.
struct PartnerCardFixture : EditorsTest {
    PartnerCardFixture() : EditorsTest(registerPartnerCard) {
        firm.set("DALKONT", true, {"OB"});
        openTable(obprtn::table)
            .insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "ALFA"},
                     {obprtn::nazev, "Alfa s.r.o."},
                     {obprtn::odberatel, true},
                     {obprtn::okodp, "TUZ"}});
    }

    /// The partner list and the card of its first partner.
    User& openCard() {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů").click("Partner");
    }
};

} // namespace tavelorn
