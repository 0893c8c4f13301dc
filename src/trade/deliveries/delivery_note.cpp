/*
 * Runs the window of one delivery note, a receipt or an issue, and supplies the checks and steps
 * of its save. The direction from receipt() picks the captions, helps decide whether the location
 * may change and is reversed for a corrective note. The window keeps its stock location in lokace_
 * and exchanges it with the session's. A changed location or issue date in the header is pushed
 * down into the rows of the copies. The quantities that rows arrive with are remembered in
 * takenOver_, so that later corrections can be measured against them.
 */
#include "trade/deliveries/delivery_note.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/date_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "trade/common/stock_locations.h"
#include "ui/grids/maingrid.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr auto CB_OPRDL = "O\\<pravný DL";
constexpr auto CB_AKCE = "\\<Akce";

/// The right in a module other than the note's own, with the note's unit.
bool mayIn(const Unit& unit, const QString& module, const QString& right) {
    RightPlace place = placeOf(unit);
    place.module = module;
    return Ispris(right, place);
}

// Gives an empty string for a location that the table does not have, so callers can store the
// result without a test.
QString locationName(const Unit& unit, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    return locations.seek(location) ? QString(locations[skjelo::loknazev]).trimmed() : QString();
}

} // namespace

int checkOrganisationNumber(EditedDocument& document) {
    const Record& header = document.header();
    // A number that is filled in passes at once; the right matters only for a note without one.
    if (!header[sypohb::vypno].isZero())
        return 0;
    const QString source =
        header[sypohb::odoklad].isEmpty() ? QString() : DocumentNumber(header[sypohb::odoklad]).module();
    // A note without a source, or whose source number yields a blank module, is judged by its own
    // module. The unit asked about is the note's in both cases.
    const QString module = source.trimmed().isEmpty() ? document.unit().module() : source;
    if (!mayIn(document.unit(), module, "ORGCIS"))
        return 0;
    return 24; // the save tells the user
}

DocumentSaving dldoklad01::deliverySaving() {
    // Each call builds its own list from the standard one, and the added step captures nothing, so
    // the result does not depend on a window.
    DocumentSaving saving = DocumentSaving::standard();
    // The note keeps no long texts of its own.
    std::erase_if(saving.afterHeader, [](const SaveStep& step) { return step.name == u"popisy"; });
    // The check goes second, behind the first standard one. Inserting at begin() + 1 needs that
    // first check to exist.
    saving.checks.insert(saving.checks.begin() + 1, {"orgcis", &checkOrganisationNumber});
    // The unlocking comes after the step "polozky", so a lock held under the note's number still
    // stands while that step runs.
    saving.addStepAfter("polozky", {"zdroj", [](EditedDocument& document, SaveOutcome&) {
                                        UnLockSD(document.unit(), "ZBHB", document.number());
                                    }});
    return saving;
}

dldoklad01::dldoklad01(const DocumentCall& call) : basedoklad(call) {
    zobrakci = true;
    method("opravnydl", [this] { opravnydl(); });
}

