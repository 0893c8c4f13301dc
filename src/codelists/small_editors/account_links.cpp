/*
 * Edits the accounts of one UCPRKD row, grouped into standard postings, returns and stock. Each
 * account combo offers rows of UCTYPE that pass a test on the account's side and module. For some
 * accounts the test also asks whether the row's item group is a payment group, which widens the
 * offer. The two group codes are shown but disabled.
 */
#include "codelists/small_editors/account_links.h"

#include "core/hooks.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

// The side is a field handle, md or dal, so one function makes both the debit and the credit test.
RowTest accountsOn(Field<bool> side) {
    return [=](const Record& account) { return account[side] && account[uctype::modul].isEmpty(); };
}

// Either side will do here, and accounts of module SK pass as well as those of no module.
bool isStockAccount(const Record& account) {
    const QString module = account[uctype::modul];
    return (account[uctype::md] || account[uctype::dal]) && (module.isEmpty() || module == u"SK");
}

} // namespace

Layout ucpred::fields() {
    // The items of a payment group pay other documents, whose accounts are bound to their modules. The group
    // is asked each time a list is offered, since it may have changed since the editor opened.
    const auto ofItems = [this](Field<bool> side) -> RowTest {
        // The group is looked up only for an account on the right side that is bound to a module;
        // the others are decided before that.
        return [this, side](const Record& account) {
            return account[side] && (account[uctype::modul].isEmpty() || isPaymentGroup());
        };
    };
    const RowTest debit = accountsOn(uctype::md), itemDebit = ofItems(uctype::md);
    const RowTest credit = accountsOn(uctype::dal), itemCredit = ofItems(uctype::dal);
    // Changing the purchase account also overwrites the account of bought stock, even one set
    // earlier. The control is looked up when the change happens, so it may stand later in the
    // form.
    const auto proposeForStock = [this](novecombo& box) { control(ucprkd::ucetdpo).setValue(box.value()); };

    const Form standard{
        {"\\<Nákupu", account(ucprkd::ucetcpo, itemDebit).validIfModified(proposeForStock)},
        {"\\<Prodeje", account(ucprkd::ucettrz, itemCredit)},
        {"Na\\<koupené zásoby", account(ucprkd::ucetdpo, debit)},
        {"Pro\\<dané zásoby", account(ucprkd::ucetdpr, credit)},
    };
    // A return swaps the sides of the first two accounts: purchase is offered credit accounts and
    // sale debit ones. The two stock accounts keep the sides of the standard group.
    const Form returns{
        {"Nákupu", account(ucprkd::ucetocpo, itemCredit)},
        {"Prodeje", account(ucprkd::ucetotrz, itemDebit)},
        {"Nakoupené zásoby", account(ucprkd::ucetodpo, debit)},
        {"Prodané zásoby", account(ucprkd::ucetodpr, credit)},
    };
    const Form stock{
        {"Příj\\<em zásob", account(ucprkd::ucetspo, debit)},
        {"Výde\\<j zásob", account(ucprkd::ucetspr, credit)},
        {"Sk\\<ladový účet", account(ucprkd::ucetskl, isStockAccount)},
    };
    return Column{
        Form{{"Položková účetní skupina", field(ucprkd::kodz).enabled(false)},
             {"Dokladová účetní skupina", field(ucprkd::kodp).enabled(false)}},
        label("Nastavení účtů").bold(),
        Row{Group{"Standardní", standard}, Group{"Vrácení ( dobropisy )", returns}, Group{"Sklad", stock}},
    };
}

novecombo& ucpred::account(Field<QString> number, RowTest offered) {
    return field<novecombo>(number)
        .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
        .only(std::move(offered))
        .isupper()
        .iprazdne();
}

// A group that is not found counts as no payment group, which leaves just the accounts without a
// module.
bool ucpred::isPaymentGroup() const {
    Cursor groups = unit().open(uckodz::table, "kodz");
    return groups.seek(record()[ucprkd::kodz]) && groups[uckodz::uhrada];
}

/// No hook is shipped, since any accounts will do; a firm may add one.
bool ucpred::checkRow() {
    // This replaces the base class check rather than adding to it.
    return VObj({"UCPRKD", "COMMAND2", "P"});
}

} // namespace tavelorn
