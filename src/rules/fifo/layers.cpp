#include "rules/fifo/layers.h"

#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/symods.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// The layers of one delivery share their date, so the oldest of them is the first open one in the order of
/// the receipt's rows, the order in which the stock re-posting draws them too.
FifoRow firstOpenLayerOf(Books& books, const FifoRow& found) {
    for (FifoRow& sibling : fifoRows(books, "cislozb", {found[skrohb::cislozb]})) {
        if (sibling[skrohb::skstr] && sibling[skrohb::zbyva] > 0 &&
            sibling[skrohb::lokace] == found[skrohb::lokace] && sibling[skrohb::kod] == found[skrohb::kod] &&
            sibling[skrohb::scislo] == found[skrohb::scislo])
            return sibling;
    }
    return found;
}

bool isKeptByNumber(Books& books, const Record& issue) {
    if (books.context()._neukladej_importovane_sn)
        return false;
    return isKeptByNumber(books.unitOf(DocumentNumber(issue[skrohb::cislopz])), books.open(skjelo::table),
                          issue);
}

/// Stock that was received without a number may leave under any.
bool seekOldestLayer(Cursor& layers, const Record& issue, bool byNumber) {
    const QString location = issue[skrohb::lokace];
    const QString code = issue[skrohb::kod];
    if (!byNumber)
        return layers.seek(location, code, "T", "A");
    return layers.seek(location, code, issue[skrohb::scislo], "T", "A") ||
           layers.seek(location, code, "", "T", "A");
}

Decimal drawnQuantity(const Record& layer) {
    return layer[skrohb::mnoz] - layer[skrohb::zbyva];
}

Decimal drawnValue(const Record& layer) {
    return layer[skrohb::skcena] - layer[skrohb::zbcena];
}

/// The drawn layers of the receipt. A consumption row names only the receipt, so the likeliest source comes
/// first: the same serial number, the nearest unit value, the layer drawn last.
FifoRows sourcesOf(Books& books, const Record& consumption) {
    FifoRows layers = fifoRows(books, "cislozb", {consumption[skrohb::odkazzb]});
    std::erase_if(layers, [](const FifoRow& layer) {
        const bool wasSentBack = isCorrection(layer) && layer[skrohb::odkazzb].isEmpty();
        return wasSentBack || drawnQuantity(layer) <= 0;
    });
    const Decimal unitValue = consumption[skrohb::skcena] / consumption[skrohb::mnoz];
    std::ranges::sort(layers, {}, [&](const FifoRow& layer) {
        return std::tuple(layer[skrohb::scislo] != consumption[skrohb::scislo],
                          (drawnValue(layer) / drawnQuantity(layer) - unitValue).abs(), -layer.number);
    });
    return layers;
}

/// A layer that is whole again must be worth what is left of it. When it got back more or less than it gave,
/// the receipt's layers that are still drawn have given that much less or more, and the receipt's value
/// stays.
void evenOut(Books& books, FifoRows& layers) {
    Decimal surplus;
    for (FifoRow& layer : layers) {
        if (drawnQuantity(layer).isZero()) {
            surplus -= drawnValue(layer);
            changeFifoRow(books, layer, {{skrohb::skcena, layer[skrohb::zbcena]}});
        }
    }
    for (FifoRow& layer : layers) {
        if (drawnQuantity(layer) > 0) {
            const Decimal part = std::min(surplus, drawnValue(layer));
            changeFifoRow(books, layer, {{skrohb::skcena, layer[skrohb::skcena] - part}});
            surplus -= part;
        }
    }
}

/// Where the rows carry serial numbers and the goods are tracked by them, a piece is taken first from the
/// layer of its own number.
bool takesOwnNumber(Books& books, const Record& taker) {
    if (!books.firm().comment().contains("SCROHB"))
        return false;
    const Unit& unit = books.unitOf(DocumentNumber(taker[skrohb::cislopz]));
    Cursor card = unit.open(skcisl::table, "kod");
    if (card.seek(taker[skrohb::kod]) && card[skcisl::serno])
        return true;
    Cursor location = books.open(skjelo::table, "lokace");
    return location.seek(taker[skrohb::lokace]) && location[skjelo::scprij] && location[skjelo::scvyd];
}

/// The layers of one receipt, whole again, as the takers of the receipt draw on them.
class ReceiptDraw {
public:
    explicit ReceiptDraw(FifoRows layers) : layers_(std::move(layers)) {
        for (const FifoRow& layer : layers_)
            open_.push_back({layer[skrohb::mnoz], layer[skrohb::skcena]});
    }

    /// The value of what the taker takes. A correction takes from the piece that it corrects; anything else
    /// passes over the pieces that were sent back.
    Decimal take(const Record& taker, bool ownNumberFirst) {
        const bool corrects = isCorrection(taker) && std::ranges::any_of(layers_, [&](const FifoRow& layer) {
                                  return layer[skrohb::cislouc] == taker[skrohb::cislouc];
                              });
        const auto from = std::ranges::find_if(layers_, [&](const FifoRow& layer) {
            return corrects ? layer[skrohb::cislouc] == taker[skrohb::cislouc]
                            : ownNumberFirst && layer[skrohb::scislo] == taker[skrohb::scislo];
        });
        Decimal rest = taker[skrohb::mnoz];
        Decimal value;
        for (auto at = std::size_t(from == layers_.end() ? 0 : from - layers_.begin());
             at < layers_.size() && rest > 0; ++at) {
            const FifoRow& layer = layers_[at];
            const bool sentBack = isCorrection(layer) && layer[skrohb::odkazzb].isEmpty();
            auto& [quantity, left] = open_[at];
            if (quantity <= 0 || (corrects ? layer[skrohb::cislouc] != taker[skrohb::cislouc] : sentBack))
                continue;
            const Decimal part = std::min(rest, quantity);
            const Decimal partValue = share(left, part, quantity);
            quantity -= part;
            left -= partValue;
            rest -= part;
            value += partValue;
        }
        return value;
    }

