#include "cards/spreading/overhead_spreading.h"

#include "cards/records/operation_records.h"
#include "cards/records/operation_save.h"
#include "cards/spreading/account_pattern.h"
#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"
#include "handles/vypreb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/values/czech.h"

#include <QDir>

#include <map>

namespace tavelorn {
namespace {

const Date firstYearOfStockRows(2011, 1, 1);
const QString firstQualityCards = "VK-KART1";

/// The number in its shortest form with a decimal comma: "8000", "3809,5".
QString plain(const Decimal& value) {
    QString text = value.toString();
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text.replace('.', ',');
}

QString dayKey(Date day) {
    return day.isEmpty() ? QString(8, ' ')
                         : QString("%1%2%3")
                               .arg(day.year(), 4, 10, QChar('0'))
                               .arg(day.month(), 2, 10, QChar('0'))
                               .arg(day.day(), 2, 10, QChar('0'));
}

/// The fields of the settings by their tags in VYREZIE.TXT.
std::vector<std::pair<QString, QString OverheadSettings::*>> settingTags() {
    return {{"VNU:", &OverheadSettings::costAccounts},       {"VMU:", &OverheadSettings::excludedAccounts},
            {"VVS:", &OverheadSettings::productionCentres},  {"VOS:", &OverheadSettings::salesCentres},
            {"VSS:", &OverheadSettings::administrationCentres}, {"MZS:", &OverheadSettings::wageCentres},
            {"MZU:", &OverheadSettings::wageAccounts},       {"VVR:", &OverheadSettings::productionWork},
            {"VOR:", &OverheadSettings::salesWork},          {"VSR:", &OverheadSettings::administrationWork},
            {"VMZ:", &OverheadSettings::wageWork}};
}

/// What an order's header holds for the spreading, each order read once.
class OrderHeaders {
public:
    /// Nothing for an order that has no header.
    const Record* find(const DocumentNumber& order) {
        const auto known = headers_.find(order.text());
        if (known != headers_.end())
            return known->second ? &*known->second : nullptr;
        std::optional<Record>& header = headers_[order.text()];
        if (const std::optional<Unit> unit = Unit::of(session().firm(), order)) {
            Cursor headers = openHeaders(*unit);
            if (headers.seek(order))
                header = headers.record();
        }
        return header ? &*header : nullptr;
    }

private:
    std::map<QString, std::optional<Record>> headers_;
};

/// Whether an order's own items let its receipts count: an order of VY04 counts by its receipts, every order
/// by an issue of something other than NADP and PP items; an order without items only in VY04.
class QualifiedOrders {
public:
    explicit QualifiedOrders(const Unit& stock) : items_(stock.open(skuchb::table, "cislouc")) {}

    bool counts(const DocumentNumber& order) {
        const auto known = counted_.find(order.text());
        if (known != counted_.end())
            return known->second;
        const bool ofVy04 = order.text().startsWith(u"VY04");
        int count = 0;
        bool any = false;
        for (const Record& item : items_.startingWith(Prefix{order.text()})) {
            any = true;
            if (item[skuchb::skstr])
                count += ofVy04 ? 1 : 0;
            else if (const QString code = item[skuchb::kod]; !code.startsWith(u"NADP") && !code.startsWith(u"PP"))
                ++count;
        }
        return counted_[order.text()] = any ? count > 0 : ofVy04;
    }

private:
    Cursor items_;
    std::map<QString, bool> counted_;
};

/// Whether an order item is the product line of its order.
class ProductLines {
public:
    explicit ProductLines(const Unit& stock) : items_(stock.open(skpzhb::table, "cislopz")) {}

    bool isProduct(const QString& key) { return items_.seek(key) && items_[skpzhb::hlav]; }

private:
    Cursor items_;
};

/// The order-day entries as the source rows make them.
class OrderDays {
public:
    OrderDays(CostPools& pools, const CardWeight& weight) : pools_(pools), weight_(weight) {}

    void add(const DocumentNumber& order, const Record& header, Date day, const QString& stamp,
             const Decimal& cards) {
        prompter().notify("Připravuji doklad " + order.text());
        const QString key = order.text() + dayKey(day);
        auto at = positions_.find(key);
        if (at == positions_.end()) {
            at = positions_.emplace(key, days_.size()).first;
            days_.push_back({order, day, stamp, {}, header.padded(sypohb::stredisko), 0, {}});
        }
        OrderDay& entry = days_[at->second];
        const Decimal weighted = weight_(cards, order.text().left(4));
        entry.weighted += weighted;
        entry.cards += cards;
        entry.carrier = carrierOf(entry.centre);
        if (entry.carrier > 0)
            pools_.centres[std::size_t(entry.carrier - 1)].weighted += weighted;
    }

