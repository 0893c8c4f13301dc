/*
 * Builds the window and the save plan of a document that moves goods from zlokace to dolokace. A
 * new header starts from a default source, headerPages() lets both locations be chosen while the
 * document is new and has no live issue rows, and takeOver() and fill() refuse to run without a
 * destination. transferSaving() extends the standard save with a location check and with two steps
 * that pass each other the rows set aside from the item save. The session's gsklokace carries the
 * last source chosen over to the next new document.
 */
#include "stock/transfers/transfer.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/checks/chain_checks.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/item_grid.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skjelo.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "stock/transfers/replaced_items.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/overtext.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

/// The source and the destination must both be named (ULOZENI 15 and 16).
CheckResult checkLocations(EditedDocument& document) {
    // The answer is a single message number, so with both locations empty only the source is
    // reported; 0 lets the save go on.
    const Record& header = document.header();
    if (header[sypohb::zlokace].isEmpty())
        return 15;
    if (header[sypohb::dolokace].isEmpty())
        return 16;
    return 0;
}

} // namespace

DocumentSaving spdoklad01::transferSaving() {
    // Each call builds its own plan and changes only that one. Nothing here reads a window, which
    // is what lets the function be static.
    DocumentSaving saving = DocumentSaving::standard();
    // The transfer keeps no long texts of its own.
    std::erase_if(saving.afterHeader, [](const SaveStep& step) { return step.name == u"popisy"; });
    // Put in front of the standard checks, so a transfer without a location is stopped by this
    // message before theirs.
    saving.checks.insert(saving.checks.begin(), {"lokace", &checkLocations});
    // The rows that a lowering could not keep, set aside for the save of the items and then back.
    auto aside = std::make_shared<std::vector<RecordNumber>>();
    // Both steps hold the same list through a shared pointer, because they run long after this
    // function has returned. It must stand before "polozky": the rows set aside have to lose their
    // change mark before the items are saved.
    saving.addStepAfter("stav", {"nahrazene", [aside](EditedDocument& document, SaveOutcome& outcome) {
                                     *aside = keepReplacedItems(document, outcome);
                                 }});
    // The exchange hands the list over and leaves it empty, so a later save with the same plan
    // cannot mark rows from this one again.
    saving.addStepAfter("polozky", {"odlozene", [aside](EditedDocument& document, SaveOutcome&) {
                                        markChangedAgain(document, std::exchange(*aside, {}));
                                    }});
    return saving;
}

spdoklad01::spdoklad01(const DocumentCall& call) : StockDocument(call) {
    zobrakci = true;
    // Called by name, with arguments that may come empty: an empty fromStock counts as false and
    // is tested before it is converted, and an empty mode becomes an empty string.
    method("insdokl", [this](const QString& type, const Value& fromStock, const Value& mode) {
        fill(type, !fromStock.isEmpty() && fromStock.as<bool>(), mode.isEmpty() ? QString() : mode.text());
    });
}

QString spdoklad01::captionText() const {
    if (!hasDocument())
        return StockDocument::captionText();
    // The cast is needed because this override is const while document() is not; the document is
    // only read. A new one shows its unit's module and number where a stored one shows its own
    // number.
    const EditedDocument& doc = const_cast<spdoklad01*>(this)->document();
    return "Skladový přesun : " + (doc.isNew() ? unit().module() + unit().number() : doc.number().text());
}

// Opening

void spdoklad01::nactinova() {
    // The base goes first, so that the locations set below have the last word over whatever it
    // puts in the header.
    StockDocument::nactinova();
    QString location = IsprisText("DEFLOKACE", placeOf(unit())).trimmed();
    if (location.isEmpty())
        location = session().gsklokace;
    // Remembered even when the location turns out not to be open; only the header is left blank
    // then.
    session().gsklokace = location;
    Record& header = record();
    // A location that is not open is not offered as the default. The source then stays empty until
    // the user picks one, and checkLocations() holds back the save until that is done.
    const bool usable = isOpen(location);
    header.set(sypohb::zlokace, usable ? location : QString());
    header.set(sypohb::znazev, usable ? locationName(location) : QString());
}

void spdoklad01::activated(bool firstTime) {
    StockDocument::activated(firstTime);
    refresh(); // SPJCD may have changed since the window was last in front
}

