/*
 * Works out how much each side of a payment transfer can give or take, and fills the transfer's
 * amounts from that. Headers are first turned into sides, each with an amount in its own currency
 * and its value at home; proposeTransfer and takeTypedAmount then need both sides. Documents in
 * different currencies meet through the home value. An invoice is converted at its own rate, while
 * for other kinds the ratio of a side's two amounts serves as the rate.
 */
#include "bank/payments/transfer_amounts.h"

#include "documents/posting/conversions.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

/// `amount` × `part` ÷ `whole`, to hundredths; nothing of nothing.
Decimal proportion(Decimal amount, Decimal part, Decimal whole) {
    // Multiplies before dividing, so rounding happens once, on the result: 40 of 100 worth 2500 at
    // home gives 40 × 2500 ÷ 100 = 1000.
    return whole.isZero() ? Decimal(0) : (amount * part / whole).rounded(2);
}

// Copies what does not depend on the side; amount and home are left for payingSide and paidSide to
// fill.
TransferSide sideOf(const Record& header, PaymentKind kind) {
    TransferSide side{.doklad = header[sypohb::doklad], .kind = kind};
    side.mena = header[sypohb::mena];
    side.kurzmn = header[sypohb::kurzmn];
    side.ucetno = header[sypohb::ucetno];
    side.stredisko = header[sypohb::stredisko];
    side.projekt = header[sypohb::projekt];
    side.prkod = header[sypohb::prkod];
    side.prno = header[sypohb::prno];
    side.ucstr = header[sypohb::ucstr];
    return side;
}

/// The home amount of what the paying document gives, by its kind: converted at its own rate for an
/// invoice, in the proportion of its available amounts otherwise.
Decimal homeOfDrawn(const Unit& unit, Decimal drawn, const TransferSide& paying) {
    // Drawing everything gives the exact home rest, so no hundredths are left over from a
    // conversion.
    if (drawn == paying.amount)
        return paying.home;
    if (paying.kind == PaymentKind::Invoice)
        return PlnCastky(unit, drawn, paying.mena, paying.kurzmn);
    return proportion(drawn, paying.home, paying.amount);
}

// The reverse way, from home to the paid currency: 500 at home against a side of 40 worth 1000
// gives 20.
Decimal inPaidCurrency(const Unit& unit, Decimal home, const TransferSide& paid) {
    if (paid.kind == PaymentKind::Invoice)
        return VratDCastku(unit, home, paid.mena, paid.kurzmn);
    return proportion(home, paid.amount, paid.home);
}

// The three home fields of a transfer carry the same value, so they are set in one place.
void setHome(Record& transfer, Decimal home) {
    transfer.set({{sypohb::castka, home}, {sypohb::uhraz, home}, {sypohb::pouzit, home}});
}

} // namespace

// Without uhraz the kind is None, whatever uchlav says.
PaymentKind paymentKindOf(const Record& moduleRow) {
    if (!moduleRow[symods::uhraz])
        return PaymentKind::None;
    return moduleRow[symods::uchlav] ? PaymentKind::Invoice : PaymentKind::Advance;
}

TransferSide payingSide(const Record& header, PaymentKind kind) {
    TransferSide side = sideOf(header, kind);
    const Decimal unused = header[sypohb::devuhraz] - header[sypohb::devpouzit];
    const bool credit = kind == PaymentKind::Invoice && header[sypohb::devcastka] < 0;
    if (credit) {
        // A credit invoice gives its open negative rest: -1000 in total with -400 settled leaves
        // -600. A rest above zero means there is nothing to give.
        const Decimal rest = header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz];
        side.amount = rest <= 0 ? rest : Decimal(0);
    } else {
        side.amount = std::max(Decimal(0), unused);
    }
    // No amount means no home value either, so a leftover difference at home is not transferred by
    // itself.
    if (side.amount.isZero())
        side.home = 0;
    else if (kind == PaymentKind::Invoice && header[sypohb::castka] < 0)
        side.home = header[sypohb::castka] - header[sypohb::uhraz];
    else
        side.home = header[sypohb::uhraz] - header[sypohb::pouzit];
    return side;
}

