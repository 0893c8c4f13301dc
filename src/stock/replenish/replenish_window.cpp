/*
 * Runs the windows that propose items for a document and add the chosen ones to it.
 * ReplenishWindow holds the common course: presetLocation() sets the location and supplier, and
 * select() has the derived class fill a working table, lets the user choose and copies the chosen
 * rows. impstav and imppozad add their own options and decide in fill() which function of
 * replenish_fill does the work. Their init() may also call select() itself when the caller has
 * already given a location, so presetLocation() has to run before that.
 */
#include "stock/replenish/replenish_window.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/filling/item_choice_window.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

// A location with anything in uzzamek is neither preset nor offered in the list.
bool isOpen(const Record& location) {
    return location[skjelo::uzzamek].isEmpty();
}

// The order matches the options 1 to 4 of impstav: init() stores the index plus one and fill()
// takes one off. Reordering the list or the options alone would run another mode than the one
// shown.
const std::vector<QString> modes{"MIN", "MAX", "CHYBI", "NULA"};

} // namespace

ReplenishWindow::ReplenishWindow(const QString& title, const QString& name, ReplenishCall call)
    : mainform(title, name), call_(std::move(call)), title_(title) {}

Row ReplenishWindow::locationRow() {
    return Row{
        "Cílová \\<lokace",
        field<ComboBox>("lokace", lokace_).items([this] { return locations(); }).boundColumn(0).valid([this] {
            // Accepts every choice; the check is there for its effect on the caption and the
            // session.
            return locationChosen(), true;
        })};
}

Row ReplenishWindow::supplierRow() {
    return Row{field("iprkod", iprkod_).caption("Pouze zboží od \\<dodavatele"),
               field("prkod", prkod_).upper().length(10).enabled([this] { return iprkod_; })};
}

Layout ReplenishWindow::buttons() {
    return Buttons{spacer(), button("vyber", "\\<Vyber", [this] { select(); }).asDefault(),
                   button("konec", "\\<Skonči", [this] { close(false); }).asCancel().withoutValidation()};
}

void ReplenishWindow::presetLocation() {
    Cursor all = openTable(skjelo::table, "lokace");
    QString wanted = call_.location;
    if (wanted.isEmpty())
        wanted = IsprisText("LOKAKT", {.module = "SK", .unit = document().unit().sets().stock});
    // The caller's location comes first, then the LOKAKT value. If the result is empty, unknown or
    // closed, the first open location is taken, or none when all are closed.
    if (wanted.isEmpty() || !all.seek(wanted) || !isOpen(all.record()))
        lokace_ = all.locate(isOpen) ? QString(all[skjelo::lokace]) : QString();
    else
        lokace_ = wanted;
    // Brings the caption and the session into line with the preset before the user touches the
    // combo.
    locationChosen();
    const QString partner = document().header()[sypohb::prkod];
    // The supplier filter starts switched on whenever the document has a partner.
    iprkod_ = !partner.isEmpty();
    prkod_ = partner;
}

Items ReplenishWindow::locations() {
    Items items;
    const QString stockSet = document().unit().sets().stock;
    for (const Record& location : openTable(skjelo::table, "lokace").all()) {
        const QString code = location[skjelo::lokace];
        if (isOpen(location) && Ispris("DODOBCHPRI", {.module = "SK", .unit = stockSet, .location = code}))
            items.add({code, location[skjelo::loknazev]});
    }
    return items;
}

void ReplenishWindow::locationChosen() {
    // Shared by the whole session and set even for an empty or unknown location, for which only
    // the caption falls back to the title.
    session().gsklokace = lokace_;
    Cursor shown = openTable(skjelo::table, "lokace");
    if (lokace_.isEmpty() || !shown.seek(lokace_))
        return setCaption(title_);
    setCaption(lokace_ + " " + QString(shown[skjelo::loknazev]));
}

