/*
 * Sets up the fields for a posting line's VAT code, partial amount, total and account, and checks
 * what is typed. The amount fields calculate nothing themselves: they pass their mode to the
 * `uckont01` window, so they work only inside it.
 */
#include "documents/posting/accounting_amounts.h"

#include "documents/posting/manual_posting_window.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"

namespace tavelorn {

ucmcodkazc::ucmcodkazc() {
    from(ucdphk::table, "dphkod", {ucdphk::dphkod, ucdphk::popis});
    width(6);
}

Verdict ucmcodkazc::check() {
    if (!maincombo::check())
        return false;
    return window<uckont01>().splitVatTotal(rezim_);
}

uctbodkazn::uctbodkazn() {
    mask("999999999.99");
    decimals(2);
    width(13);
}

bool uctbodkazn::mayEnter() {
    // In mode PH the line must have its VAT code before a base can be typed.
    return rezim_ != "PH" || !window<uckont01>().record()[uckohb::odkazc].isEmpty();
}

Verdict uctbodkazn::check() {
    if (rezim_ == "SP")
        return true;
    return window<uckont01>().takeVatPart(rezim_);
}

uctbcelkcena::uctbcelkcena() {
    mask("999999999.99");
    decimals(2);
    width(13);
}

void uctbcelkcena::onEnter() {
    puvodni_ = value();
}

Verdict uctbcelkcena::check() {
    if (value() == puvodni_)
        return true;
    puvodni_ = value();
    return window<uckont01>().splitVatTotal(rezim_);
}

maincont::maincont() {
    from(uctype::table, "ucetno", {uctype::ucetno, uctype::popis});
    // An account needs `osaldo` and at least one of `md` and `dal`.
    only([](const Record& account) {
        return (account[uctype::md] || account[uctype::dal]) && account[uctype::osaldo];
    });
    isupper();
    iprazdne();
    width(12);
}

Verdict maincont::check() {
    if (!novecombo::check())
        return false;
    // An empty account is accepted without running the hook.
    return value().isEmpty() || !polevalid_ ? Verdict(true) : polevalid_();
}

} // namespace tavelorn