TransferSide paidSide(const Record& header, PaymentKind kind) {
    TransferSide side = sideOf(header, kind);
    const bool invoice = kind == PaymentKind::Invoice;
    // An invoice takes its unpaid rest, with what was used from it added back: 1000 + 100 - 400 =
    // 700. Other kinds take what was paid less what was used, and neither goes below zero.
    side.amount = std::max(Decimal(0), invoice ? header[sypohb::devcastka] + header[sypohb::devpouzit] -
                                                     header[sypohb::devuhraz]
                                               : header[sypohb::devuhraz] - header[sypohb::devpouzit]);
    if (side.amount.isZero())
        side.home = 0;
    else if (invoice)
        side.home = header[sypohb::castka] - header[sypohb::uhraz] + header[sypohb::pouzit];
    else
        side.home = header[sypohb::uhraz] - header[sypohb::pouzit];
    return side;
}

// Goes by the sign of the document's amount without asking for its kind, and unlike payingSide
// does not cut the result off at zero.
Decimal currentlyAvailable(const Record& paying) {
    if (paying[sypohb::devcastka] < 0)
        return paying[sypohb::devcastka] + paying[sypohb::devpouzit] - paying[sypohb::devuhraz];
    return paying[sypohb::devuhraz] - paying[sypohb::devpouzit];
}

void proposeTransfer(const Unit& unit, Record& transfer, const TransferSide& paying,
                     const TransferSide& paid) {
    if (paying.mena == paid.mena) {
        // In one currency the smaller amount wins: 300 available against 500 open transfers 300.
        const Decimal drawn = std::min(paid.amount, paying.amount);
        transfer.set(
            {{sypohb::devcastka, drawn}, {sypohb::devpouzit, drawn}, {sypohb::devuhraz, drawn.abs()}});
        setHome(transfer, homeOfDrawn(unit, drawn, paying));
        return;
    }
    // Different currencies are compared at home. If 100 worth 2500 pays 80 worth 1840, home is
    // 1840, the credited amount is 80, and a paying advance is drawn by 1840 × 100 ÷ 2500 = 73.60.
    const Decimal home = std::min(paying.home, paid.home);
    Decimal drawn = paying.amount;
    if (paying.home > paid.home)
        drawn = paying.kind == PaymentKind::Invoice ? VratDCastku(unit, paid.home, paying.mena, paying.kurzmn)
                                                    : proportion(paid.home, paying.amount, paying.home);
    // The paid side is credited in full when the home value covers it; otherwise only the part
    // that the paying side's home value buys.
    const Decimal credited = paying.home >= paid.home ? paid.amount : inPaidCurrency(unit, paying.home, paid);
    transfer.set({{sypohb::devcastka, drawn}, {sypohb::devpouzit, drawn}, {sypohb::devuhraz, credited}});
    setHome(transfer, home);
}

// Recalculates the other amounts from the typed devcastka; when it returns false the transfer has
// not been changed.
bool takeTypedAmount(const Unit& unit, Record& transfer, const TransferSide& paying,
                     const TransferSide& paid) {
    if (transfer[sypohb::devuhraz] < 0)
        return false;
    const Decimal drawn = transfer[sypohb::devcastka];
    const Decimal home = homeOfDrawn(unit, drawn, paying);
    transfer.set(sypohb::devpouzit, drawn);
    setHome(transfer, home);
    // The same currency takes the typed figure directly, without a detour through home that could
    // shift it by rounding; otherwise the home value just found is converted.
    transfer.set(sypohb::devuhraz, paying.mena == paid.mena ? drawn.abs() : inPaidCurrency(unit, home, paid));
    return true;
}

} // namespace tavelorn
