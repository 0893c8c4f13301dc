#include "exchange/documents/serial_checks.h"

#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"

#include <map>

namespace tavelorn {
namespace {

/// What the open receipt layers of a location and code still hold of one serial number.
Decimal leftOf(Cursor& layers, const QString& location, const QString& code, const QString& number) {
    Decimal left;
    for (const Record& layer : layers.startingWith(location, code, number)) {
        if (layer[skrohb::skstr] && layer[skrohb::zbyva] > 0)
            left += layer[skrohb::zbyva];
    }
    return left;
}

/// The serial numbers in stock where a document's items issue, gathered once per location and code and
/// given out as the items take them.
class NumbersInStock {
public:
    struct Number {
        QString serial;
        Decimal received; ///< of the open layers
        Decimal value;    ///< of those layers as received
        Decimal left;

        Decimal unitCost() const { return received.isZero() ? Decimal() : value / received; }
    };

    explicit NumbersInStock(const Unit& unit) : layers_(unit.open(skrohb::table, "fifo")) {}

    /// Reads the open layers of the location and code, unless some item read them already.
    void gather(const QString& location, const QString& code) {
        const std::pair place{location, code};
        if (places_.contains(place) || !layers_.seek(location, code, "T", "A"))
            return;
        std::vector<Number>& numbers = places_[place];
        for (const Record& layer : layers_.startingWith(location, code, "T", "A")) {
            if (layer[skrohb::zbyva] <= 0)
                continue;
            const auto known = std::ranges::find(numbers, layer[skrohb::scislo], &Number::serial);
            Number& number = known != numbers.end() ? *known : numbers.emplace_back(layer[skrohb::scislo]);
            number.received += layer[skrohb::mnoz];
            number.value += layer[skrohb::skcena];
            number.left += layer[skrohb::zbyva];
        }
    }

    bool isEmpty() const {
        return std::ranges::all_of(places_, [](const auto& place) { return place.second.empty(); });
    }

    Number* find(const QString& location, const QString& code, const QString& serial) {
        const auto place = places_.find({location, code});
        if (place == places_.end())
            return nullptr;
        const auto number = std::ranges::find(place->second, serial, &Number::serial);
        return number == place->second.end() ? nullptr : &*number;
    }

    /// The numbers of the place by their unit cost: the dearest first until cheapest() is asked for.
    std::vector<Number*> byCost(const QString& location, const QString& code) {
        std::vector<Number*> numbers;
        for (Number& number : places_[{location, code}])
            numbers.push_back(&number);
        std::ranges::stable_sort(numbers, [&](const Number* a, const Number* b) {
            return cheapestFirst_ ? a->unitCost() < b->unitCost() : a->unitCost() > b->unitCost();
        });
        return numbers;
    }

    /// From now on, for the following items too.
    void cheapestFirst() { cheapestFirst_ = true; }

private:
    Cursor layers_;
    std::map<std::pair<QString, QString>, std::vector<Number>> places_;
    bool cheapestFirst_ = false;
};

/// Puts the serial rows of one issuing item right by the numbers in stock.
class SerialCorrection {
public:
    SerialCorrection(NumbersInStock& stock, Cursor& serials, const Record& item, const QString& key)
        : stock_(stock), serials_(serials), item_(item), key_(key), location_(item.value("LOKACE").text()),
          code_(item.value("KOD").text()) {}

