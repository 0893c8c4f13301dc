/*
 * Takes the number of cards to dispatch, holds it within the run and stores it as operation EXP
 * together with the stock lines. plndata reads what went out before into kart01_, and checkCount
 * adds the typed kart0_ to it. uloz hands addDispatch to saveOperation as the callback that fills
 * the lines, and tells the plant's program only once the save has succeeded.
 */
#include "cards/dispatch/dispatch_window.h"

#include "cards/dispatch/card_codes.h"
#include "cards/dispatch/product_line.h"
#include "cards/records/operation_save.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/files/programs.h"
#include "platform/forms/prompter.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

constexpr int negativeRefusal = 4;
constexpr int beyondRunRefusal = 810;
constexpr int noCardsQuestion = 811;

const Operation dispatching("EXP");
const QString dispatchedCode = "EXP-KART0";
/// The plant's own program that learns of each dispatch, by the order's number.
const QString afterDispatch = "KORVAPOEXPED";

/// What the product lines have permitted or delivered, receipts less issues.
Decimal dispatchedOf(const Unit& unit, const DocumentNumber& order) {
    Decimal dispatched;
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (!item[skpzhb::hlav] || item[skpzhb::zruseno])
            continue;
        // A receipt with 300 permitted and 200 delivered adds 500; an issue of 50 then brings the
        // total to 450.
        const Decimal moved = item[skpzhb::mnpovo] + item[skpzhb::dodano];
        dispatched += item[skpzhb::skstr] ? moved : -moved;
    }
    return dispatched;
}

} // namespace

stkorvaexped::stkorvaexped(const EntryCall& call)
    : stkorvabase(call, {.caption = "Expedice karet",
                         .lokace = "01",
                         .fillsAtOpening = true,
                         .reloadsRestoredOrder = true}) {}

Layout stkorvaexped::entries() {
    return Form{
        headings("Zadáno", "Již expedováno"),
        {"\\<Karty k expedici",
         field("kart0", kart0_).mask(countEntryMask).width(10).valid([this] { return checkCount(); }),
         totalField("kart01", kart01_)},
    };
}

Verdict stkorvaexped::checkCount() const {
    if (kart0_ < 0) {
        stop(negativeRefusal);
        return false;
    }
    // The run itself is still allowed: with a run of 1000 and 700 dispatched before, 300 passes
    // and 301 is refused.
    if (kart0_ + kart01_ > dokldata()[sypohb::kssest]) {
        stop(beyondRunRefusal);
        return false;
    }
    return true;
}

void stkorvaexped::nuluj() {
    kart0_ = kart01_ = 0;
    clearShift();
}

void stkorvaexped::plndata() {
    // Cleared before the check for an order, so that a window without one does not keep the counts
    // of the last.
    nuluj();
    if (!hasOrder())
        return;
    // Loading an order can therefore write to its product line. Only the ordered and expected
    // quantities change there, so the total read next is the same either way.
    makeUpToRun(unit(), dokldata());
    kart01_ = dispatchedOf(unit(), order());
}

void stkorvaexped::addDispatch(OrderLines& lines) const {
    const Decimal count = kart0_;
    const std::optional<Record> product = productLineOf(unit(), order());
    // A zero count, which uloz lets through after its question, moves no stock.
    if (count.isZero() || !product)
        return;
    Record moved = *product;
    const Decimal expected = moved[skpzhb::mnobje];
    // With 500 expected and a count of 300, 300 more become permitted and 200 stay expected.
    if (expected > count) {
        moved.add(skpzhb::mnpovo, count).add(skpzhb::mnobje, -count);
    } else if (expected > 0) {
        // With 200 expected and a count of 300, only the 200 become permitted, so that the
        // expected quantity does not fall below zero.
        moved.add(skpzhb::mnpovo, expected).set(skpzhb::mnobje, Decimal());
    } else {
        // With nothing expected, the permitted quantity is set anew and not added to: 1000 ordered
        // and 400 delivered give 600, and never less than zero.
        moved.set(skpzhb::mnpovo, std::max(Decimal(), moved[skpzhb::mnoz] - moved[skpzhb::dodano]))
            .set(skpzhb::mnobje, Decimal());
    }
    moved.set(skpzhb::datusk, booking().date);
    lines.changeLine(moved);
    const QString serial = dokldata()[sypohb::vcislo];
    // The product's serial row stands for all of it that is permitted.
    lines.addSerialNumber(moved[skpzhb::cislopz], moved[skpzhb::kod], serial, moved[skpzhb::mnpovo],
                          moved[skpzhb::lokace], {{skschb::skstr, true}, {skschb::urrez, "P"}});
    const std::optional<Record> card = cardItemOf(unit(), firstQualityCode(unit(), dokldata()));
    if (!card)
        return;
    const QString code = (*card)[skcisl::kod];
    // The serial number is tied to the line through lastKey, so it has to follow the successful
    // addItemLine directly.
    if (lines.addItemLine("SK", code, false, lokace(), {{skpzhb::mnoz, count}, {skpzhb::mnpovo, count}}))
        lines.addSerialNumber(lines.lastKey(), code, serial, count, lokace(),
                              {{skschb::skstr, false}, {skschb::urrez, "P"}});
}

bool stkorvaexped::uloz() {
    if (kart0_.isZero() && !goesOnWithout(noCardsQuestion))
        return false;
    if (!hasShift())
        return false;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = dispatching, .measures = {{dispatchedCode, kart0_}}, .booking = booking()},
        .lines = [this](OrderLines& lines) { addDispatch(lines); },
    };
    if (!saveOperation(unit(), save).saved())
        return false;
    tellProgram();
    return true;
}

void stkorvaexped::tellProgram() const {
    if (!programExists(afterDispatch))
        return;
    // The dispatch is stored whatever the program does; only a program that cannot start is told.
    try {
        startProgram(afterDispatch, {order().text()});
    } catch (const Error& error) {
        prompter().ask({.text = error.message(), .title = "Chyba", .icon = MessageIcon::Stop});
    }
}

} // namespace tavelorn