bool dldoklad01::may(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

// Until a document is loaded the direction is the one the window was called with; from then on the
// header's own value decides.
bool dldoklad01::receipt() const {
    return hasDocument() ? bool(record()[sypohb::skstr]) : call.receipt;
}

// The unit and the caption

void dldoklad01::ulozjedn() {
    // The counterpart of setjedn: this one copies the session's location into the window, the
    // other puts it back into the session.
    basedoklad::ulozjedn();
    lokace_ = session().gsklokace;
}

void dldoklad01::setjedn() {
    basedoklad::setjedn();
    // Each note works in its own location, whichever note was active before.
    if (!lokace_.isEmpty())
        session().gsklokace = lokace_;
}

QString dldoklad01::captionText() const {
    if (!hasDocument())
        return basedoklad::captionText();
    const Record& header = record();
    const EditedDocument& doc = const_cast<dldoklad01*>(this)->document();
    // A new note has no number to show yet, so its module and unit stand in for it.
    const QString number = doc.isNew() ? unit().module() + unit().number() : doc.number().text();
    return QString(header[sypohb::zlokace]).trimmed() + " " + QString(header[sypohb::znazev]).trimmed() +
           " : " + (receipt() ? "Příjmový " : "Výdejový ") + "dodací list : " + number;
}

// Opening

void dldoklad01::nactinova() {
    document().povprkod = false;
    basedoklad::nactinova();
    Record& header = record();
    // The location and its name are replaced together. When the header already has the session's
    // location, the stored name is left alone.
    if (header[sypohb::zlokace].isEmpty() || header[sypohb::zlokace] != session().gsklokace) {
        header.set(sypohb::zlokace, session().gsklokace);
        header.set(sypohb::znazev, locationName(unit(), session().gsklokace));
    }
    lokace_ = session().gsklokace;
    // The map must be emptied first: rememberTakenOver does not overwrite a known key, so
    // quantities of the previous note would otherwise survive.
    takenOver_.clear();
    rememberTakenOver();
}

void dldoklad01::nactidata() {
    document().povprkod = false;
    basedoklad::nactidata();
    // The location of a stored note wins over the one the window had; a blank one leaves lokace_
    // as it was. The session itself is not changed here.
    if (const QString location = record()[sypohb::zlokace]; !location.trimmed().isEmpty())
        lokace_ = location;
}

// The window

bool dldoklad01::initmodul() {
    if (auto* issued = find<dokvystdat>("vystdat")) {
        issued->alsoTaxPoint();
        issued->setEnabled([this] { return editace() && may("EDITVYSTDA"); });
        issued->handlers.entered = [this] { issuedAtEntry_ = record()[sypohb::vystdat]; };
        issued->handlers.valid = [this]() -> Verdict {
            // Only a date that differs from the one at entry touches the rows. The new date then
            // becomes the reference, so confirming it again does nothing.
            if (record()[sypohb::vystdat] != issuedAtEntry_) {
                redateRows();
                issuedAtEntry_ = record()[sypohb::vystdat];
            }
            return true;
        };
    }
    return basedoklad::initmodul();
}

Layout dldoklad01::headerPages() {
    const auto receiving = [this] { return receipt(); };
    const auto caption = [receiving](const char* onReceipt, const char* onIssue) {
        // The text is chosen each time the caption is asked for, not when the page is built,
        // because receipt() can change once a document is loaded.
        return [receiving, onReceipt, onIssue] { return QString(receiving() ? onReceipt : onIssue); };
    };
    Control& source = field("odoklad").readOnly();
    Control& order = field("lident").readOnly();
    Control& creator = headerControl("zadaval");
    creator.setEnabled([this] { return editace() && may("UPRZADAVAL"); });
    return Row{
        Form{
            {label(caption("Přijato na", "Vydáno na")), source, "Pořadí v lokaci", order},
            {label(caption("\\<Dodavatel", "O\\<dběratel")), partnerField()},
            {"Název", headerField("nazev")},
            {"Ulice", headerField("ulice")},
            {"Město", headerField("mesto"), "PSČ", headerField("psc")},
            {"S\\<kladová lokace", locationField()},
        }
            .stretch(3),
        Form{
            {label(caption("Nákupčí", "Prodejce")), headerField("zodpoved")},
            {"O\\<rganizační číslo", headerField("vypno")},
            {"Typ \\<dopravy", headerField("doprava", "dokdoprava")},
            {"Doplňkový doklad", headerField("doklno")},
            {"Zadával", creator},
            {"\\<Komentář", headerField("popis")},
        }
            .stretch(2),
    };
}

/// The partner comes from the source; a stored note may change it under EDITPRKOD.
Control& dldoklad01::partnerField() {
    Control& partner = headerControl("prkod", "dokprkod");
    partner.setEnabled([this] { return editace() && !document().isNew() && may("EDITPRKOD"); });
    return partner;
}

/// A new receipt may go to another location, under ZMENLOKACI; the location of a stored note stays.
Control& dldoklad01::locationField() {
    const auto changeable = [this] {
        return editace() && document().isNew() && receipt() && may("ZMENLOKACI");
    };
    // During editing the box is hidden unless it can be changed; outside editing it is shown but
    // disabled.
    return field<ComboBox>("zlokace")
        .items([this] {
            Cursor locations = unit().open(skjelo::table, "lokace");
            locations.setTest(usableLocation(unit()));
            return Items::of(locations, {skjelo::lokace, skjelo::loknazev});
        })
        .visible([this, changeable] { return changeable() || !editace(); })
        .enabled(changeable)
        .valid([this] {
            // The new location has to reach four places: the name in the header, this window, the
            // session and the rows already taken over. Leaving one out would let the note and its
            // rows disagree.
            const QString location = record()[sypohb::zlokace];
            record().set(sypohb::znazev, locationName(unit(), location));
            lokace_ = location;
            session().gsklokace = location;
            moveRowsTo(location);
            refresh();
            return Verdict(true);
        });
}

Grid& dldoklad01::itemList() {
    maingrid& items = make<maingrid>().named("polozky").showing({"XX", "ZBHB", "05"}).hlklic("");
    items.related(unit().open(skcisl::table, "kod"), "kod");
    // The order items stand beside the rows taken over from them.
    items.related(unit().open(skpzhb::table, "cislopz"), "cislopz");
    items.over(shownItems());
    return items;
}

Layout dldoklad01::actions() {
    // A note is paid through its invoices, so it has no payments of its own to show.
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.pozadavky = links.kontace = links.faktury = links.dodavky = true;
    // The links and the take-over button replace each other: the links show outside editing, the
    // button during it and only with PREBDODL.
    links.setVisible([this] { return !editace(); });
    Control& taking = takeOverButton([this] { preber(); });
    taking.setVisible([this] { return editace() && may("PREBDODL"); });
    return Row{links, taking};
}

// The rows

void dldoklad01::moveRowsTo(const QString& location) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    Cursor rows = doc.items().clone();
    // Lifting the test brings in the rows it hides, so they move as well. The work is done on a
    // clone, which leaves the document's own cursor with its test.
    rows.setTest({});
    for (bool more = rows.top(); more; more = rows.next())
        rows.update({{skzbhb::lokace, location}, {skzbhb::zmena, true}});
    if (Cursor* serials = doc.serialNumbers()) {
        Cursor all = serials->clone();
        all.setTest({});
        // Not every serial-number table has the change mark, so its presence is asked once before
        // the loop.
        const bool marks = all.has(skschb::zmena);
        for (bool more = all.top(); more; more = all.next()) {
            if (marks)
                all.update({{skschb::lokace, location}, {skschb::zmena, true}});
            else
                all.update({{skschb::lokace, location}});
        }
    }
}

