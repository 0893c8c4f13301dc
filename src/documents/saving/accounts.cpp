/*
 * Works out the posting accounts of a document's item and refuses the item when a group, VAT code
 * or account it needs is missing. NaplnNove() and KontrUcty() share accountsOf(), which branches
 * by the kind of item, while KontrVyrUcty() has its own path for vouchers. Groups looks up the
 * card, its item group and the pair of item and document group, and derives accounts from them.
 * missing() has to be asked before those accounts are used. The accounts are written into the row
 * first and tested afterwards, so a Refusal can leave the row already changed.
 */
#include "documents/saving/accounts.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "platform/formula/variables.h"
#include "pricing/card.h"
#include "rules/module_kinds.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

/// Each is the message of that number in the group ULOZ.
enum class Missing { DocumentGroup = 7, ItemGroup, PairOfGroups, Account };

// The fields are tested for first, because rows of other item kinds pass through here and may lack
// them.
bool isWork(const Record& row) {
    return row.has(skuchb::kod) && row.has(skuchb::typ) && row[skuchb::typ] == "VK";
}

QString firstFilled(const QString& account, const QString& otherwise) {
    return account.isEmpty() ? otherwise : account;
}

/// The accounting groups of one row, and the accounts that they give it.
class Groups {
public:
    Groups(const Unit& unit, const Record& header, const Record& row)
        : unit_(unit), header_(header), row_(row), card_(cardOf(unit, row).row),
          itemGroup_(unit.open(uckodz::table, "kodz")), pair_(unit.open(ucprkd::table, "kodzp")) {
        // The results of both seeks are not looked at here: a failed one leaves its cursor at the
        // end, which missing() reads later. Nothing may move these cursors afterwards.
        itemGroup_.seek(card_[skcisl::kodz]);
        pair_.seek(card_[skcisl::kodz], header[sypohb::kodp]);
    }

    // Answers the first gap only, in the order document group, item group, pair. These are
    // messages 7, 8 and 9 of the group ULOZ; refuseFor() throws number 10.
    std::optional<Missing> missing() const {
        if (!unit_.open(uckodp::table, "kodp").seek(header_[sypohb::kodp]))
            return Missing::DocumentGroup;
        if (itemGroup_.atEnd())
            return Missing::ItemGroup;
        return pair_.atEnd() ? std::optional(Missing::PairOfGroups) : std::nullopt;
    }

    [[noreturn]] void refuse(Missing what) const {
        // The lent variables end when the throw leaves this function, so a handler further up can
        // no longer read them.
        const Scope lent{
            {"kod", row_[skuchb::kod]}, {"kodz", card_[skcisl::kodz]}, {"kodp", header_[sypohb::kodp]}};
        throw Refusal("ULOZ", int(what));
    }

    const Record& itemGroup() const { return itemGroup_.record(); }

    /// A work item that posts the other way round.
    bool isReversed() const { return card_.has(vkcisl::ucdobr) && card_[vkcisl::ucdobr]; }
    // When the posting side and the stock side differ, the accounts for returns are preferred and
    // the usual ones serve only where those are blank.
    bool sidesAgree() const { return row_[skuchb::ucstr] == row_[skuchb::skstr]; }

    StockAccounts stockAccounts() const {
        // The pair's stock account goes before the item group's. The counter account has no such
        // fallback, so a blank one is refused when it is tested.
        return {firstFilled(pair_[ucprkd::ucetskl], itemGroup_[uckodz::ucetskl]),
                pair_[row_[skuchb::skstr] ? ucprkd::ucetspo : ucprkd::ucetspr]};
    }

    QString documentAccount() const {
        // The header's own account counts only in a module with typuc filled. Even there the
        // groups decide if the unit has preplatek set and the header's account is blank.
        const bool followsGroups = unit_.moduleRow()[symods::typuc].isEmpty() ||
                                   (unit_.row()[syjedn::preplatek] && header_[sypohb::ucetno].isEmpty());
        if (!followsGroups)
            return header_[sypohb::ucetno];
        const bool debit = row_[skuchb::ucstr];
        const QString usual = pair_[debit ? ucprkd::ucetdpo : ucprkd::ucetdpr];
        return sidesAgree() ? usual : firstFilled(pair_[debit ? ucprkd::ucetodpo : ucprkd::ucetodpr], usual);
    }

    QString returnAccount(bool debit) const { return pair_[debit ? ucprkd::ucetocpo : ucprkd::ucetotrz]; }

    // The side is a parameter because fillInvoiceItem() may ask for the side opposite to the
    // row's.
    QString settlementAccount(bool debit) const {
        const QString usual = pair_[debit ? ucprkd::ucetcpo : ucprkd::ucettrz];
        return sidesAgree() ? usual : firstFilled(returnAccount(debit), usual);
    }

private:
    const Unit& unit_;
    const Record& header_;
    // A reference to the caller's row: after fillInvoiceItem() changes ucstr, sidesAgree() gives a
    // different answer. The row and the header must outlive this object, whereas card_ is a copy.
    const Record& row_;
    Record card_;
    Cursor itemGroup_;
    Cursor pair_;
};

