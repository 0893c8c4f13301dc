/*
 * Keeps the line editor in step with the fixed-asset card that the line is on. Choosing a card or
 * a cause ends in one place, which derives the side, the amounts and the account from the two
 * together and sets the window's flags to match. Typing an account goes the other way and derives
 * the cause. The amount check and the movement handed on for posting both read the card again from
 * its number on the line.
 */
#include "core/messages.h"
#include "documents/posting/asset_values.h"
#include "documents/posting/manual_posting_window.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"

// The fields of the line editor for a line on a fixed-asset card: its cause, side, amount and account.

namespace tavelorn {

Verdict uckont01::takeAssetAccount() {
    const QString account = record()[uckohb::ucetno];
    Cursor groups = unit().open(uckodm::table);
    // Stands for an account that no asset group names. The fields are tried in order and the first
    // match wins: an account found as UCETODP of some group, and not in the two before it, gives
    // cause 3.
    QString cause = "4";
    for (const auto& [field, found] :
         {std::pair{uckodm::ucetpor, "1"}, std::pair{uckodm::ucetopr, "2"}, std::pair{uckodm::ucetodp, "3"}})
        if (groups.locate([&](const Record& group) { return group[field] == account; })) {
            cause = found;
            break;
        }
    // Accumulated depreciation and disposals take their accounts from the card, by the cause chosen.
    if (cause == "2" || cause == "4")
        return Chyba("UCKONT", 35), false;
    record().set(uckohb::pricina, cause);
    return true;
}

void uckont01::showAssetCard(const Record& card) {
    Record& line = record();
    line.set(uckohb::saldo, card[ucmevi::doklad]);
    openItemChosen_ = true;
    if (line[uckohb::stredisko].isEmpty())
        line.set(uckohb::stredisko, card[ucmevi::stredisko]);
    // With the home currency and a rate and unit of 1, the paid amount is the home amount itself.
    line.set(uckohb::smena, umena);
    saldokurz = usmjedn = 1;
    // Comes last, since it reads the card's number from the SALDO set above.
    followCause();
}

void uckont01::followCause() {
    Record& line = record();
    const std::optional<Record> card = readAssetCard(unit().firm(), line[uckohb::saldo]);
    // Without a readable card the editor keeps the side, amounts and account it had.
    if (!card)
        return;
    const QString cause = line[uckohb::pricina];
    const bool side = assetSideFor(cause);
    line.set(uckohb::ucstr, side);
    saldoucstr = side;
    // Causes 3 and the disposals dictate the amount, so all three amounts are overwritten: a card
    // with a net acquisition of 50 000 is disposed of at 50 000, whatever was typed. Other causes
    // keep the typed amount and only bring the paid one level with it.
    if (cause == "3") {
        const Decimal due = registry()
                                .call("VRATODPIS", {line[uckohb::saldo].text(), Date(line[uckohb::datum]),
                                                    QString("C"), 0, QString("N")})
                                .as<Decimal>();
        line.set({{uckohb::castka, due}, {uckohb::dcastka, due}, {uckohb::scastka, due}});
    } else if (isDisposal(cause)) {
        const Decimal whole = netAcquisition(*card);
        line.set({{uckohb::castka, whole}, {uckohb::dcastka, whole}, {uckohb::scastka, whole}});
    } else {
        line.set(uckohb::scastka, line[uckohb::dcastka]);
    }
    const QString account = assetAccountFor(*card, cause);
    line.set(uckohb::ucetno, account);
    Cursor accounts = unit().open(uctype::table, "ucetno");
    const bool found = accounts.seek(account);
    istred = found && accounts[uctype::stredisko];
    iproj = found && accounts[uctype::projekt];
    typevid = found ? QString(accounts[uctype::evid]) : QString();
    isaldo = found && !(accounts[uctype::modul] + accounts[uctype::jednno]).trimmed().isEmpty();
    // At most one side is open: the one the cause demands, and that only if the account permits it
    // by both of its flags.
    mdOpen_ = found && side && accounts[uctype::rmd] && accounts[uctype::md];
    dalOpen_ = found && !side && accounts[uctype::rdal] && accounts[uctype::dal];
    paidAmountEnabled_ = false;
    ustrana_ = side ? 1 : 2;
    mdEnabled_ = side;
    dalEnabled_ = !side;
    showOnSide();
}

void uckont01::takeCause() {
    // Before a card is chosen there is nothing to derive, and the cause simply waits on the line.
    if (!record()[uckohb::saldo].isEmpty())
        followCause();
    refresh();
}

Verdict uckont01::checkAssetAmount() const {
    const std::optional<AssetMovement> movement = assetMovement();
    if (!movement)
        return true;
    const Decimal amount = record()[uckohb::dcastka];
    // A card that cannot be read counts as worth zero, so a positive amount is then refused
    // wherever a limit applies. With a residual of 12 000, a debit of 15 000 under cause 3 gets
    // message 38; a credit above the net acquisition gets message 37.
    const Decimal acquisition = movement->card ? netAcquisition(*movement->card) : Decimal();
    const Decimal residual = movement->card ? accountingResidual(*movement->card) : Decimal();
    if (debit() && movement->cause == "3" && residual < amount)
        return Chyba("UCKONT", 38), false;
    if (!debit() && acquisition < amount)
        return Chyba("UCKONT", 37), false;
    return true;
}

std::optional<AssetMovement> uckont01::assetMovement() const {
    const Record& line = record();
    // No movement means that the line is not an asset line, and the checks pass it. A movement
    // with an empty card is a different case: the line names a card that was not found.
    if (typm != "Q" || line[uckohb::saldo].isEmpty())
        return std::nullopt;
    return AssetMovement{.cause = line[uckohb::pricina],
                         .card = readAssetCard(unit().firm(), line[uckohb::saldo])};
}

} // namespace tavelorn
