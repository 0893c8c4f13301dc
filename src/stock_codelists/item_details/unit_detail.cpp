/*
 * Edits a further unit of an item: how much of the base unit it holds, its dimensions and its
 * weight.
 */
#include "stock_codelists/item_details/unit_detail.h"

#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

djedndet::djedndet(const DetailCall& call)
    : ItemDetail(call, "Detail distribučních množství",
                 KeyCheck{skdjed::mjedn}.requiring({skdjed::mjedn, skdjed::dmnoz})) {}

Layout djedndet::fields() {
    const auto whole = [](auto handle) -> Layout { return field(handle).mask("99999").range(0, 99'999); };
    // The base unit is the measure of the others, so the quantity in its stored row is locked. A
    // new row never counts as the base unit, even while its unit and that of a new item are both
    // empty.
    const bool isBaseUnit = !novaveta && record()[skdjed::mjedn] == baseUnit();
    return Form{
        {"Měr\\<ná jednotka", field<maincombo>(skdjed::mjedn)
                                  .from(skkusy::table, "mjedn", {skkusy::mjedn, skkusy::popis})
                                  .only([](const Record& measure) { return measure[skkusy::zbozi]; })
                                  .enabled(novaveta)},
        {"Množství", field<Spinner>(skdjed::dmnoz).range(0, 99999.999999_d).enabled(!isBaseUnit), baseUnit()},
        {"Rozměr X", whole(skdjed::rozmerx), "Rozměr Y", whole(skdjed::rozmery)},
        {"Rozměr Z", whole(skdjed::rozmerz), "Rozměr P", whole(skdjed::rozmerp)},
        {"Hmotnost", whole(skdjed::hmotnost)},
    };
}

} // namespace tavelorn
