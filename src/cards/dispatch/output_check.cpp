/*
 * Closes the run of an order: shows what was recorded, proposes the cards still to be received and
 * stores the confirmed counts as operation VK with their stock lines. plndata fills the counts and
 * keeps the item code derived from the product. On saving, findItems turns the codes into stock
 * items, and addReceipts, called back by saveOperation, writes a line for each count that is not
 * zero. A missing item stops uloz before saveOperation is reached.
 */
#include "cards/dispatch/output_check.h"

#include "cards/dispatch/output_summary.h"
#include "cards/dispatch/product_line.h"
#include "cards/records/operation_save.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int noCardsQuestion = 811;
constexpr int missingItemRefusal = 812;

const QString cooperation = "KOOP";
/// The customer's own cards, which the order's personalisation takes over.
const CardItemCode customersCards{"ZAKKARTY", true};
const QString customersStore = "ZK";

const Operation outputCheck("VK");

/// The window takes no cards to dispatch, so every save asks; the question only tells, and its proposed
/// answer goes on, so that Return does not throw away the counts that were typed.
bool goesOnWithoutDispatch() {
    return prompter().ask({.text = messageText("KORVA", noCardsQuestion),
                           .title = "Chyba",
                           .icon = MessageIcon::Information,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Ok}) == Answer::Ok;
}

} // namespace

stkorvavystk::stkorvavystk(const EntryCall& call)
    : stkorvabase(call, {.caption = "Výstupní kontrola",
                         .lokace = "01",
                         .odpadpl = "NADPRODUKCEI",
                         .odpadkart = "NADPRODUKCEO",
                         .dateForAll = "Datum příjmu karet",
                         .fillsAtOpening = true,
                         .reloadsRestoredOrder = true}) {}

Layout stkorvavystk::entries() {
    const auto now = [this](const char* name, Decimal& value) -> TextBox& {
        return countField(name, value).width(10);
    };
    return Row{
        field("vysledek", vysledek_).lines(16).width(52).readOnly(true),
        Column{
            Form{
                headings("Nyní", "Již přijato"),
                {"Karty \\<I. jakost", now("kart1", kart1_), totalField("kart11", kart11_)},
                {"\\<Archiv", now("karta", karta_), totalField("karta1", karta1_)},
                {"\\<Vyřazené karty", now("kartv", kartv_), totalField("kartv1", kartv1_)},
                {label("Karty k expedici").named("lkart0").visible(false),
                 field("kart0", kart0_).visible(false), totalField("kart01", kart01_).visible(false)},
            },
            Form{{field("koop", koop_).caption("Zakázka vyrobená v \\<kooperaci")}},
        },
    };
}

void stkorvavystk::nuluj() {
    // kart0_ and kart01_ belong to hidden fields and are only ever set to zero here.
    kart1_ = kart11_ = karta_ = karta1_ = kartv_ = kartv1_ = kart0_ = kart01_ = 0;
    vysledek_.clear();
    clearShift();
}

void stkorvavystk::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    // Kept until the save, where findItems uses it unless a personalisation order takes the cards.
    firstQualityItem_ = firstQualityCode(unit(), dokldata());
    const OutputSummary summary = outputSummary(unit(), order());
    vysledek_ = summary.text;
    // The earlier totals are needed before the proposals below: with 980 good cards found, 600
    // received and 10 archived, 370 are proposed.
    karta1_ = recordedTotal(unit(), order(), outputCheck.code("KARTA"));
    kart11_ = recordedTotal(unit(), order(), outputCheck.code("KART1"));
    kartv1_ = recordedTotal(unit(), order(), outputCheck.code("KARTV"));
    // What earlier checks received, and what went to the archive, is not proposed again: received twice,
    // the cards would stand in stock twice.
    kart1_ = std::max(Decimal(), summary.firstQuality - kart11_ - karta1_);
    // With 25 rejected cards found and 10 received, 15 are proposed; when more were received than
    // found, the proposal is zero and not negative.
    kartv_ = std::max(Decimal(), summary.rejected - kartv1_);
    // Blanks around the stored centre are trimmed, since the comparison is with the bare word.
    koop_ = QString(dokldata()[sypohb::stredisko]).trimmed() == cooperation;
    makeUpToRun(unit(), dokldata());
}

