#include "maintenance/closing/fifo_repair.h"

#include "handles/skrohb.h"

namespace tavelorn {
namespace {

/// The moves do not fit; the transaction that made some of them is rolled back.
struct NoRoom {};

class DrawMover {
public:
    DrawMover(const Unit& unit, QString line) : unit_(unit), line_(std::move(line)) {}

    void freeLayer(const Record& layer) {
        Cursor draws = unit_.open(skrohb::table, "odkazzb");
        std::vector<RecordNumber> drawing;
        for (const Record& row : draws.startingWith(layer[skrohb::cislozb])) {
            if (row[skrohb::skstr])
                throw NoRoom{}; // a correction of the receipt, which only its own delivery undoes
            drawing.push_back(draws.recordNumber());
        }
        for (RecordNumber draw : drawing)
            moveDraw(layer, draw);
    }

private:
    bool isOfTheLine(const Record& row) const { return row[skrohb::cislouc].startsWith(line_); }

    /// The latest open layer of the item's location and serial number that is not the line's own.
    std::optional<RecordNumber> latestOpenLayer(const Record& draw) const {
        Cursor layers = unit_.open(skrohb::table, "scfifo", Direction::Descending);
        for (const Record& layer :
             layers.startingWith(draw[skrohb::lokace], draw[skrohb::kod], draw[skrohb::scislo], "T", "A")) {
            if (!isOfTheLine(layer) && layer[skrohb::zbyva] > 0)
                return layers.recordNumber();
        }
        return std::nullopt;
    }

    /// Moves the draw to the latest other layers, piece by piece. Each piece takes its share of the value
    /// left of the layer it now draws on, as an issue would have, and gives back to the line's layer what it
    /// had drawn of it; the postings follow its new value.
    void moveDraw(const Record& dissolved, RecordNumber at) {
        Cursor rows = unit_.open(skrohb::table);
        for (;;) {
            rows.goTo(at);
            Record draw = rows.record();
            const std::optional<RecordNumber> target = latestOpenLayer(draw);
            if (!target)
                throw NoRoom{};
            Cursor layer = unit_.open(skrohb::table);
            layer.goTo(*target);
            const Decimal quantity = std::min(layer[skrohb::zbyva], draw[skrohb::mnoz]);
            std::optional<Record> rest;
            if (quantity < draw[skrohb::mnoz]) {
                // The part that the layer cannot take keeps drawing on the line's layer, and looks further.
                const Decimal left = draw[skrohb::mnoz] - quantity;
                const auto share = [&](Field<Decimal> value) {
                    return (draw[value] * left / draw[skrohb::mnoz]).rounded(2);
                };
                rest = draw;
                rest->set({{skrohb::cisloro, QString()},
                           {skrohb::mnoz, left},
                           {skrohb::skcena, share(skrohb::skcena)},
                           {skrohb::uccena, share(skrohb::uccena)}});
                draw.set({{skrohb::mnoz, quantity},
                          {skrohb::skcena, draw[skrohb::skcena] - (*rest)[skrohb::skcena]},
                          {skrohb::uccena, draw[skrohb::uccena] - (*rest)[skrohb::uccena]}});
            }
            const Decimal drawn = draw[skrohb::skcena];
            const Decimal value = quantity == layer[skrohb::zbyva]
                                      ? layer[skrohb::zbcena]
                                      : (layer[skrohb::zbcena] * quantity / layer[skrohb::zbyva]).rounded(2);
            Cursor own = unit_.open(skrohb::table, "cisloro");
            own.seek(dissolved[skrohb::cisloro]);
            own.update({{skrohb::zbyva, own[skrohb::zbyva] + quantity},
                        {skrohb::zbcena, own[skrohb::zbcena] + drawn}},
                       asCarriedOver());
            layer.update({{skrohb::zbyva, layer[skrohb::zbyva] - quantity},
                          {skrohb::zbcena, layer[skrohb::zbcena] - value}},
                         asCarriedOver());
            draw.set({{skrohb::odkazzb, layer[skrohb::cislozb]}, {skrohb::skcena, value}});
            // What an invoice posts of its goods is what they drew.
            if (!draw[skrohb::cislouc].trimmed().isEmpty())
                draw.set(skrohb::uccena, value);
            rows.goTo(at);
            rows.update(draw, WriteContext(unit_));
            if (!rest)
                return;
            rows.insert(*rest, WriteContext(unit_));
            at = rows.recordNumber();
        }
    }

    const Unit& unit_;
    QString line_;
};

} // namespace

bool moveDrawsOff(const CarryOver& frame, const Unit& unit, const QString& line) {
    std::vector<Record> layers;
    for (const Record& layer : unit.open(skrohb::table, "cislouc").startingWith(line)) {
        if (layer[skrohb::skstr] && layer[skrohb::zbyva] < layer[skrohb::mnoz])
            layers.push_back(layer);
    }
    if (layers.empty())
        return true;
    try {
        frame.write([&] {
            DrawMover mover(unit, line);
            for (const Record& layer : layers)
                mover.freeLayer(layer);
        });
    } catch (const NoRoom&) {
        return false;
    }
    return true;
}

} // namespace tavelorn
