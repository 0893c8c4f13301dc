/*
 * Restricts the list of accounts to a number prefix and guards deletion. The prefix comes from the
 * call or the search box; condition and genfiltr both build on prefixCondition, so the two ways of
 * filtering agree.
 */
#include "accounting/codelists/account_list.h"

#include "core/messages.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"

namespace tavelorn {

AccountList::AccountList(const ListCall& given) : sycisl(given) {
    // A text start value becomes the prefix and is then cleared from the call, so it acts as a
    // filter alone.
    if (call.start.is(ValueType::Text))
        prefix_ = call.start.text().trimmed();
    call.start = QString();
    property("filtr", prefix_);
    method("genfiltr", [this](std::span<Value> arguments) {
        genfiltr(!arguments.empty() && !arguments[0].isEmpty());
        return Value(true);
    });
}

Layout AccountList::searchBar() {
    return Row{"Vy\\<brat dle čísla účtu",
               field("filtr", prefix_).length(10).width(12).valid([this] { nastavsql(); }), spacer()};
}

Formula AccountList::condition() const {
    return bothOf(prefixCondition(), sycisl::condition());
}

Formula AccountList::prefixCondition() const {
    // An empty formula adds no restriction.
    if (prefix_.isEmpty())
        return {};
    return Formula("ucetno = zacatek").with("zacatek", prefix_);
}

// Called by name without arguments, this also reloads the grid.
void AccountList::genfiltr(bool withoutRefresh) {
    rows.setFilter(bothOf(prefixCondition(), call.filter));
    if (!withoutRefresh)
        polozky().reload();
}

/// The books refer to an account by its number, cancelled lines too, and a module keeps its own accounts.
bool AccountList::mayDelete(const Record& account) {
    // Matches by prefix: deleting "311" is also stopped by entries on "311100".
    if (unit().open(uckohb::table, "ucetno").startingWith(account[uctype::ucetno]).count() > 0)
        return !Chyba("SKCISL", 6);
    if (!account[uctype::modul].isEmpty())
        return !Chyba("SKCISL", 7);
    return true;
}

} // namespace tavelorn
