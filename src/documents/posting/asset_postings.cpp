/*
 * Works out what a ledger line on an asset brings with it: the linked lines of a depreciation or
 * disposal, and the new dates on the asset's card. Causes are single digits: "1" acquires, "2"
 * marks accumulated depreciation, "3" depreciates and "4" to "7" dispose. `assetRefusal` and
 * `asksToMoveEnd` judge a movement before posting; `postAssetLines` repeats none of their tests
 * and needs the main line already written, as the linked lines refer to its `ident`. The card in
 * the movement must be the one read before that line was posted.
 */
#include "documents/posting/asset_postings.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "documents/posting/asset_term.h"
#include "documents/posting/asset_values.h"
#include "documents/saving/item_kind.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group UCKONT.
enum class AssetRefusal { NoAccounts = 34, NotAcquired = 36, AboveAcquisition = 37, AboveResidual = 38 };

const RightPlace assets{.module = "MA"};

// Any cause other than "4", "5" and "6" gets `ucetvdoz`, so the caller must first make sure that
// the cause is a disposal.
Field<QString> disposalAccount(const QString& cause) {
    if (cause == "4")
        return ucmevi::ucetvpro;
    if (cause == "5")
        return ucmevi::ucetvakt;
    return cause == "6" ? ucmevi::ucetvman : ucmevi::ucetvdoz;
}

// One sum other than zero is enough, even when the three cancel each other out.
bool isAcquired(const Record& card) {
    return !(card[ucmevi::ucporpoc].isZero() && card[ucmevi::ucporobr].isZero() &&
             card[ucmevi::ucporvyr].isZero());
}

/// A copy of `from` on another account and side, with all three amounts `amount`, linked to `link`.
Record linkedLine(const Record& from, const QString& cause, const QString& account, bool debit,
                  Decimal amount, const QString& link) {
    // The `ident` is emptied because the copy is a new line; keeping it would give two lines the
    // same identity. Date, document and the other fields stay those of `from`.
    return Record(from).set({{uckohb::ident, {}},
                             {uckohb::pricina, cause},
                             {uckohb::ucetno, account},
                             {uckohb::ucstr, debit},
                             {uckohb::castka, amount},
                             {uckohb::dcastka, amount},
                             {uckohb::scastka, amount},
                             {uckohb::odkazc, link}});
}

QString insertLine(const Unit& unit, const Record& line) {
    Cursor lines = unit.open(uckohb::table);
    // The new `ident` is read from the record that the write returns, since the line passed in has
    // none.
    return MainIns(lines, line, WriteContext(unit))[uckohb::ident];
}

void linkTo(const Unit& unit, const QString& ident, const QString& link) {
    Cursor lines = unit.open(uckohb::table, "ident");
    if (lines.seek(ident))
        MainEdit(lines, Record(lines.record()).set(uckohb::odkazc, link), WriteContext(unit));
}

/// The end of depreciation moved by the share of the asset that the amount adds or takes away.
Date movedEnd(const Record& card, Decimal amount, int direction) {
    // The shift is in proportion to the value: with 1000 days of use, a net acquisition of 12000
    // and an amount of 3000, the end moves by 250 days, earlier for direction -1 and later for 1.
    // The net acquisition is the divisor and must not be zero, which `asksToMoveEnd` rules out.
    const Date inUse = card[ucmevi::datuved];
    const Date end = card[ucmevi::datuodp];
    const Decimal days = Decimal(end - inUse) * amount / netAcquisition(card);
    return end + direction * days.toInt();
}

// A card with `danzp` "LIN" gets the same date in `datudodp`, but only while that is empty; a date
// already there is kept.
Changes withEnd(const Record& card, Date end) {
    Changes dates{{ucmevi::datuodp, end}};
    if (card[ucmevi::danzp] == "LIN" && Date(card[ucmevi::datudodp]).isEmpty())
        dates.push_back({ucmevi::datudodp, end});
    return dates;
}

