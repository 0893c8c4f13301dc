/*
 * Decides which rows move their goods at once, and finds or makes the note headers they move on.
 * GenPrDLHlav only enters the location and its side in dueNotes. When goods are really delivered,
 * deliverOnNoteAt looks the location up there and noteFor makes the header through GenerDodak,
 * listing it in primedodaky so that later rows share it. The decision must therefore come before
 * the delivery, and both must use the same location.
 */
#include "documents/saving/delivery_notes.h"

#include "core/access/rights.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "rules/module_kinds.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

/// Blank when there is no such location.
Record locationRow(const Unit& unit, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    locations.seek(location);
    return locations.record();
}

/// For the row of a unit or of a location.
bool asksForNotes(const Record& row, bool receipt) {
    return row[receipt ? syjedn::dlprij : syjedn::dlvyd];
}

bool suppressesNotes(const Save& save, const Unit& unit, bool receipt) {
    // The option of the save suppresses issues only, while the unit can suppress either side.
    // Prestododej overrules both.
    const bool suppressed =
        unit.row()[receipt ? syjedn::bezdlprij : syjedn::bezdlvyd] || (!receipt && save.options.bezdlvyd);
    return suppressed && !save.options.Prestododej;
}

bool mayDeliver(const Unit& unit, const QString& location, bool receipt) {
    RightPlace place = placeOf(unit, "SK");
    place.location = location;
    return receipt ? Ispris("DLPRIJ", place) : Ispris("DLVYD", place);
}

/// An import delivers an issue only while something of it is undelivered and the free stock covers it.
bool isCoveredInImport(const Save& save, const Record& row, const QString& location) {
    const bool isNewInvoiceItem =
        save.kind == ItemKind::Invoice && !openItems(save.unit, save.kind).seek(row[keyOf(save.kind)]);
    Cursor request = openItems(save.unit, ItemKind::Request);
    request.seek(row[skpzhb::cislopz]);
    // A new invoice item skips this test. For other rows, 10 requested with 10 delivered ends
    // here, while 10 with 4 delivered goes on to the stock.
    if (!isNewInvoiceItem && row[skpzhb::mnoz] <= request[skpzhb::dodano])
        return false;

    Cursor state = save.unit.open(skstlo::table, "kod");
    // With stav 12, povvyd 3 and blkvyd 2 the free stock is 7, which covers a row of 7 but not one
    // of 8.
    if (state.seek(location, row[skpzhb::kod]) &&
        state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd] >= row[skpzhb::mnoz])
        return true;
    // Too little stock is no failure of the save: the row is just not delivered, and a line in the
    // firm's folder names the goods.
    appendText(asFolder(save.unit.firm().folder()) + "IMPCHYBY.TXT", " Na dokladu " + save.doklad.text() +
                                                                         " nebylo možné dodat zboží " +
                                                                         row[skpzhb::kod] + ".\r\n");
    return false;
}

bool deliversItem(Save& save, const Record& row, const QString& location, bool receipt) {
    // Under jenpozad the unit itself must ask for notes on this side; the setting of the location
    // is not enough.
    if (!isStock(row) || (save.module[symods::jenpozad] && !asksForNotes(save.unit.row(), receipt)))
        return false;
    // deliversAutomatically looks at settings only, so the user's right is asked for here.
    // neptej_se_a_dodej stands in for both, but not for a missing location.
    if (!deliversAutomatically(save, location, receipt) ||
        !(save.options.neptej_se_a_dodej || mayDeliver(save.unit, location, receipt)))
        return false;
    // Only an issue that would be delivered is worth a line in the import's log.
    if (save.options.Import_polozek_dokladu && !receipt && !isCoveredInImport(save, row, location))
        return false;
    // Only the need for a note is recorded. A further row of the location leaves the entry as it
    // is.
    save.dueNotes.try_emplace(location, receipt);
    return true;
}