    /// Gives the layers what is left of them.
    void leave(Books& books) {
        for (std::size_t at = 0; at < layers_.size(); ++at)
            changeFifoRow(books, layers_[at],
                          {{skrohb::zbyva, open_[at].first}, {skrohb::zbcena, open_[at].second}});
    }

private:
    FifoRows layers_;
    std::vector<std::pair<Decimal, Decimal>> open_;
};

} // namespace

bool isKeptByNumber(const Unit& issuer, Cursor locations, const Record& issue) {
    Cursor card = issuer.open(skcisl::table, "kod");
    card.seek(issue[skrohb::kod]);
    if (card[skcisl::serno] ||
        (card[skcisl::scprij] && card[skcisl::scvyd] && !issuer.moduleRow()[symods::ispres]))
        return true;
    locations.orderBy("lokace");
    return locations.seek(issue[skrohb::lokace]) && locations[skjelo::scprij] && locations[skjelo::scvyd];
}

Redrawn redrawReceipt(Books& books, const QString& receipt) {
    FifoRows layers = fifoRows(books, "cislozb", {receipt});
    std::erase_if(layers, [](const FifoRow& row) { return !row[skrohb::skstr]; });
    FifoRows takers = fifoRows(books, "odkazzb", {receipt});
    std::ranges::stable_sort(takers, {}, [](const FifoRow& row) {
        return std::tuple(row[skrohb::cislozb], row[skrohb::cislouc]);
    });

    ReceiptDraw draw(std::move(layers));
    Redrawn redrawn;
    for (FifoRow& taker : takers) {
        const Decimal value = draw.take(taker, takesOwnNumber(books, taker));
        if (value == taker[skrohb::skcena])
            continue;
        // What an invoice posts of its goods is what they drew.
        if (isInvoiced(taker) && !taker[skrohb::skstr]) {
            changeFifoRow(books, taker, {{skrohb::skcena, value}, {skrohb::uccena, value}});
            redrawn.items << taker[skrohb::cislouc];
            // A production's voucher and its product cost what its material drew.
            if (const auto& productions = books.context().redrawnProductions;
                productions && isProduction(books.moduleOf(taker[skrohb::cislouc])))
                productions->insert(DocumentNumber(QString(taker[skrohb::cislouc]).left(12)));
        } else {
            changeFifoRow(books, taker, {{skrohb::skcena, value}});
            if (!taker[skrohb::skstr])
                redrawn.issues << taker[skrohb::cislopz];
        }
    }
    draw.leave(books);
    redrawn.items.removeDuplicates();
    redrawn.issues.removeDuplicates();
    return redrawn;
}

std::vector<Draw> drawOnLayers(Books& books, const Record& issue) {
    const bool byNumber = isKeptByNumber(books, issue);
    Cursor layers = books.open(skrohb::table, byNumber ? "scfifo" : "fifo");

    std::vector<Draw> draws;
    for (Decimal rest = issue[skrohb::mnoz]; rest > 0; rest -= draws.back().quantity) {
        if (!seekOldestLayer(layers, issue, byNumber) || layers[skrohb::zbyva] < 0) {
            const bool namesNumber = byNumber && !issue[skrohb::scislo].isEmpty();
            books.refuse(namesNumber ? Refused::SerialNumberNotInStock : Refused::NotInStock, issue);
        }
        FifoRow layer = firstOpenLayerOf(books, FifoRow{layers.record(), layers.recordNumber()});
        const Decimal quantity = std::min(rest, layer[skrohb::zbyva]);
        const Decimal value = share(layer[skrohb::zbcena], quantity, layer[skrohb::zbyva]);
        draws.push_back({layer[skrohb::cislozb], quantity, value});
        changeFifoRow(books, layer,
                      {{skrohb::zbyva, layer[skrohb::zbyva] - quantity},
                       {skrohb::zbcena, layer[skrohb::zbcena] - value}});
    }
    return draws;
}

void returnToLayers(Books& books, const Record& consumption) {
    Decimal quantity = consumption[skrohb::mnoz];
    Decimal value = consumption[skrohb::skcena];
    if (quantity.isZero() || consumption[skrohb::odkazzb].isEmpty())
        return; // it drew nothing
    FifoRows layers = sourcesOf(books, consumption);
    if (sumOf(layers, skrohb::mnoz) - sumOf(layers, skrohb::zbyva) < quantity)
        books.refuse(Refused::NoLayer, consumption);

    for (FifoRow& layer : layers) {
        const Decimal part = std::min(quantity, drawnQuantity(layer));
        const Decimal partValue = part == quantity ? value : std::min(value, drawnValue(layer));
        changeFifoRow(books, layer,
                      {{skrohb::zbyva, layer[skrohb::zbyva] + part},
                       {skrohb::zbcena, layer[skrohb::zbcena] + partValue}});
        quantity -= part;
        value -= partValue;
    }
    evenOut(books, layers);
}

} // namespace tavelorn
