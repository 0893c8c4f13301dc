#include "cards/planning/plan_save.h"

#include "cards/entry/stock_items.h"
#include "cards/records/order_groups.h"
#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save_document.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "platform/values/clock.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

/// A foil is planned in cards and issued in its own unit, of which a card takes this much.
const Decimal foilPerCard = Decimal::fromScaled(13, 3);
/// Where overproduction and white cards are kept, and the codes they are kept under.
const QString overproductionLocation = "01";
const QString overproductionI = "NADPRODUKCEI";
const QString overproductionII = "NADPRODUKCEII";
/// Where an order's material waits when the order names no source location.
const QString mainStore = "01";

bool isGiven(const QString& code) {
    return !code.trimmed().isEmpty();
}

/// The codes that the page names, which must all be stock items.
QStringList codesOf(const PlanValues& values, PlanPage page) {
    QStringList codes;
    switch (page) {
    case PlanPage::Plastics: {
        const PlasticsValues& p = values.plast;
        codes = {p.front.code,
                 p.back.code,
                 p.otherFront.code,
                 p.otherBack.code,
                 p.overlayFront,
                 p.overlayBack,
                 p.tape,
                 p.contactless.code,
                 p.contact.code,
                 p.inserted,
                 p.inserted2,
                 p.hotstamp.code,
                 p.hotstamp2.code,
                 p.hologram.code,
                 p.hologram2.code,
                 p.packaging[0].code,
                 p.packaging[1].code,
                 p.packaging[2].code};
        break;
    }
    case PlanPage::Paper:
        for (const PaperLine& line : values.papir.papers)
            codes << line.code;
        codes << values.papir.overlayFront << values.papir.overlayBack << values.papir.tape;
        break;
    case PlanPage::ReducedPlastics:
        codes = {values.m3.plastic.code, values.m3.overlay, values.m3.foil, values.m3.tape};
        break;
    case PlanPage::Overproduction: codes = {values.nadp.whiteCode}; break;
    }
    codes.removeIf([](const QString& code) { return !isGiven(code); });
    return codes;
}

int packedChoice(int hundreds, const Colours& colours) {
    return hundreds * 100 + colours.system * 10 + colours.count;
}

/// The header's packed choices of the page; the overproduction page keeps them.
Changes choicesOf(const PlanValues& values, PlanPage page) {
    switch (page) {
    case PlanPage::Plastics:
        return {
            {sypohb::porident, Decimal(packedChoice(values.plast.frontWorkplace, values.plast.frontColours))},
            {sypohb::lident, packedChoice(values.plast.backWorkplace, values.plast.backColours)}};
    case PlanPage::Paper:
        return {{sypohb::porident,
                 Decimal(packedChoice(values.papir.papers[0].division, values.papir.frontColours))},
                {sypohb::lident, packedChoice(0, values.papir.backColours)}};
    case PlanPage::ReducedPlastics:
        return {{sypohb::porident, Decimal(packedChoice(values.m3.workplace, values.m3.colours))}};
    case PlanPage::Overproduction: return {};
    }
    return {};
}

/// The live main product line of the order.
std::optional<Record> mainItemOf(const Unit& unit, const DocumentNumber& order) {
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (item[skpzhb::skstr] && item[skpzhb::hlav] && !item[skpzhb::zruseno])
            return item;
    }
    return std::nullopt;
}

/// The items that one save writes: changes of the items that the plan found, under the order that has
/// them, and new items under the order that is planned, which is a new one after a split.
class PlanItems {
public:
    PlanItems(const Unit& unit, const Record& planned, const DocumentNumber& owner)
        : unit_(unit), planned_(planned), owner_(owner), stored_(unit.open(skpzhb::table, "cislopz")),
          own_(MkDoc(stored_, Order{"cislopz"})),
          added_(plannedNumber() == owner ? own_.twin() : MkDoc(stored_, Order{"cislopz"})),
          serials_(MkDoc(unit.open(skschb::table), Order{"cislopz"})),
          components_(MkDoc(unit.open(skkomp::table), Order{"cislopz"})) {}

    DocumentNumber plannedNumber() const { return planned_[sypohb::doklad]; }
    bool splits() const { return plannedNumber() != owner_; }

    /// The order's item that the plan found for a slot. After a split there is none: the order that waits
    /// keeps its items as they are, and what the page plans for the cards processed now are new items of
    /// the new order, which would otherwise have none to issue.
    std::optional<Record> stored(const ItemSlot& slot) {
        if (splits() || slot.isEmpty() || !stored_.seek(slot.key) || stored_[skpzhb::zruseno])
            return std::nullopt;
        return stored_.record();
    }

