#include "partners/overview_parts.h"

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/obprtn.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

namespace tavelorn {

void openTaskEditor(std::vector<Value> arguments) {
    if (const auto window = Window::from(registry().create("zpracukol", std::move(arguments))))
        window->show();
}

void stampAndRemove(Cursor& row) {
    if (const FieldDefinition* changed = row.record().find("DATOPRA")) {
        const Value now = changed->type == FieldType::Date ? Value(Clock::today()) : Value(Clock::now());
        Record stamped = row.record();
        stamped.setValue(changed->name, now);
        row.update(stamped);
    }
    row.remove();
}

void printAddressSheet(const Record& shown) {
    const auto text = [](const char* name, int width) {
        return FieldDefinition::parse(name, "C " + QString::number(width));
    };
    Cursor sheet = makeScratchTable({text("JEDNNO", 2), text("KOD", 10), text("NAZEV", 70), text("ULICE", 70),
                                     text("MESTO", 40), text("PSC", 10), text("STAT", 40),
                                     text("PRNAZEV", 70), text("PRULICE", 70), text("PRMESTO", 40),
                                     text("PRPSC", 10), text("PRSTAT", 40), text("KOMENTAR", 200)});
    Record row = sheet.newRecord();
    for (const char* name : {"JEDNNO", "KOD", "NAZEV", "ULICE", "MESTO", "PSC", "STAT", "PRNAZEV", "PRULICE",
                             "PRMESTO", "PRPSC", "PRSTAT", "KOMENTAR"})
        row.setValue(name, shown.value(name));
    sheet.insert(row);
    const OpenF printed{"tiskobprtn", std::move(sheet)};
    showPrintManager("OBPRTN50", "tiskobprtn", {}, "tisk_dokladu");
}

void openNewPartnerCard(const QString& caller) {
    const QString chosen = IsprisText("JEDNAKT", {"OB"}).left(2);
    const QString unit = chosen.trimmed().isEmpty() ? session().gobakt : chosen;
    showNamedWindow("N_OB" + unit, documentClass("OB", unit, "obdoklad01"), {"OB", unit, 0, 0, 0, 0, 0, caller});
}

void openPartnerCard(const Cursor& partners, const Record& partner) {
    const QString key = partner.padded(obprtn::jednno) + partner.padded(obprtn::kod);
    const QString name = partnerWindowName(key);
    if (const auto open = Window::named(name)) {
        open->show();
        return;
    }
    Cursor row = partners.openAgain("partner");
    row.seek(partner[obprtn::jednno], partner[obprtn::kod]);
    const bool locked = Ispris("EDIT", {"OB"}) && ZamkniD(row);
    auto unlock = qScopeGuard([&] {
        if (locked)
            guarded([&] { OdemkniD(row); });
    });
    const QString unit = partner[obprtn::jednno];
    if (showNamedWindow(name, documentClass("OB", unit, "obdoklad01"), {"OB", unit, 0, key, !locked, 0, 0, ""}))
        unlock.dismiss();
}

} // namespace tavelorn
