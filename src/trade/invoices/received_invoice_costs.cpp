/*
 * Works on the items of a received invoice as a whole: spreads accompanying costs into their stock
 * value, moves the received goods to one location and carries unit prices to the stock cards.
 * Costs have no field of their own here; they are the part of skcena above the net price, so the
 * total shown and the next spreading are both read back from there.
 */
#include "trade/invoices/received_invoice_costs.h"

#include "core/access/rights.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "pricing/card.h"

namespace tavelorn {
namespace {

constexpr int costsInPercent = 2;

Decimal netOf(const Record& item) {
    return item[skuchb::cena] - item[skuchb::cenadph];
}

bool isStock(const Record& item) {
    return item[skuchb::typ] == u"SK";
}

/// What of the stock value goes beyond the net price; none while the value is not set.
Decimal costsOn(const Record& item) {
    // A net price of 1000 with skcena 1050 carries costs of 50.
    return item[skuchb::skcena] > 0 ? item[skuchb::skcena] - netOf(item) : Decimal();
}

} // namespace

Decimal spreadCosts(Cursor items) {
    Decimal spread;
    for (const Record& item : items.all())
        if (isStock(item) && !item[skuchb::zruseno])
            spread += costsOn(item);
    return spread;
}

bool spreadCosts(EditedDocument& document, Decimal total) {
    Cursor& copy = document.items();
    struct Share {
        RecordNumber row;
        Decimal base;
    };
    std::vector<Share> shares;
    Decimal spread, netInPercent;
    // Rows and bases are gathered first, so that replacing items does not disturb the walk.
    for (bool at = copy.top(); at; at = copy.next()) {
        const Record& item = copy.record();
        if (!isStock(item) || !item[skuchb::skstr] || item[skuchb::zruseno])
            continue;
        spread += costsOn(item);
        const bool inPercent = cardOf(document.unit(), item).row[card_fields::dn] == costsInPercent;
        shares.push_back({copy.recordNumber(), inPercent ? netOf(item) : Decimal()});
        if (inPercent)
            netInPercent += netOf(item);
    }
    // Costs spread before decide where new ones go; a first spread goes by net price.
    const bool again = !spread.isZero();
    // Each gathered row now takes the costs it already carries as its base, also one whose card is
    // not set to percent.
    if (again) {
        for (Share& share : shares) {
            copy.goTo(share.row);
            share.base = costsOn(copy.record());
        }
    }
    std::erase_if(shares, [](const Share& share) { return share.base.isZero(); });
    const Decimal base = again ? spread : netInPercent;
    // A total of 0 is not refused: it sets skcena back to the net price, so the next spreading
    // goes by net price again.
    if (base.isZero() || shares.empty())
        return false;
    Decimal left = total;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        // The last row takes what is left, so rounding loses nothing: 100 over three equal bases
        // gives 33.33, 33.33 and 33.34.
        const Decimal part = i + 1 == shares.size() ? left : (shares[i].base * total / base).rounded(2);
        copy.goTo(shares[i].row);
        Record item = copy.record();
        document.replaceItem(item.set(skuchb::skcena, netOf(item) + part));
        left -= part;
    }
    return true;
}

void receiveAt(EditedDocument& document, const QString& location) {
    Cursor& copy = document.items();
    std::vector<RecordNumber> received;
    for (bool at = copy.top(); at; at = copy.next())
        if (copy[skuchb::skstr] && !copy[skuchb::zruseno] && copy[skuchb::typ] != u"NE")
            received.push_back(copy.recordNumber());
    for (const RecordNumber row : received) {
        copy.goTo(row);
        Record item = copy.record();
        document.replaceItem(item.set(skuchb::lokace, location));
    }
    // The pointer may be null; then only the items are moved.
    if (Cursor* serials = document.serialNumbers()) {
        std::vector<RecordNumber> numbers;
        for (bool at = serials->top(); at; at = serials->next())
            if (serials->record()[skschb::skstr] && !serials->record()[skschb::zruseno])
                numbers.push_back(serials->recordNumber());
        for (const RecordNumber row : numbers) {
            serials->goTo(row);
            serials->update({{skschb::lokace, location}});
        }
    }
}

void updatePurchasePrices(EditedDocument& document, SaveOutcome&) {
    const Unit& unit = document.unit();
    if (!Ispris("AKTNAKCENY", placeOf(unit)))
        return;
    const QString currency = document.header()[sypohb::mena];
    Cursor cards = unit.open(skcisl::table, "kod");
    for (const Record& item : document.items().clone().all()) {
        // The quantity is a divisor below, so a line with none is passed over.
        if (!isStock(item) || !item[skuchb::zmena] || item[skuchb::zruseno] || item[skuchb::mnoz].isZero())
            continue;
        if (!cards.seek(item[skuchb::kod]))
            continue;
        // A card without a currency takes its price from the home-currency amounts, one in the
        // invoice's currency from the document amounts: dcena 1210 less dcenadph 210 for 4 pieces
        // gives 250. A card in another currency keeps its price.
        const QString own = cards[card_fields::mena];
        Decimal price;
        if (own.isEmpty())
            price = netOf(item) / item[skuchb::mnoz];
        else if (own == currency)
            price = (item[skuchb::dcena] - item[skuchb::dcenadph]) / item[skuchb::mnoz];
        else
            continue;
        price = price.rounded(5);
        // When several lines share a card, the last one that yields a price decides.
        if (price != cards[card_fields::acena])
            cards.update({{card_fields::acena, price}});
    }
}

} // namespace tavelorn
