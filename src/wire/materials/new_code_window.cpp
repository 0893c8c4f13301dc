/*
 * Composes a wire code from the user's choices and appends it to the shared list of counted
 * materials. The kind steers the rest: it decides which combos are open, what the finish combo
 * lists, which checks refuses() applies and which code builder code() calls. save() then runs in a
 * fixed order of checks, code, length test, stock card and list row. A failed check or length test
 * leaves the window open with its input kept.
 */
#include "wire/materials/new_code_window.h"

#include "core/access/rights.h"
#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provedeni.h"
#include "handles/skcisl.h"
#include "handles/typytahu.h"
#include "platform/forms/forms.h"
#include "wire/codes/code_width.h"
#include "wire/codes/wire_code.h"
#include "wire/materials/counted_list.h"
#include "wire/orders/material_item.h"
#include "wire/statements/input_material.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/plants.h"

namespace tavelorn {
namespace {

Items grades() {
    Items items;
    if (std::optional<Cursor> rows = openSharedTable(jakosti::table, "jakost")) {
        for (const Record& row : rows->all())
            items.add(Item{Value(QString(row[jakosti::jakost]))});
    }
    return items;
}

/// A blank row, then the windings offered to the user.
Items windings() {
    Items items{Item{Value(QString()), Value(QString())}};
    if (std::optional<Cursor> rows = openSharedTable(naviny::table, "navin")) {
        for (const Record& row : rows->all()) {
            if (isOffered(row))
                items.add(Item{Value(QString(row[naviny::navin])), Value(QString(row[naviny::popis]))});
        }
    }
    return items;
}

/// Of rod its finishes; of coils a blank row, then the drawing types that add a suffix of their own.
Items finishesOrSuffixes(bool rod) {
    Items items;
    if (rod) {
        if (std::optional<Cursor> rows = openSharedTable(provedeni::table, "provedeni")) {
            for (const Record& row : rows->all())
                items.add(
                    Item{Value(row.padded(provedeni::provedeni)), Value(QString(row[provedeni::popis]))});
        }
        return items;
    }
    // The blank row lets a coil go without a suffix; it is added before the table is opened, so it
    // is offered even when the table is not available.
    items.add(Item{Value(QString()), Value(QString())});
    if (std::optional<Cursor> rows = openSharedTable(typytahu::table)) {
        for (const Record& row : rows->all()) {
            // A type whose suffix has one character or none after trimming is left out: "A " trims
            // to one and is skipped, "AB" is offered.
            if (QString(row[typytahu::skkodu]).trimmed().size() > 1)
                items.add(Item{Value(QString(row[typytahu::skkodu])), Value(QString(row[typytahu::popis]))});
        }
    }
    return items;
}

} // namespace

qvt06::qvt06() : detform("Nový kód") {}

Layout qvt06::layout() {
    return Column{
        Form{
            {"Druh materiálu", field<ComboBox>("druh", druh_)
                                   .items(std::function<Items()>(materialKinds))
                                   .columns({{4}, {20}})},
            {"Průměr", pageSpinner(field<Spinner>("prumer", prumer_), 100, Decimal(1) / 10, "999.99")},
            {"Jakost", field<ComboBox>("jakost", jakost_)
                           .items(std::function<Items()>(grades))
                           .columns({{10}})
                           .enabled([this] { return rod() || !Ispris("JEJAKOST", {.module = "VY"}); })},
            {"Návin", field<ComboBox>("navin", navin_)
                          .items(std::function<Items()>(windings))
                          .columns({{10}, {20}})
                          .enabled([this] { return !druh_.isEmpty() && !rod(); })},
            {"Provedení", field<ComboBox>("provedeni", provedeni_)
                              .items(std::function<Items()>([this] { return finishesOrSuffixes(rod()); }))
                              .columns({{10}, {20}})},
            {"Specifikace", field<TextBox>("spec", spec_).length(20).upper()},
        },
        Buttons{spacer(), button("uloz", "\\<Ulož", [this] { save(); }).icon("document-save"),
                button("konec", "\\<Skonči", [this] { close(); }).asCancel()},
    };
}

// Stops at the first failed check, so the user gets one message at a time. In each return the
// comma tells the message and then yields true, whatever Chyba() answers.
bool qvt06::refuses() const {
    // Has to come first: rod() is false for an empty kind, so the later checks would treat a
    // missing kind as a coil and ask for a winding.
    if (druh_.isEmpty())
        return Chyba("QVT", 81), true;
    if (prumer_ <= 0)
        return Chyba("QVT", 82), true;
    if (!wirecode::fitsDiameterField(prumer_))
        return Chyba("QVT", 12), true;
    if (rod() && jakost_.trimmed().isEmpty())
        return Chyba("QVT", 83), true;
    if (!rod() && navin_.trimmed().isEmpty())
        return Chyba("QVT", 84), true;
    return false;
}

// Meaningful only once refuses() has returned false, since the parts are used here without another
// check.
QString qvt06::code() const {
    // The finish of rod is no part of its code.
    return rod() ? wirecode::rodCode(prumer_, jakost_)
                 : wirecode::coilCode(druh_, prumer_, navin_, provedeni_);
}

QString qvt06::cardName() const {
    if (rod())
        return wirecode::cardDescription("Válcovaný drát", prumer_, gradeName(jakost_));
    // The outer trim drops the space left at the end when no suffix is chosen.
    return wirecode::cardDescription("Tažený drát", prumer_,
                                     (windingName(navin_) + " " + provedeni_.trimmed()).trimmed());
}

void qvt06::save() {
    if (refuses())
        return;
    const QString composed = code();
    const Unit unit = Unit::current();
    if (!wirecode::fitsOrTell(composed, wirecode::stockCode(unit)))
        return;
    // materialCard() returns an existing card at once and asks only when one has to be made, so an
    // empty result here means the user declined.
    const std::optional<Record> card = materialCard(unit, composed, cardName());
    // Code and name are taken from the card, not from the composed text, so an existing card keeps
    // its own name in the list. Only the specification comes from the window.
    if (card)
        countedListOf(*this).insert({Change::named("KOD", (*card)[skcisl::kod]),
                                     Change::named("POPIS", (*card)[skcisl::popis]),
                                     Change::named("SPEC", spec_)});
    close();
}

} // namespace tavelorn