void dldoklad01::redateRows() {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    // The rows take the taxable supply date from its own header field, so the two dates may
    // differ. The test is not lifted here, unlike in moveRowsTo.
    const Date issued = record()[sypohb::vystdat], taxed = record()[sypohb::phdat];
    Cursor rows = doc.items().clone();
    for (bool more = rows.top(); more; more = rows.next())
        rows.update({{skzbhb::datum, issued}, {skzbhb::datusk, taxed}, {skzbhb::zmena, true}});
}

void dldoklad01::preber() {
    if (record()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    // Remembering must follow the insertion, or the new rows would be missing from the map.
    insdokl("ZBHB");
    rememberTakenOver();
}

void dldoklad01::rememberTakenOver() {
    if (!document().hasCopies())
        return;
    Cursor rows = document().items().clone();
    // The first quantity seen is kept. A row that came with 10 and was lowered to 6 stays at 10 in
    // the map when another document is taken over.
    for (const Record& row : rows.all())
        takenOver_.try_emplace(row.padded(skzbhb::cislozb), row[skzbhb::mnoz]);
}

// The key must be padded in the same way as the map's keys. Looking up an unknown row moves the
// document's item cursor to it; a row that cannot be found gives zero.
Decimal dldoklad01::takenOver(const QString& itemKey) {
    if (const auto known = takenOver_.find(itemKey); known != takenOver_.end())
        return known->second;
    EditedDocument& doc = document();
    return doc.hasCopies() && doc.seekItem(itemKey) ? Decimal(doc.items()[skzbhb::mnoz]) : Decimal();
}

// The action

QString dldoklad01::akceCaption() const {
    // OPRDL decides whether the button is offered at all, DLAKCE whether it opens the menu or goes
    // straight to the corrective note.
    return may("DLAKCE") ? CB_AKCE : CB_OPRDL;
}

bool dldoklad01::offersAction() const {
    return may("OPRDL");
}

void dldoklad01::akce() {
    if (!may("DLAKCE")) {
        opravnydl();
        return;
    }
    // The popup reads these variables, so the scope needs a name that lives to the end of the
    // method; a bare temporary would end before the menu opens.
    const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"gendoklad", QString()}};
    showPopup("DLAKCE");
}

void dldoklad01::opravnydl() {
    // The name is made without a document number, so a window already open under this module and
    // unit is brought forward instead of a second being created.
    const QString name = DocumentCall::windowName(unit().module(), unit().number(), {});
    if (const auto open = Window::named(name)) {
        open->show();
        return;
    }
    // A new note has no number that the corrective one could name as its source.
    if (document().isNew())
        return;
    DocumentCall corrective{.name = name,
                            .module = unit().module(),
                            .unit = unit().number(),
                            .receipt = !receipt(),
                            .source = document().number()};
    if (const auto window = Window::create<dldoklad01>(corrective))
        window->show();
}

} // namespace tavelorn