/// Where the goods of an issue are received at once; nothing when they wait for a note of their own.
std::optional<QString> receivingLocation(const Save& save, const Record& issue) {
    // The number of the issue's request begins with that of its document, which leads to the unit
    // of the transfer or assembly.
    const DocumentNumber source(issue[skzbhb::cislopz]);
    const std::optional<Unit> unit = Unit::of(save.unit.firm(), source);
    if (!unit)
        return std::nullopt;

    QString location = issue[skzbhb::lokace];
    bool asked = false;
    // A transfer is received at the target location in its header, and that location must ask for
    // notes. An assembly is received where it was issued, and its own unit must ask. For any other
    // source `asked` stays false.
    if (unit->moduleRow()[symods::ispres]) {
        Cursor transfer = openHeaders(*unit);
        transfer.seek(source);
        location = transfer[sypohb::dolokace];
        asked =
            asksForNotes(locationRow(save.unit, location), true) && !suppressesNotes(save, save.unit, true);
    } else if (unit->moduleRow()[symods::ismont]) {
        asked = asksForNotes(unit->row(), true) && !suppressesNotes(save, *unit, true);
    }
    return asked && mayDeliver(save.unit, location, true) ? std::optional(location) : std::nullopt;
}

bool receivesIssue(Save& save, const Record& row) {
    // A receipt has no other half to receive, and a row with cislodo filled in is a correction.
    if (row[skzbhb::skstr] || !row[skzbhb::cislodo].isEmpty())
        return false;
    const std::optional<QString> location = receivingLocation(save, row);
    if (location && save.dueNotes.empty()) // all receipts of the save share one note
        save.dueNotes.emplace(*location, true);
    return location.has_value();
}

} // namespace

std::optional<Unit> deliveryNoteUnit(const Unit& unit) {
    Cursor modules = unit.open(symods::table);
    // The first module that keeps deliveries is taken, with DL as the fallback. Callers must
    // expect an empty result.
    return Unit::find(unit.firm(), modules.locate(keepsDeliveries) ? modules[symods::kod] : "DL",
                      unit.sets().stock);
}

DocumentNumber GenerDodak(const Record& source, const QString& location, bool receipt,
                          const WriteContext& context) {
    // The context must carry the unit of the note, since value() throws without one; noteFor tests
    // it first.
    const Unit& unit = context.unit.value();
    Cursor headers = openHeaders(unit);
    Record note = headers.newRecord().copyFrom(source);
    if (source[sypohb::doklad].module() != unit.module()) // a note made from a note has the same source
        note.set(sypohb::odoklad, source[sypohb::doklad]);
    // These must follow copyFrom, as they overwrite what the source brought. The empty values keep
    // its own details off the note.
    note.set({{sypohb::ucetno, unit.row()[syjedn::ucetno]},
              {sypohb::skstr, receipt},
              {sypohb::ucstr, receipt},
              {sypohb::zlokace, location},
              {sypohb::znazev, locationRow(unit, location)[skjelo::loknazev]},
              {sypohb::phdat, session().gdatum},
              {sypohb::vystdat, session().gdatum},
              {sypohb::ajmeno, {}},
              {sypohb::vsymbol, {}},
              {sypohb::exdoklad, {}},
              {sypohb::opravil, {}},
              {sypohb::datopra, {}}});
    // A note carries goods only: what paid or used the source document stays with it.
    for (Field<Decimal> zeroed : {sypohb::devcastka, sypohb::castka, sypohb::jcastka, sypohb::mdcastka,
                                  sypohb::dalcastka, sypohb::nevyrov, sypohb::devuhraz, sypohb::uhraz,
                                  sypohb::devpouzit, sypohb::pouzit, sypohb::cislodokl})
        note.set(zeroed, 0);
    stampCreated(note);
    return MainIns(headers, note, context)[sypohb::doklad];
}

