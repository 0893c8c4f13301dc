#include "service/devices/device_list.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "handles/sypohb.h"
#include "service/devices/device_tables.h"

namespace tavelorn {

DeviceList::DeviceList(const ListCall& given) : sycisl(given) {
    const QString tag = upper(call.tag.trimmed());
    ikod = tag == u"KOD";
    iprkod = tag == u"PRKOD";
    isn = tag == u"VCISLO";
    // The start value fills the box of the list's order, so that the user can widen the list from it.
    const QString start = call.start.is(ValueType::Text) ? upper(call.start.text().trimmed()) : QString();
    if (ikod)
        kod = start.left(15);
    else if (iprkod)
        prkod = start.left(10);
    else if (isn)
        sn = start.left(15);
    call.start = Value();
    call.prefix.clear();
    if (call.keyField.isEmpty())
        call.keyField = "VCISLO";
}

// Exports and imports of the device list are for its own window, whatever the list's rule, and never for a
// pick.
bool DeviceList::offersUpdates() const {
    return !isPickList();
}

Layout DeviceList::searchBar() {
    const auto rerun = [this] { nastavsql(); };
    return Row{"Vybrat dle",
               field("ikod", ikod).caption("\\<kódu").changed(rerun),
               field("kod", kod).length(15).upper().enabled([this] { return ikod; }).changed(rerun),
               field("iprkod", iprkod).caption("kód \\<partnera").changed(rerun),
               field("prkod", prkod).length(10).upper().enabled([this] { return iprkod; }).changed(rerun),
               field("isn", isn).caption("S/\\<N").changed(rerun),
               field("sn", sn).length(15).upper().enabled([this] { return isn; }).changed(rerun),
               spacer()};
}

Formula DeviceList::condition() const {
    QStringList parts;
    if (ikod && !kod.trimmed().isEmpty())
        parts << "KOD+VCISLO = sz_kod";
    if (iprkod && !prkod.trimmed().isEmpty())
        parts << "PRKOD = sz_prkod";
    if (isn && !sn.trimmed().isEmpty())
        parts << "VCISLO = sz_sn";
    if (parts.isEmpty())
        return call.filter;
    const Formula chosen = Formula(parts.join(" .AND. "))
                               .with("sz_kod", kod.trimmed())
                               .with("sz_prkod", prkod.trimmed())
                               .with("sz_sn", sn.trimmed());
    return bothOf(chosen, call.filter);
}

void DeviceList::opensoub(maingrid& grid) {
    const QString module = list().modul;
    const QString unit = session().currentUnit(module);
    // The newest document of the module's unit comes first for each serial number.
    Cursor headers = this->unit().open(sypohb::table, "vcislo", Direction::Descending);
    headers.setFilter(Formula("DOKLAD = sz_doklady").with("sz_doklady", module + unit));
    grid.related(std::move(headers), Formula("VCISLO"));
    if (Ispris("CISLCENY", {.module = module, .list = "CISL", .unit = unit}))
        ensurePriceTable(this->unit().firm(), module, unit.isEmpty() ? QString("01") : unit,
                         componentSlots(table().record()));
}

} // namespace tavelorn
