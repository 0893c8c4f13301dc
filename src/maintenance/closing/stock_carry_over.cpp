#include "maintenance/closing/stock_carry_over.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/fifo_repair.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/text.h"

#include <QFile>

namespace tavelorn {
namespace {

/// The stored lines of one item of the opening stock document at a location, with their serial numbers.
struct StoredItem {
    QString kod;
    bool passes =
        true; ///< the item filter lets it through; the lines of an item that it stops stay as they are
    std::vector<Record> lines;
    std::vector<Record> serials;
};

/// The opening stock document of the next firm, the part of it that the run is at, and the tables of the
/// open firm that its lines come from.
struct OpeningStock {
    const CarryOver& frame;
    const StockClosing& closing;
    Unit unit;       ///< the internal-document unit of the next firm
    Unit sourceUnit; ///< the same unit of the open firm, whose stock set holds the layers
    DocumentNumber document;
    QStringList filter;
    /// The part: the stored lines of its items, with what this run changes of them, and its new lines, with
    /// their serial numbers. It is saved and let go every `linesPerPart` layers, so that a run again holds
    /// no more of a large document than a first run does.
    Cursor lines;
    Cursor serials;
    int carriedInPart = 0;
    /// The item that the walk of the layers is at, and those of its stored lines that carry a layer.
    StoredItem item;
    std::set<QString> met;
    std::set<QString> serialsMet;
    /// Stored lines of the items walked that carry no layer now, with their serial numbers: they go after
    /// the part is saved, which receives what the closed year still holds.
    std::vector<Record> unmet;
    std::vector<Record> unmetSerials;
    /// The delivery notes that the parts of the document share.
    std::shared_ptr<std::vector<DirectNote>> notes = std::make_shared<std::vector<DirectNote>>();
    /// The rows of the parts that failed, told together when the unit is carried.
    SaveResult failedInParts;
    /// Items whose line keeps a quantity that the layer no longer has.
    QStringList held;

