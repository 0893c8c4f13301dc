#include "wire/stocktaking/count_list.h"

#include "core/access/rights.h"
#include "core/context/shared_folder.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "platform/formula/formula.h"
#include "wire/codes/wire_code.h"
#include "wire/stocktaking/saved_counts.h"

#include <QSet>

namespace tavelorn {
namespace {

/// The plant of a kind at the location: its production unit U and its batch-text expression X.
struct KindPlant {
    QString unit;
    QString spec;
};

std::optional<KindPlant> plantAt(int type, const QString& location) {
    if (type == 0)
        return std::nullopt;
    std::optional<Cursor> plants = openSharedTable(provozy::table);
    if (!plants)
        return std::nullopt;
    for (const Record& row : plants->all()) {
        if (row[provozy::prtyp].toInt() == type && row[provozy::lokace] == location)
            return KindPlant{row[provozy::vyjednno], row.has("ISPEC") ? row.value("ISPEC").text().trimmed() : QString()};
    }
    return std::nullopt;
}

/// What the passes need of a request item: its weight, pieces and partner.
struct Request {
    Decimal mnoz;
    Decimal distmnoz;
    QString prkod;
    bool found = false;
};

/// The piece count and piece weight that a FIFO row brings to a piece basis.
struct Pieces {
    Decimal count;
    Decimal weight;
};

/// What a consumption takes from the receipt whose delivery it names, as the pass met it.
struct Consumption {
    Decimal mnoz;
    QString spec;
    bool meetsCondition = false;
    /// The next consumption of the same delivery in the order of the rows.
    int next = none;

    static constexpr int none = -1;
};

/// The first and the last consumption of a delivery.
struct ConsumptionChain {
    int first = Consumption::none;
    int last = Consumption::none;
};

/// A receipt whose consumptions are subtracted once the pass has met them all.
struct Consumed {
    int chain = 0; ///< the place of its delivery's chain
    QString code;
    bool withCondition = false;
};

/// One pass over the FIFO rows of the stock unit in table order, with the look-ups it needs kept. The
/// consumptions of each receipt are gathered as the pass meets them and subtracted after it, so that no
/// receipt seeks its consumptions among rows whose number grows with the years.
///
/// A works of many years has hundreds of thousands of receipts, and what the pass keeps of them costs the
/// same a row however many there are. The consumptions lie in one list in the order of the rows, those of
/// a delivery chained from the first to the last; a receipt keeps the place of its delivery's chain, so
/// that none looks its delivery up again after the pass, and a consumption that follows its receipt finds
/// the delivery where the receipt has just put it. The batch texts of the consumptions are kept once each,
/// and a receipt shares its code with its row of the list. The request items looked up are kept only while
/// they are few: a row's item is looked up again by the same row or by rows near it, and a store of every
/// receipt's item grew with the years.
class Pass {
public:
    Pass(const Unit& stock, const CountRequest& request, CountList& list)
        : request_(request),
          list_(list),
          plant_(plantAt(request.kind.plantType, request.location)),
          rows_(stock.open(skrohb::table)),
          items_(stock.open(skpzhb::table, "cislopz")),
          cards_(stock.open(skcisl::table, "kod")) {}

    void run();

private:
    void rod(const Record& row, bool outsideRows);
    void finishedGoods(const Record& row);
    void plantKind(const Record& row);
    void perUnitOfMeasure(const Record& row);
    /// The plant's own production: its receipts, by the month of D into the first or the second piece
    /// basis, less their consumptions.
    void production(const Record& row);
    /// A receipt from outside the plant's production, into the third piece basis, less its consumptions.
    void otherReceipt(const Record& row, bool withCondition);
    void subtractConsumptions(const Record& receipt, const CountRow& counted, bool withCondition);
    /// The place of a delivery's chain, an empty one made where it has none yet.
    int chainOf(const QString& delivery);
    /// Keeps what the consumption on the current row takes, for the receipt it draws on.
    void noteConsumption(const Record& row);
    void subtractNoted();
    void copyOutsideBases();

    /// Realised at the location, and dated on or before D.
    bool counted(const Record& row) const {
        return row[skrohb::lokace] == request_.location && QString(row[skrohb::cislozb]).startsWith(u"DL") &&
               !(Date(row[skrohb::datum]) > request_.date);
    }
    bool ofUnit(const Record& row) const {
        return plant_ && !plant_->unit.isEmpty() && QString(row[skrohb::cislouc]).startsWith(plant_->unit);
    }
    /// The material's batch text of the row that `showing` stands on.
    QString specOf(const Cursor& showing) const;
    bool meetsPlantCondition(const Record& row) const;
    const Request& requestOf(const QString& key);
    Pieces piecesOf(const Record& row);