    std::vector<OrderDay> take() { return std::move(days_); }

private:
    int carrierOf(const QString& centre) const {
        const auto position = [&](const QString& code) {
            for (std::size_t i = 0; i < pools_.centres.size(); ++i) {
                if (pools_.centres[i].centre.trimmed() == code.trimmed())
                    return int(i + 1);
            }
            return 0;
        };
        if (const int own = position(centre))
            return own;
        if (const int main = position("02"))
            return main;
        return pools_.centres.empty() ? 0 : 1;
    }

    CostPools& pools_;
    const CardWeight& weight_;
    std::vector<OrderDay> days_;
    std::map<QString, std::size_t> positions_;
};

/// The work item whose code begins with `code`, first in code order; nothing for an empty code, which
/// names no kind of overhead.
std::optional<Record> workItemOf(const Unit& unit, const QString& code) {
    if (code.isEmpty())
        return std::nullopt;
    for (const Record& work : unit.open(vkcisl::table, "kod").all()) {
        if (work.padded(vkcisl::kod).startsWith(code))
            return work;
    }
    return std::nullopt;
}

/// One kind of overhead line: its work item and its share of the centre's cost.
struct OverheadKind {
    std::optional<Record> work;
    /// The part of a centre's cost that the kind spreads: 1 for production overhead, the pool ÷ VR else.
    Decimal pool;
    bool ofProduction = false;
};

/// An overhead line of the order for its day as the run leaves it, whether new or of an earlier run.
/// DATUSK keeps the day of production, by which a later run finds the line again; DATUM is the run's
/// booking day (the working date while it runs), which the order's costing gives the vouchers that it books,
/// so that a month's overheads are booked in that month's close and not back on the days the cards were made.
/// A new line's unit price is in haléře; a line that a later run rewrites is priced to three decimals.
void setFigures(Record& line, const OrderDay& day, const QString& location, const Decimal& unitValue,
                const Decimal& total, bool isNew) {
    const Decimal open = day.weighted - line[skpzhb::dodano];
    line.set({{skpzhb::lokace, location},
              {skpzhb::cillok, location},
              {skpzhb::datum, session().gdatum},
              {skpzhb::datusk, day.day},
              {skpzhb::mnoz, day.weighted},
              {skpzhb::djcena, unitValue.rounded(isNew ? 2 : 3)},
              {skpzhb::dcena, total},
              {skpzhb::cena, total},
              {skpzhb::mnpovo, open > 0 ? open : Decimal()},
              {skpzhb::zmena, true}});
}

/// The live overhead line of an order of this work item and day, from an earlier run.
std::optional<Record> earlierLine(const Unit& unit, const OrderDay& day, const QString& workCode) {
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(Prefix{day.order.text()})) {
        if (!item[skpzhb::zruseno] && item[skpzhb::typ] == u"VK" && item[skpzhb::kod] == workCode &&
            item[skpzhb::datusk] == day.day)
            return item;
    }
    return std::nullopt;
}

void writeLines(const OrderDay& day, const CostPools& pools, const std::vector<OverheadKind>& kinds,
                const QString& location) {
    prompter().notify("Aktualizuji doklad " + day.order.text());
    const std::optional<Unit> unit = Unit::of(session().firm(), day.order);
    if (!unit)
        return;
    const CentreCosts* carrier =
        day.carrier > 0 ? &pools.centres[std::size_t(day.carrier - 1)] : nullptr;
    OperationSave save{.order = day.order, .location = location};
    save.lines = [&](OrderLines& lines) {
        if (!carrier || day.weighted.isZero() || carrier->weighted.isZero())
            return;
        for (const OverheadKind& kind : kinds) {
            if (!kind.work)
                continue;
            const Decimal unitValue = kind.pool * carrier->cost / carrier->weighted;
            if (unitValue.rounded(3) <= 0)
                continue;
            const Decimal total = (unitValue * day.weighted).rounded(2);
            const QString code = (*kind.work)[vkcisl::kod];
            if (std::optional<Record> earlier = earlierLine(*unit, day, code)) {
                setFigures(*earlier, day, location, unitValue, total, false);
                lines.rewrite(*earlier);
                continue;
            }
            if (!lines.addWork(code, 0, 60, {location, location}))
                continue;
            Cursor& items = lines.items();
            if (!items.locate([&](const Record& line) { return line[skpzhb::cislopz] == lines.lastKey(); }))
                continue;
            Record line = items.record();
            setFigures(line, day, location, unitValue, total, true);
            items.update(line);
        }
    };
    saveOperation(*unit, save);
}

QString centreLine(const CentreCosts& centre) {
    return centre.centre + ";" + plain(centre.cost) + ";" + plain(centre.weighted) + ";";
}

QString dayLine(const OrderDay& day) {
    const QStringList values{day.order.text() + dayKey(day.day),
                             day.stamp.isEmpty() ? czech::date(day.day) : day.stamp,
                             plain(day.weighted),
                             day.centre,
                             QString::number(day.carrier),
                             "0", "0", "0", "0",
                             plain(day.cards),
                             "0"};
    return values.join(';') + ";";
}

} // namespace