    QString closingKey(const QString& lokace) const { return "SKL" + unit.number() + lokace.trimmed(); }
    Date closingDate() const { return unit.row()[syjedn::uzdat]; }
};

void setAccountingDefaults(const CarryOver& frame, const StockClosing& closing) {
    Cursor units = frame.next().open(syjedn::table.inSet("00"), "jednno");
    if (!units.locate([&](const Record& row) {
            return row[syjedn::modul] == "UC" && row[syjedn::jednno] == closing.accountingUnit;
        }))
        return;
    frame.write([&] {
        units.update({{syjedn::platba, closing.closingAccount}, {syjedn::kodp, closing.kodp}},
                     asCarriedOver());
    });
}

void carryLimits(const CarryOver& frame, const Unit& source, const Unit& unit) {
    if (!source.has(skstlo::table) || !unit.has(skstlo::table))
        return;
    Cursor into = unit.open(skstlo::table, "kod");
    Batches writes(frame.next());
    for (const Record& old : source.open(skstlo::table, "kod").all()) {
        if (old[skstlo::minstav] == 0 && old[skstlo::maxstav] == 0)
            continue;
        const Changes limits{{skstlo::minstav, old[skstlo::minstav]},
                             {skstlo::maxstav, old[skstlo::maxstav]}};
        if (!seekRowLike(into, old)) {
            writes([&] {
                into.insert(into.newRecord()
                                .set({{skstlo::lokace, old[skstlo::lokace]}, {skstlo::kod, old[skstlo::kod]}})
                                .set(limits),
                            asCarriedOver());
            });
        } else if (into[skstlo::datzada] <= old[skstlo::datzada] &&
                   into[skstlo::datopra] <= old[skstlo::datopra]) {
            writes([&] { into.update(limits, asCarriedOver()); });
        }
    }
    writes.commit();
}

void makeHeader(OpeningStock& stock) {
    Cursor headers = stock.unit.open(sypohb::table, "doklad");
    if (headers.seek(stock.document))
        return;
    const Date date = stock.closingDate();
    stock.frame.write([&] {
        headers.insert({{sypohb::doklad, stock.document},
                        {sypohb::vystdat, date},
                        {sypohb::phdat, date},
                        {sypohb::ucstr, true},
                        {sypohb::skstr, true},
                        {sypohb::prkod, "UZAV"},
                        {sypohb::kodp, stock.closing.kodp},
                        {sypohb::ucetno, stock.closing.closingAccount.left(10)},
                        {sypohb::dphkod, stock.unit.row()[syjedn::dphkod]}},
                       asCarriedOver());
    });
}

std::optional<Record> rowOf(const Unit& unit, TableStem table, const QString& tag, const QString& key) {
    if (key.trimmed().isEmpty())
        return {};
    Cursor rows = unit.open(table, tag);
    return rows.seek(key) ? std::optional(rows.record()) : std::nullopt;
}

/// The net amount of the source document's line in its currency for the quantity carried; nothing when the
/// line is gone or has no quantity.
std::optional<Decimal> sourceAmount(const std::optional<Record>& line, Decimal mnoz) {
    if (!line || (*line)[skuchb::mnoz] == 0)
        return {};
    return (mnoz * ((*line)[skuchb::dcena] - (*line)[skuchb::dcenadph]) / (*line)[skuchb::mnoz]).rounded(2);
}

/// Where the receipt that made a layer came from.
struct Origin {
    QString zeme;
    QString prkod = "UZAV";
    DocumentNumber saldo;
    Date datum;
};

Origin originOf(const OpeningStock& stock, const Record& layer) {
    const QString invoiceLine = layer[skrohb::cislouc];
    Origin origin{.datum = layer[skrohb::datum]};
    if (invoiceLine.trimmed().isEmpty())
        return origin;
    // A layer that an opening stock document of the closed year made keeps what that line had carried.
    if (invoiceLine.startsWith(stock.document.padded())) {
        if (const std::optional<Record> previous =
                rowOf(stock.sourceUnit, skuchb::table, "cislouc", invoiceLine))
            origin = {(*previous)[skuchb::zeme], (*previous)[skuchb::prkod], (*previous)[skuchb::saldo],
                      (*previous)[skuchb::datum]};
        return origin;
    }
    const DocumentNumber source(invoiceLine.left(12));
    const std::optional<Unit> unit = Unit::of(stock.frame.open(), source);
    if (const std::optional<Record> header =
            unit ? rowOf(*unit, sypohb::table, "doklad", source.padded()) : std::nullopt)
        origin = {(*header)[sypohb::vcislo], (*header)[sypohb::prkod],
                  DocumentNumber((*header)[sypohb::doklno]), (*header)[sypohb::phdat]};
    if (origin.prkod.trimmed().isEmpty())
        origin.prkod = "UZAV";
    return origin;
}

/// What the line tells of the receipt that made the layer: its date, partner and open item, the external
/// number, and the net amount of the source line for the quantity carried.
void deriveFromSource(OpeningStock& stock, Record& line, const Record& layer) {
    const Origin origin = originOf(stock, layer);
    line.set({{skuchb::zeme, origin.zeme},
              {skuchb::prkod, origin.prkod},
              {skuchb::saldo, origin.saldo},
              {skuchb::datum, origin.datum}});
    const QString invoiceLine = layer[skrohb::cislouc];
    const std::optional<Record> item =
        invoiceLine.trimmed().isEmpty()
            ? rowOf(stock.sourceUnit, skpzhb::table, "cislopz", layer[skrohb::cislopz])
            : rowOf(stock.sourceUnit, skuchb::table, "cislouc", invoiceLine);
    if (const std::optional<Decimal> amount = sourceAmount(item, line[skuchb::mnoz]))
        line.set(skuchb::dcena, *amount);
}

/// The item's card in the next firm, copied there from the closed year when it lacks it.
std::optional<Record> itemCard(OpeningStock& stock, const QString& kod) {
    Cursor cards = stock.unit.open(skcisl::table, "kod");
    if (cards.seek(kod))
        return cards.record();
    Cursor old = stock.sourceUnit.open(skcisl::table, "kod");
    if (!old.seek(kod))
        return {};
    stock.frame.write([&] { cards.insert(old.record(), asCarriedOver()); });
    return cards.record();
}

/// Whether the next year has issued from what the line received.
bool isDrawnOn(const OpeningStock& stock, const QString& line) {
    for (const Record& layer : stock.unit.open(skrohb::table, "cislouc").startingWith(line)) {
        if (layer[skrohb::skstr] && layer[skrohb::zbyva] < layer[skrohb::mnoz])
            return true;
    }
    return false;
}

/// What a line of the opening stock receives: a quantity at a value in the home currency, without VAT.
Changes receiving(Decimal quantity, Decimal value) {
    return {{skuchb::mnoz, quantity},     {skuchb::dcena, value},
            {skuchb::cena, value},        {skuchb::dcenadph, Decimal()},
            {skuchb::cenadph, Decimal()}, {skuchb::djcena, (value / quantity).rounded(2)}};
}

/// A new line of the opening stock document, under a provisional key that the save replaces.
Record newOpeningLine(const OpeningStock& stock, const Cursor& lines) {
    const QString key =
        stock.document.module() + stock.unit.number() + "ZZZZZZZZ" + zeroPadded(lines.rowCount() + 1, 8);
    return lines.newRecord().set({{skuchb::cislouc, key},
                                  {skuchb::cislopz, key},
                                  {skuchb::typ, "SK"},
                                  {skuchb::skstr, true},
                                  {skuchb::ucstr, true},
                                  {skuchb::datusk, stock.closingDate()},
                                  {skuchb::dphkod, stock.unit.row()[syjedn::dphkod]}});
}

SaveOptions openingStockSave(const OpeningStock& stock) {
    SaveOptions options;
    options.neptej_se_a_dodej = true;
    options.DEL_DODACI_LIST = true;
    // Nobody else writes the next firm while it is carried into.
    options.rowsPerTransaction = 200;
    options.notesOfEarlierParts = stock.notes;
    return options;
}

/// An empty part of the opening stock document, where a line is found by the layer that it carries.
Cursor linesCopy(const Unit& unit) {
    Cursor copy = MkDoc(unit.open(skuchb::table), Order{"cislouc"});
    copy.addIndex("carried", Formula("SKP"));
    copy.orderBy("cislouc");
    return copy;
}

Cursor serialsCopy(const Unit& unit) {
    return MkDoc(unit.open(skschb::table), Order{"cislouc"});
}

void collectFailures(OpeningStock& stock, SaveResult&& saved) {
    std::ranges::move(saved.failures, std::back_inserter(stock.failedInParts.failures));
}

/// The stored lines of the item that the walk is at and that carry no layer yet come into the part, with
/// their serial numbers: those of a new item, or what is left of one after a part was saved in its middle.
void takeIn(OpeningStock& stock) {
    if (!stock.item.passes)
        return;
    for (const Record& line : stock.item.lines)
        if (!stock.met.contains(line[skuchb::cislouc]))
            stock.lines.insert(line);
    for (const Record& serial : stock.item.serials)
        if (!stock.met.contains(serial[skschb::cislouc]))
            stock.serials.insert(serial);
}

/// The lines whose layer the closed year has used up, or holds at another quantity now, go. The next year's
/// issues that drew on them move first (dissolve), which needs the lines that carry the layers now to be
/// received, so this comes after the part is saved.
void cancelUnmet(OpeningStock& stock);

/// Saves the part in the order of the walk, which is the closed year's FIFO order, and not by layer id, which
/// a back-dated receipt would put last: the next year's layers of one delivery issue in the order they were
/// received. What the part's lines matched stays in the store only.
void savePart(OpeningStock& stock) {
    if (stock.carriedInPart > 0) {
        SaveOptions options = openingStockSave(stock);
        options.tellsFailures = false;
        stock.lines.orderBy("cislouc");
        collectFailures(stock, SaveDoc(stock.unit, stock.document, {stock.lines, &stock.serials}, options));
    }
    cancelUnmet(stock);
    stock.lines = linesCopy(stock.unit);
    stock.serials = serialsCopy(stock.unit);
    stock.carriedInPart = 0;
    takeIn(stock);
}

/// Puts the stored lines on the line that carries the layer: of those that name it, the one that receives
/// what the layer holds now, where an earlier run has written that one already, or else the first.
bool seekCarrier(Cursor& lines, const Record& layer) {
    lines.orderBy("carried");
    if (!lines.seek(layer[skrohb::cisloro]))
        return false;
    if (lines[skuchb::mnoz] == layer[skrohb::zbyva])
        return true;
    // A run killed after the new line was written and before the old one went left both.
    Cursor others = lines.clone();
    for (const Record& line : others.startingWith(layer[skrohb::cisloro])) {
        if (!line[skuchb::zruseno] && line[skuchb::mnoz] == layer[skrohb::zbyva]) {
            lines.orderBy("cislouc");
            return lines.seek(line[skuchb::cislouc]);
        }
    }
    return true;
}

void carryLayer(OpeningStock& stock, const Record& layer) {
    const std::optional<Record> card = itemCard(stock, layer[skrohb::kod]);
    const Decimal rest = layer[skrohb::zbyva];
    const Decimal value = layer[skrohb::zbcena];
    const Changes prices = receiving(rest, value);
    Cursor& lines = stock.lines;
    // A line that receives another quantity goes, and a new one takes its place: the delivery that an edit
    // would leave at the old quantity goes with it, since the carry-over takes back what it received.
    bool carried = seekCarrier(lines, layer);
    if (carried && lines[skuchb::mnoz] != rest && isDrawnOn(stock, lines[skuchb::cislouc])) {
        if (!drawsOnLine(stock.unit, lines[skuchb::cislouc])) {
            // Those issues may not move: taking the line back would undo them, so it stays and is told.
            stock.met.insert(lines[skuchb::cislouc]);
            stock.held << layer[skrohb::kod].trimmed();
            return;
        }
        // The next year has issued from it: the new line comes first, and the line goes once those issues
        // have moved onto it and the other open layers, as a line whose layer is used up does.
        carried = false;
    } else if (carried && lines[skuchb::mnoz] != rest) {
        lines.update({{skuchb::zruseno, true}, {skuchb::zmena, true}});
        stock.met.insert(lines[skuchb::cislouc]);
        carried = false;
    }
    if (carried) {
        Record line = lines.record();
        if (line[skuchb::cena] != value)
            line.set(prices);
        deriveFromSource(stock, line, layer);
        lines.update(line.set({{skuchb::zmena, true}, {skuchb::zruseno, false}}));
        stock.met.insert(lines[skuchb::cislouc]);
    } else {
        Record line = newOpeningLine(stock, lines)
                          .set({{skuchb::kod, layer[skrohb::kod]},
                                {skuchb::lokace, layer[skrohb::lokace]},
                                {skuchb::skp, layer[skrohb::cisloro]},
                                {skuchb::popis, card ? (*card)[skcisl::popis] : QString()},
                                {skuchb::mjedn, card ? (*card)[skcisl::mjedn] : QString()}});
        line.set(prices);
        deriveFromSource(stock, line, layer);
        lines.insert(line.set(skuchb::zmena, true));
    }
    const Record written = lines.record();
    const QString number = layer[skrohb::scislo].trimmed();
    if (!number.isEmpty()) {
        const QString serial = written[skuchb::lokace] + written[skuchb::kod] + number;
        if (stock.serialsMet.insert(serial).second) {
            // By the key of the line and number, which the working copy is ordered by: reading it from the
            // top for each number would grow with the square of the serial-numbered layers.
            Cursor& serials = stock.serials;
            if (!serials.seek(written[skuchb::cislouc], number))
                serials.insert(
                    serials.newRecord().copyFrom(written).set({{skschb::scislo, number},
                                                               {skschb::cislozb, written[skuchb::cislouc]},
                                                               {skschb::cislopz, written[skuchb::cislouc]},
                                                               {skschb::mnoz, rest},
                                                               {skschb::zbyva, rest},
                                                               {skschb::urrez, "P"}}));
        }
    }
    if (++stock.carriedInPart >= std::max(1, stock.closing.linesPerPart))
        savePart(stock);
}

/// What of a line the next year issued and no other layer has room for is received again by a line of just
/// that quantity, at the price at which the line received it, which takes those issues when they move. It
/// carries no layer of the closed year: a later run finds it among the lines that carry none, and moves
/// those issues on where room has come since. Its key; nothing when the save refused it.
std::optional<QString> receiveWhatStaysIssued(const OpeningStock& stock, const Record& line,
                                              const DrawsOnLine& draws) {
    const Decimal quantity = draws.withoutRoom;
    Cursor copy = linesCopy(stock.unit);
    Record rest = newOpeningLine(stock, copy)
                      .set({{skuchb::kod, line[skuchb::kod]},
                            {skuchb::lokace, line[skuchb::lokace]},
                            {skuchb::popis, line[skuchb::popis]},
                            {skuchb::mjedn, line[skuchb::mjedn]},
                            {skuchb::zeme, line[skuchb::zeme]},
                            {skuchb::prkod, line[skuchb::prkod]},
                            {skuchb::saldo, line[skuchb::saldo]},
                            {skuchb::datum, line[skuchb::datum]}})
                      .set(receiving(quantity, draws.valueWithoutRoom()));
    if (line[skuchb::mnoz] != 0)
        rest.set(skuchb::dcena, (line[skuchb::dcena] * quantity / line[skuchb::mnoz]).rounded(2));
    copy.insert(rest.set(skuchb::zmena, true));
    const SaveResult saved = SaveDoc(stock.unit, stock.document, {copy}, openingStockSave(stock));
    const auto key = saved.newKeys.find(rest[skuchb::cislouc]);
    if (!saved.ok() || key == saved.newKeys.end())
        return std::nullopt;
    return key->second;
}

void cancelLine(const OpeningStock& stock, const QString& key) {
    Cursor copy = MkDoc(stock.unit.open(skuchb::table), "cislouc", {key});
    if (!copy.seek(key))
        return;
    copy.update({{skuchb::zruseno, true}, {skuchb::zmena, true}});
    SaveDoc(stock.unit, stock.document, {copy}, openingStockSave(stock));
}

/// Before a line goes whose layer the closed year has used up or holds at another quantity now, the next
/// year's issues that drew on what it received move to other open layers, the latest first: an issue that a
/// layer cannot take whole is split. What none of them has room for stays issued of the opening stock, on a
/// line of just that quantity. False where the line must stay as it is; the user is told where the issues
/// may not move at all.
bool dissolve(OpeningStock& stock, const Record& line) {
    const QString key = line[skuchb::cislouc];
    const std::optional<DrawsOnLine> draws = drawsOnLine(stock.unit, key);
    const auto held = [&] {
        stock.held << line[skuchb::kod].trimmed();
        return false;
    };
    if (!draws)
        return held();
    if (draws->withoutRoom == 0)
        return moveDrawsOff(stock.frame, stock.unit, key) || held();
    // Every piece of it issued with no room elsewhere for one is the line as it stands.
    if (draws->withoutRoom >= draws->received)
        return false;
    const std::optional<QString> rest = receiveWhatStaysIssued(stock, line, *draws);
    if (!rest)
        return held();
    if (moveDrawsOff(stock.frame, stock.unit, key))
        return true;
    // Someone in the next year issued from those layers meanwhile: the line stays, and so does what it had.
    cancelLine(stock, *rest);
    return held();
}

void cancelUnmet(OpeningStock& stock) {
    Cursor gone = linesCopy(stock.unit);
    Cursor goneSerials = serialsCopy(stock.unit);
    for (const Record& line : stock.unmet)
        if (dissolve(stock, line))
            gone.insert(Record(line).set({{skuchb::zruseno, true}, {skuchb::zmena, true}}));
    for (const Record& serial : stock.unmetSerials)
        goneSerials.insert(serial);
    stock.unmet.clear();
    stock.unmetSerials.clear();
    if (gone.rowCount() == 0)
        return;
    SaveOptions options = openingStockSave(stock);
    options.tellsFailures = false;
    collectFailures(stock, SaveDoc(stock.unit, stock.document, {gone, &goneSerials}, options));
}

/// The stored lines of the opening stock document at a location, item by item, with their serial numbers:
/// the tag KOD orders the lines by item as the layers' order does, and the tag SCISLO the serial numbers of
/// the location, so each item's lines and numbers are read as the walk of the layers comes to it. The numbers
/// are walked once for the whole location, in batches, beside the lines: a read for each item would cost the
/// run again a round trip on a server for every item that has lines, whether they have numbers or not.
class StoredLines {
public:
    StoredLines(const OpeningStock& stock, const QString& lokace)
        : stock_(stock), walk_(stock.unit.open(skuchb::table, "kod").startingWith("SK", lokace)),
          row_(walk_.begin()), serialWalk_(stock.unit.open(skschb::table, "scislo").startingWith(lokace)) {}

