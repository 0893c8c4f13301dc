#include "documents/details/serial_offer.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "platform/forms/prompter.h"

#include <QSet>

#include <map>

namespace tavelorn {
namespace {

const QChar hashSign('#');

bool inLayers(const Unit& unit) {
    return unit.firm().comment().contains("SCROHB");
}

/// The price of a unit of a layer: what was posted for it, else what its remainder is worth.
Decimal layerPrice(const Record& layer) {
    if (!layer[skrohb::uccena].isZero())
        return layer[skrohb::uccena] / layer[skrohb::mnoz];
    return layer[skrohb::zbyva].isZero() ? 0_d : layer[skrohb::zbcena] / layer[skrohb::zbyva];
}

/// The same where the layers keep the numbers: the posted price, else the stock price, of the whole layer.
Decimal layerPriceInLayers(const Record& layer) {
    if (layer[skrohb::mnoz].isZero())
        return 0_d;
    const Decimal value = layer[skrohb::uccena].isZero() ? layer[skrohb::skcena] : layer[skrohb::uccena];
    return (value / layer[skrohb::mnoz]).rounded(3);
}

struct Candidate {
    QString scislo;
    Decimal mnoz;
    Decimal cena;
};

/// Each received number of the location's open layers, read from the serial rows that keep what is left.
std::vector<Candidate> fromSerialRows(const Unit& unit, const QString& lokace, const QString& kod) {
    std::vector<Candidate> found;
    Cursor layers = unit.open(skrohb::table, "fifo");
    Cursor rows = unit.open(skschb::table, "cislozb");
    QSet<QString> seen; // a receipt row whose numbers lie in several layers lists them once
    for (const Record& layer : layers.startingWith(lokace, kod)) {
        if (!layer[skrohb::skstr] || layer[skrohb::zbyva] <= 0 || layer[skrohb::cislozb].isEmpty() ||
            seen.contains(layer[skrohb::cislozb]))
            continue;
        seen.insert(layer[skrohb::cislozb]);
        for (const Record& row : rows.startingWith(Prefix{layer.padded(skrohb::cislozb)})) {
            if (row[skschb::cislozb] == layer[skrohb::cislozb] && row[skschb::zbyva] > 0)
                found.push_back({row[skschb::scislo], row[skschb::zbyva], layerPrice(layer)});
        }
    }
    return found;
}

/// The numbers that the card's layers in every location hold: what was received of each less what went out.
std::vector<Candidate> acrossLocations(const Unit& unit, const QString& kod, bool priceInLayers) {
    prompter().notify("Moment prosím ...");
    struct Sum {
        Decimal mnoz;
        Decimal cena;
    };
    std::map<QString, Sum> numbers; // in the order of the number, which the list follows
    Cursor layers = unit.open(skrohb::table, "fifo");
    for (const Record& layer : layers.all()) {
        if (layer[skrohb::kod] != kod || layer[skrohb::cislozb].isEmpty())
            continue;
        Sum& sum = numbers[layer[skrohb::scislo]];
        if (layer[skrohb::skstr]) {
            sum.mnoz += layer[skrohb::mnoz];
            sum.cena = priceInLayers ? layerPriceInLayers(layer) : layerPrice(layer);
        } else {
            sum.mnoz -= layer[skrohb::mnoz];
        }
    }
    prompter().clearNotice();
    std::vector<Candidate> found;
    for (const auto& [scislo, sum] : numbers) {
        if (!scislo.isEmpty() && sum.mnoz > 0)
            found.push_back({scislo, sum.mnoz, sum.cena});
    }
    return found;
}

/// What of a number stored serial rows hold for requests that block or permit it, and that has not gone out.
Decimal reservedQuantity(const Unit& unit, const QString& lokace, const QString& kod, const QString& scislo) {
    Decimal reserved;
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor rows = unit.open(skschb::table, "scislo");
    Cursor layers = unit.open(skrohb::table, "scfifo");
    for (const Record& row : rows.startingWith(lokace, kod, scislo)) {
        if (row[skschb::scislo] != scislo || row[skschb::skstr] || row[skschb::zruseno])
            continue;
        if (!requests.seek(row.padded(skschb::cislopz)) ||
            requests[skpzhb::mnblok] + requests[skpzhb::mnpovo] <= 0)
            continue;
        Decimal gone;
        for (const Record& layer : layers.startingWith(lokace, kod, scislo)) {
            if (layer[skrohb::scislo] == scislo && layer[skrohb::cislopz] == row[skschb::cislopz])
                gone += layer[skrohb::mnoz];
        }
        reserved += std::max(row[skschb::mnoz] - gone, 0_d);
    }
    return reserved;
}

/// The numbers of the location's open receipt layers, where the layers keep them, in the order stored.
std::vector<Candidate> fromLayers(const Unit& unit, const QString& lokace, const QString& kod) {
    std::vector<Candidate> found;
    std::map<QString, size_t> at;
    Cursor layers = unit.open(skrohb::table);
    layers.setTest([&](const Record& layer) {
        return layer[skrohb::lokace] == lokace && layer[skrohb::kod] == kod && layer[skrohb::skstr] &&
               !layer[skrohb::zbyva].isZero();
    });
    for (const Record& layer : layers.all()) {
        const auto [place, isNew] = at.try_emplace(layer[skrohb::scislo], found.size());
        if (isNew)
            found.push_back({layer[skrohb::scislo], 0_d, layerPriceInLayers(layer)});
        found[place->second].mnoz += layer[skrohb::zbyva];
    }
    if (Ispris("SCREZE", placeOf(unit, "SK"))) {
        for (Candidate& candidate : found)
            candidate.mnoz -= reservedQuantity(unit, lokace, kod, candidate.scislo);
    }
    std::erase_if(found, [](const Candidate& c) { return c.scislo.isEmpty() || c.mnoz <= 0; });
    return found;
}

} // namespace

SerialTracking serialTracking(const Unit& unit, const QString& lokace, const Record& card) {
    if (card[skcisl::serno])
        return SerialTracking::EveryUnit;
    Cursor locations = unit.open(skjelo::table, "lokace");
    if (locations.seek(lokace) && locations[skjelo::scprij] && locations[skjelo::scvyd])
        return SerialTracking::Location;
    if (card[skcisl::scprij] && card[skcisl::scvyd])
        return SerialTracking::Card;
    return SerialTracking::None;
}

SerialOffer offerSerialNumbers(const Unit& unit, const QString& lokace, const QString& kod,
                               SerialTracking tracking, bool jednosc, const Cursor& itemRows) {
    SerialOffer offer;
    offer.picksOnly = tracking == SerialTracking::EveryUnit;
    std::vector<Candidate> candidates;
    const bool layersKeepNumbers = inLayers(unit);
    if (tracking == SerialTracking::Card) {
        candidates = acrossLocations(unit, kod, layersKeepNumbers);
    } else if (layersKeepNumbers && tracking != SerialTracking::None) {
        candidates = fromLayers(unit, lokace, kod);
    } else if (tracking == SerialTracking::EveryUnit) {
        candidates = fromSerialRows(unit, lokace, kod);
    }
    // Without the layers keeping numbers, numbers of every location leave the whole stock here free to type.
    const bool countsTotal = layersKeepNumbers || tracking == SerialTracking::EveryUnit;

    for (const Candidate& candidate : candidates) {
        if (countsTotal)
            offer.total += candidate.mnoz;
        Decimal mnoz = candidate.mnoz;
        Cursor rows = itemRows.clone();
        if (rows.locate([&](const Record& row) {
                return row[skschb::lokace] == lokace && row[skschb::kod] == kod &&
                       row[skschb::scislo] == candidate.scislo;
            })) {
            if (jednosc || mnoz <= rows[skschb::mnoz])
                continue;
            mnoz -= rows[skschb::mnoz];
        }
        const QString shown = layersKeepNumbers ? shownSerialNumber(candidate.scislo) : candidate.scislo;
        offer.entries.push_back({shown, candidate.scislo, mnoz, candidate.cena});
    }

    Cursor state = unit.open(skstlo::table, "kod");
    const Decimal stock = state.seek(lokace, kod) ? state[skstlo::stav] : 0_d;
    if (stock > offer.total) {
        offer.volnych = stock - offer.total;
        offer.picksOnly = false;
    }
    return offer;
}

QString shownSerialNumber(const QString& scislo) {
    QString shown;
    for (const QChar c : scislo) {
        if (c.unicode() < 32)
            shown += hashSign + QString("%1").arg(c.unicode(), 2, 10, QChar('0'));
        else
            shown += c;
    }
    return shown;
}

QString storedSerialNumber(const QString& shown) {
    QString stored;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        if (shown[k] == hashSign && k + 2 < shown.size() && shown[k + 1].isDigit() &&
            shown[k + 2].isDigit()) {
            stored += QChar(shown.mid(k + 1, 2).toInt());
            k += 2;
        } else {
            stored += shown[k];
        }
    }
    return stored;
}

} // namespace tavelorn
