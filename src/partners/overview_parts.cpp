/*
 * Holds the steps and pages that the partner overviews share: finding and removing a listed row,
 * building the business and contacts pages, printing the addresses, and opening tasks, files and
 * partner cards. A list only shows rows; an action first moves a cursor of the stored table to the
 * same NRREC and then works on that cursor. Cards are opened under names made from the unit or the
 * partner's key, and these names are what keeps a second window for the same thing from opening.
 */
#include "partners/overview_parts.h"

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "documents/fields/header/description_controls.h"
#include "documents/framework/basemodul.h"
#include "handles/obdocs.h"
#include "handles/obprtn.h"
#include "platform/files/paths.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/controls/fields.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/images.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace tavelorn {

// Opens nothing when the registry's answer is not a window. It does not look for an editor that is
// already open; taskEditorBroughtForward() answers that and has to be asked first.
void openTaskEditor(std::vector<Value> arguments) {
    if (const auto window = Window::from(registry().create("zpracukol", std::move(arguments))))
        window->show();
}

bool taskEditorBroughtForward() {
    const auto open = Window::named(overviewTaskEditor);
    if (open)
        open->show();
    return bool(open);
}

// The tests run in this order because each needs the one before: there must be a list, then a
// current row in it, before its NRREC can be read and sought. The seek also fails when the row has
// gone from the table since it was listed. On success `table` is left on the row for the caller to
// use.
bool findListed(const std::optional<Cursor>& listed, Cursor& table) {
    if (!listed || listed->atEnd() || !table.seek(listed->record().value("NRREC"))) {
        Chyba("SYMODS", 9);
        return false;
    }
    return true;
}

// The stamp is written first, as an update of its own, because it needs the row still to be there.
// A table without DATOPRA goes straight to the removal.
void stampAndRemove(Cursor& row) {
    if (const FieldDefinition* changed = row.record().find("DATOPRA")) {
        const Value now = changed->type == FieldType::Date ? Value(Clock::today()) : Value(Clock::now());
        Record stamped = row.record();
        stamped.setValue(changed->name, now);
        row.update(stamped);
    }
    row.remove();
}

// The row is found before the question is put, so the user is not asked to confirm the removal of
// one that is already gone.
bool removeListed(const std::optional<Cursor>& listed, Cursor& table) {
    if (!findListed(listed, table) || !Chyba("POLOZKY", 1))
        return false;
    stampAndRemove(table);
    return true;
}

Layout partnerBusinessPage(Record& partner, PartnerTypePlace type, std::function<void()> print,
                           const QString& printName) {
    const auto box = [](auto handle) { return Layout(field(handle)).readOnly(); };
    // The boxes that are named otherwise than their fields show the fields of the window's partner.
    const auto named = [&partner](auto handle, const char* name) {
        return Layout(field(partner, handle).named(name)).readOnly();
    };
    // A unit may rename these captions in its caption table.
    const auto label = [](const char* name, const char* caption) -> Layout {
        return make<doklabel>().named(name).caption(QString::fromUtf8(caption));
    };
    // With besideResponsible, "Typ" stands in the row of "Zodpovídá" and "Zákaznický kód" in the
    // row of "Obor"; with besideField the two change places. Either way each of the four lambdas
    // is called once, so no control name occurs twice on the page.
    const bool typeFirst = type == PartnerTypePlace::besideResponsible;
    const auto groupLabel = [&] { return label("lfobzakkod", "Zákaznický kód"); };
    const auto groupBox = [&] { return named(obprtn::kodskup, "zakkod"); };
    const auto kindLabel = [&] { return label("lfobkodp", "Typ"); };
    const auto kindBox = [&] { return named(obprtn::okodp, "kodp"); };
    return Page{"Obchodní inf.",
                Form{
                    {"Název", box(obprtn::nazev).stretch(1), "Příjemce", box(obprtn::prnazev).stretch(1)},
                    {"Ulice", box(obprtn::ulice), "Ulice", box(obprtn::prulice)},
                    {"Město", box(obprtn::mesto), "Město", box(obprtn::prmesto)},
                    {"PSČ", box(obprtn::psc), "PSČ", box(obprtn::prpsc)},
                    {"Stát", box(obprtn::stat), "Stát", box(obprtn::prstat)},
                    {label("lfobico", "IČ"), box(obprtn::ico), label("lfobdic", "DIČ"), box(obprtn::dic)},
                    {label("lfobzodpoved", "Zodpovídá"), box(obprtn::zodpoved),
                     typeFirst ? kindLabel() : groupLabel(), typeFirst ? kindBox() : groupBox()},
                    {label("lfobobor", "Obor"), box(obprtn::obor), typeFirst ? groupLabel() : kindLabel(),
                     typeFirst ? groupBox() : kindBox()},
                    // The print stands beside the last row, so that the list above keeps its rows on a small
                    // screen.
                    {"Poznámka", named(obprtn::komentar, "koment").stretch(1),
                     button(printName, "\\<Tisk", std::move(print))
                         .icon("document-print")
                         .visible(basemodul::printingAvailable())},
                }}
        .named("obchod");
}