/// What the line changes of the card's dates, judged by the card as it stood before it.
Changes cardDates(const Record& main, const AssetMovement& movement) {
    const Record& card = *movement.card;
    const Date date = main[uckohb::datum];
    const Decimal amount = main[uckohb::dcastka];
    if (isDisposal(movement.cause)) {
        // An amount equal to the net acquisition disposes of the whole asset and closes the card
        // with date and document. A smaller one leaves it open and at most shortens its life.
        if (netAcquisition(card) == amount)
            return {{ucmevi::datvyr, date}, {ucmevi::doklvyr, main[uckohb::doklad]}};
        return movement.moveEnd ? withEnd(card, movedEnd(card, amount, -1)) : Changes{};
    }
    // The first acquisition starts the card's life. A date of use already entered is respected,
    // otherwise the line's date serves, and the end is worked out only when it is empty and the
    // term has months or years.
    if (movement.cause == "1" && !isAcquired(card)) {
        const Date inUse = Date(card[ucmevi::datuved]).isEmpty() ? date : Date(card[ucmevi::datuved]);
        const DepreciationTerm term{card[ucmevi::dny], card[ucmevi::mesice], card[ucmevi::roky]};
        Date end = card[ucmevi::datuodp];
        if (end.isEmpty() && (term.months != 0 || term.years != 0))
            end = termEnd(inUse, term);
        Changes dates = withEnd(card, end);
        dates.insert(
            dates.end(),
            {{ucmevi::datpor, date}, {ucmevi::doklpor, main[uckohb::doklad]}, {ucmevi::datuved, inUse}});
        return dates;
    }
    if (movement.cause == "1")
        return movement.moveEnd ? withEnd(card, movedEnd(card, amount, 1)) : Changes{};
    // The last depreciation date only moves forward, so a line posted late with an earlier date
    // does not set it back.
    if (movement.cause == "3" && date >= Date(card[ucmevi::datlodp]))
        return {{ucmevi::datlodp, date}, {ucmevi::dokllodp, main[uckohb::doklad]}};
    return {};
}

/// The accumulated-depreciation line of a depreciation, and the lines of a disposal.
QString postLinked(const Unit& unit, const Record& main, const AssetMovement& movement) {
    const Record& card = *movement.card;
    // Chooses how accumulated depreciation is written: with OPRAVDAL on the opposite side with the
    // same sign, without it on the same side with the sign reversed. A depreciation of 500 on
    // debit gives 500 on credit or -500 on debit, and the balance of the account is the same.
    const bool opposite = Ispris("OPRAVDAL", assets);
    const bool debit = main[uckohb::ucstr];
    const QString mainIdent = main[uckohb::ident];
    const QString accumulated = card[ucmevi::ucetopr];
    if (movement.cause == "3") {
        const Decimal amount = main[uckohb::dcastka];
        const QString ident = insertLine(unit, linkedLine(main, "2", accumulated, opposite ? !debit : debit,
                                                          opposite ? amount : -amount, mainIdent));
        // The link is written in both directions, so each of the two lines leads to the other.
        linkTo(unit, mainIdent, ident);
        return ident;
    }
    if (!isDisposal(movement.cause))
        return mainIdent;
    const Decimal acquisition = netAcquisition(card);
    const Decimal amount = main[uckohb::dcastka];
    QString last = mainIdent;
    Decimal share;
    if (!accumulated.isEmpty()) {
        // A full disposal takes the whole accumulated sum, so no rounding remainder stays behind.
        // A partial one takes its share: with -4000 accumulated, 3000 out of 12000 gives -1000.00.
        share = amount == acquisition ? netAccumulated(card)
                                      : (netAccumulated(card) * amount / acquisition).rounded(2);
        last = insertLine(unit, linkedLine(main, "2", accumulated, opposite ? !debit : debit,
                                           opposite ? -share : share, mainIdent));
        linkTo(unit, mainIdent, last);
    }
    const QString disposal = card[disposalAccount(movement.cause)];
    if (disposal.isEmpty())
        return last;
    // The share is negative for an asset already depreciated, so the sum is the residual value:
    // 3000 - 1000 = 2000. On the side opposite the main line it balances the 3000 together with
    // the accumulated line.
    const QString ident =
        insertLine(unit, linkedLine(main, movement.cause, disposal, !debit, amount + share, last));
    // Overwrites the accumulated line's link to the main line. The links then run from the main
    // line to the accumulated one and on to the disposal, whose own link points back one step.
    linkTo(unit, last, ident);
    return ident;
}

} // namespace

