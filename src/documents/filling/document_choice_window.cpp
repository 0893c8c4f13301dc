/*
 * Runs the modal window in which a document is picked by module, unit, partner and number. The
 * fields write straight into choice_, and the same struct goes to the listing, to the check of a
 * typed number and to the take-over, so the three work with the same filters. Presets come first
 * and moduleChosen() after them, because it loads source_, from which documents() builds its
 * columns. The result is ident_, which numberTyped() sets and choose() requires; empty means that
 * nothing is chosen.
 */
#include "documents/filling/document_choice_window.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/filling/item_choice_window.h"
#include "documents/saving/item_kind.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "ui/combos/code_combos.h"

#include <QHash>
#include <QScopeGuard>

namespace tavelorn {
namespace {

/// The caption of a listed column: the lists name their columns by the fields of the query.
QString columnCaption(const QString& name) {
    // The keys are in capitals because the lookup raises the name to capitals: "vsymbol" gives
    // "Var. symbol". A name that is not here comes back unchanged as its own caption.
    static const QHash<QString, QString> captions = {
        {"CISLO", "Číslo"},       {"CISLODOKL", "Číslo"},
        {"DOKLAD", "Doklad"},     {"DOKLNO", "Číslo partnera"},
        {"VYSTDAT", "Vystaveno"}, {"SPLDAT", "Splatnost"},
        {"PRKOD", "Partner"},     {"DEVCASTKA", "Částka"},
        {"DEVUHRAZ", "Uhrazeno"}, {"MENA", "Měna"},
        {"PRIORITA", "Priorita"}, {"VSYMBOL", "Var. symbol"},
        {"POPIS", "Popis"},
    };
    return captions.value(name.toUpper(), name);
}

// Used both as the predicate of locate() for the preset and on single rows for the list, so that
// both mean the same by an open location.
bool isLocationOpen(const Record& location) {
    return location[skjelo::uzzamek].isEmpty();
}

} // namespace

impdokl::impdokl(const QString& name, DocumentChoiceCall call)
    : mainform("Výběr dokladu", name), call_(std::move(call)) {
    choice_.type = call_.type;
    // Without a target the presets from it are skipped, modules() goes by the session's unit and
    // vybakce() returns at once.
    if (call_.onlyNumber)
        call_.target = nullptr;
}

Layout impdokl::layout() {
    // Tested by prefix, since callers pass the longer "ZBHB" as well as "ZB".
    const auto isDelivery = [this] { return choice_.type.startsWith(u"ZB"); };
    return Column{
        Form{
            {"\\<Modul", field<ComboBox>("modul", choice_.module)
                             .items([this] { return modules(); })
                             .boundColumn(0)
                             .toolTip("Identifikace modulu")
                             .enabled([this] { return moduleEnabled_; })
                             .valid([this](ComboBox& box) {
                                 // Another module starts at the user's current unit of it.
                                 if (box.isModified())
                                     choice_.unit = session().currentUnit(choice_.module);
                                 // The comma yields true after the call, so this check never holds
                                 // the user in the field. The unit is replaced before it:
                                 // moduleChosen() keeps any unit that exists in the module, so a
                                 // number present in both modules would otherwise be carried over
                                 // from the old one.
                                 return moduleChosen(), true;
                             })},
            {"\\<Jednotka",
             field<maincombo>("jednno", choice_.unit)
                 .from(syjedn::table, "jednno", {syjedn::jednno, syjedn::nazev})
                 .only([this](const Record& unit) { return unit[syjedn::modul] == choice_.module; })
                 .toolTip("Identifikace jednotky")
                 .enabled([this] { return unitEnabled_ && !choice_.module.isEmpty(); })},
            {"Číslo \\<dokladu",
             field<ComboBox>("cislodokl", cislodokl_)
                 .items([this] { return documents(); })
                 .editable()
                 .toolTip("Související doklad")
                 .enabled([this] { return !choice_.module.isEmpty() && !choice_.unit.isEmpty(); })
                 .valid([this] { return numberTyped(); })},
            {"Kód \\<partnera",
             field("prkod", choice_.partner).upper().length(10).enabled([this] { return partnerEnabled_; })},
            {"ID dokladu", computed("vident", [this] { return ident_.text(); })},
            // The installation may give the label another caption.
            {make<doklabel>().named("llokace").caption("Cílová \\<lokace"),
             field<ComboBox>("lokace", choice_.location)
                 .items([this] { return locations(); })
                 .visible(isDelivery)
                 .valid([this] {
                     // The session follows the field at once, because an empty location in the
                     // choice is read as the session's current one.
                     session().gsklokace = choice_.location;
                     return true;
                 })},
            {field("nevyfa", choice_.uninvoiced).caption("Nevy\\<fakturované").visible([this] {
                return nevyfaShown_;
            })},
            {field("szall", choice_.allInterventions).caption("Všechny zásahy").visible([this] {
                return choice_.allInterventionsShown;
            })},
        },
        Buttons{spacer(), button("vyber", "\\<Vyber", [this] { choose(); }).asDefault(),
                button("konec", "\\<Skonči", [this] { leave(); }).asCancel().withoutValidation()},
    };
}

// The three branches exclude each other, so a "VY" choice takes no preset from its target.
// moduleChosen() has to come after the presets, as it completes the unit and sets which check
// boxes are shown, and the production case comes last because it overrides that.
bool impdokl::init() {
    const QString type = choice_.type;
    if (call_.onlyNumber) {
        // A window whose record has no partner field, such as the partner card itself, gives none.
        if (EditedDocument* active = documentOf(session().gaktobj);
            active && active->header().has(sypohb::prkod) && !Ispris("NEPLNPRKOD"))
            choice_.partner = active->header()[sypohb::prkod];
    } else if (type.startsWith(u"VY")) {
        choice_.allInterventionsShown = true;
    } else if (call_.target) {
        presetFromTarget();
    }
    if (type.startsWith(u"ZB"))
        presetLocation();
    if (!choice_.module.isEmpty())
        moduleChosen();
    // The fixed series of production lists by location alone: an uninvoiced filter would do nothing there.
    if (choice_.production)
        nevyfaShown_ = false;
    return true;
}

// Finds the source series in a fixed order: a "DOBR" choice stays in the target's own unit even
// for production, then come the fixed production settings, then the header's source document, and
// last the default source of the target's unit.
void impdokl::presetFromTarget() {
    EditedDocument& target = *call_.target;
    const QString type = choice_.type;
    const bool fakjine = Ispris("FAKJINE", placeOf(target.unit()));
    const Record& header = target.header();
    const bool production = target.unit().module() == u"VY" || call_.productionSource;
    const QString fixedModule = IsprisText("SPMODUL", {.module = "VY"});
    const QString fixedUnit = IsprisText("SPJEDNNO", {.module = "VY"});
    if (type.startsWith(u"DOBR")) {
        choice_.module = target.unit().module();
        choice_.unit = target.unit().number();
    } else if (production && !fixedModule.isEmpty() && !fixedUnit.isEmpty()) {
        // Both settings must be filled; with just one of them the source is found as for any other
        // target.
        choice_.module = fixedModule;
        choice_.unit = fixedUnit;
        choice_.production = true;
        moduleEnabled_ = unitEnabled_ = partnerEnabled_ = false;
        // Leaves before the partner is preset and before the fields are enabled again below, so
        // the fixed series stays closed even with FAKJINE and the list is not narrowed to a
        // partner.
        return;
    } else {
        const DocumentNumber source = header[sypohb::odoklad];
        choice_.module = source.isEmpty() ? QString(target.unit().row()[syjedn::omodul]) : source.module();
        choice_.unit = source.isEmpty() ? QString(target.unit().row()[syjedn::ojednno]) : source.unit();
    }
    const QString partner = header[sypohb::prkod];
    if (!Ispris("NEPLNPRKOD") && call_.blocked)
        choice_.partner = partner;
    // The flags are worked out once, here, and not while the fields are edited, so a field that
    // opened because it was empty does not close when the user fills it. With module, unit and
    // partner preset and no FAKJINE, a "UCHB" choice has all three closed. With FAKJINE they open,
    // except that "DOBR" keeps a filled module closed.
    if (call_.blocked) {
        const bool dobr = type.startsWith(u"DOBR");
        moduleEnabled_ = choice_.module.isEmpty() || (!dobr && fakjine);
        unitEnabled_ = choice_.unit.isEmpty() || fakjine;
        partnerEnabled_ = type.startsWith(u"PZ") || choice_.partner.isEmpty() || fakjine;
    }
}

// Prefers the location of the setting LOKAKT and falls back to the first open one in code order.
// With none open the location stays empty, and choose() then refuses a delivery.
void impdokl::presetLocation() {
    const Unit stock = Unit::current();
    const QString wanted = IsprisText("LOKAKT", {.module = "SK", .unit = stock.sets().stock});
    Cursor all = openTable(skjelo::table, "lokace");
    // The seek has to succeed before the record is looked at, as the cursor stands on the wanted
    // location only then.
    if (wanted.isEmpty() || !all.seek(wanted) || !isLocationOpen(all.record()))
        choice_.location = all.locate(isLocationOpen) ? QString(all[skjelo::lokace]) : QString();
    else
        choice_.location = wanted;
    session().gsklokace = choice_.location;
    Cursor shown = openTable(skjelo::table, "lokace");
    const QString name = shown.seek(choice_.location) ? QString(shown[skjelo::loknazev]) : QString();
    setCaption("Výběr dokladu " + choice_.location + " " + name);
}

// With no target the session's current unit stands in for it, and the side counts as not a
// receipt.
Items impdokl::modules() {
    Items items;
    const Unit target = call_.target ? call_.target->unit() : Unit::current();
    const bool receipt = call_.target && call_.target->header()[sypohb::skstr];
    for (const Record& module : offeredModules(target, choice_, receipt))
        items.add({module[symods::kod], module[symods::jmeno]});
    return items;
}

Items impdokl::locations() {
    Items items;
    // For deliveries a blocked call means a receipt, hence the right to receive; otherwise the
    // right to issue is asked, for each location separately.
    const QString right = call_.blocked ? "DLPRIJ" : "DLVYD";
    const QString stockSet = Unit::current().sets().stock;
    for (const Record& location : openTable(skjelo::table, "lokace").all()) {
        const QString code = location[skjelo::lokace];
        if (isLocationOpen(location) && location[skjelo::exsoubor].isEmpty() &&
            Ispris(right, {.module = "SK", .unit = stockSet, .location = code}))
            items.add({code, location[skjelo::loknazev]});
    }
    return items;
}

// Builds the columns anew with each filling, because they depend on the type and the chosen
// module. Cells and field definitions are both made in the order of `columns`, so entry i of one
// belongs to entry i of the other; a column added to one alone would shift the formats.
Items impdokl::documents() {
    const std::optional<Unit> unit = Unit::find(session().firm(), choice_.module, choice_.unit);
    const Record blank = unit ? openHeaders(*unit).newRecord() : Record();
    const std::vector<ChoiceColumn> columns = listedColumns(choice_, source_, blank, startFolder());
    std::vector<ListColumn> shown;
    auto fields = std::make_shared<Item::Fields>();
    for (const ChoiceColumn& column : columns) {
        // A hidden column gets width 0 whatever it asks for, a given width is kept, and a column
        // without one gets 12: 8 stays 8, 0 becomes 12.
        shown.push_back({columnCaption(column.title), column.hidden      ? 0
                                                      : column.width > 0 ? column.width
                                                                         : 12});
        // The visible number is put in as text below, so the definition of its numeric field would
        // not fit the cell.
        const FieldDefinition* field = column.field == u"CISLODOKL" ? nullptr : blank.find(column.field);
        fields->push_back(field ? std::optional(*field) : std::nullopt);
    }
    control<ComboBox>("cislodokl").columns(std::move(shown));
    Items items;
    for (const Record& header : listedDocuments(Unit::current(), choice_)) {
        std::vector<Value> cells;
        for (const ChoiceColumn& column : columns)
            cells.push_back(column.field == u"CISLODOKL" ? Value(header[sypohb::cislodokl].toString())
                                                         : header.value(column.field));
        Item item(std::move(cells));
        item.fields = fields; // amounts with the decimals of their fields
        items.add(std::move(item));
    }
    return items;
}

// Brings unit, source_ and the check boxes into line with the module. An unknown module gives a
// blank row, whose empty values switch the boxes off for "PZ" and the interventions box off for
// other types.
void impdokl::moduleChosen() {
    Cursor modules = openTable(symods::table, "kod");
    source_ = modules.seek(choice_.module) ? modules.record() : modules.newRecord();
    // A preset unit is kept as long as it exists in the module.
    if (choice_.unit.isEmpty() || !Unit::find(session().firm(), choice_.module, choice_.unit))
        choice_.unit = session().currentUnit(choice_.module);
    const QString type = choice_.type;
    if (type.startsWith(u"PZ"))
        nevyfaShown_ = QString(source_[symods::skltyp]).startsWith(u"PZ");
    else
        choice_.allInterventionsShown = source_[symods::typm] == u"S";
    // For invoicing the two check boxes replace each other, so this must follow the assignment
    // above: a module of typm "S" shows all interventions, another one the uninvoiced filter.
    if (type.startsWith(u"UC"))
        nevyfaShown_ = !choice_.allInterventionsShown;
}

// Turns the typed text into ident_. An empty field passes, so that the user can move on, but
// leaves no document for choose().
bool impdokl::numberTyped() {
    const QString typed = cislodokl_.trimmed();
    if (typed.isEmpty()) {
        ident_ = {};
        return true;
    }
    const std::optional<Decimal> number = Decimal::parse(typed);
    const std::optional<DocumentNumber> found =
        number ? typedDocument(Unit::current(), choice_, *number) : std::nullopt;
    if (found) {
        ident_ = *found;
        return true;
    }
    // Forgets an earlier hit, or "Vyber" could still take over the document typed before. The list
    // drops down to offer what may be chosen.
    ident_ = {};
    control<ComboBox>("cislodokl").dropDown();
    return false;
}

void impdokl::choose() {
    if (ident_.isEmpty()) {
        Chyba("SYMODS", 1);
        return;
    }
    if (choice_.type.startsWith(u"ZB") && choice_.location.isEmpty()) {
        Chyba("ULOZENI", 22);
        return;
    }
    if (!call_.onlyNumber && !choice_.type.isEmpty())
        vybakce();
    // A caller that made the window by its class name reads the number from what the window gives back.
    close(Value(ident_.text()));
}

void impdokl::vybakce() {
    if (!call_.target)
        return;
    // The inner function ends the notice's life before a result message is shown, and the guard
    // takes it down even when the take-over throws.
    const TakeOver result = [&] {
        Chyba("SYSTEM", 5);
        const auto clear = qScopeGuard([] { prompter().clearNotice(); });
        // The notice is not in the way while the user chooses the rows.
        const ChooseRows choose = [](Cursor& rows, const RowChoiceView& view) {
            prompter().clearNotice();
            seloprdl::choose(rows, view);
            Chyba("SYSTEM", 5);
        };
        return takeOver(*call_.target, choice_, ident_, choose);
    }();
    if (result == TakeOver::NothingToDeliver)
        Chyba("POLOZKY", 30);
    else if (result == TakeOver::NothingPermitted)
        Chyba("POLOZKY", 175);
    else if (result == TakeOver::NoItems)
        Chyba("POLOZKY", 62);
}

void impdokl::leave() {
    // vratdoklad() returns ident_ after the window has closed, so it must be empty for the caller
    // to see that the user left.
    ident_ = {};
    choice_.unit.clear();
    choice_.module.clear();
    close(false);
}

DocumentNumber impdokl::vratdoklad() {
    showModal();
    return ident_;
}

} // namespace tavelorn