void applySettingsText(OverheadSettings& settings, const QString& text) {
    const auto tags = settingTags();
    for (QString line : text.split('\n')) {
        line = line.left(1024).trimmed();
        for (const auto& [tag, field] : tags) {
            if (line.startsWith(tag) && line.size() > tag.size())
                settings.*field = line.mid(tag.size());
        }
    }
}

OverheadSettings installedSettings() {
    OverheadSettings settings;
    const QString path = QDir(startFolder()).filePath("VYREZIE.TXT");
    if (fileExists(path))
        applySettingsText(settings, readText(path));
    return settings;
}

CostPools costPools(const Unit& unit, const OverheadSettings& settings, Date from, Date to) {
    const AccountPattern costs(settings.costAccounts), excluded(settings.excludedAccounts),
        production(settings.productionCentres), sales(settings.salesCentres),
        administration(settings.administrationCentres), wageCentres(settings.wageCentres),
        wageAccounts(settings.wageAccounts);
    const bool keepsWages = !settings.wageAccounts.trimmed().isEmpty();
    struct Sums {
        Decimal costs;
        Decimal wages;
    };
    std::map<QString, Sums> centres;
    // A month's lines lie among those of other months, and a large month read by date would go back and
    // forth over the ledger's pages; the sums do not depend on the order.
    unit.open(uckohb::table, "datum")
        .between({from}, {to})
        .inStoredOrder()
        .forEach({uckohb::zruseno.id(), uckohb::ucetno.id(), uckohb::stredisko.id(), uckohb::ucstr.id(),
                  uckohb::castka.id()},
                 [&](const Record& line) {
                     if (line[uckohb::zruseno])
                         return;
                     const QString account = line.padded(uckohb::ucetno);
                     const QString centre = line.padded(uckohb::stredisko);
                     if (!costs.matches(account) || excluded.matches(account) ||
                         !(production.matches(centre) || sales.matches(centre) || administration.matches(centre)))
                         return;
                     const Decimal amount = line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
                     Sums& sums = centres[centre];
                     (keepsWages && wageAccounts.matches(account) ? sums.wages : sums.costs) += amount;
                 });
    CostPools pools;
    for (const auto& [centre, sums] : centres) {
        Decimal* own = nullptr;
        if (administration.matches(centre)) {
            pools.administration += sums.costs;
            own = &pools.administration;
        } else if (sales.matches(centre)) {
            pools.sales += sums.costs;
            own = &pools.sales;
        } else {
            pools.centres.push_back({centre, sums.costs, {}});
            own = &pools.centres.back().cost;
        }
        *(wageCentres.matches(centre) ? &pools.wages : own) += sums.wages;
    }
    for (const CentreCosts& centre : pools.centres)
        pools.production += centre.cost;
    return pools;
}