// Gives nothing both when the number belongs to no unit and when its unit has no such card.
std::optional<Record> readAssetCard(Database& firm, const DocumentNumber& card) {
    const std::optional<Unit> owner = Unit::of(firm, card);
    if (!owner)
        return std::nullopt;
    Cursor cards = openHeaders(*owner);
    if (!cards.seek(card))
        return std::nullopt;
    return cards.record();
}

bool isDisposal(const QString& cause) {
    // The length is tested because `contains` also accepts an empty string and runs such as "45".
    return cause.size() == 1 && QString("4567").contains(cause);
}

// Disposals share the acquisition account with cause "1", since their main line takes value off
// that same account.
QString assetAccountFor(const Record& card, const QString& cause) {
    if (cause == "2")
        return card[ucmevi::ucetopr];
    if (cause == "3")
        return card[ucmevi::ucetodp];
    return card[ucmevi::ucetpor];
}

// True is debit: a disposal is credited, and the other causes are debited.
bool assetSideFor(const QString& cause) {
    return !isDisposal(cause);
}

// Returns 0 when the line may be posted, otherwise the number of the message to show. An
// acquisition passes at once, even without a card; the other causes need a card that has been
// acquired, and this is tested before its sums are read.
int assetRefusal(const AssetMovement& movement, Decimal amount) {
    const QString& cause = movement.cause;
    if (cause == "1")
        return 0;
    if (!movement.card || !isAcquired(*movement.card))
        return int(AssetRefusal::NotAcquired);
    const Record& card = *movement.card;
    if (isDisposal(cause) && netAcquisition(card) < amount)
        return int(AssetRefusal::AboveAcquisition);
    // Compared strictly, so a depreciation may bring the residual value down to exactly zero.
    if (cause == "3" && accountingResidual(card) < amount)
        return int(AssetRefusal::AboveResidual);
    // Without these accounts the depreciation or the disposal could be posted only in part.
    if ((cause == "3" || isDisposal(cause)) &&
        (QString(card[ucmevi::ucetopr]).isEmpty() ||
         (isDisposal(cause) && QString(card[disposalAccount(cause)]).isEmpty())))
        return int(AssetRefusal::NoAccounts);
    return 0;
}

bool asksToMoveEnd(const AssetMovement& movement, Decimal amount) {
    if (!movement.card || Date((*movement.card)[ucmevi::datuodp]).isEmpty() || !Ispris("ZMENAUODP", assets))
        return false;
    const Record& card = *movement.card;
    // Without an acquisition value the share cannot be told, and the end stays where it is.
    if (netAcquisition(card).isZero())
        return false;
    // A full disposal closes the card and a first acquisition sets the end itself, so the question
    // makes sense only for a partial disposal or a later addition.
    if (isDisposal(movement.cause))
        return netAcquisition(card) != amount;
    return movement.cause == "1" && isAcquired(card);
}

// Returns the `ident` of the last line written, or of the main line when none was added, so a
// caller can go on from the end of the chain.
QString postAssetLines(const Unit& unit, const Record& main, const AssetMovement& movement) {
    if (!movement.card)
        return main[uckohb::ident];
    const QString last = postLinked(unit, main, movement);
    // Still judged by the card in the movement. Sums read afresh at this point would already
    // include the new lines, and a first acquisition would look like a later addition.
    const Changes dates = cardDates(main, movement);
    if (dates.empty())
        return last;
    const DocumentNumber number = (*movement.card)[ucmevi::doklad];
    const std::optional<Unit> owner = Unit::of(unit.firm(), number);
    Cursor cards = openHeaders(*owner);
    // Read again: the lines have just moved the card's sums.
    if (cards.seek(number))
        cards.update(dates, WriteContext(*owner));
    return last;
}

} // namespace tavelorn