    /// The code of the next item that has lines; nothing after the last.
    std::optional<QString> nextItem() {
        while (row_ != std::default_sentinel && !isOfDocument(*row_))
            ++row_;
        if (row_ == std::default_sentinel)
            return std::nullopt;
        return (*row_)[skuchb::kod];
    }

    /// The lines of the item, which must be the next; none when it has none.
    StoredItem take(const QString& kod) {
        StoredItem item{.kod = kod, .passes = passesFilter(stock_.filter, kod), .lines = {}, .serials = {}};
        for (; row_ != std::default_sentinel && (*row_)[skuchb::kod] == kod; ++row_)
            if (isOfDocument(*row_))
                item.lines.push_back(*row_);
        if (!item.passes || item.lines.empty())
            return item;
        std::set<QString> keys;
        for (const Record& line : item.lines)
            keys.insert(line[skuchb::cislouc]);
        for (Walk::Iterator& serial = serialsFrom(kod);
             serial != std::default_sentinel && (*serial)[skschb::kod] == kod; ++serial)
            if (keys.contains((*serial)[skschb::cislouc]))
                item.serials.push_back(*serial);
        return item;
    }

private:
    /// A live line: a cancelled one has its key lowered.
    bool isOfDocument(const Record& line) const {
        return line[skuchb::cislouc].startsWith(stock_.document.padded());
    }

