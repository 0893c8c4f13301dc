/*
 * Finds a task's related document by its visible number and writes the full document number into
 * the task. Module and unit choose the document set, the partner text narrows it, and both the
 * list and the check on leaving the number read the same filtered headers, so what the list offers
 * is what the check looks through. The four strings behind the controls are the shared state. The
 * task record is held by reference and has to outlive the lookup.
 */
#include "workflow/tasks/editor/document_lookup.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "platform/values/czech.h"

namespace tavelorn {

DocumentLookup::DocumentLookup(const QString& prefix, Record& task, Field<DocumentNumber> target,
                               bool takesPartner)
    : prefix_(prefix), task_(task), target_(target), takesPartner_(takesPartner) {
    showTarget();
}

void DocumentLookup::showTarget() {
    // An empty target leaves the controls as they stand, and the partner control is not filled
    // here at all. Otherwise the document set comes from the unit's own row, with "01" when that
    // row is missing or names no set.
    const DocumentNumber document = task_[target_];
    if (document.isEmpty())
        return;
    modul_ = document.module();
    jedn_ = document.unit();
    Cursor units = openTable(syjedn::table, "jednno");
    const QString set =
        units.seek(modul_, jedn_) && !units[syjedn::dono].isEmpty() ? units[syjedn::dono] : "01";
    Cursor headers = session().firm().open(sypohb::table.inSet(set), "doklad");
    cislo_ = headers.seek(document) ? QString::number(headers[sypohb::cislodokl].toInt()) : QString();
}

Layout DocumentLookup::layout(Live<bool> shown) {
    const auto hasModule = [this] { return !modul_.isEmpty(); };
    return Row{
        "Modul",
        field<ComboBox>(prefix_ + "modul", modul_)
            .items([this] { return modules(); })
            .columns({ListColumn{"Kód", 3}, ListColumn{"Název", 30}})
            .width(5)
            .changed([this] { chooseModule(); }),
        "Jednotka",
        field<ComboBox>(prefix_ + "jedn", jedn_)
            .items([this] { return units(); })
            .columns({ListColumn{"Jednotka", 3}, ListColumn{"Název", 30}})
            .width(5)
            .enabled(hasModule),
        "Partner",
        field(prefix_ + "partner", partner_).length(10).upper().enabled(hasModule),
        "Doklad",
        field<ComboBox>(prefix_ + "cislo", cislo_)
            .items([this] { return headers(); })
            .columns({ListColumn{"Číslo", 10}, ListColumn{"Doklad", 12}, ListColumn{"Vystaven", 10},
                      ListColumn{"Partner", 10}, ListColumn{"Částka", 12}, ListColumn{"Zbývá", 12}})
            .width(11)
            .editable()
            .valid([this](ComboBox& number) { return leaveNumber(number); })
            .enabled([this] { return !modul_.isEmpty() && !jedn_.isEmpty(); })
            .mask("9999999999"),
    }
        .visible(std::move(shown));
}

Items DocumentLookup::modules() const {
    Cursor rows = openTable(symods::table, "kod");
    rows.setTest([](const Record& row) { return !row[symods::typm].isEmpty(); });
    return Items::of(rows, {symods::kod, symods::jmeno});
}

Items DocumentLookup::units() const {
    Cursor rows = openTable(syjedn::table, "jednno");
    rows.setRange({KeyPiece(modul_)});
    return Items::of(rows, {syjedn::jednno, syjedn::nazev});
}

void DocumentLookup::chooseModule() {
    // The user's current unit of the module, which formulas know as g + module + akt.
    const auto& others = session().others;
    const auto current = others.find("G" + upper(modul_.trimmed()) + "AKT");
    // A module without a current unit blanks the unit, which also disables the number control
    // until one is chosen.
    jedn_ = current == others.end() ? QString() : current->second.trimmed();
}

/// The headers of the unit's document set, of this module and unit, and of the typed partner if any.
Cursor DocumentLookup::headerRows() const {
    Cursor units = openTable(syjedn::table, "jednno");
    const QString set =
        units.seek(modul_, jedn_) && !units[syjedn::dono].isEmpty() ? units[syjedn::dono] : "01";
    Cursor rows = session().firm().open(sypohb::table.inSet(set), "cislodokl");
    // Both parts are padded to two characters, so module "AB" with unit "1" looks for "AB1 " and
    // does not pick up "AB12".
    const QString start = padded(modul_, 2) + padded(jedn_, 2);
    const QString partner = partner_.trimmed();
    // The test captures copies, because the cursor is returned and these locals are gone by the
    // time it runs. The code is padded before the unit is joined on, so "AB" finds every code that
    // begins so, and the full-width code plus unit narrows it to one partner.
    rows.setTest([start, partner](const Record& header) {
        return header[sypohb::doklad].text().startsWith(start) &&
               (partner.isEmpty() ||
                (header.padded(sypohb::prkod) + header[sypohb::prno]).startsWith(partner));
    });
    return rows;
}

Items DocumentLookup::headers() const {
    // Without both parts the prefix would be partly blank, so the list stays empty and no table is
    // opened.
    if (modul_.isEmpty() || jedn_.isEmpty())
        return {};
    Items items;
    for (const Record& header : headerRows().all()) {
        // What is still open: amounts of 1000, 0 and 400 give 1000 + 0 - 400 = 600 in the last
        // column.
        const Decimal open = header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz];
        items.add(Item{{QString::number(header[sypohb::cislodokl].toInt()), header[sypohb::doklad].text(),
                        czech::date(header[sypohb::vystdat]), header[sypohb::prkod],
                        czech::number(header[sypohb::devcastka], 2), czech::number(open, 2)}});
    }
    return items;
}

Verdict DocumentLookup::leaveNumber(ComboBox& number) {
    const QString typed = number.value().isEmpty() ? QString() : number.value().text().trimmed();
    // Clearing the number clears the task's document but leaves its partner as it is.
    if (typed.isEmpty()) {
        task_.set(target_, DocumentNumber());
        return true;
    }
    Cursor rows = headerRows();
    // Numbers are compared by value, so "0012" finds 12. On a miss the list opens, false refuses
    // the entry and the task keeps the document it had.
    if (!rows.locate(
            [&](const Record& header) { return header[sypohb::cislodokl] == Decimal(typed.toLongLong()); })) {
        number.dropDown();
        return false;
    }
    task_.set(target_, rows[sypohb::doklad]);
    if (takesPartner_)
        task_.set(syukol::prno, rows[sypohb::prno]).set(syukol::prkod, rows[sypohb::prkod]);
    return true;
}

} // namespace tavelorn
