/*
 * Plans which window follows from a source document: its name, class, series, side and what to
 * import. planFollowUp() splits by kind into reservation and state windows, invoices, deliveries
 * and other new documents, and gives nothing when a unit, setting or right is missing. Planning is
 * not free of effects: an invoice leaves its source locked until releaseSource(), and a delivery
 * sets the session's stock location.
 */
#include "documents/filling/follow_up.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/basedoklad.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/window.h"
#include "rules/module_kinds.h"
#include "ui/launchers/documents.h"

namespace tavelorn {
namespace {

// Follows the four characters of a series in the name of a new document's window: "UC01" gives
// "UC0100000000". New documents of one series share that name, which is why open windows are
// looked up by it first.
const QString newSerial = "00000000";

// Reads just the first four characters, two of module and two of unit, so a series and a full
// document number serve alike.
std::optional<Unit> unitOf(Database& firm, const QString& series) {
    return Unit::find(firm, series.left(2), series.mid(2, 2));
}

std::optional<Record> headerOf(const Unit& unit, const DocumentNumber& document) {
    Cursor headers = openHeaders(unit);
    if (!headers.seek(document))
        return std::nullopt;
    return headers.record();
}

/// A module that is not there gets the kind's own window; one that names no document class gets the general
/// document, whatever the kind, rather than a delivery note's window for a credit note.
QString classFor(const QString& series, const QString& fallback) {
    const bool known = openTable(symods::table, "kod").seek(series.left(2));
    return documentClass(series.left(2), series.mid(2, 2), known ? QString("evdoklad01") : fallback);
}

/// "Výběr typu fakturace": the units of the series that the unit invoices into, and with FAKTPP those of
/// direct sale; nothing chosen gives the usual series.
QString chosenSeries(const FollowUpRequest& request, const Unit& unit) {
    const Record& row = unit.row();
    QStringList offered;
    const auto offer = [&](const QString& module) {
        for (const Record& other : unit.open(syjedn::table, "jednno").startingWith(module))
            offered << other[syjedn::modul] + other[syjedn::jednno];
    };
    offer(row[syjedn::omodul]);
    if (Ispris("FAKTPP", placeOf(unit)))
        offer("PP");
    // A request without a chooser is treated like a user who chose nothing.
    const QString chosen = request.chooseSeries ? request.chooseSeries(offered) : QString();
    return chosen.isEmpty() ? row[syjedn::omodul] + row[syjedn::ojednno] : chosen;
}

/// A service intervention or a claim is invoiced where its intervention type says.
QString seriesOfType(const Unit& unit, const DocumentNumber& source) {
    // Each missing link, be it the header, the table of types or the type itself, gives an empty
    // series, and invoicingSeries() then falls back to chosenSeries().
    const std::optional<Record> header = headerOf(unit, source);
    std::optional<Cursor> types = interventionTypes(unit);
    if (!header || !types || !types->seek((*header)[sypohb::fdoklad]))
        return {};
    return (*types)[sztypy::fmodul] + (*types)[sztypy::fjednno];
}

/// The series that an invoice of `source` goes into; empty when there is none.
QString invoicingSeries(const FollowUpRequest& request, const Unit& unit) {
    // A series in the request comes before everything else. Without one, FAKTJINE lets the user
    // choose; otherwise the unit's default applies, except in SZ and RE, where the intervention
    // type decides.
    if (Ispris("FAKTJINE", placeOf(unit)) && request.series.isEmpty())
        return chosenSeries(request, unit);
    // The request may carry a whole document number; "UC0100000012" is cut to "UC01".
    if (!request.series.isEmpty())
        return request.series.left(4);
    if (unit.module() != u"SZ" && unit.module() != u"RE")
        return unit.row()[syjedn::omodul] + unit.row()[syjedn::ojednno];
    const QString typed = seriesOfType(unit, request.source);
    return typed.trimmed().isEmpty() ? chosenSeries(request, unit) : typed;
}

/// Whether the open document window of that name is a new document made from `source`.
bool isMadeFrom(const QString& windowName, const DocumentNumber& source) {
    // The cast gives null both for no window and for a window of another kind, and either counts
    // as not made from the source.
    const auto* document = dynamic_cast<const basedoklad*>(Window::named(windowName).get());
    return document && document->call.source == source;
}

std::optional<FollowUp> invoice(Database& firm, const FollowUpRequest& request) {
    std::optional<Unit> unit = unitOf(firm, request.source.text());
    if (!unit)
        return std::nullopt;
    // Kept apart from `unit`, which for a delivery note is exchanged below for the order's unit,
    // while the lock still belongs on the note.
    DocumentNumber locked = request.source;
    if (request.source.module() == u"DL") {
        // A note is invoiced by the settings of the order that its first item came from.
        Cursor deliveries = unit->open(skzbhb::table, "cislozb");
        if (!deliveries.seek(request.source))
            return std::nullopt;
        unit = unitOf(firm, deliveries[skzbhb::cislopz]);
        if (!unit)
            return std::nullopt;
    }
    const QString series = invoicingSeries(request, *unit);
    // Fewer than four characters cannot be split into module and unit, so there is nothing to
    // invoice into.
    if (series.trimmed().size() < 4)
        return std::nullopt;
    FollowUp plan{.publicName = series + newSerial,
                  .windowClass = classFor(series, "evdoklad01"),
                  .module = series.left(2),
                  .unit = series.mid(2, 2),
                  .import = request.source};
    if (!request.underName && Window::named(plan.publicName)) {
        // Brought forward, the open invoice of another source would look like this one's.
        if (request.refusesOpenSeries || !isMadeFrom(plan.publicName, request.source)) {
            Chyba("SYSTEM", 1);
            return std::nullopt;
        }
        // Returns before the right is asked and before any lock is taken. lockedSource stays
        // false, so releaseSource() leaves alone the lock that the open invoice may hold.
        plan.alreadyOpen = true;
        return plan;
    }
    // Asked before the locking, so that a refusal leaves no lock behind.
    if (!Ispris("INS", {.module = plan.module, .unit = plan.unit, .firm = &firm}))
        return std::nullopt;
    // The note itself is locked, whichever order's unit it is invoiced by, its header found within the
    // transaction that locks it, from what earlier ones kept.
    const std::optional<Unit> owner = unitOf(firm, locked.text());
    Cursor headers = openHeaders(*owner);
    if (!ZamkniD(headers, {KeyPiece(locked)}))
        return std::nullopt;
    plan.lockedSource = true;
    return plan;
}

// The rights of one stock location. An empty optional means that no goods of that side were met
// there, so the right was not asked; it is not the same as a refusal.
struct Place {
    QString location;
    std::optional<bool> receipt, issue;
};

/// The first location of the source's permitted goods where the user may deliver, and the side.
std::optional<std::pair<QString, bool>> deliveryPlace(Database& firm, const FollowUpRequest& request,
                                                      const Unit& unit) {
    const QString stockSet = unit.sets().stock;
    std::vector<Place> places;
    // Adds a location at its first appearance, which keeps the order of the lines, and asks for
    // each right once per location and side. Three issue lines at one location cost one question,
    // and `receipt` stays empty.
    const auto note = [&](const QString& location, bool receipt) {
        auto place = std::ranges::find(places, location, &Place::location);
        if (place == places.end())
            place = places.insert(places.end(), Place{location});
        std::optional<bool>& allowed = receipt ? place->receipt : place->issue;
        if (!allowed)
            allowed = Ispris(receipt ? "DLPRIJ" : "DLVYD",
                             {.module = "SK", .unit = stockSet, .location = location, .firm = &firm});
    };
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    // Where the source keeps invoice items, the permitted quantity stands on the order line that
    // each item refers to, so that line is sought first. Otherwise the source's own lines carry
    // it.
    if (keepsInvoiceItems(unit.moduleRow())) {
        for (const Record& item : unit.open(skuchb::table, "cislouc").startingWith(request.source)) {
            if (item[skuchb::typ] == u"SK" && requests.seek(item[skuchb::cislopz]) &&
                requests[skpzhb::mnpovo] > 0)
                note(item[skuchb::lokace], item[skuchb::skstr]);
        }
    } else {
        for (const Record& line : requests.startingWith(request.source)) {
            if (line[skpzhb::typ] == u"SK" && line[skpzhb::mnpovo] > 0)
                note(line[skpzhb::lokace], line[skpzhb::skstr]);
        }
    }
    // Otherwise the user's choice in the action menu would simply do nothing.
    if (places.empty()) {
        Chyba("POLOZKY", 175);
        return std::nullopt;
    }
    // Tries the wanted side at all locations before the other side at any. If an issue is wanted,
    // A allows just receipts and B allows issues, the answer is B as an issue, although A comes
    // first.
    for (const bool side : {request.receipt, !request.receipt}) {
        for (const Place& place : places) {
            if ((side ? place.receipt : place.issue).value_or(false))
                return std::pair(place.location, side);
        }
    }
    return std::nullopt;
}

std::optional<FollowUp> delivery(Database& firm, const FollowUpRequest& request, bool receipt) {
    const std::optional<Unit> unit = unitOf(firm, request.source.text());
    if (!unit)
        return std::nullopt;
    // The side may have been decided by the caller, so it replaces the one in the request before
    // the search.
    FollowUpRequest asked = request;
    asked.receipt = receipt;
    if (unit->moduleRow()[symods::typm] == u"P") {
        // For this module type the request's location is used as it is and no goods are searched,
        // so the side stays as asked.
        session().gsklokace = request.location;
        Cursor headers = openHeaders(*unit);
        if (headers.seek(request.source))
            headers.update({{sypohb::pocopra, countedEdit(headers[sypohb::pocopra])}});
    } else {
        const std::optional<std::pair<QString, bool>> place = deliveryPlace(firm, asked, *unit);
        if (!place)
            return std::nullopt;
        session().gsklokace = place->first;
        // The place found may turn the side round, and the right, the plan and the window all
        // follow it from here.
        receipt = place->second;
    }
    Cursor modules = Unit(firm, Sets{}).open(symods::table, "kod");
    if (!modules.locate([](const Record& module) { return module[symods::skltyp] == u"ZBHB"; }))
        return std::nullopt;
    const QString stockSet = unit->sets().stock;
    // The delivery belongs to the source's stock, not to its unit: module "DL" with stock "01"
    // gives the series "DL01".
    const QString series = modules[symods::kod] + stockSet;
    const QString location = request.location.isEmpty() ? session().gsklokace : request.location;
    // Still needed after the search: the first branch asked for no right, and a location in the
    // request takes precedence over the one found.
    if (!Ispris(receipt ? "DLPRIJ" : "DLVYD",
                {.module = "SK", .unit = stockSet, .location = location, .firm = &firm}))
        return std::nullopt;
    return FollowUp{.publicName = series + newSerial,
                    .windowClass = classFor(series, "dldoklad01"),
                    .module = series.left(2),
                    .unit = series.mid(2, 2),
                    .receipt = receipt,
                    .import = request.source};
}

// A source whose unit or header is not found counts as an issue.
bool sourceReceipt(Database& firm, const DocumentNumber& source) {
    const std::optional<Unit> unit = unitOf(firm, source.text());
    const std::optional<Record> header = unit ? headerOf(*unit, source) : std::nullopt;
    return header && (*header)[sypohb::skstr];
}

} // namespace

std::optional<FollowUp> planFollowUp(Database& firm, const FollowUpRequest& request) {
    const QString& kind = request.kind;
    const QString own = request.source.text().left(4);
    // These windows are named after the full source number, so each source has its own, unlike new
    // documents, which share one name per series.
    if (kind == u"RE" || kind == u"ST") {
        return FollowUp{.publicName = (kind == u"RE" ? "reze" : "stav") + request.source.text(),
                        .windowClass = kind == u"RE" ? "skreze" : "zmenstav",
                        .module = own.left(2),
                        .unit = own.mid(2, 2),
                        .import = request.source};
    }
    if (kind == u"UC")
        return invoice(firm, request);
    QString series;
    if (kind == u"SZ") {
        const QString module = IsprisText("REMODUL"), unit = IsprisText("REJEDNNO");
        if (module.isEmpty() || unit.isEmpty())
            return std::nullopt;
        series = module + unit;
    } else if (kind == u"VY" || kind == u"PZ" || kind == u"DO") {
        series = request.series.isEmpty() ? own : request.series.left(4);
    } else {
        // A delivery started directly from a document goes the opposite way: a source that is a
        // receipt gives an issue. Under a name, and for the remaining kinds, the request's side
        // holds.
        const bool receipt =
            kind == u"DL" && !request.underName ? !sourceReceipt(firm, request.source) : request.receipt;
        return delivery(firm, request, receipt);
    }
    // A new document needs the right to make one in its series, whichever way it is started.
    const bool isOpen = !request.underName && Window::named(series + newSerial);
    if (!isOpen && !Ispris("INS", {.module = series.left(2), .unit = series.mid(2, 2), .firm = &firm}))
        return std::nullopt;
    // A credit note keeps the side of its source, where a direct delivery turns it round.
    const bool credits = kind == u"DO" && !request.underName;
    return FollowUp{.publicName = series + newSerial,
                    .windowClass = classFor(series, "dldoklad01"),
                    .module = series.left(2),
                    .unit = series.mid(2, 2),
                    .receipt = credits ? sourceReceipt(firm, request.source) : request.receipt,
                    .import = request.source,
                    .creditNote = credits,
                    .alreadyOpen = isOpen};
}

// Does nothing for plans that took no lock. The unit can be dereferenced because invoice() sets
// lockedSource only after finding the unit of the same number. A header that has gone since then
// leaves nothing to unlock.
void releaseSource(Database& firm, const FollowUp& followUp) {
    if (!followUp.lockedSource)
        return;
    const std::optional<Unit> unit = unitOf(firm, followUp.import.text());
    Cursor headers = openHeaders(*unit);
    if (headers.seek(followUp.import))
        OdemkniD(headers);
}

} // namespace tavelorn