std::vector<OrderDay> producedCards(const Unit& stock, CostPools& pools, Date from, Date to,
                                    const CardWeight& weight) {
    OrderHeaders headers;
    QualifiedOrders qualified(stock);
    ProductLines products(stock);
    OrderDays days(pools, weight);
    const auto made = [&](const DocumentNumber& order, bool qualifies) -> const Record* {
        const Record* header = headers.find(order);
        if (!header || QString(header->padded(sypohb::stredisko)).startsWith(u"KOOP"))
            return nullptr;
        return !qualifies || qualified.counts(order) ? header : nullptr;
    };
    if (from < firstYearOfStockRows) {
        for (const Record& item : stock.open(skuchb::table).all()) {
            const Date day = item[skuchb::datzada].date();
            if (!item[skuchb::skstr] || day < from || day > to || !products.isProduct(item[skuchb::cislopz]))
                continue;
            const DocumentNumber order{QString(item[skuchb::cislouc]).left(12)};
            if (const Record* header = made(order, true))
                days.add(order, *header, day, czech::dateTime(item[skuchb::datzada]), item[skuchb::mnoz]);
        }
        return days.take();
    }
    // The orders' rows alone, in the order they were posted, which is the order their days are reported in.
    for (const Record& row : stock.open(skrohb::table, "cislopz").startingWith(Prefix{"VY"}).inStoredOrder()) {
        const QString request = row[skrohb::cislopz];
        if (!request.startsWith(u"VY") || request.startsWith(u"VY01") || !row[skrohb::skstr] ||
            row[skrohb::datum] < from || row[skrohb::datum] > to || !products.isProduct(request))
            continue;
        // The order is the request's: a product's receipt is drawn on the order's own product line.
        const DocumentNumber order{request.left(12)};
        if (const Record* header = made(order, true))
            days.add(order, *header, row[skrohb::datum], {}, row[skrohb::mnoz]);
    }
    for (const Record& record : openRecords(stock, "datzada").between({from}, {to})) {
        const DocumentNumber order = record[vypreb::doklad];
        if (!order.text().startsWith(u"VY01") || record[vypreb::stav].trimmed() != firstQualityCards)
            continue;
        if (const Record* header = made(order, false))
            days.add(order, *header, record[vypreb::datzada], {}, record[vypreb::mnoz]);
    }
    return days.take();
}

void moveIdleCosts(CostPools& pools) {
    Decimal idle, weighted;
    for (const CentreCosts& centre : pools.centres) {
        weighted += centre.weighted;
        if (centre.weighted.isZero())
            idle += centre.cost;
    }
    if (weighted.isZero())
        return;
    for (CentreCosts& centre : pools.centres)
        centre.cost = centre.weighted.isZero() ? Decimal() : centre.cost + idle * centre.weighted / weighted;
}

QString overheadReportFile() {
    return QDir(startFolder()).filePath("KORVAREZIE.TXT");
}

SpreadOutcome spreadOverheads(const Unit& stock, const OverheadRun& run, const CardWeight& weight,
                              const std::function<void()>& beforeWriting) {
    CostPools pools = costPools(stock, run.settings, run.from, run.to);
    const std::vector<OrderDay> days = producedCards(stock, pools, run.from, run.to, weight);
    // Every share is of the production pool and of a centre's cards: without them nothing can be spread.
    if (!days.empty() && (pools.centres.empty() || pools.production.isZero()))
        return SpreadOutcome::NoCosts;
    if (beforeWriting)
        beforeWriting();

    QString report = "\r\nVR " + plain(pools.production) + "; SPR " + plain(pools.administration) + "; OBCH " +
                     plain(pools.sales) + "; MZDY " + plain(pools.wages) + "\r\n";
    if (days.empty()) {
        writeText(overheadReportFile(), report);
        return SpreadOutcome::NothingMade;
    }
    for (const CentreCosts& centre : pools.centres)
        report += "\r\n" + centreLine(centre);
    report += "\r\n";
    moveIdleCosts(pools);
    for (const CentreCosts& centre : pools.centres)
        report += "\r\n" + centreLine(centre);
    report += "\r\n";
    for (const OrderDay& day : days)
        report += "\r\n" + dayLine(day);
    writeText(overheadReportFile(), report);

    const std::vector<OverheadKind> kinds{
        {workItemOf(stock, run.settings.productionWork), 1, true},
        {workItemOf(stock, run.settings.salesWork), pools.sales / pools.production},
        {workItemOf(stock, run.settings.administrationWork), pools.administration / pools.production},
        {workItemOf(stock, run.settings.wageWork), pools.wages / pools.production},
    };
    for (const OrderDay& day : days)
        writeLines(day, pools, kinds, run.location);
    return SpreadOutcome::Spread;
}

} // namespace tavelorn