    void update(const Record& item, const Decimal& quantity, const QString& target) {
        Record changed = item;
        changed.set({{skpzhb::mnoz, quantity},
                     {skpzhb::mnobje, quantity},
                     {skpzhb::cena, quantity},
                     {skpzhb::dcena, quantity},
                     {skpzhb::cillok, target}});
        put(own_, changed);
    }

    void cancel(const Record& item) {
        Record cancelled = item;
        cancelled.set(skpzhb::zruseno, true);
        put(own_, cancelled);
    }

    /// What is booked of the item stays; the rest of it is no longer planned.
    void cutBack(const Record& item) {
        Record cut = item;
        cut.set({{skpzhb::mnoz, item[skpzhb::mnozuc]},
                 {skpzhb::dcena, item[skpzhb::ucena]},
                 {skpzhb::cena, item[skpzhb::ucena]},
                 {skpzhb::mnobje, 0}});
        put(own_, cut);
    }

    /// A material issued into production at 1 a unit. Nothing for a quantity of 0.
    void append(const Record& card, const Decimal& quantity, const QString& target) {
        if (quantity.isZero())
            return;
        Record item = newItem(card, issuedFrom(card[skcisl::kod], target), target);
        item.set({{skpzhb::mnoz, quantity},
                  {skpzhb::mnobje, quantity},
                  {skpzhb::djcena, 1},
                  {skpzhb::dcena, quantity},
                  {skpzhb::cena, quantity}});
        put(added_, item);
    }

    /// Cards drawn from overproduction stock, under the batch's serial number where it has one; a negative
    /// quantity returns them.
    void appendCards(const Record& card, const Decimal& quantity, const QString& serial) {
        Record item = newItem(card, overproductionLocation, overproductionLocation);
        item.set({{skpzhb::mnoz, quantity.abs()},
                  {skpzhb::mnobje, quantity.abs()},
                  {skpzhb::djcena, 1},
                  {skpzhb::dcena, quantity},
                  {skpzhb::cena, quantity},
                  {skpzhb::skstr, quantity < 0}});
        put(added_, item);
        if (isGiven(serial))
            addSerial(item, serial.trimmed(), quantity.abs(), "P");
    }

    /// The new order's main product line of `quantity`, as the order's main line is, with its serial row and
    /// the components of the order's main line.
    void appendMainItem(const Record& main, const Decimal& quantity, const QString& serial) {
        Record item = added_.newRecord();
        item.copyFrom(main);
        const Date today = session().gdatum;
        item.set({{skpzhb::cislopz, newKey()},
                  {skpzhb::datum, today},
                  {skpzhb::datusk, today},
                  {skpzhb::mnoz, quantity},
                  {skpzhb::dcena, quantity},
                  {skpzhb::cena, quantity},
                  {skpzhb::mnobje, quantity},
                  {skpzhb::djcena, 1},
                  {skpzhb::prno, planned_[sypohb::prno]},
                  {skpzhb::prkod, planned_[sypohb::prkod]},
                  {skpzhb::stredisko, planned_[sypohb::stredisko]},
                  {skpzhb::projekt, planned_[sypohb::projekt]},
                  {skpzhb::ucstr, true},
                  {skpzhb::skstr, true},
                  {skpzhb::hlav, true}});
        for (const auto field :
             {skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo, skpzhb::dodano, skpzhb::mnozuc})
            item.set(field, Decimal());
        item.set({{skpzhb::ucena, Decimal()}, {skpzhb::zruseno, false}});
        put(added_, item);
        addSerial(item, serial.trimmed(), quantity, {});
        for (const Record& component :
             unit_.open(skkomp::table, "cislopz").startingWith(main[skpzhb::cislopz])) {
            if (!QString(component[skkomp::cislouc]).isEmpty())
                continue;
            Record copy = components_.newRecord();
            copy.copyFrom(component);
            copy.set({{skkomp::cislopz, item[skpzhb::cislopz]}, {skkomp::nrrec, 0}, {skkomp::zmena, true}});
            components_.insert(copy);
        }
    }