// Adds up cena over the rows that the list shows, so the receipt twins, which listsItem() leaves
// out, do not double the sum. It walks a clone, which keeps the list on its current row. Without a
// document or rows the answer is 0.
Decimal spdoklad01::indicativePrice() {
    if (!hasDocument())
        return 0;
    Decimal sum;
    if (std::optional<Cursor>& rows = shownItems()) {
        Cursor all = rows->clone();
        for (const Record& row : all.all())
            sum += row[skpzhb::cena];
    }
    return sum;
}

// The window

bool spdoklad01::mayChangeLocation() {
    // Only issue rows count, those without skstr. The combos use this as their entry condition, so
    // the user is stopped before typing and not after.
    if (liveRows([](const Record& row) { return !row[skpzhb::skstr]; }) == 0)
        return true;
    prompter().ask({"Před změnou lokace zrušte položky dokladu", "Chyba", MessageIcon::Stop});
    return false;
}

Layout spdoklad01::headerPages() {
    // Asked anew by both combos: a location can change only in editing and only until the first
    // save, after which stored rows and their receipts depend on it.
    const auto fixedOnceStored = [this] { return editace() && document().isNew(); };
    // The filter leaves out the location chosen on the other side, so the two combos cannot name
    // the same place, and offers only those where the user has the right to issue.
    Control& source = locationCombo("zlokace", [this](const QString& location) {
        return location != record()[sypohb::dolokace] && mayAt("SPVYD", location);
    });
    source.setEnabled(fixedOnceStored);
    source.handlers.when = [this] { return mayChangeLocation(); };
    source.handlers.valid = [this] {
        const QString location = record()[sypohb::zlokace];
        record().set(sypohb::znazev, locationName(location));
        session().gsklokace = location;
        return Verdict(true);
    };
    // The mirror of the source combo, with the right to receive in place of the right to issue.
    Control& destination = locationCombo("dolokace", [this](const QString& location) {
        return location != record()[sypohb::zlokace] && mayAt("SPPRIJ", location);
    });
    destination.setEnabled(fixedOnceStored);
    destination.handlers.when = [this] { return mayChangeLocation(); };
    destination.handlers.valid = [this] {
        const QString location = record()[sypohb::dolokace];
        const QString name = locationName(location);
        record().set(sypohb::donazev, name).set(sypohb::prno, location);
        // Location "02" named "Sklad" gives "02-Sklad". A blank location gives an empty text, as
        // otherwise a lone "-" would remain.
        record().set(sypohb::nazev, location.trimmed().isEmpty() ? QString() : location + "-" + name);
        return Verdict(true);
    };
    Control& purpose = field<ComboBox>(sypohb::fdoklad)
                           .items([] {
                               // When the list of types cannot be had, the combo is simply empty
                               // and the purpose can stay unset.
                               std::optional<Cursor> types = interventionTypes(session().firm(), "SZ");
                               return types ? Items::of(*types, {sztypy::typ, sztypy::popis}) : Items();
                           })
                           .clearable()
                           .enabled([this] { return editace(); });
    return Column{
        Form{
            {"Z \\<lokace", source, field("znazev").readOnly()},
            {"Do l\\<okace", destination, field("donazev").readOnly()},
            {"S\\<tředisko", headerField("stredisko", "dokstredisko"), "P\\<rojekt",
             headerField("projekt", "dokprojekt")},
            {"\\<Komentář", commentRow()},
            {"Typ \\<dopravy", transportField(), field<dokvypdopr>("vypdopr"), "Úč\\<el", purpose},
        },
        optionalFields(),
    };
}

