/*
 * Keeps posted and expected ledger amounts side by side and turns their differences into writes.
 * LineGroups files lines by key and date, and inside a group each slot gathers one cause, side and
 * open item. Once a group is filled, callers ask whether it differs, print the comparison and call
 * repair(), which goes slot by slot and writes through DocumentLedger. ItemPosting supplies the
 * expected amounts of a single item.
 */
#include "consistency/posting/line_groups.h"

#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"

namespace tavelorn::consistency {

LineAmounts LineAmounts::of(const Record& line) {
    return {line[uckohb::castka], line[uckohb::dcastka], line[uckohb::odkazn]};
}

LineAmounts& LineAmounts::operator+=(const LineAmounts& other) {
    home += other.home;
    foreign += other.foreign;
    base += other.base;
    return *this;
}

LineGroup::Slot& LineGroup::slotOf(const Record& line, const DocumentNumber& openItem) {
    const auto known = std::ranges::find_if(slots_, [&](const Slot& slot) {
        return slot.model[uckohb::pricina] == line[uckohb::pricina] &&
               slot.model[uckohb::ucstr] == line[uckohb::ucstr] && slot.model[uckohb::saldo] == openItem;
    });
    if (known != slots_.end())
        return *known;
    // The model gets the open item it is counted under, which may be empty although the line
    // itself names one.
    return slots_.emplace_back(Slot{.model = Record(line).set(uckohb::saldo, openItem)});
}

void LineGroup::addPosted(const Record& line, const LineAmounts& amounts, const DocumentNumber& openItem) {
    Slot& slot = slotOf(line, openItem);
    // repair() rewrites the first line, so what that line counted for is kept apart from the sum.
    if (slot.lines.empty())
        slot.firstCounted = amounts;
    slot.lines.push_back(line);
    slot.posted += amounts;
}

void LineGroup::addExpected(const Record& line, const LineAmounts& amounts) {
    slotOf(line, line[uckohb::saldo]).expected += amounts;
}

LineAmounts LineGroup::total(bool debit, LineAmounts Slot::*amounts) const {
    LineAmounts sum;
    for (const Slot& slot : slots_) {
        if (slot.model[uckohb::ucstr] == debit)
            sum += slot.*amounts;
    }
    return sum;
}

LineAmounts LineGroup::posted(bool debit) const {
    return total(debit, &Slot::posted);
}

LineAmounts LineGroup::expected(bool debit) const {
    return total(debit, &Slot::expected);
}

// Debit and credit are never netted: 100 posted on both sides with nothing expected is a
// difference. The totals span the slots, so 100 posted under one open item and expected under
// another is none.
bool LineGroup::amountsDiffer() const {
    return posted(true).home != expected(true).home || posted(false).home != expected(false).home;
}

bool LineGroup::basesDiffer() const {
    return posted(true).base != expected(true).base || posted(false).base != expected(false).base;
}

QString LineGroup::comparison(Decimal LineAmounts::*part) const {
    return figure(posted(true).*part) + "!=" + figure(expected(true).*part) + " | " +
           figure(posted(false).*part) + "!=" + figure(expected(false).*part);
}

Changes LineGroup::correction(const Slot& slot, const Record& line, const LineAmounts& counted) {
    Changes changes{{uckohb::odkazn, slot.expected.base}};
    // A single line with the right home amount gets a new base and keeps its other amounts.
    if (slot.lines.size() == 1 && counted.home == slot.expected.home)
        return changes;
    // The gap is added to the stored amount, because the counted one may include an exchange
    // difference that has its own line. A stored 1050 counted as 1000, with 1020 expected, becomes
    // 1070, which then counts as 1020.
    changes.emplace_back(uckohb::castka, line[uckohb::castka] + slot.expected.home - counted.home);
    changes.emplace_back(uckohb::dcastka, slot.expected.foreign);
    // An amount in a third currency cannot be derived here.
    const bool sameCurrency = line[uckohb::smena].isEmpty() || line[uckohb::smena] == line[uckohb::dmena];
    if (!slot.model[uckohb::saldo].isEmpty() && sameCurrency)
        changes.emplace_back(uckohb::scastka, slot.expected.foreign);
    return changes;
}

void LineGroup::repair(DocumentLedger& ledger, Surplus surplus, const QString& causes) const {
    for (const Slot& slot : slots_) {
        if (!causes.isEmpty() && !causes.contains(slot.model[uckohb::pricina]))
            continue;
        // Slots are judged one by one, so a repair can write a line under one open item and drop
        // another in the same group.
        if (slot.posted.home == slot.expected.home && slot.posted.base == slot.expected.base)
            continue;
        // If nothing is expected, neither branch below shortens this span, and all the posted
        // lines go.
        std::span<const Record> unwanted = slot.lines;
        if (slot.lines.empty()) {
            // A slot without posted lines got its model from addExpected(). That model must have
            // no amount of its own, since correction() adds the expected amount to it.
            ledger.add(Record(slot.model).set(correction(slot, slot.model, {})));
        } else if (!slot.expected.home.isZero() || !slot.expected.base.isZero()) {
            // The first line takes over the whole expected amount. Lines of 60 and 40 against 120
            // leave one line of 120, and the second is surplus.
            ledger.rewrite(slot.lines.front(), correction(slot, slot.lines.front(), slot.firstCounted));
            unwanted = unwanted.subspan(1);
        }
        for (const Record& line : unwanted)
            surplus == Surplus::Cancel ? ledger.cancel(line) : ledger.remove(line);
    }
}

LineGroup& LineGroups::of(const QString& key, const Record& line) {
    // A new key starts with a null pointer. The map keeps pointers into groups_, so that container
    // must not move its elements when it grows.
    LineGroup*& group = byKey_[{key, line[uckohb::datum]}];
    if (!group)
        group = &groups_.emplace_back(key, LineGroup(line)).second;
    return *group;
}

QString keyOfLine(const Record& line) {
    // Padding holds the fields at fixed places, so that values of different lengths cannot run
    // together into the same key.
    return line.padded(uckohb::doklad) + line.padded(uckohb::pricina) + line.padded(uckohb::ucetno) +
           line.padded(uckohb::saldo) + (line[uckohb::ucstr] ? 'T' : 'F') + line.padded(uckohb::odkazc);
}

// The price includes VAT: 121 with 21 of VAT gives net 100, and VAT 21 on a base of 100. The base
// is read from net, so net must be declared before vat in the class.
ItemPosting::ItemPosting(const Unit& unit, const Record& header, const Record& item)
    : net{item[skuchb::cena] - item[skuchb::cenadph], item[skuchb::dcena] - item[skuchb::dcenadph], 0},
      vat{item[skuchb::cenadph], item[skuchb::dcenadph], net.home}, vatIsDebit(item[skuchb::ucstr]) {
    if (item[skuchb::typ] != "VK" || item[skuchb::ucstr] != header[sypohb::ucstr])
        return;
    Cursor work = unit.open(vkcisl::table, "kod");
    if (work.has(vkcisl::ucdobr) && work.seek(item[skuchb::kod]) && work[vkcisl::ucdobr]) {
        // For work marked ucdobr the net amount changes sign and the VAT changes side: 100 becomes
        // -100 on the item's side, and the VAT of 21 stays positive on the other. Its base was
        // taken before and stays 100.
        net = -net;
        vatIsDebit = !vatIsDebit;
    }
}

} // namespace tavelorn::consistency