bool stkorvavystk::hasPersonalisationOrder() const {
    const Record& own = dokldata();
    // Goes through the headers whose number begins with "VY02" until one agrees with this order in
    // both odoklad and vcislo and has a product of the two kinds; one match is enough.
    for (const Record& header : openHeaders(unit()).startingWith(Prefix{QString("VY02")})) {
        const QString product = header[sypohb::kodsest];
        if (header[sypohb::odoklad] == own[sypohb::odoklad] &&
            header[sypohb::vcislo] == own[sypohb::vcislo] &&
            (product.startsWith(u"PPERSON") || product.startsWith(u"PP000")))
            return true;
    }
    return false;
}

bool stkorvavystk::findItems(std::optional<Record>& firstQuality, std::optional<Record>& rejected) {
    // The customer's cards are looked up by their whole code, while the derived code of a card
    // product is only the beginning of one.
    const CardItemCode first = hasPersonalisationOrder() ? customersCards : firstQualityItem_;
    const CardItemCode reject{wasteCodes().cards, true};
    // Each count stands with the code to look up and the place for the item found, so that both
    // kinds of cards pass the same check.
    const std::pair<const Decimal*, std::pair<const CardItemCode*, std::optional<Record>*>> counts[]{
        {&kart1_, {&first, &firstQuality}}, {&kartv_, {&reject, &rejected}}};
    for (const auto& [count, item] : counts) {
        // A zero count needs no item: its place stays empty, addReceipts passes over it, and a
        // missing waste item does not hold up a save without rejected cards.
        if (count->isZero())
            continue;
        *item.second = cardItemOf(unit(), *item.first);
        if (!*item.second) {
            // Nothing may be recorded as received that no item takes into stock.
            const Scope lent{{"kod", item.first->code}};
            Chyba("KORVA", missingItemRefusal);
            return false;
        }
    }
    return true;
}

void stkorvavystk::addReceipts(OrderLines& lines, const std::optional<Record>& firstQuality,
                               const std::optional<Record>& rejected) const {
    // The mark of co-operation goes onto the order, and the lines carry it.
    Cursor headers = openHeaders(unit());
    // The seek stands first because it places the cursor that the update and the read below work
    // on. The order is written only when the box is ticked and the mark is not there yet.
    if (headers.seek(order()) && koop_ && QString(headers[sypohb::stredisko]).trimmed() != cooperation)
        headers.update({{sypohb::stredisko, cooperation}});
    // Read after the update, so that an order marked just now already gives its lines the new
    // centre.
    const QString centre = headers[sypohb::stredisko];
    const QString serial = dokldata()[sypohb::vcislo];
    // The sign of the count gives the direction: 50 becomes a receipt of 50, and -50 an issue of
    // 50, since the lines carry the quantity without its sign.
    const auto receive = [&](const Decimal& count, const std::optional<Record>& item, bool first) {
        if (count.isZero() || !item)
            return;
        const QString code = (*item)[skcisl::kod];
        // Only first-quality cards can go to the customer's store; rejected cards stay at the
        // window's location whatever their code begins with.
        const QString at = first && code.startsWith(u"ZAK") ? customersStore : lokace();
        if (!lines.addItemLine("SK", code, count > 0, at,
                               {{skpzhb::cillok, lokace()},
                                {skpzhb::mnoz, count.abs()},
                                {skpzhb::mnpovo, count.abs()},
                                {skpzhb::stredisko, centre}}))
            return;
        lines.addSerialNumber(lines.lastKey(), code, serial, count.abs(), at,
                              {{skschb::skstr, count > 0}, {skschb::urrez, "P"}});
    };
    receive(kart1_, firstQuality, true);
    receive(kartv_, rejected, false);
}

bool stkorvavystk::uloz() {
    if (!goesOnWithoutDispatch())
        return false;
    if (!hasShift())
        return false;
    std::optional<Record> firstQuality, rejected;
    if (!findItems(firstQuality, rejected))
        return false;
    // Cards for the archive are recorded as a measure only, and no stock line is made for them.
    // The callback holds the two items by reference, so it must not be kept beyond this call.
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = outputCheck,
                    .measures = {{outputCheck.code("KARTA"), karta_},
                                 {outputCheck.code("KART1"), kart1_},
                                 {outputCheck.code("KARTV"), kartv_}},
                    .booking = booking()},
        .lines = [&](OrderLines& lines) { addReceipts(lines, firstQuality, rejected); },
    };
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