void ReplenishWindow::select() {
    // Leaves the window open, so that a location can still be chosen.
    if (lokace_.isEmpty()) {
        Chyba("ULOZENI", 22);
        return;
    }
    EditedDocument& target = document();
    // The proposals are collected in this working table, so the document gets no item before the
    // user has chosen.
    Cursor vyberdoc = MkDoc(target.storedItems());
    ItemTarget into(target, &vyberdoc);
    // Outside the module SP the reference stays empty, which makes the fill functions propose
    // without reading a source's stock in the plain top-up and in PLNPZPOZAD.
    const bool transfer = target.unit().module() == u"SP";
    fill(into, {.location = lokace_,
                .reference = transfer ? QString(target.header()[sypohb::zlokace]) : QString(),
                .supplier = iprkod_ ? prkod_.trimmed() : QString()});
    if (vyberdoc.rowCount() == 0) {
        Chyba("POLOZKY", 62);
        close(false);
        return;
    }
    seloprdl::choose(vyberdoc, {.name = "PzPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    Chyba("SYSTEM", 5);
    // Clears the notice however the function is left, by an exception as well.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    // Only rows marked in zmena and not in zruseno are taken: of three proposals with one marked,
    // one item is added. Each is copied onto a new record of the document's own items.
    for (const Record& row : vyberdoc.openAgain().all())
        if (row[skpzhb::zmena] && !row[skpzhb::zruseno])
            target.addItem(target.items().newRecord().copyFrom(row));
    // Summed once after the loop, when all the new items are in.
    target.sumTotals();
    target.items().top();
    close(true);
}

// impstav

impstav::impstav(const QString& name, ReplenishCall call) : ReplenishWindow("Doplnění stavu", name, call) {}

Layout impstav::layout() {
    const auto mode = [this](const char* caption, int index) {
        return Option(QString::fromUtf8(caption), index);
    };
    return Column{
        Form{locationRow()},
        field<OptionGroup>("typstavu", typstavu_)
            .options({mode("Doplnění minimálního stavu", 1), mode("Doplnění maximálního stavu", 2),
                      mode("Doplnění chybějících zásob", 3), mode("Vyprázdnění skladu", 4)}),
        Form{
            {field("obj", obj_).caption("Ignorovat již objednané zásoby")},
            {field("min", min_).caption("Doplnit do max. je-li stav>min")},
            {field("pol", pol_).caption("Brát v úvahu nastavení položek")},
            {field("celk", celk_).caption("Min.a Max.brát bez ohledu na lokaci"),
             field("seznlok", seznlok_).length(60).enabled([this] { return celk_; })},
            {field("opjedn", opjedn_).caption("Pro doplnění použít jen OP"),
             field("seznop", seznop_).length(60).enabled([this] { return opjedn_; })},
            supplierRow(),
        },
        buttons(),
    };
}

bool impstav::init() {
    if (!call().document)
        return false;
    setModal(true);
    presetLocation();
    if (!call().location.isEmpty() && call().soubtyp.isEmpty()) {
        // A caller that gives a location and no item table wants the proposals at once, as they come.
        const auto it = std::ranges::find(modes, call().mode.trimmed().toUpper());
        // "chybi" gives 3, whatever its case; an empty or unknown mode gives 0, which fill()
        // passes on as the plain top-up.
        typstavu_ = it == modes.end() ? 0 : int(it - modes.begin()) + 1;
        select();
        return false;
    }
    typstavu_ = 3;
    return true;
}

void impstav::fill(ItemTarget& proposals, const ReplenishPlace& place) {
    // Open orders replace the state altogether: the mode and the other stock options are not used.
    // The source location is left out as well, so the items carry the target location.
    if (opjedn_) {
        PLNPZOPSTAV(proposals, {.location = place.location, .supplier = place.supplier}, seznop_);
        return;
    }
    PLNPZSTAV(proposals, place,
              {.mode = typstavu_ >= 1 && typstavu_ <= 4 ? modes[typstavu_ - 1] : QString(),
               .ignoreOrdered = obj_,
               .topUp = min_,
               .itemSettings = pol_,
               .overLocations = celk_,
               .locations = seznlok_});
}

// imppozad

imppozad::imppozad(const QString& name, ReplenishCall call)
    : ReplenishWindow("Pokrytí požadavků", name, call) {}

Layout imppozad::layout() {
    return Column{
        Form{
            {"Požadavky zadané v období \\<od", field("oddata", oddata_), "d\\<o", field("dodata", dodata_)},
            supplierRow(),
            locationRow(),
        },
        buttons(),
    };
}

bool imppozad::init() {
    if (!call().document)
        return false;
    setModal(true);
    dodata_ = session().gdatum;
    // Both end days count in PLNPZPOZAD, so the default period covers eight days: from the 8th to
    // the 15th when gdatum is the 15th.
    oddata_ = dodata_ - 7;
    presetLocation();
    // A given location is enough to run at once; unlike impstav, this window does not look at
    // soubtyp.
    if (!call().location.isEmpty()) {
        select();
        return false;
    }
    return true;
}

void imppozad::fill(ItemTarget& proposals, const ReplenishPlace& place) {
    // The mode has to be empty, since PLNPZPOZAD returns without a proposal for any other.
    PLNPZPOZAD(proposals, place, QString(), oddata_, dodata_);
}

} // namespace tavelorn