    /// Writes the copies: the changes under the order that has the items, the new items under the planned
    /// order. False when a line was refused.
    bool write(QStringList& refused) {
        if (splits() && !save(owner_, {own_}, refused))
            return false;
        return save(plannedNumber(), {added_, &serials_, &components_}, refused);
    }

private:
    /// A material leaves from where the plant keeps it: the workplace that draws it, else the order's source
    /// location, else the one location that holds it; with none of them, from the source location (or the
    /// main store), as every item of a production order is.
    QString issuedFrom(const QString& code, const QString& target) const {
        const QString given = QString(planned_[sypohb::zlokace]).trimmed();
        const QString source = given.isEmpty() ? mainStore : given;
        Cursor states = unit_.open(skstlo::table, "kod");
        for (const QString& location : {target, source}) {
            if (states.seek(location, code))
                return location;
        }
        QStringList holding;
        for (const Record& state : unit_.open(skstlo::table, "zbkod").startingWith(code)) {
            if (state[skstlo::kod] == code && state[skstlo::stav] > 0)
                holding << QString(state[skstlo::lokace]).trimmed();
        }
        return holding.size() == 1 ? holding.front() : source;
    }

    Record newItem(const Record& card, const QString& from, const QString& target) {
        Record item = added_.newRecord();
        const Date today = session().gdatum;
        item.set({{skpzhb::cislopz, newKey()},
                  {skpzhb::typ, "SK"},
                  {skpzhb::kod, card[skcisl::kod]},
                  {skpzhb::popis, card[skcisl::popis]},
                  {skpzhb::mjedn, card[skcisl::mjedn]},
                  {skpzhb::lokace, from},
                  {skpzhb::cillok, target},
                  {skpzhb::datum, today},
                  {skpzhb::datusk, today},
                  {skpzhb::prno, planned_[sypohb::prno]},
                  {skpzhb::prkod, planned_[sypohb::prkod]},
                  {skpzhb::stredisko, planned_[sypohb::stredisko]},
                  {skpzhb::projekt, planned_[sypohb::projekt]}});
        return item;
    }

    void addSerial(const Record& item, const QString& serial, const Decimal& quantity,
                   const QString& permitted) {
        Record row = serials_.newRecord();
        row.set({{skschb::cislopz, item[skpzhb::cislopz]},
                 {skschb::lokace, item[skpzhb::lokace]},
                 {skschb::kod, item[skpzhb::kod]},
                 {skschb::skstr, item[skpzhb::skstr]},
                 {skschb::mnoz, quantity},
                 {skschb::scislo, serial},
                 {skschb::urrez, permitted}});
        serials_.insert(row);
    }

    /// The planned order's number, "Z" and the next position that neither a stored item nor the copy has.
    QString newKey() {
        const QString order = plannedNumber().text();
        QString key;
        do
            key = order + "Z" + zeroPadded(++added, 7);
        while (stored_.seek(key));
        return key;
    }

    static void put(Cursor& copy, const Record& row) {
        Record marked = row;
        marked.set(skpzhb::zmena, true);
        copy.insert(marked);
    }

    bool save(const DocumentNumber& order, const WorkingCopies& copies, QStringList& refused) {
        if (copies.items.rowCount() == 0)
            return true;
        const SaveResult written = SaveDoc(unit_, order, copies);
        for (const RowFailure& failure : written.failures)
            refused << (failure.reason.isEmpty() ? failure.what : failure.what + ": " + failure.reason);
        return written.ok();
    }

    Unit unit_;
    Record planned_;
    DocumentNumber owner_;
    Cursor stored_;
    Cursor own_;
    Cursor added_;
    Cursor serials_;
    Cursor components_;
    int added = 0;
};

/// One line of a page that may own an order item.
struct Material {
    QString code;
    Decimal count;    ///< nothing is planned of a line whose count is 0
    Decimal quantity; ///< of the item
    Slot slot;
    QString target;  ///< where an updated item goes
    QString addedTo; ///< where a new item goes; empty for the same as `target`
};

class PageItems {
public:
    PageItems(const Unit& unit, const PlanSave& save, PlanItems& items)
        : unit_(unit), save_(save), items_(items) {}

    void plan(const Material& line, bool cutsBack) {
        const ItemSlot& slot = save_.slots[line.slot];
        if (isGiven(line.code) && !line.count.isZero()) {
            const std::optional<Record> card = stockItem(unit_, line.code);
            if (!card)
                return;
            const std::optional<Record> item = items_.stored(slot);
            const QString added = line.addedTo.isEmpty() ? line.target : line.addedTo;
            if (item && slot.code == line.code.trimmed()) {
                items_.update(*item, line.quantity, line.target);
                return;
            }
            if (item)
                items_.cancel(*item);
            items_.append(*card, line.quantity, added);
            return;
        }
        if (cutsBack && !isGiven(line.code)) {
            if (const std::optional<Record> item = items_.stored(slot))
                items_.cutBack(*item);
        }
    }