    const CountRequest& request_;
    CountList& list_;
    std::optional<KindPlant> plant_;
    Cursor rows_;
    Cursor items_;
    Cursor cards_;
    QHash<QString, Request> requests_;
    QHash<QString, int> chainOfDelivery_;
    std::vector<ConsumptionChain> chains_;
    std::vector<Consumption> consumptions_;
    /// The batch texts of the consumptions, each kept once.
    QSet<QString> specs_;
    std::vector<Consumed> consumed_;
};

void add(Decimal& field, const Decimal& value, int decimals = 3) {
    field = (field + value).rounded(decimals);
}

/// So many request items are kept; a receipt that meets a full store of them starts it afresh.
constexpr qsizetype requestsKept = 1024;

Decimal signedQuantity(const Record& row) {
    return row[skrohb::skstr] ? Decimal(row[skrohb::mnoz]) : -Decimal(row[skrohb::mnoz]);
}

const Request& Pass::requestOf(const QString& key) {
    auto found = requests_.find(key);
    if (found != requests_.end())
        return *found;
    if (requests_.size() >= requestsKept)
        requests_.clear();
    Request request;
    if (!key.isEmpty() && items_.seek(key))
        request = {items_[skpzhb::mnoz], items_[skpzhb::distmnoz], items_[skpzhb::prkod], true};
    return *requests_.insert(key, request);
}

Pieces Pass::piecesOf(const Record& row) {
    const Request& item = requestOf(row[skrohb::cislopz]);
    if (!item.found || item.distmnoz == item.mnoz || item.mnoz.isZero())
        return {};
    const Decimal weight = row[skrohb::mnoz];
    return {weight * item.distmnoz / item.mnoz, weight};
}

QString Pass::specOf(const Cursor& showing) const {
    if (!plant_)
        return wirecode::positions(showing.record().padded(skrohb::scislo), 1, 19).trimmed();
    if (plant_->spec.isEmpty())
        return {};
    return showing.evaluate(Formula(plant_->spec)).text().trimmed();
}

bool Pass::meetsPlantCondition(const Record& row) const {
    const bool annealed = wirecode::positions(row.padded(skrohb::scislo), 15, 1) == u"Z";
    const bool galvanised = wirecode::positions(row.padded(skrohb::kod), 11, 2) == u"ZN";
    const QString& kind = request_.kind.code;
    if (request_.location == u"02")
        return kind == u"Ž" ? annealed : !annealed;
    if (kind == u"P")
        return galvanised;
    if (kind == u"Ž")
        return annealed;
    return !galvanised && !annealed;
}

int Pass::chainOf(const QString& delivery) {
    const auto found = chainOfDelivery_.constFind(delivery);
    if (found != chainOfDelivery_.cend())
        return *found;
    chains_.emplace_back();
    return *chainOfDelivery_.insert(delivery, static_cast<int>(chains_.size()) - 1);
}

/// `counted` is the receipt's row of the list, whose code it shares.
void Pass::subtractConsumptions(const Record& receipt, const CountRow& counted, bool withCondition) {
    consumed_.push_back({chainOf(receipt[skrohb::cislozb]), counted.kod, withCondition});
}

void Pass::noteConsumption(const Record& row) {
    const QString delivery = row[skrohb::odkazzb];
    if (delivery.isEmpty() || Date(row[skrohb::datum]) > request_.date)
        return;
    const int index = static_cast<int>(consumptions_.size());
    consumptions_.push_back({row[skrohb::mnoz], *specs_.insert(specOf(rows_)), meetsPlantCondition(row)});
    ConsumptionChain& chain = chains_[chainOf(delivery)];
    if (chain.last == Consumption::none)
        chain.first = index;
    else
        consumptions_[chain.last].next = index;
    chain.last = index;
}

/// In the order of the receipts, each receipt's consumptions in the order of the rows.
void Pass::subtractNoted() {
    for (const Consumed& receipt : consumed_) {
        for (int index = chains_[receipt.chain].first; index != Consumption::none;
             index = consumptions_[index].next) {
            const Consumption& consumption = consumptions_[index];
            if (receipt.withCondition && !consumption.meetsCondition)
                continue;
            CountRow& row = list_.at(receipt.code, consumption.spec);
            add(row.stav, -consumption.mnoz);
            add(row.skut, -consumption.mnoz);
        }
    }
}

void Pass::rod(const Record& row, bool outsideRows) {
    const QString code = row[skrohb::kod];
    const QString module = QString(row[skrohb::cislopz]).left(2);
    CountRow& counted = list_.at(code, wirecode::positions(row.padded(skrohb::scislo), 12, 2).trimmed());
    add(counted.stav, signedQuantity(row));
    add(counted.skut, signedQuantity(row));
    const bool closingReceipt = row[skrohb::skstr] && module == u"ID" &&
                                requestOf(row[skrohb::cislopz]).prkod.startsWith(u"UZAV");
    if (module == u"OV" || closingReceipt) {
        const Pieces pieces = piecesOf(row);
        add(counted.pk, pieces.count, 0);
        add(counted.pm, pieces.weight);
    }
    if (outsideRows && ofUnit(row)) {
        const Request& item = requestOf(row[skrohb::cislopz]);
        const Decimal sign = row[skrohb::skstr] ? Decimal(-1) : Decimal(1);
        CountRow& outside = list_.at(code, "N");
        add(outside.ek, item.distmnoz == item.mnoz ? Decimal() : sign * item.distmnoz, 0);
        add(outside.em, sign * Decimal(row[skrohb::mnoz]), 0);
    }
}

void Pass::copyOutsideBases() {
    QHash<QString, Pieces> outside;
    for (const CountRow& row : list_.rows()) {
        if (row.spec == u"N")
            outside.insert(row.kod, {row.pk, row.pm});
    }
    for (CountRow& row : list_.rows()) {
        if (row.spec.startsWith(u'N'))
            continue;
        const Pieces basis = outside.value(row.kod);
        row.pk = basis.count;
        row.pm = basis.weight;
    }
}

void Pass::production(const Record& row) {
    if (!ofUnit(row) || !row[skrohb::skstr] || !counted(row))
        return;
    const Date date = row[skrohb::datum];
    CountRow& counted = list_.at(row[skrohb::kod], specOf(rows_));
    add(counted.stav, row[skrohb::mnoz]);
    add(counted.skut, row[skrohb::mnoz]);
    const Pieces pieces = piecesOf(row);
    const bool thisMonth = date.year() == request_.date.year() && date.month() == request_.date.month();
    add(thisMonth ? counted.pk : counted.ek, pieces.count, 0);
    add(thisMonth ? counted.pm : counted.em, pieces.weight, thisMonth ? 3 : 0);
    subtractConsumptions(row, counted, false);
}

void Pass::otherReceipt(const Record& row, bool withCondition) {
    CountRow& counted = list_.at(row[skrohb::kod], specOf(rows_));
    add(counted.stav, row[skrohb::mnoz]);
    add(counted.skut, row[skrohb::mnoz]);
    const Pieces pieces = piecesOf(row);
    add(counted.rk, pieces.count, 0);
    add(counted.rm, pieces.weight);
    subtractConsumptions(row, counted, withCondition);
}

void Pass::finishedGoods(const Record& row) {
    production(row);
    const QString code = row[skrohb::kod];
    if (!row[skrohb::skstr] || !counted(row) || QString(row[skrohb::cislouc]).startsWith(u"VY") ||
        code.startsWith(u'H') || code.startsWith(u'P') || code.startsWith(u'V') || code.startsWith(u'E'))
        return;
    otherReceipt(row, false);
}

void Pass::plantKind(const Record& row) {
    production(row);
    const QString code = row[skrohb::kod];
    const bool extruded = request_.kind.code == u"E" && plant_;
    const bool countedCode = extruded ? code.startsWith(u'E') : code.startsWith(u'H') || code.startsWith(u'P');
    if (!countedCode || !row[skrohb::skstr] || !counted(row) || QString(row[skrohb::cislouc]).startsWith(u"VY") ||
        !meetsPlantCondition(row))
        return;
    otherReceipt(row, true);
}

void Pass::perUnitOfMeasure(const Record& row) {
    if (!counted(row) || !cards_.seek(QString(row[skrohb::kod])))
        return;
    const QString unit = cards_[skcisl::mjedn];
    CountRow* found = list_.find(row[skrohb::kod], unit);
    if (!found) {
        CountRow fresh{.kod = row[skrohb::kod], .popis = cards_[skcisl::popis], .spec = unit};
        fresh.eankod = cards_[skcisl::eankod];
        list_.append(fresh);
        found = &list_.rows().back();
    }
    add(found->stav, signedQuantity(row));
}

void Pass::run() {
    const QString& kind = request_.kind.code;
    const bool subtracts = kind != u"V" && kind != u"M" && kind != u"R";
    for (bool more = rows_.top(); more; more = rows_.next()) {
        const Record& row = rows_.record();
        if (subtracts)
            noteConsumption(row);
        const QString code = row[skrohb::kod];
        if (kind == u"V" || kind == u"M") {
            const bool taken = code.startsWith(u'V') || (kind == u"M" && code.startsWith(u'H'));
            if (taken && counted(row))
                rod(row, kind == u"V");
        } else if (kind == u"H") {
            finishedGoods(row);
        } else if (kind == u"R") {
            perUnitOfMeasure(row);
        } else {
            plantKind(row);
        }
    }
    subtractNoted();
    if (kind == u"V")
        copyOutsideBases();
}

} // namespace

const std::vector<StockTakingKind>& stockTakingKinds() {
    static const std::vector<StockTakingKind> kinds{
        {"Válcovaný drát", "V", 5}, {"Materiál", "M", 0}, {"Hotová výroba", "H", 7}, {"Pozinkovna", "P", 3},
        {"Žíhárna", "Ž", 2},        {"Tažírna", "T", 1},  {"Extrudér", "E", 8},      {"Trablec", "R", 0},
    };
    return kinds;
}

std::optional<StockTakingKind> kindOfCaption(const QString& caption) {
    for (const StockTakingKind& kind : stockTakingKinds()) {
        if (kind.caption == caption.trimmed())
            return kind;
    }
    return std::nullopt;
}

QStringList offeredKinds() {
    const RightPlace production{.module = "VY"};
    if (Ispris("KLEDNOV", production))
        return {"Hotová výroba", "Materiál"};
    if (Ispris("VORSTAL", production))
        return {"Válcovaný drát", "Žíhárna", "Tažírna", "Hotová výroba"};
    if (Ispris("RUZORIZERU", production))
        return {"Trablec"};
    return {"Válcovaný drát", "Pozinkovna", "Žíhárna", "Tažírna", "Extrudér", "Hotová výroba"};
}

CountRow& CountList::at(const QString& code, const QString& spec) {
    if (CountRow* found = find(code, spec))
        return *found;
    CountRow row{.kod = code, .popis = code, .spec = spec};
    if (cards) {
        Cursor described = cards->open(skcisl::table, "kod");
        if (described.seek(code))
            row.popis = described[skcisl::popis];
    }
    append(std::move(row));
    return rows_.back();
}

CountRow* CountList::find(const QString& code, const QString& spec) {
    const auto found = index_.find(code + u'\x1f' + spec);
    return found == index_.end() ? nullptr : &rows_[*found];
}

void CountList::append(CountRow row) {
    const QString key = row.kod + u'\x1f' + row.spec;
    if (!index_.contains(key))
        index_.insert(key, rows_.size());
    rows_.push_back(std::move(row));
}

void workOutPieces(CountList& list) {
    for (CountRow& row : list.rows()) {
        if (!row.pk.isZero())
            row.kgks = (row.pm / row.pk).rounded(0);
        else if (!row.ek.isZero())
            row.kgks = (row.em / row.ek).rounded(0);
        else if (!row.rk.isZero())
            row.kgks = (row.rm / row.rk).rounded(0);
        else
            row.kgks = 0;
        row.ik = row.kgks.isZero() ? Decimal() : (row.stav / row.kgks).rounded(2);
        row.sk = row.ik;
    }
}

void takeCountedPieces(CountRow& row, Decimal pieces) {
    row.sk = pieces;
    if (!row.pk.isZero())
        row.skut = (pieces * row.pm / row.pk).rounded(3);
}

CountList fillCounts(const Unit& stock, const CountRequest& request) {
    CountList list;
    list.cards = stock;
    if (request.date.isEmpty() || request.location.isEmpty() || request.kind.code.isEmpty())
        return list;
    Pass(stock, request, list).run();
    if (request.kind.code == u"R") {
        for (CountRow& row : list.rows()) {
            const std::optional<SavedCount> saved = savedCount(stock, request, row.kod, row.spec);
            row.skut = saved ? saved->skut : row.stav;
        }
    }
    workOutPieces(list);
    if (Ispris("QVTPREPID", {.module = "SK"})) {
        for (CountRow& row : list.rows())
            row.skut = row.kgks.isZero() ? row.stav : std::min(row.stav, row.kgks * row.sk);
    }
    return list;
}

} // namespace tavelorn
