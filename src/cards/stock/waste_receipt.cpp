/*
 * Books up to two stock items against an order at zero price, a positive quantity as a receipt and
 * a negative one as an issue. Each row is checked as it is typed, and uloz checks the issues of
 * both rows together before it stores them. Layout, checks and save all work on the same two Waste
 * members.
 */
#include "cards/stock/waste_receipt.h"

#include "cards/entry/stock_items.h"
#include "core/look_ups/available_stock.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int negativeRefusal = 4;
constexpr int notAvailableMessage = 62;

const QString quantityMask = "9999999";

} // namespace

stkorvaprijodp::stkorvaprijodp(const EntryCall& call)
    : stkorvabase(call, {.caption = "Příjem upotřebitelného odpadu", .lokace = "01", .smena = false}) {}

Layout stkorvaprijodp::entries() {
    return Form{
        wasteRow("Kód \\<1", {"kovol", "kovolbtn", "kovolpopis", "kovol0"}, kovol_),
        wasteRow("Kód \\<2", {"kovor", "kovorbtn", "kovorpopis", "kovor0"}, kovor_),
    };
}

Row stkorvaprijodp::wasteRow(const char* caption, const WasteControls& named, Waste& waste) {
    // The callbacks run after this call has ended, so they hold copies of the names; waste is held
    // by reference and must be a member of the window.
    const QString code = QString::fromLatin1(named.kod), quantity = QString::fromLatin1(named.mnoz);
    return Row{
        caption,
        field(code, waste.kod).upper().length(15).width(16).validIfModified([this, code, &waste] {
            return takeCode(code, waste);
        }),
        button(named.vyber, "...",
               [this, code] {
                   Control& field = control(code);
                   field.setFocus();
                   showStockItems(unit(), field, {.caption = "Číselník zásob", .location = lokace()});
               })
            .withoutValidation(),
        field(named.popis, waste.popis).width(40).readOnly(true),
        field(quantity, waste.mnoz).mask(quantityMask).valid([this, quantity, &waste] {
            return checkQuantity(quantity, waste);
        }),
    };
}

Verdict stkorvaprijodp::takeCode(const QString& name, Waste& waste) {
    if (waste.kod.trimmed().isEmpty()) {
        // An emptied code takes its description with it, so that the row does not go on showing
        // the former item.
        waste.popis.clear();
        return true;
    }
    if (const std::optional<Record> card = stockItem(unit(), waste.kod)) {
        waste.popis = (*card)[skcisl::popis];
        return true;
    }
    showStockItems(unit(), control(name), {.caption = "Číselník zboží", .location = lokace()});
    return false;
}

Verdict stkorvaprijodp::checkQuantity(const QString& name, const Waste& waste) {
    // A receipt or an empty quantity needs no stock, so only negative quantities go on to the
    // checks below.
    if (waste.mnoz.sign() >= 0)
        return true;
    if (!quantityCheck(waste.mnoz, control(name)))
        return false;
    const Decimal available = stockFigures(unit(), lokace(), waste.kod).available;
    // The sign is turned to compare amounts: -30 against 25 available gives 30 <= 25, which fails
    // and brings message 62.
    if (-waste.mnoz <= available)
        return true;
    // A named object, so that it lives until stop has returned; a temporary would be gone before
    // the message is shown.
    const Scope told{{"zasoba", availabilityText(unit(), lokace(), waste.kod, available)}};
    stop(notAvailableMessage);
    return false;
}

void stkorvaprijodp::nuluj() {
    kovol_ = kovor_ = Waste{};
}

void stkorvaprijodp::plndata() {
    nuluj();
}

bool stkorvaprijodp::issuesAreFree() {
    std::map<QString, Decimal> issued;
    for (const auto& [name, waste] : {std::pair{"kovol0", &kovol_}, {"kovor0", &kovor_}}) {
        // Receipts are passed over and not set off against issues: 20 received in one row does not
        // let the other issue 20 more of the same item.
        if (waste->mnoz.sign() >= 0 || !stockItem(unit(), waste->kod))
            continue;
        // The right to enter a negative quantity is checked before the stock, so a user without it
        // gets message 4 whatever is available.
        if (!mayCorrect()) {
            stop(negativeRefusal);
            control(name).setFocus();
            return false;
        }
        // Both rows may issue the same item: together they must be free.
        Decimal& total = issued[waste->kod.trimmed()];
        // Subtracting a negative quantity adds to the total. With 50 available, rows of -30 and
        // -25 give 30, then 55, and the second row is refused.
        total -= waste->mnoz;
        const Decimal available = stockFigures(unit(), lokace(), waste->kod).available;
        if (total > available) {
            const Scope told{{"zasoba", availabilityText(unit(), lokace(), waste->kod, available)}};
            stop(notAvailableMessage);
            control(name).setFocus();
            return false;
        }
    }
    return true;
}

bool stkorvaprijodp::uloz() {
    if (!issuesAreFree())
        return false;
    OperationSave save = prepareSave();
    save.lines = [this](OrderLines& lines) {
        // Quantities go over with the sign they were typed with, which tells a receipt from an
        // issue.
        for (const Waste* waste : {&kovol_, &kovor_})
            lines.addStockMaterial(waste->kod, waste->mnoz, StockPricing::AtZero);
    };
    return store(save);
}

} // namespace tavelorn