    /// The back of a plastic pair: it is an item of its own where it names another material than the front,
    /// or where the same material is drawn by another workplace; otherwise the front's item has it.
    void planBack(const SheetLine& front, const SheetLine& back, Slot frontSlot, Slot backSlot) {
        const PlasticsValues& page = save_.values.plast;
        const QString frontCode = front.code.trimmed();
        const QString backCode = back.code.trimmed();
        const bool ownMaterial = (!backCode.isEmpty() && backCode != frontCode) || frontCode.isEmpty();
        const bool ownWorkplace = (backCode.isEmpty() || backCode == frontCode) && !back.minimum.isZero() &&
                                  page.backWorkplace != page.frontWorkplace;
        const ItemSlot& slot = save_.slots[backSlot];
        const ItemSlot& frontItem = save_.slots[frontSlot];
        if (!ownMaterial && !ownWorkplace) {
            if (backCode.isEmpty()) {
                if (const std::optional<Record> item = items_.stored(slot))
                    items_.cutBack(*item);
            }
            return;
        }
        const QString code = backCode.isEmpty() ? frontCode : backCode;
        const std::optional<Record> card = stockItem(unit_, code);
        if (!card)
            return;
        const Decimal quantity = back.minimum + back.allowance;
        const QString target = plasticLocation(page.backWorkplace);
        // A back item that the front shares is no item of its own yet.
        const std::optional<Record> item =
            slot.key != frontItem.key ? items_.stored(slot) : std::optional<Record>();
        if (item && (backCode.isEmpty() || slot.code == backCode)) {
            items_.update(*item, quantity, target);
            return;
        }
        if (item)
            items_.cancel(*item);
        items_.append(*card, quantity, target);
    }

    void planPlastics() {
        const PlasticsValues& page = save_.values.plast;
        const QString front = plasticLocation(page.frontWorkplace);
        plan({page.front.code, page.front.minimum, frontPlasticSheets(page), Slot::Front, front}, true);
        planBack(page.front, page.back, Slot::Front, Slot::Back);
        plan({page.otherFront.code, page.otherFront.minimum, otherFrontSheets(page), Slot::OtherFront, front},
             true);
        planBack(page.otherFront, page.otherBack, Slot::OtherFront, Slot::OtherBack);
        const auto counted = [](const CountLine& line, Slot slot, const Decimal& factor = 1) {
            return Material{line.code, line.count, (line.count + line.allowance) * factor, slot, "LA"};
        };
        plan(counted(page.contactless, Slot::Contactless), true);
        plan(counted(page.contact, Slot::Contact), true);
        plan(counted(page.hotstamp, Slot::Hotstamp, foilPerCard), true);
        plan(counted(page.hotstamp2, Slot::Hotstamp2, foilPerCard), true);
        plan(counted(page.hologram, Slot::Hologram), true);
        plan(counted(page.hologram2, Slot::Hologram2), true);
        const Slot packaging[] = {Slot::Packaging1, Slot::Packaging2, Slot::Packaging3};
        for (int index = 0; index < 3; ++index) {
            const PackagingLine& line = page.packaging[index];
            // A new packaging item goes to the spot-tacking; one planned before is sent to the main store.
            plan({line.code, line.quantity, line.quantity, packaging[index], "01", "LA"}, true);
        }
    }

    void planPaper() {
        const Slot slots[] = {Slot::Paper, Slot::PaperA, Slot::PaperB, Slot::PaperC};
        for (int index = 0; index < 4; ++index) {
            const PaperLine& line = save_.values.papir.papers[index];
            plan({line.code, line.minimum, line.minimum + line.allowance, slots[index],
                  paperLocation(line.workplace)},
                 false);
        }
    }

    void planReduced() {
        const ReducedValues& page = save_.values.m3;
        plan({page.plastic.code, page.plastic.minimum, page.plastic.minimum + page.plastic.allowance,
              Slot::ReducedPlastic, plasticLocation(page.workplace)},
             false);
    }

    void planOverproduction() {
        const OverproductionValues& page = save_.values.nadp;
        const auto draw = [&](const QString& code, const BatchLine& line, const QString& serial) {
            if (!isGiven(code) || line.issue.isZero())
                return;
            if (const std::optional<Record> card = stockItem(unit_, code))
                items_.appendCards(*card, line.issue, serial);
        };
        for (const BatchLine& line : page.first) {
            if (isGiven(line.job))
                draw(overproductionI, line, line.job);
        }
        for (const BatchLine& line : page.second) {
            if (isGiven(line.job))
                draw(overproductionII, line, line.job);
        }
        // The customer's own cards are planned, but issued by the window of overproduction.
        draw(page.whiteCode, page.white, {});
    }

private:
    static Decimal otherFrontSheets(const PlasticsValues& page) {
        Decimal sheets = page.otherFront.minimum + page.otherFront.allowance;
        const QString back = page.otherBack.code.trimmed();
        if (page.backWorkplace == page.frontWorkplace &&
            (back.isEmpty() || back == page.otherFront.code.trimmed()))
            sheets += page.otherBack.minimum + page.otherBack.allowance;
        return sheets;
    }