    /// The walk of the serial numbers at the first of the item, past those of the items before it. It starts
    /// with the first item that has lines, so a first run, which has none, reads none. The numbers that the
    /// run writes meanwhile are those of the items walked already, which it passes over.
    Walk::Iterator& serialsFrom(const QString& kod) {
        if (!serial_)
            serial_.emplace(serialWalk_.begin());
        Walk::Iterator& serial = *serial_;
        while (serial != std::default_sentinel && compareText((*serial)[skschb::kod], kod) < 0)
            ++serial;
        return serial;
    }

    const OpeningStock& stock_;
    Walk walk_;
    Walk::Iterator row_;
    Walk serialWalk_;
    std::optional<Walk::Iterator> serial_;
};

void beginItem(OpeningStock& stock, StoredItem&& item) {
    stock.item = std::move(item);
    stock.met.clear();
    stock.serialsMet.clear();
    takeIn(stock);
}

/// The item's stored lines that carry no layer now carry one that is used up or gone.
void endItem(OpeningStock& stock) {
    const StoredItem item = std::exchange(stock.item, {});
    if (item.passes) {
        for (const Record& line : item.lines)
            if (!stock.met.contains(line[skuchb::cislouc]))
                stock.unmet.push_back(line);
        for (const Record& serial : item.serials)
            if (!stock.met.contains(serial[skschb::cislouc]))
                stock.unmetSerials.push_back(serial);
    }
    stock.met.clear();
    if (stock.carriedInPart + std::ssize(stock.unmet) >= std::max(1, stock.closing.linesPerPart))
        savePart(stock);
}

/// The open layers of each item of the location, oldest first: an item's draws come first in the order, its
/// open layers next, and its used-up ones last. The stored lines of the document are met item by item
/// alongside, those of items that have no layer any more among them.
void carryLocation(OpeningStock& stock, const QString& lokace) {
    StoredLines stored(stock, lokace);
    const auto itemsWithoutLayersBefore = [&](const std::optional<QString>& kod) {
        for (std::optional<QString> next = stored.nextItem(); next && (!kod || compareText(*next, *kod) < 0);
             next = stored.nextItem()) {
            beginItem(stock, stored.take(*next));
            endItem(stock);
        }
    };
    Cursor layers = stock.sourceUnit.open(skrohb::table, "fifo");
    std::optional<QString> walked;
    for (const Record& layer : layers.startingWith(lokace)) {
        const QString kod = layer[skrohb::kod];
        if (kod != walked) {
            if (walked)
                endItem(stock);
            itemsWithoutLayersBefore(kod);
            StoredItem item = stored.nextItem() == kod
                                  ? stored.take(kod)
                                  : StoredItem{.kod = kod, .passes = passesFilter(stock.filter, kod)};
            if (!item.passes) {
                const Scope lent{{"kod", kod.trimmed()}};
                Chyba("UZAV", 37, {.notice = true});
            }
            beginItem(stock, std::move(item));
            walked = kod;
        }
        if (stock.item.passes && layer[skrohb::skstr] && layer[skrohb::zbyva] > 0)
            carryLayer(stock, layer);
    }
    if (walked)
        endItem(stock);
    itemsWithoutLayersBefore(std::nullopt);
    savePart(stock);
}

/// Whether the next firm's own closing checklist carries the location, as it has when the next year was
/// closed in its turn.
bool closedInNextYear(const OpeningStock& stock, const QString& lokace) {
    return checklistCarries(stock.frame.next(), stock.closingKey(lokace));
}

/// The next year starts with its locations open and the stock that they carried: the closed year's closing
/// mark goes, but a location that the next year has closed by its own closing stays closed.
void markLocations(OpeningStock& stock, const QString& lokace) {
    Cursor old = stock.sourceUnit.open(skjelo::table, "lokace");
    if (old.seek(lokace))
        stock.frame.writeOpen([&] { old.update({{skjelo::uzzamek, "U"}}, asCarriedOver()); });
    Cursor next = stock.unit.open(skjelo::table, "lokace");
    if (!next.seek(lokace))
        return;
    // A stock-taking mark is the next year's own: the closed year's never comes over with the code lists.
    if (next[skjelo::uzzamek] == "U" && !closedInNextYear(stock, lokace))
        stock.frame.write([&] { next.update({{skjelo::uzzamek, ""}}, asCarriedOver()); });
}

void carryStockOf(const CarryOver& frame, const StockClosing& closing, const Record& stockUnit) {
    const QString number = stockUnit[syjedn::jednno];
    // Only locations of the next firm are carried: one that it lacks has nowhere to go.
    QStringList locations;
    const Unit next(frame.next(), "SK", number);
    for (const Record& location : next.open(skjelo::table, "lokace").all()) {
        if (closing.carries("SKL" + number + location[skjelo::lokace].trimmed()))
            locations << location[skjelo::lokace];
    }
    if (locations.isEmpty())
        return;
    const std::optional<Unit> unit = frame.nextUnit("ID", number);
    const std::optional<Unit> source = frame.openUnit("ID", number);
    if (!unit || !source) {
        const Scope lent{{"jednotka", number}};
        Chyba("UZAV", 1);
        return;
    }
    OpeningStock stock{.frame = frame,
                       .closing = closing,
                       .unit = *unit,
                       .sourceUnit = *source,
                       .document = carryOverDocument("ID", number),
                       .filter = stockFilter(),
                       .lines = linesCopy(*unit),
                       .serials = serialsCopy(*unit)};
    carryLimits(frame, *source, *unit);
    makeHeader(stock);
    for (const QString& lokace : locations) {
        carryLocation(stock, lokace);
        markLocations(stock, lokace);
    }
    reportFailures(unit->firm(), stock.failedInParts, placeOf(*unit, "SK"));
    if (!stock.held.isEmpty()) {
        stock.held.removeDuplicates();
        const Scope lent{{"jednotka", number}, {"polozky", stock.held.join(", ")}};
        Chyba("UZAV", 38);
    }
}

} // namespace

bool checklistCarries(Database& firm, const QString& key) {
    if (!firm.has(checklistTable))
        return false;
    Cursor rows = firm.open(checklistTable, "uzakce");
    return rows.seek(padded(key, 14)) && rows.record().value("UZSTAV").text().trimmed() == "ANO";
}

std::function<bool(const QString& key)> checklistCarriesOf(Database& firm) {
    constexpr int keyWidth = 14;
    auto carried = std::make_shared<std::set<QString>>();
    if (firm.has(checklistTable)) {
        for (const Record& row : firm.open(checklistTable, "uzakce").all()) {
            if (row.value("UZSTAV").text().trimmed() == "ANO")
                carried->insert(padded(row.value("UZAKCE").text(), keyWidth));
        }
    }
    return [carried](const QString& key) { return carried->contains(padded(key, keyWidth)); };
}

QStringList stockFilter() {
    QFile file(resolvePath("SKLFILTR.TXT"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    for (const QString& entry : QString::fromLocal8Bit(file.read(1024)).split(','))
        if (!entry.isEmpty())
            entries << entry;
    return entries;
}

bool passesFilter(const QStringList& filter, const QString& kod) {
    return filter.isEmpty() ||
           std::ranges::any_of(filter, [&](const QString& entry) { return kod.startsWith(entry); });
}

void PRENESSKLAD(const CarryOver& frame, const StockClosing& closing) {
    setAccountingDefaults(frame, closing);
    std::vector<Record> units;
    for (const Record& unit : frame.next().open(syjedn::table.inSet("00"), "jednno").all())
        if (unit[syjedn::modul] == "SK" && unit[syjedn::ucno] == closing.accountingUnit)
            units.push_back(unit);
    StepProgress progress(frame, int(units.size()));
    for (const Record& unit : units) {
        progress.show("SK " + unit[syjedn::jednno] + " " + unit[syjedn::nazev]);
        carryStockOf(frame, closing, unit);
        carryIssueHistory(frame, closing, unit[syjedn::jednno]);
        progress.advance();
    }
}

} // namespace tavelorn