    void run() {
        stock_.gather(location_, code_);
        if (stock_.isEmpty())
            return; // nothing tells which numbers there are
        mergeRepeated();
        Decimal rest = item_.value("MNOZ").number();
        bool cut = false;
        for (RecordNumber at : rowsOfItem()) {
            serials_.goTo(at);
            NumbersInStock::Number* number = stock_.find(location_, code_, serials_[skschb::scislo]);
            if (!number || number->left <= 0) {
                serials_.remove();
                continue;
            }
            if (serials_[skschb::mnoz] > number->left) {
                serials_.update({{skschb::mnoz, number->left}});
                cut = true;
            }
            number->left -= serials_[skschb::mnoz];
            rest -= serials_[skschb::mnoz];
        }
        if (!cut || rest <= 0)
            return;
        rest = topUp(rest, true);
        stock_.cheapestFirst();
        topUp(rest, false);
    }

private:
    std::vector<RecordNumber> rowsOfItem() {
        std::vector<RecordNumber> rows;
        const QString itemKey = item_.value(key_).text();
        for (const Record& serial : serials_.all()) {
            if (!serial[skschb::zruseno] && serial.value(key_).text() == itemKey)
                rows.push_back(serials_.recordNumber());
        }
        return rows;
    }

    /// A row of the same number as the row before it takes that row's quantity, and that row goes.
    void mergeRepeated() {
        std::optional<std::pair<RecordNumber, Record>> before;
        for (RecordNumber at : rowsOfItem()) {
            serials_.goTo(at);
            Record row = serials_.record();
            if (before && before->second[skschb::scislo] == row[skschb::scislo]) {
                row.set(skschb::mnoz, row[skschb::mnoz] + before->second[skschb::mnoz]);
                serials_.update({{skschb::mnoz, row[skschb::mnoz]}});
                serials_.goTo(before->first);
                serials_.remove();
            }
            before.emplace(at, row);
        }
    }

    /// Fills the rest with numbers in stock, in the order of their unit cost, when `belowPrice` only those
    /// that cost less than the item sells for.
    Decimal topUp(Decimal rest, bool belowPrice) {
        const Decimal price = item_.has("DJCENA") ? item_.value("DJCENA").number() : Decimal();
        for (NumbersInStock::Number* number : stock_.byCost(location_, code_)) {
            if (rest <= 0)
                break;
            if (number->left <= 0 || (belowPrice && number->unitCost() >= price))
                continue;
            const Decimal quantity = std::min(rest, number->left);
            Record row = serials_.newRecord();
            for (const char* field : {"CISLOPZ", "CISLOUC"}) {
                if (item_.has(field) && row.has(field))
                    row.setValue(field, item_.value(field));
            }
            row.set({{skschb::lokace, location_},
                     {skschb::kod, code_},
                     {skschb::scislo, number->serial},
                     {skschb::skstr, false},
                     {skschb::mnoz, quantity},
                     {skschb::urrez, "P"}});
            serials_.insert(row);
            number->left -= quantity;
            rest -= quantity;
        }
        return rest;
    }

    NumbersInStock& stock_;
    Cursor& serials_;
    const Record& item_;
    QString key_;
    QString location_;
    QString code_;
};

/// Whether each serial row of the item asks no more of its number than the open layers still hold.
bool numbersAreInStock(Cursor& layers, Cursor& serials, const Record& item, const QString& key) {
    const QString itemKey = item.value(key).text(), location = item.value("LOKACE").text(),
                  code = item.value("KOD").text();
    for (const Record& serial : serials.all()) {
        if (serial[skschb::zruseno] || serial.value(key).text() != itemKey)
            continue;
        if (serial[skschb::mnoz] > leftOf(layers, location, code, serial[skschb::scislo]))
            return false;
    }
    return true;
}

} // namespace

bool KONTRVYDAVANESN(const Unit& unit, Cursor& items, Cursor& serials, const QString& key, bool correct) {
    Cursor goods = unit.open(skcisl::table, "kod");
    Cursor layers = unit.open(skrohb::table, "scfifo");
    NumbersInStock stock(unit);
    for (const Record& item : items.all()) {
        if (item.value("SKSTR").logical() || item.value("ZRUSENO").logical() ||
            !goods.seek(item.value("KOD").text()) || !goods[skcisl::serno])
            continue;
        if (correct)
            SerialCorrection(stock, serials, item, key).run();
        else if (!numbersAreInStock(layers, serials, item, key))
            return false;
    }
    return true;
}

} // namespace tavelorn
