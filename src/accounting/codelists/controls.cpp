/*
 * Builds the combos that several editors place in their layouts, and the tests that pick accounts
 * for them. A builder binds to the fields it is given and returns a reference to the control, so
 * the caller can chain further settings such as enabled() or visible(). The account tests share
 * one rule, kept in accountsWith, and differ in the side they ask for.
 */
#include "accounting/codelists/controls.h"

#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/uctype.h"

namespace tavelorn {
namespace {

// Both captures are held by value, so the test can outlive the arguments it was made from. With
// module "SK" an account bound to nothing or to "SK" passes and one bound to "MA" fails; with an
// empty module just the unbound accounts pass.
RowTest accountsWith(std::function<bool(const Record&)> side, const QString& module) {
    return [side = std::move(side), module](const Record& account) {
        const QString bound = account[uctype::modul];
        return side(account) && (bound.isEmpty() || (!module.isEmpty() && bound == module));
    };
}

} // namespace

// The binding keeps a reference to the row, so the row must outlive the combo.
zaokrcombo& roundingStep(Record& row, Field<Decimal> places) {
    auto& combo = make<zaokrcombo>();
    combo.setName(places.name());
    // A table without the field leaves the combo to itself.
    combo.bind({.read = [&row, places]() -> std::optional<Value> {
                    if (!row.has(places))
                        return std::nullopt;
                    return Value(zaokrcombo::codeOf(row[places]));
                },
                .write =
                    [&row, places](const Value& code) {
                        if (row.has(places))
                            row.set(places, zaokrcombo::placesOf(code.text()));
                    },
                .definition = [] { return nullptr; }});
    return combo;
}

arraycombo& roundingMethod(Field<QString> method) {
    return field<arraycombo>(method).list("ZPZAOK").width(16);
}

maincombo& moduleCombo(Field<QString> module, RowTest offered) {
    return field<maincombo>(module)
        .from(symods::table, "kod", {symods::kod, symods::jmeno})
        .only(std::move(offered))
        .width(4);
}

maincombo& unitCombo(const Record& row, Field<QString> unit, Field<QString> module) {
    return field<maincombo>(unit)
        .from(
            [&row, module] {
                // The module is read from the row when this source is opened, so the range follows
                // what the row holds then, not what it held when the combo was built.
                Cursor units = openTable(syjedn::table, "jednno");
                units.setRange({row.padded(module)});
                return units;
            },
            {syjedn::jednno, syjedn::nazev})
        .width(4);
}

novecombo& accountCombo(const Unit& unit, Field<QString> number, RowTest offered) {
    return field<novecombo>(number)
        .from(unit, uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
        .only(std::move(offered))
        .iprazdne()
        .width(12);
}

RowTest debitAccounts(const QString& module) {
    return accountsWith([](const Record& account) { return account[uctype::md]; }, module);
}

RowTest creditAccounts(const QString& module) {
    return accountsWith([](const Record& account) { return account[uctype::dal]; }, module);
}

RowTest openAccounts(const QString& module) {
    return accountsWith([](const Record& account) { return account[uctype::md] || account[uctype::dal]; },
                        module);
}

} // namespace tavelorn
