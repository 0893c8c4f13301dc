/*
 * Lists the units of one module and keeps the shared current module in step with it. The
 * constructor picks the module, condition() turns it into the filter, and the combo above the list
 * switches it through genfiltr(). They share module_, which must change before the rows are
 * filtered again.
 */
#include "codelists/units/unit_list.h"

#include "codelists/units/modules.h"
#include "handles/symods.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

bool hasKind(const Record& module) {
    return !module[symods::typm].isEmpty();
}

/// The combo would refuse a module that it does not offer, and so hold the user.
Record moduleToStartWith() {
    if (const Record current = moduleRow(sharedModule()); hasKind(current))
        return current;
    Cursor modules = openTable(symods::table, "kod");
    modules.locate(hasKind);
    return modules.record();
}

} // namespace

UnitList::UnitList(const ListCall& given) : sycisl(given), module_(moduleToStartWith()) {
    // The start, key field and filter that came with the call are dropped, so condition() sets the
    // restriction.
    call.start = "";
    call.keyField.clear();
    call.filter.clear();
    makeModuleCurrent(module_[symods::kod]);
    method("genfiltr", [this] { nastavsql(); });
}

Layout UnitList::layout() {
    const Layout base = sycisl::layout();
    // The right is asked once, when the layout is built; jednupr is read at each test, because the
    // module may change.
    base["vloz"].setVisible([this, mayAdd = allows("INS")] { return mayAdd && module_[symods::jednupr] != u"U"; });
    return base;
}

Layout UnitList::searchBar() {
    return Row{"Modu\\<l",
               field<novecombo>("modul")
                   .from(symods::table, "kod", {symods::kod, symods::jmeno})
                   .only(hasKind)
                   .isupper()
                   .initially(module_[symods::kod])
                   .toolTip("Identifikace modulu")
                   .valid([this](novecombo& box) { genfiltr(*box.chosenRow()); })
                   .length(2),
               computed("popis", [this] { return module_[symods::jmeno]; }).width(35), spacer()};
}

Formula UnitList::condition() const {
    return Formula("modul = zvoleny").with("zvoleny", module_.padded(symods::kod));
}

void UnitList::genfiltr(const Record& module) {
    // Choosing the same module again leaves the list and its current row alone.
    if (module[symods::kod] == module_[symods::kod])
        return;
    module_ = module;
    makeModuleCurrent(module_[symods::kod]);
    nastavsql();
    rows.top();
}

void UnitList::whenActivated(bool firstTime) {
    sycisl::whenActivated(firstTime);
    makeModuleCurrent(module_[symods::kod]);
}

} // namespace tavelorn