Layout partnerContactsPage(Layout list, ContactPageActions actions) {
    // Stays valid while the handlers are moved out of `actions` below, as they are other members
    // of it.
    const PageButtonNames& names = actions.names;
    return Page{"Kontakty", std::move(list).stretch(1),
                Buttons{button(names.add, "Přidat", std::move(actions.add)).icon("list-add"),
                        button(names.edit, "Upravit", std::move(actions.edit)).icon("document-edit"),
                        button(names.cancel, "Zrušit", std::move(actions.cancel)).icon("list-remove"),
                        actions.classify
                            ? Layout(button(names.classify, "Zatřídit", std::move(actions.classify)))
                            : Layout(),
                        button(names.print, actions.printCaption, std::move(actions.print))
                            .icon("document-print")
                            .visible(basemodul::printingAvailable()),
                        spacer()}}
        .named("kontakt");
}

void printAddressSheet(const Record& shown) {
    const auto text = [](const char* name, int width) {
        return FieldDefinition::parse(name, "C " + QString::number(width));
    };
    Cursor sheet = makeScratchTable({text("JEDNNO", 2), text("KOD", 10), text("NAZEV", 70), text("ULICE", 70),
                                     text("MESTO", 40), text("PSC", 10), text("STAT", 40),
                                     text("PRNAZEV", 70), text("PRULICE", 70), text("PRMESTO", 40),
                                     text("PRPSC", 10), text("PRSTAT", 40), text("KOMENTAR", 200)});
    // The names here must match the columns defined above; a new column has to be added to both
    // lists, or it prints empty.
    Record row = sheet.newRecord();
    for (const char* name : {"JEDNNO", "KOD", "NAZEV", "ULICE", "MESTO", "PSC", "STAT", "PRNAZEV", "PRULICE",
                             "PRMESTO", "PRPSC", "PRSTAT", "KOMENTAR"})
        row.setValue(name, shown.value(name));
    sheet.insert(row);
    // Takes the sheet over and keeps it open until showPrintManager returns; the name is the one
    // that call is given.
    const OpenF printed{"tiskobprtn", std::move(sheet)};
    showPrintManager("OBPRTN50", "tiskobprtn", {}, "tisk_dokladu");
}

void openNewPartnerCard(const QString& caller) {
    // Only the first two characters count as the unit. A blank setting falls back to the current
    // unit.
    const QString chosen = IsprisText("JEDNAKT", {"OB"}).left(2);
    openNewPartnerCardOf(chosen.trimmed().isEmpty() ? session().gobakt : chosen, caller);
}

void openNewPartnerCardOf(const QString& unit, const QString& caller) {
    // Unit "02" gives the window name N_OB02, so a second request for that unit meets the card
    // already open. The 0 in fourth place, where openPartnerCard passes the partner's key, means
    // that there is no partner yet.
    showNamedWindow("N_OB" + unit, documentClass("OB", unit, "obdoklad01"),
                    {"OB", unit, 0, 0, 0, 0, 0, caller});
}

void showRecordedFile(const Record& file) {
    const QString recorded = file[obdocs::cesta].trimmed();
    const QString path = resolvePath(recorded);
    // The recorded text is tested apart from the resolved path, and isFile() turns down a folder
    // as well as a missing file.
    if (recorded.isEmpty() || !QFileInfo(path).isFile()) {
        prompter().ask({.text = "Dokument nebyl nalezen.", .title = "Chyba", .icon = MessageIcon::Stop});
        return;
    }
    // A kind without a program opens nothing, and says nothing.
    openInItsProgram(path);
}

// An open card is looked for before anything is locked, so bringing it forward leaves its edit
// mark alone.
void openPartnerCard(const Cursor& partners, const Record& partner) {
    const QString key = partner.padded(obprtn::jednno) + partner.padded(obprtn::kod);
    const QString name = partnerWindowName(key);
    if (const auto open = Window::named(name)) {
        open->show();
        return;
    }
    // A cursor of its own, so that the seek does not move the caller's. It must stand on the
    // partner before ZamkniD marks the row.
    Cursor row = partners.openAgain("partner");
    row.seek(partner[obprtn::jednno], partner[obprtn::kod]);
    // The right of the partner's own unit: a user may edit the partners of one unit and only see another's.
    const bool locked = Ispris("EDIT", {.module = "OB", .unit = partner[obprtn::jednno]}) && ZamkniD(row);
    auto unlock = qScopeGuard([&] {
        if (locked)
            guarded([&] { OdemkniD(row); });
    });
    const QString unit = partner[obprtn::jednno];
    // Once the window is shown the mark has to outlast this function, so the guard is dismissed;
    // if showing fails or throws, the guard gives the mark back. The fifth argument makes the card
    // read only when no mark was obtained.
    if (showNamedWindow(name, documentClass("OB", unit, "obdoklad01"),
                        {"OB", unit, 0, key, !locked, 0, 0, ""}))
        unlock.dismiss();
}

} // namespace tavelorn