// Tests

[[noreturn]] void refuseFor(const Record& row, const QString& missing) {
    // A row without a kod field is named in the message by its typ instead.
    const Scope lent{{"kod", row[row.has(skuchb::kod) ? skuchb::kod : uccppl::typ]}, {"chybi", missing}};
    throw Refusal("ULOZ", int(Missing::Account));
}

bool exists(const Unit& unit, const QString& account) {
    return !account.isEmpty() && unit.open(uctype::table, "ucetno").seek(account);
}

void require(const Unit& unit, const Record& row, const QString& account) {
    // A blank account is reported as "účet předkontace", since there is no number to name;
    // otherwise the message carries the account itself.
    if (!exists(unit, account))
        refuseFor(row, account.isEmpty() ? "účet předkontace" : "účet " + account);
}

void requireUnlessBlank(const Unit& unit, const Record& row, const QString& account) {
    if (!account.isEmpty())
        require(unit, row, account);
}

void requireVatAccount(const Unit& unit, const Record& row) {
    const QString code = row[skuchb::dphkod];
    if (code.isEmpty())
        return;
    Cursor codes = unit.open(ucdphk::table, "dphkod");
    if (!codes.seek(code))
        refuseFor(row, "kód DPH " + code);
    // An unknown code is refused above, but a known code may have no account of its own.
    requireUnlessBlank(unit, row, codes[ucdphk::ucetno]);
}

StockAccounts testedStockAccounts(const Unit& unit, const Groups& groups, const Record& row) {
    const StockAccounts accounts = groups.stockAccounts();
    require(unit, row, accounts.stock);
    require(unit, row, accounts.counter);
    return accounts;
}

/// Only work that is posted as an acquisition keeps a document account and stock accounts.
StockAccounts testedWorkAccounts(const Unit& unit, const Groups& groups, Record& row) {
    // ucetuct has to be filled before this call: it is cleared here for other work and required
    // for an acquisition.
    if (!groups.itemGroup()[uckodz::iporizeni]) {
        row.set(skuchb::ucetuct, {});
        return {};
    }
    require(unit, row, row[skuchb::ucetuct]);
    require(unit, row, groups.stockAccounts().counter);
    return groups.stockAccounts();
}

// Invoice items

/// An item that pays a document is posted on that document's account, and one kind of work on its partner's.
QString settlementOfWork(const Unit& unit, const Groups& groups, const Record& header, const Record& row) {
    // Starts from the account that fillInvoiceItem() has just put into the row, which stays if
    // neither case below applies.
    QString account = row[skuchb::ucettrz];
    if (!row[skuchb::saldo].isEmpty() && groups.itemGroup()[uckodz::uhrada]) {
        Cursor accounts = unit.open(uctype::table, "ucetno");
        const bool gathersProduction =
            !account.isEmpty() && accounts.seek(account) && accounts[uctype::evid] == "VY";
        Cursor paid = unit.open(sypohb::table, "doklad");
        // An account kept under evid "VY" is not replaced, nor is any account when the paid
        // document is not found.
        if (!gathersProduction && paid.seek(row[skuchb::saldo]))
            account = paid[sypohb::ucetno];
    }
    // Runs second, so for this code the partner's account wins over the paid document's. A blank
    // kodskup leaves the account as it was.
    if (const QString code = IsprisText("PRKODUCET", placeOf(unit));
        !code.isEmpty() && code == row[skuchb::kod]) {
        Cursor partner = unit.open(obprtn::table, "partner");
        partner.seek(header[sypohb::prno], header[sypohb::prkod]);
        account = firstFilled(partner[obprtn::kodskup], account);
    }
    return account;
}

/// The accounts that a stored row was posted with, when they still serve.
std::optional<StockAccounts> storedAccounts(const Unit& unit, const Record& row) {
    if (!exists(unit, row[skuchb::ucettrz]))
        return std::nullopt;
    if (!isStock(row))
        return StockAccounts{};
    // A stock row takes its stock accounts from its FIFO row, not from the groups, because this is
    // called when a group is missing.
    Cursor piece = unit.open(skrohb::table, "cislouc");
    if (!exists(unit, row[skuchb::ucetuct]) || !piece.seek(row[skuchb::cislouc]))
        return std::nullopt;
    return StockAccounts{piece[skrohb::ucetskl], piece[skrohb::protiucet]};
}

void fillInvoiceItem(const Unit& unit, const Groups& groups, const Record& header, Record& row, bool isNew) {
    const bool debit = row[skuchb::ucstr];
    // On a reversed item whose sides differ, the settlement account is looked up for the other
    // side. With ucstr true and skstr false, settlementAccount(false) tries ucetotrz and then
    // ucettrz.
    const bool turns = groups.isReversed() && !groups.sidesAgree();
    row.set(skuchb::ucetuct, groups.documentAccount());
    row.set(skuchb::ucettrz,
            unit.moduleRow()[symods::typuc].isEmpty() ? groups.settlementAccount(debit != turns) : QString());

    // A new row with both sides true takes ucetocpo and its ucstr becomes false. Where typuc is
    // blank, a later KontrUcty() sees the sides differ, turns false back to true in its lookup and
    // finds ucetocpo again. Stored rows are left out, so the side is not turned a second time.
    if (isNew && row[skuchb::ucettrz].isEmpty() && groups.isReversed() && groups.sidesAgree() &&
        !groups.returnAccount(debit).isEmpty())
        row.set({{skuchb::ucettrz, groups.returnAccount(debit)}, {skuchb::ucstr, !debit}});
    if (isWork(row))
        row.set(skuchb::ucettrz, settlementOfWork(unit, groups, header, row));
}