/// A transport that charges freight goes to the destination, whose address becomes the delivery address.
Control& spdoklad01::transportField() {
    Control& transport = headerControl("doprava", "dokdoprava");
    transport.handlers.valid = [this] {
        // The address is filled when the transport is confirmed. A transport that is unknown or
        // charges no freight leaves the address as it stands, and so does a destination missing
        // from the list of locations; none of these refuses the entry.
        Cursor transports = unit().open(skdopr::table, "doprava");
        if (!transports.seek(record()[sypohb::doprava]) || !transports[skdopr::dopravne])
            return Verdict(true);
        Cursor locations = unit().open(skjelo::table, "lokace");
        if (locations.seek(record()[sypohb::dolokace]))
            record()
                .set(sypohb::prnazev, locations[skjelo::nazev])
                .set(sypohb::prulice, locations[skjelo::ulice])
                .set(sypohb::prmesto, locations[skjelo::mesto])
                .set(sypohb::prpsc, locations[skjelo::psc])
                .set(sypohb::kosoba, locations[skjelo::zodpoved])
                .set(sypohb::kontakt, locations[skjelo::telefon]);
        return Verdict(true);
    };
    return transport;
}

Layout spdoklad01::optionalFields() {
    // Decides over the whole form at once. The right is asked again on each refresh, which is why
    // activated() calls one.
    const auto shown = [this] { return may("SPJCD"); };
    const auto editing = [this] { return editace(); };
    // The registration and the driver suggest the rows of the look-up list SPZ, and either fills the other.
    Control& reference =
        field<overtext>(sypohb::vcislo).suggests("SPZ", "SPZ").fills("fob", "RIDIC").enabled(editing);
    Control& liability =
        field<overtext>(sypohb::fob).suggests("SPZ", "RIDIC").fills("vcislo", "SPZ").enabled(editing);
    Control& seller = field<overtext>(sypohb::zodpoved).suggests("ZODPOVED", "ZODPOVED").enabled(editing);
    Control& weight = headerControl("kssest");
    weight.setWidth(12);
    Control& priority = headerControl("priorita");
    priority.setWidth(2);
    return Form{
        {"datum", headerField("phdat", "dokphdat"), "JCD", reference, "Hmotnost", weight},
        {"Priorita", priority, "Ručení", liability, "Prodejce", seller},
    }
        .visible(shown);
}

Layout spdoklad01::totals() {
    return Form{{"Orientační cena", computed("orientcena", [this] { return Value(indicativePrice()); })
                                        .mask("999 999 999.99")
                                        .visible([this] { return may("ZOBRCENU"); })}};
}

/// The rows in the columns of the layout series 05, sortable under SORTXALI while edited.
Grid& spdoklad01::itemList() {
    // Runs over the same rows that indicativePrice() adds up. fill() looks the grid up by the name
    // "polozky" to give it the focus, so the two must agree.
    return make<ItemGrid>(unit(), "05").named("polozky").over(shownItems());
}

Layout spdoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.pozadavky = links.dodavky = links.platby = true;
    links.setVisible([this] { return !editace(); });
    Control& taking = takeOverButton([this] { takeOver(); });
    return Row{links, taking};
}

// Filling

bool spdoklad01::hasDestination() {
    if (!record()[sypohb::dolokace].isEmpty())
        return true;
    // The user is told here, so the callers only have to return.
    Chyba("ULOZENI", 22);
    return false;
}

void spdoklad01::takeOver() {
    if (!hasDestination())
        return;
    // The names stay lent until the method ends and so cover the whole run of the popup. The
    // location is the source, since that is where the goods are taken from.
    const Scope lent{{"doklobj", Value(shared_from_this())},
                     {"dokltyp", QString("PZ")},
                     {"lokace", QString(record()[sypohb::zlokace])}};
    showPopup("IMPAKCE");
    // The popup may have added items, so the list is shown anew before the rest of the window is
    // refreshed.
    showItems();
    refresh();
}

void spdoklad01::fill(const QString& type, bool fromStock, const QString& mode) {
    if (!hasDestination())
        return;
    // Taking over from another document needs only the type; mode matters just for the stock
    // window below.
    if (!fromStock) {
        insdokl(type);
        return;
    }
    // Only "NULA", with spaces around it ignored, works on the source. Any other mode, an empty
    // one included, tops up the destination.
    const QString location = record()[mode.trimmed() == u"NULA" ? sypohb::zlokace : sypohb::dolokace];
    showWindow("impstav", {"impstav", type, QString(), publicName(), location, mode});
    showItems();
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

void spdoklad01::akce() {
    // The same document is lent under two names here, where takeOver() lends only doklobj.
    const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"doklobj", Value(shared_from_this())}};
    showPopup("SPAKCE");
}

} // namespace tavelorn
