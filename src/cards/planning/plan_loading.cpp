/*
 * Builds the state that the planning window opens with from an order's header, its plan rows and
 * the stock items that carry the plan. loadPlan drives the steps, and their order matters:
 * defaults come first, then the header's packed choices, then the codes of the plan rows, since
 * the item search needs both the codes and the workplaces. The items found last have the final
 * word on sheet and chip quantities, which are split back into minimum and allowance. The helpers
 * share one PlanValues, which each step refines, so a step that finds nothing leaves the earlier
 * value in place.
 */
#include "cards/planning/plan_loading.h"

#include "cards/records/plan_allowances.h"
#include "cards/records/plan_figures.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vyspec.h"

namespace tavelorn {
namespace {

bool beginsWithAny(const QString& product, std::initializer_list<const char*> prefixes) {
    return std::ranges::any_of(prefixes, [&](const char* prefix) { return product.startsWith(prefix); });
}

/// The digit of a packed choice: 0 the units, 1 the tens, 2 the hundreds.
int digit(int packed, int place) {
    // For 213, place 2 gives 2, place 1 gives 1 and place 0 gives 3. Digits above the hundreds are
    // dropped, so 1213 reads the same.
    const int divisor = place == 0 ? 1 : place == 1 ? 10 : 100;
    return (packed % 1000) / divisor % 10;
}

/// The order's products printed on the offset press: a stock component whose code begins with ":BM".
bool printsOnOffset(const Unit& unit, const DocumentNumber& order) {
    for (const Record& component : unit.open(skkomp::table, "cislopz").startingWith(order)) {
        // Cancelled components don't count, and one live match is enough to decide for the whole
        // order.
        if (!component[skkomp::zruseno] && component[skkomp::typ] == u"SK" &&
            QString(component[skkomp::kod]).startsWith(u":BM"))
            return true;
    }
    return false;
}

// Unpacks the header's two numbers into the controls of every page that uses them, whichever page
// is shown. It is the reverse of the packing at save: hundreds for the workplace (or the paper's
// division), tens for the colour system, units for the colour count.
void setChoices(PlanValues& values, const Unit& unit, const Record& header) {
    const int front = header[sypohb::porident].toInt();
    const int back = header[sypohb::lident];
    // A front number of 0 means that no choice is stored. The defaults then apply to both sides
    // and the back number is not looked at: workplace 2 for an offset product, otherwise 1, and
    // colour system 1.
    if (front == 0) {
        const int workplace = printsOnOffset(unit, header[sypohb::doklad]) ? 2 : 1;
        values.plast.frontWorkplace = values.plast.backWorkplace = values.m3.workplace = workplace;
        values.plast.frontColours.system = values.plast.backColours.system = 1;
        values.papir.frontColours.system = values.papir.backColours.system = 1;
        values.m3.colours.system = 1;
        return;
    }
    values.plast.frontWorkplace = digit(front, 2);
    values.plast.frontColours = {digit(front, 1), digit(front, 0)};
    values.plast.backWorkplace = digit(back, 2);
    values.plast.backColours = {digit(back, 1), digit(back, 0)};
    // The division is the whole quotient, not one digit, because it may exceed 9: 1213 gives
    // division 12, system 1 and count 3. A plan row of the first paper replaces it later in
    // restorePage.
    values.papir.papers[0].division = front / 100;
    values.papir.frontColours = {digit(front, 1), digit(front, 0)};
    values.papir.backColours = {digit(back, 1), digit(back, 0)};
    values.m3.workplace = digit(front, 2);
    values.m3.colours = {digit(front, 1), digit(front, 0)};
}

void restoreCount(CountLine& line, const Record& row) {
    line.code = row[vyspec::kod];
    const CountedFigures figures = countedFiguresOf(row.padded(vyspec::opravil));
    line.count = figures.count;
    line.allowance = figures.allowance;
}

// Takes all the numbers of a paper from its plan row. For the first paper they are provisional:
// when its item is found, the item's quantity and target replace the minimum, allowance and
// workplace.
void restorePaper(PaperLine& line, const Record& row) {
    line.code = row[vyspec::kod];
    const SheetFigures figures = sheetFiguresOf(row.padded(vyspec::opravil));
    line.workplace = figures.workplace;
    line.minimum = figures.minimum;
    line.allowance = figures.allowance;
    line.division = figures.coefficient.toInt();
}

/// The shown page's controls take the codes, and where the page keeps them the numbers, of the order's
/// live plan rows; a type without a row leaves its controls as they are.
void restorePage(PlanValues& values, PlanPage page, MaterialPlan& plan, const DocumentNumber& order) {
    // Restores the code alone. The sheet and chip numbers of such lines stay at their defaults
    // until splitQuantities reads them from the items.
    const auto code = [&](const char* type, QString& control) {
        if (const std::optional<Record> row = plan.active(order, type))
            control = (*row)[vyspec::kod];
    };
    const auto count = [&](const char* type, CountLine& line) {
        if (const std::optional<Record> row = plan.active(order, type))
            restoreCount(line, *row);
    };
    switch (page) {
    case PlanPage::Plastics: {
        PlasticsValues& plast = values.plast;
        code("PPLAST", plast.front.code);
        code("ZPLAST", plast.back.code);
        code("POPLAST", plast.otherFront.code);
        code("ZOPLAST", plast.otherBack.code);
        code("POVER", plast.overlayFront);
        code("ZOVER", plast.overlayBack);
        code("MGPASKA", plast.tape);
        code("BCIP", plast.contactless.code);
        code("KCIP", plast.contact.code);
        code("MPLAST", plast.inserted);
        code("MPLAST1", plast.inserted2);
        // Foils and holograms take their numbers from the plan row, as splitQuantities does not
        // touch them. For a foil the item could not serve directly: it is saved in the foil's own
        // unit, not in cards.
        count("HOTSTAMP", plast.hotstamp);
        count("HOTSTAMP2", plast.hotstamp2);
        count("HOLOGRAM", plast.hologram);
        count("HOLOGRAM2", plast.hologram2);
        for (int index = 0; index < 3; ++index) {
            // The row types are numbered from 1, the array from 0: "OBAL1" fills packaging[0].
            // Packaging has one quantity and no allowance.
            if (const std::optional<Record> row = plan.active(order, "OBAL" + QString::number(index + 1)))
                plast.packaging[index] = {(*row)[vyspec::kod], quantityOf(row->padded(vyspec::opravil))};
        }
        break;
    }
    case PlanPage::Paper: {
        const char* types[] = {"PAPIR", "PAPIRA", "PAPIRB", "PAPIRC"};
        for (int index = 0; index < 4; ++index) {
            if (const std::optional<Record> row = plan.active(order, types[index]))
                restorePaper(values.papir.papers[index], *row);
        }
        code("POVER", values.papir.overlayFront);
        code("ZOVER", values.papir.overlayBack);
        code("MGPASKA", values.papir.tape);
        break;
    }
    case PlanPage::ReducedPlastics:
        code("PPLAST", values.m3.plastic.code);
        code("POVER", values.m3.overlay);
        // The foil comes back too: a save of this page cancels the row of an empty foil.
        code("ZOVER", values.m3.foil);
        code("MGPASKA", values.m3.tape);
        break;
    // pageForProduct does not return this page, so an opening plan has nothing to restore here.
    case PlanPage::Overproduction: break;
    }
}

/// A chip's item splits into the run and what is beyond it.
void splitChip(CountLine& line, const ItemSlot& slot, const Decimal& run) {
    if (slot.isEmpty())
        return;
    // An item of 0 means that nothing is planned, so the count is cleared too; otherwise the next
    // save would plan the full run again.
    if (slot.quantity.isZero()) {
        line.count = line.allowance = 0;
        return;
    }
    // With a run of 1000 and an item of 1030, the count is 1000 and the allowance 30. Their sum is
    // the item's quantity, which is what a save writes back.
    line.count = run;
    line.allowance = slot.quantity - run;
}

/// A front and back pair of plastic lines takes its allowances from its items: a shared item's sheets
/// beyond both minimums are split in two, an odd one to the back.
void splitSheets(SheetLine& front, SheetLine& back, const ItemSlot& frontSlot, const ItemSlot& backSlot) {
    if (!frontSlot.isEmpty() && (backSlot.isEmpty() || backSlot.key == frontSlot.key)) {
        // With minimums of 21 and 21 and an item of 47, the rest is 5: the front gets 2 and the
        // back 3. Subtracting for the back keeps the total equal to the item.
        const Decimal rest = frontSlot.quantity - front.minimum - back.minimum;
        front.allowance = (rest / 2).rounded(0, Rounding::Down);
        back.allowance = rest - front.allowance;
        return;
    }
    // Separate items are split each against its own minimum. A missing item, or one of 0, leaves
    // the default allowance.
    if (!frontSlot.quantity.isZero())
        front.allowance = frontSlot.quantity - front.minimum;
    if (!backSlot.quantity.isZero())
        back.allowance = backSlot.quantity - back.minimum;
}

// Needs the slots found and the minimums set, because an allowance here is what an item holds
// beyond its minimum.
void splitQuantities(LoadedPlan& plan, const Decimal& run) {
    PlasticsValues& plast = plan.values.plast;
    const ItemSlots& slots = plan.slots;
    splitChip(plast.contactless, slots[Slot::Contactless], run);
    splitChip(plast.contact, slots[Slot::Contact], run);
    splitSheets(plast.front, plast.back, slots[Slot::Front], slots[Slot::Back]);
    splitSheets(plast.otherFront, plast.otherBack, slots[Slot::OtherFront], slots[Slot::OtherBack]);
    // Only the first paper is read from its item. The whole quantity becomes the minimum with no
    // allowance, so the sum stays that of the item.
    if (const ItemSlot& paper = slots[Slot::Paper]; !paper.isEmpty()) {
        PaperLine& line = plan.values.papir.papers[0];
        line.minimum = paper.quantity;
        line.allowance = 0;
    }
    // The reduced page's plastic keeps its minimum, and takes what its item has beyond it as the allowance.
    if (const ItemSlot& plastic = slots[Slot::ReducedPlastic]; !plastic.isEmpty()) {
        SheetLine& line = plan.values.m3.plastic;
        if (plastic.quantity >= line.minimum) {
            line.allowance = plastic.quantity - line.minimum;
        } else {
            // An item below the minimum wins over it: 15 sheets against a minimum of 21 give a
            // minimum of 15 and no allowance.
            line.minimum = plastic.quantity;
            line.allowance = 0;
        }
    }
}

} // namespace

PlanPage pageForProduct(const QString& product) {
    if (beginsWithAny(product, {"KI", "PT"}))
        return PlanPage::Paper;
    if (product.startsWith(u"KS"))
        return PlanPage::ReducedPlastics;
    // An empty or unfamiliar product code ends up here as well.
    return PlanPage::Plastics;
}

bool countsSheetsByCards(const QString& product) {
    return beginsWithAny(product, {"KP", "KS", "KI", "PP"});
}

bool countsRunSheetsByCards(const QString& product) {
    return beginsWithAny(product, {"FP", "FI", "KP", "KS", "KI", "PP"});
}

Decimal minimumSheets(const Decimal& cards, int perSheet, bool bySheet) {
    // A count of 0 or less per sheet falls back to one sheet a card, which also keeps the division
    // below from dividing by zero.
    if (!bySheet || perSheet <= 0)
        return cards.rounded(0, Rounding::Ceiling);
    // 1000 cards at 48 a sheet give 20.83, so 21 sheets.
    return (cards / perSheet).rounded(0, Rounding::Ceiling);
}

ItemSlots findItemSlots(const Unit& unit, const DocumentNumber& order, PlanPage page,
                        const PlanValues& values) {
    ItemSlots slots;
    // Read once, as each line's search below goes through the same list.
    const std::vector<Record> items = unit.open(skpzhb::table, "cislopz").startingWith(order).records();
    const auto find = [&](Slot slot, const QString& code, const QString& target = {}) {
        if (code.trimmed().isEmpty())
            return;
        QString strayed;
        for (const Record& item : items) {
            if (item[skpzhb::typ] != u"SK" || item[skpzhb::zruseno] || item[skpzhb::kod] != code.trimmed())
                continue;
            if (const QString at = QString(item[skpzhb::cillok]).trimmed();
                !target.isEmpty() && at != target) {
                // An item of the right code at another target is not taken, but the first such one
                // is remembered, unless it is a main or `skstr` line. It is reported only if the
                // search ends without a match, since a match returns before that.
                if (strayed.isEmpty() && !item[skpzhb::hlav] && !item[skpzhb::skstr])
                    strayed = QString("%1 %2 → %3").arg(code.trimmed(), at, target);
                continue;
            }
            slots[slot] = {item[skpzhb::cislopz], item[skpzhb::kod], item[skpzhb::mnoz]};
            return;
        }
        // Two lines of the same material can stray in the same way; the text is listed once.
        if (!strayed.isEmpty() && !slots.elsewhere.contains(strayed))
            slots.elsewhere << strayed;
    };
    const PlasticsValues& plast = values.plast;
    switch (page) {
    case PlanPage::Plastics: {
        // The targets come from the chosen workplaces, so the choices must be unpacked before this
        // search.
        const QString front = plasticLocation(plast.frontWorkplace);
        const QString back = plasticLocation(plast.backWorkplace);
        find(Slot::Front, plast.front.code, front);
        // Front and back of one material drawn by one workplace share the front's item.
        if (!(plast.back.code == plast.front.code && front == back))
            find(Slot::Back, plast.back.code, back);
        find(Slot::OtherFront, plast.otherFront.code, front);
        if (!(plast.otherBack.code == plast.otherFront.code && front == back))
            find(Slot::OtherBack, plast.otherBack.code, back);
        // Lines without a target match by code alone, wherever their item goes.
        find(Slot::Contactless, plast.contactless.code);
        find(Slot::Contact, plast.contact.code);
        find(Slot::Hotstamp, plast.hotstamp.code);
        find(Slot::Hologram, plast.hologram.code);
        find(Slot::Hotstamp2, plast.hotstamp2.code);
        find(Slot::Hologram2, plast.hologram2.code);
        find(Slot::Packaging1, plast.packaging[0].code);
        find(Slot::Packaging2, plast.packaging[1].code);
        find(Slot::Packaging3, plast.packaging[2].code);
        break;
    }
    case PlanPage::Paper:
        find(Slot::Paper, values.papir.papers[0].code);
        find(Slot::PaperA, values.papir.papers[1].code);
        find(Slot::PaperB, values.papir.papers[2].code);
        find(Slot::PaperC, values.papir.papers[3].code);
        break;
    case PlanPage::ReducedPlastics:
        find(Slot::ReducedPlastic, values.m3.plastic.code, plasticLocation(values.m3.workplace));
        break;
    case PlanPage::Overproduction: break;
    }
    return slots;
}

LoadedPlan loadPlan(const Unit& unit, const Record& header) {
    LoadedPlan plan;
    const DocumentNumber order = header[sypohb::doklad];
    const QString product = header[sypohb::kodsest];
    const Decimal run = header[sypohb::kssest];
    plan.page = pageForProduct(product);
    PlanValues& values = plan.values;

    const Decimal minimum = minimumSheets(run, 48, countsRunSheetsByCards(product));
    values.plast.front.minimum = values.plast.back.minimum = values.m3.plastic.minimum = minimum;
    // The allowance depends on the colours of each side and on the run. The reduced page has one
    // plastic line and uses the front's.
    const Decimal front = sheetAllowance(unit, colourClassOf(unit, order, SheetSide::Front), run);
    values.plast.front.allowance = values.m3.plastic.allowance = front;
    values.plast.back.allowance = sheetAllowance(unit, colourClassOf(unit, order, SheetSide::Back), run);
    values.toProcess = run;
    values.completion = header[sypohb::spldat];
    // The same 48 cards a sheet that the minimum above was counted with; the two must agree.
    values.plast.frontCoefficient = values.plast.backCoefficient = 48;
    setChoices(values, unit, header);

    MaterialPlan rows(unit);
    restorePage(values, plan.page, rows, order);
    plan.slots = findItemSlots(unit, order, plan.page, values);
    splitQuantities(plan, run);
    if (const ItemSlot& paper = plan.slots[Slot::Paper]; !paper.isEmpty()) {
        Cursor items = unit.open(skpzhb::table, "cislopz");
        // The item's target decides the first paper's workplace, over what the plan row said. If
        // the item is not found again, the row's workplace stays.
        if (items.seek(paper.key))
            values.papir.papers[0].workplace = paperWorkplaceAt(items[skpzhb::cillok]);
    }
    return plan;
}

} // namespace tavelorn