StockAccounts accountsOfInvoiceItem(const Unit& unit, const Record& header, Record& row, bool isNew) {
    // Other rows keep the accounts they came with; only their VAT code is tested.
    if (!isStock(row) && !isWork(row)) {
        requireVatAccount(unit, row);
        return {};
    }
    const Groups groups(unit, header, row);
    if (const std::optional<Missing> missing = groups.missing()) {
        // With the right BEZUCKONTR, a stored row may keep its accounts although a group is gone,
        // provided they still exist. Otherwise the refusal names the missing group.
        const bool mayKeep = !isNew && Ispris("BEZUCKONTR", placeOf(unit));
        const std::optional<StockAccounts> stored = mayKeep ? storedAccounts(unit, row) : std::nullopt;
        if (!stored)
            groups.refuse(*missing);
        requireVatAccount(unit, row);
        return *stored;
    }
    fillInvoiceItem(unit, groups, header, row, isNew);

    const bool isInternal = unit.moduleRow()[symods::typm] == "I";
    requireVatAccount(unit, row);
    // Internal and production documents may have a blank settlement account, and it is not tested
    // for them.
    if (!isInternal && !isProduction(unit.moduleRow()))
        require(unit, row, row[skuchb::ucettrz]);
    // Work leaves before the test of ucetuct, which testedWorkAccounts() may clear. For stock, an
    // internal document may leave ucetuct blank, but a filled one must exist.
    if (isWork(row))
        return testedWorkAccounts(unit, groups, row);
    (isInternal ? requireUnlessBlank : require)(unit, row, row[skuchb::ucetuct]);
    return testedStockAccounts(unit, groups, row);
}

StockAccounts accountsOfDelivery(const Unit& unit, const Record& header, const Record& row) {
    // The row is const: a delivery only answers stock accounts and gets none written into it.
    const Groups groups(unit, header, row);
    if (const std::optional<Missing> missing = groups.missing())
        groups.refuse(*missing);
    return testedStockAccounts(unit, groups, row);
}

StockAccounts accountsOf(const Unit& unit, ItemKind kind, const Record& header, Record& row, bool isNew) {
    if (kind == ItemKind::Invoice)
        return accountsOfInvoiceItem(unit, header, row, isNew);
    if (kind == ItemKind::Delivery && isNew) // a stored one stays on the accounts of its FIFO rows
        return accountsOfDelivery(unit, header, row);
    // Travel items are tested alike whether new or stored. Requests and stored deliveries fall
    // through to empty accounts.
    if (kind == ItemKind::Travel) {
        requireVatAccount(unit, row);
        require(unit, row, row[uccppl::protiucet]);
    }
    return {};
}

} // namespace

StockAccounts NaplnNove(const Unit& unit, ItemKind kind, const Record& header, Record& row) {
    return accountsOf(unit, kind, header, row, true);
}

StockAccounts KontrUcty(const Unit& unit, ItemKind kind, const Record& header, Record& row) {
    return accountsOf(unit, kind, header, row, false);
}

StockAccounts KontrVyrUcty(const Unit& unit, const Record& header, Record& voucher,
                           const std::optional<QString>& onlyAccount) {
    if (!isStock(voucher) && !isWork(voucher))
        return {};
    const Groups groups(unit, header, voucher);
    const std::optional<Missing> missing = groups.missing();
    // A missing item group or pair is tolerated only for work with onlyAccount given, since that
    // account then replaces those the groups would supply. A missing document group is always
    // refused.
    if (missing && (missing == Missing::DocumentGroup || !isWork(voucher) || !onlyAccount))
        groups.refuse(*missing);

    // Stock whose item group names no stock account settles on the header's account.
    const bool settlesOnHeader = isStock(voucher) && groups.itemGroup()[uckodz::ucetskl].isEmpty();
    const QString settlement =
        settlesOnHeader ? header[sypohb::ucetno] : groups.settlementAccount(voucher[skuchb::ucstr]);
    voucher.set({{skuchb::ucetuct, onlyAccount.value_or(groups.documentAccount())},
                 {skuchb::ucettrz, onlyAccount.value_or(settlement)}});

    // Unlike on most invoices, a blank settlement account passes here. The stock accounts tested
    // at the end must still be filled.
    requireUnlessBlank(unit, voucher, voucher[skuchb::ucettrz]);
    if (isWork(voucher))
        return testedWorkAccounts(unit, groups, voucher);
    requireUnlessBlank(unit, voucher, voucher[skuchb::ucetuct]);
    return testedStockAccounts(unit, groups, voucher);
}

} // namespace tavelorn
