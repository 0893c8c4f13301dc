/*
 * Edits one component of a set, whose kind in typ decides which of two item lists its code is
 * sought in. Choosing another kind or accepting another code refills the row through NULKOMP and
 * moves kind_ and puvodni_ along; later checks compare with these two, so that passing through an
 * unchanged field leaves the row alone. A typed code goes from checkCode to a hook, and V_KOMPKOD
 * leads back from the dialog's path to takeTypedCode.
 */
#include "stock_codelists/item_details/component_detail.h"

#include "codelists/lists/symocisl.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skvkus.h"
#include "handles/vkcisl.h"
#include "platform/formula/formula.h"
#include "pricing/lines/components.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

Layout rozkldet::fields() {
    const auto mayPick = [this] { return !isReadOnly() && record()[skvkus::typ] != u"NE"; };
    const auto isWork = [this] { return !isGoods(); };
    return Form{
        {"\\<Typ", field<arraycombo>(skvkus::typ).list("ROZTYP").width(15).valid([this] { kindChosen(); })},
        {"\\<Kód", field(skvkus::kompkod).upper().valid([this] { return checkCode(); }),
         button("vyber", "...", [this] { pickCode(); }).withoutValidation().enabled(mayPick)},
        {"Popis", field("popis", popis_).width(44).stretch(1).readOnly()},
        {"\\<Množství",
         field<Spinner>(skvkus::mnoz).spinRange(0.01_d, 100000).mask("99999.999").range(0, 99999.999_d)},
        {"Použít m\\<nožstevní cenu",
         field<maincombo>(skvkus::ckat).from(skckat::table, "ckat", {skckat::ckat, skckat::popis})},
        {field(skvkus::slevtyp).caption("Použít sl\\<evu")},
        {field(skvkus::cenatyp).caption("Poměrová \\<cena").visible(isWork),
         field(skvkus::cenaproc).mask("99.99").visible(isWork).enabled([this] {
             return record()[skvkus::cenatyp];
         }),
         label("%").visible(isWork)},
        {"K\\<omentář", field(skvkus::koment).width(44).stretch(1)},
    };
}

void rozkldet::initform() {
    ItemDetail::initform();
    // The default precedes the copy into kind_, so leaving the untouched kind does not count as a
    // change.
    if (novaveta)
        record().set(skvkus::typ, "SK");
    kind_ = record()[skvkus::typ];
    puvodni_ = record()[skvkus::kompkod];
    // The description is no field of the row, so it is read from the item; it stays empty when the
    // code is no longer found.
    if (Cursor item = items(); !novaveta && item.seek(puvodni_))
        popis_ = item[card_fields::popis];
}

bool rozkldet::isGoods() const {
    return record()[skvkus::typ] == u"SK";
}

Cursor rozkldet::items() const {
    return openTable(isGoods() ? skcisl::table : vkcisl::table, "kod");
}

void rozkldet::kindChosen() {
    if (record()[skvkus::typ] == kind_)
        return;
    kind_ = record()[skvkus::typ];
    // items() reads the kind from the record, so the blank item already comes from the list of the
    // new kind.
    NULKOMP(record(), Card{kind_, items().newRecord()});
    puvodni_.clear();
    popis_.clear();
}

Verdict rozkldet::checkCode() {
    constexpr int pastPickButton = 2;
    Value dialog[] = {path()};
    if (!VObj({"XXVKUS", "KOMPKOD"}, dialog))
        return false;
    // An enabled button stands between the code and what follows, so the verdict must step over
    // it.
    return control("vyber").isEnabled() ? pastPickButton : 1;
}

void rozkldet::pickCode() {
    const auto item = pickRow(items(), {.caption = isGoods() ? "Číselník zásob" : "Číselník výkonů"});
    const QString code = item ? (*item)[card_fields::kod] : QString();
    // A cancelled pick leaves the typed code as it was, and the focus moves on to the quantity
    // only if the code was accepted.
    const bool taken = !code.isEmpty() && control(skvkus::kompkod).enterValue(code);
    (taken ? control(skvkus::mnoz) : control(skvkus::kompkod)).setFocus();
}

bool rozkldet::takeTypedCode() {
    const QString typed = record()[skvkus::kompkod];
    if (typed == puvodni_)
        return true;
    Cursor item = items();
    if (!item.seek(typed)) {
        // The prefix range goes on a second cursor, because the first must still seek the picked
        // code in the whole list.
        Cursor alike = items();
        alike.setRange({Prefix{typed.trimmed()}});
        // The list that a missed code offers is captioned as the goods' own list; the button's is the
        // stock list.
        const auto picked =
            pickRow(std::move(alike), {.caption = isGoods() ? "Číselník zboží" : "Číselník výkonů"});
        if (!picked || !item.seek((*picked)[card_fields::kod]))
            return Chyba("POLOZKY", 23, {.notice = true}), false;
    }
    NULKOMP(record(), Card{kind_, item.record()});
    // This is the code as the list holds it; after a pick, the typed text may have been just its
    // beginning.
    puvodni_ = item[card_fields::kod];
    popis_ = item[card_fields::popis];
    return true;
}

bool V_KOMPKOD(const QString& dialog) {
    const auto component = std::dynamic_pointer_cast<rozkldet>(Window::from(Formula(dialog).evaluate()));
    if (!component)
        throw Error("Kontrola V_KOMPKOD patří k detailu komponenty rozkladu.");
    return component->takeTypedCode();
}

} // namespace tavelorn