    Unit unit_;
    const PlanSave& save_;
    PlanItems& items_;
};

} // namespace

Decimal frontPlasticSheets(const PlasticsValues& page) {
    Decimal sheets = page.front.minimum + page.front.allowance;
    const QString back = page.back.code.trimmed();
    if (page.backWorkplace == page.frontWorkplace && (back.isEmpty() || back == page.front.code.trimmed()))
        sheets += page.back.minimum + page.back.allowance;
    return sheets;
}

PlanSaveOutcome savePlan(const Unit& unit, const PlanSave& save) {
    PlanSaveOutcome outcome;
    Cursor headers = openHeaders(unit);
    if (save.order.isEmpty() || !headers.seek(save.order))
        return outcome;
    for (const QString& code : codesOf(save.values, save.page)) {
        if (!stockItem(unit, code)) {
            outcome.state = PlanSaveOutcome::UnknownCode;
            outcome.code = code.trimmed();
            return outcome;
        }
    }
    const Record header = headers.record();
    const Decimal remainder = header[sypohb::kssest] - save.values.toProcess;
    const bool splits = remainder > 0;
    // An order without its product line cannot hand part of its run to another: nothing is cut.
    const std::optional<Record> main = splits ? mainItemOf(unit, save.order) : std::nullopt;
    if (splits && !main) {
        outcome.state = PlanSaveOutcome::NoMainItem;
        return outcome;
    }
    const UnitScope current(unit);
    GuardedTransaction transaction(unit.firm());

    Changes changes = choicesOf(save.values, save.page);
    if (splits)
        changes.push_back({sypohb::kssest, remainder});
    else
        changes.push_back({sypohb::spldat, save.values.completion});
    headers.update(changes);

    Record planned = headers.record();
    if (splits) {
        Cursor items = unit.open(skpzhb::table, "cislopz");
        items.seek((*main)[skpzhb::cislopz]);
        Changes rest{{skpzhb::mnoz, remainder}};
        for (const auto level : {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo}) {
            if (!(*main)[level].isZero())
                rest.push_back({level, remainder});
        }
        items.update(rest);
        Cursor serials = unit.open(skschb::table, "cislopz");
        if (serials.seek(QString((*main)[skpzhb::cislopz])))
            serials.update({{skschb::mnoz, remainder}});

        Record fresh = header;
        fresh.set({{sypohb::doklad, DocumentNumber()},
                   {sypohb::phdat, save.values.completion},
                   {sypohb::spldat, save.values.completion},
                   {sypohb::vcislo, save.serial.trimmed()},
                   {sypohb::kssest, save.values.toProcess},
                   {sypohb::ajmeno, session().gaktzamek},
                   {sypohb::zadaval, session().gaktjmeno},
                   {sypohb::datzada, Clock::now()}});
        fresh.set(choicesOf(save.values, save.page));
        planned = MainIns(headers, fresh, WriteContext(unit));
    }

    PlanItems items(unit, planned, save.order);
    if (splits)
        items.appendMainItem(*main, save.values.toProcess, save.serial);
    PageItems page(unit, save, items);
    switch (save.page) {
    case PlanPage::Plastics: page.planPlastics(); break;
    case PlanPage::Paper: page.planPaper(); break;
    case PlanPage::ReducedPlastics: page.planReduced(); break;
    case PlanPage::Overproduction: page.planOverproduction(); break;
    }
    if (!items.write(outcome.refusedLines)) {
        outcome.state = PlanSaveOutcome::Refused;
        return outcome; // the transaction takes the header, the split and the other lines back with it
    }
    outcome.planned = planned[sypohb::doklad];
    MaterialPlan(unit).savePage(outcome.planned, save.page, plannedPage(save.values, save.page));
    groupOrdersOfSerial(unit, save.serial);
    transaction.commit();

    if (splits) {
        Cursor fresh = openHeaders(unit);
        fresh.seek(outcome.planned);
        outcome.newHeader = fresh.record();
    }
    outcome.state = splits ? PlanSaveOutcome::Split : PlanSaveOutcome::Saved;
    return outcome;
}

} // namespace tavelorn