bool isListed(const std::vector<DirectNote>& notes, const QString& key) {
    return std::ranges::find(notes, key, &DirectNote::key) != notes.end();
}

DocumentNumber noteFor(Save& save, std::vector<DirectNote>& notes, const QString& key, const Record& source,
                       const QString& location, bool receipt) {
    // An entry with an empty number counts as found too, so a note that could not be made is
    // tried, and its failure recorded, only once per key.
    if (const auto listed = std::ranges::find(notes, key, &DirectNote::key); listed != notes.end())
        return listed->doklad;

    WriteContext context = save.contextFor({});
    // A unit that keeps deliveries itself puts the note among its own documents.
    context.unit = keepsDeliveries(save.module) ? save.unit : deliveryNoteUnit(save.unit);
    DocumentNumber note;
    const RowFailure failure{.key = save.docklic,
                             .what = "Nepodařilo se vystavit dodací list pro lokaci " + location};
    const auto generate = [&] { note = GenerDodak(source, location, receipt, context); };
    // The unit is tested first because openHeaders needs it; without one nothing is written and
    // the note counts as not made.
    const bool made = context.unit &&
                      writeGuarded(openHeaders(*context.unit), failure, save.result, generate, OnDisk::Later);
    if (made)
        save.result.deliveryNotes.push_back(note);
    return notes.emplace_back(key, made ? note : DocumentNumber()).doklad;
}

DocumentNumber noteAt(Save& save, const QString& location) {
    const auto due = save.dueNotes.find(location);
    if (due == save.dueNotes.end())
        return {};
    return noteFor(save, save.primedodaky, location, save.header, location, due->second);
}

void deliverOnNoteAt(Save& save, const QString& location,
                     const std::function<bool(const DocumentNumber& note)>& deliver) {
    // A listed note is not this call's to take back, so it stays whatever `deliver` answers, and
    // no transaction is opened around it.
    if (isListed(save.primedodaky, location)) {
        if (const DocumentNumber note = noteAt(save, location); !note.isEmpty())
            deliver(note);
        return;
    }
    if (!save.dueNotes.contains(location))
        return;
    GuardedTransaction withItsNote(save.unit.firm(), OnDisk::Later);
    // Unless the note is kept, a later row of the location makes its own, which may find its goods.
    withItsNote.onRollback(
        [&save, listed = save.primedodaky, made = save.result.deliveryNotes.size()]() mutable {
            // Rolling back the tables does not restore what noteFor changed in memory. Both values
            // are captured before noteAt runs: with 2 notes made so far, a third that is given up
            // is cut off again by the resize to 2.
            save.primedodaky = std::move(listed);
            save.result.deliveryNotes.resize(made);
        });
    const DocumentNumber note = noteAt(save, location);
    // `deliver` is not run with an empty number. When it answers false there is no commit, and the
    // new header goes with the transaction.
    if (note.isEmpty() || deliver(note))
        withItsNote.commit(); // a note that could not be made stays listed without a number
}

bool deliversAutomatically(const Save& save, const QString& location, bool receipt) {
    const Record place = locationRow(save.unit, location);
    // A location that is empty or not on file stops the delivery even under neptej_se_a_dodej.
    if (place[skjelo::lokace].isEmpty())
        return false;
    // It is enough that either the location or the unit asks, but suppression by the unit
    // overrules both.
    return save.options.neptej_se_a_dodej ||
           ((asksForNotes(place, receipt) || asksForNotes(save.unit.row(), receipt)) &&
            !suppressesNotes(save, save.unit, receipt));
}

bool GenPrDLHlav(Save& save, const Record& row, const QString& location, bool receipt) {
    if (!save.module[symods::issklad])
        return false;
    // For a delivery note `location` and `receipt` are not used; receivesIssue finds the receiving
    // place from the source document.
    return save.kind == ItemKind::Delivery ? receivesIssue(save, row)
                                           : deliversItem(save, row, location, receipt);
}

} // namespace tavelorn
