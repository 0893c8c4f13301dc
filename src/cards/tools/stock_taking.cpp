/*
 * Lists the stock held at a location and spreads the shortages found by counting over the
 * production orders. A list from `presentStock` or `stockAtDay` comes back with its counts, and
 * one of four spreading functions weighs the orders by their cards or by what they consumed.
 * `takeScreenInks` and `takeGlues` first fold the thinners into the products by assemblies, so
 * that a product's shortage includes its thinner before it is shared out. These two and
 * `dissolveOverChipLine` write through `writeOffOnto`, while `takeMaterial` raises the order's own
 * item. The last functions read code beginnings from two text files.
 */
#include "cards/tools/stock_taking.h"

#include "cards/entry/stock_items.h"
#include "cards/records/operation_records.h"
#include "cards/records/operation_save.h"
#include "cards/tools/order_write_off.h"
#include "cards/tools/tool_documents.h"
#include "cards/tools/write_off.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/vypreb.h"
#include "handles/vytisk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/variables.h"
#include "platform/forms/prompter.h"
#include "stock/common/stock_at_date.h"

#include <QDir>

#include <map>

namespace tavelorn {
namespace {

const QString chipLineCards = "CI-KARTY";
const QString screenPrinting = "SI";
constexpr int cardsOnSheet = 18;
constexpr int refusedAssemblyMessage = 110;

QString trimmed(const Record& row, Field<QString> field) {
    return row[field].trimmed();
}

/// Whether an order has a header, each order asked once.
class KnownOrders {
public:
    bool has(const DocumentNumber& order) {
        const auto found = known_.find(order.text());
        if (found != known_.end())
            return found->second;
        // A missing header is remembered like a present one, so the answer for an order stays the
        // same for the life of the object. Each spreading run makes an object of its own.
        return known_[order.text()] = orderUnit(order).has_value();
    }

private:
    std::map<QString, bool> known_;
};

/// A count of cards that falls on one order on one day.
struct DayCards {
    // Order and day together are the key: `addTo` keeps one entry for each such pair.
    DocumentNumber order;
    Date day;
    Decimal cards;
};

/// The chip line's records of good cards of the period, in the order they were written.
std::vector<Record> chipLineRecords(const Unit& stock, const Period& period) {
    std::vector<Record> records;
    Cursor table = openRecords(stock);
    // Both ends of the period count, so a record dated on its first or last day is taken. The
    // records are copied out because `takeGlues` goes over them twice.
    for (const Record& row : table.all()) {
        if (trimmed(row, vypreb::stav) == chipLineCards && period.holds(row[vypreb::datzada]))
            records.push_back(row);
    }
    return records;
}

/// The count of `cards` onto the pair of `order` and `day`, added after the others when it is new.
void addTo(std::vector<DayCards>& pairs, const DocumentNumber& order, Date day, const Decimal& cards) {
    // Two records of 100 and 50 cards for the same order and day become one entry of 150, which
    // then gets one share per item instead of two that are rounded separately.
    for (DayCards& pair : pairs) {
        if (pair.order == order && pair.day == day) {
            pair.cards += cards;
            return;
        }
    }
    pairs.push_back({order, day, cards});
}

// Weight i belongs to pairs[i]. The callers match the shares to the pairs by this position alone,
// so nothing may be reordered or dropped here.
std::vector<Decimal> cardsOf(const std::vector<DayCards>& pairs) {
    std::vector<Decimal> cards;
    for (const DayCards& pair : pairs)
        cards.push_back(pair.cards);
    return cards;
}

/// The thinners' shortage moved into `products` by one assembly each, by the thinner's consumption per card
/// of all the products' cards, cut after nine decimals, times the product's cards, rounded to three; each
/// product's book state then holds its share. False once an assembly is refused, which is told.
bool foldThinners(CountedList& products, const CountedList& thinners, const QString& location) {
    Decimal cards;
    for (const CountedItem& product : products)
        cards += product.cards;
    std::vector<std::vector<Decimal>> shares;
    for (const CountedItem& thinner : thinners) {
        // A thinner short by 2 over 300 cards gives 0.006666666 per card, so products with 100 and
        // 200 cards get 0.667 and 1.333. Without any cards the consumption is zero, which also
        // avoids a division by zero.
        const Decimal perCard =
            cards > 0 ? (thinner.shortage() / cards).rounded(9, Rounding::Down) : Decimal();
        // The reference holds only until the next `emplace_back` on `shares`, which comes with the
        // next thinner.
        std::vector<Decimal>& each = shares.emplace_back();
        for (const CountedItem& product : products)
            each.push_back((perCard * product.cards).rounded(3));
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        CountedItem& product = products[i];
        AssemblyDraft draft{.location = location, .product = product.code};
        // The product is a component of its own assembly with its whole book state, so the
        // assembly yields the old quantity plus the thinners: 5 of an ink and 0.667 of a thinner
        // make 5.667 of the ink.
        draft.components.push_back({product.code, product.book, product.description});
        Decimal total = product.book;
        for (std::size_t t = 0; t < thinners.size(); ++t) {
            // A share that was rounded to nothing makes no component.
            if (shares[t][i] <= 0)
                continue;
            draft.components.push_back({thinners[t].code, shares[t][i], thinners[t].description});
            total += shares[t][i];
        }
        if (total <= 0)
            continue;
        draft.productQuantity = total;
        if (!saveAssembly(draft).complete()) {
            // The message can name the refused product by `kod` while this scope lives.
            const Scope lent{{"kod", product.code}};
            Chyba("KORVA", refusedAssemblyMessage);
            return false;
        }
        // The shortage grows by the thinners taken in: with 4 counted, a book state raised from 5
        // to 5.667 turns a shortage of 1 into 1.667. The callers share out this larger figure.
        product.book = total;
    }
    return true;
}

/// Splits a list into what went into cards and the thinners, the items without cards that are short; the
/// rest is passed over.
void sortOut(const CountedList& list, CountedList& withCards, CountedList& thinners) {
    // An item with cards is kept even when it is not short, because the thinners folded into it
    // later may still make it so. An item without cards and without a shortage has nothing to give
    // and is dropped.
    for (const CountedItem& item : list) {
        if (item.cards > 0)
            withCards.push_back(item);
        else if (item.shortage() > 0)
            thinners.push_back(item);
    }
}

std::optional<QString> firstLine(const QString& name) {
    const QString path = QDir(startFolder()).filePath(name);
    if (!fileExists(path))
        return std::nullopt;
    const QString text = readText(path);
    // An empty file gives an empty line, not nothing; only a missing file gives nothing. The
    // carriage return of a Windows line end would otherwise stick to the last code.
    return text.section('\n', 0, 0).remove('\r');
}

} // namespace

CountedList presentStock(const Unit& stock, const QString& location) {
    CountedList list;
    Cursor states = stock.open(skstlo::table, "kod");
    for (const Record& state : states.startingWith(location)) {
        if (state[skstlo::stav] <= 0)
            continue;
        const QString code = trimmed(state, skstlo::kod);
        const std::optional<Record> card = stockItem(stock, code);
        // An item without a card in the register is still listed, with its code as the
        // description. The count starts at zero, so until one is entered the shortage is the whole
        // book state.
        list.push_back({code, card ? trimmed(*card, skcisl::popis) : code, state[skstlo::stav], {}, {}});
    }
    return list;
}

CountedList stockAtDay(const Unit& stock, const QString& location, Date day,
                       const std::function<bool(const QString& code)>& counts) {
    CountedList list;
    for (const HeldStock& held : stockAtDate(stock, location, day)) {
        const QString code = held.code.trimmed();
        // `counts` gets the trimmed code and is asked only about items with a positive quantity.
        if (held.quantity <= 0 || !counts(code))
            continue;
        const std::optional<Record> card = stockItem(stock, code);
        list.push_back({code, card ? trimmed(*card, skcisl::popis) : code, held.quantity, {}, {}});
    }
    return list;
}

void dissolveOverChipLine(const Unit& stock, const CountedList& list, const Period& period) {
    KnownOrders orders;
    std::vector<DayCards> pairs;
    for (const Record& record : chipLineRecords(stock, period)) {
        // Records of orders without a header are left out before the weighing, so the known orders
        // carry the whole shortage between them. `takeGlues` differs: there the part of such
        // records stays unshared.
        if (orders.has(record[vypreb::doklad]))
            addTo(pairs, record[vypreb::doklad], record[vypreb::datzada], record[vypreb::mnoz]);
    }
    const std::vector<Decimal> weights = cardsOf(pairs);
    // The outer index is the pair, not the item: shares[i] collects what pairs[i] takes of every
    // short item, so that each pair is written off in one call after all the items have been
    // shared.
    std::vector<std::vector<OrderShare>> shares(pairs.size());
    for (const CountedItem& item : list) {
        if (item.shortage() <= 0)
            continue;
        const std::vector<Decimal> parts = sharesOf(item.shortage(), weights);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            shares[i].push_back({pairs[i].order, pairs[i].day, item.code, parts[i]});
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        prompter().notify("Aktualizuji doklad " + pairs[i].order.text());
        writeOffOnto(pairs[i].order, period.location, shares[i]);
    }
}

Decimal printedCards(const Record& printRun) {
    const Decimal sides = printRun[vytisk::pkons] + printRun[vytisk::zkons];
    // With 100 fronts and 50 backs, a run on sheets stands for 150 * 18 = 2700 cards and a run on
    // single cards for 150.
    return QString(printRun[vytisk::zadaval]).startsWith(u'3') ? sides : sides * cardsOnSheet;
}

bool takeScreenInks(const Unit& stock, CountedList list, const Period& period) {
    struct Run {
        DocumentNumber order;
        Date day;
        QString ink;
        Decimal cards;
    };
    std::vector<Run> runs;
    Cursor printRuns = openPrintRuns(stock);
    for (const Record& row : printRuns.all()) {
        if (trimmed(row, vytisk::stav) != screenPrinting || !period.holds(row[vytisk::datzada]))
            continue;
        const QString ink = trimmed(row, vytisk::barva);
        // The ink has to equal a listed code in full, not just begin with it. Runs of other inks
        // neither add cards nor take a share.
        const auto item = std::ranges::find(list, ink, &CountedItem::code);
        if (item == list.end())
            continue;
        // `list` is the function's own copy, so the cards gathered here do not reach the caller's
        // list.
        item->cards += printedCards(row);
        runs.push_back({row[vytisk::doklad], row[vytisk::datzada], ink, printedCards(row)});
    }
    CountedList inks, thinners;
    sortOut(list, inks, thinners);
    // One return serves two outcomes: without inks there is nothing to share and the result is
    // true; with inks, this point is reached only by a refused assembly and the result is false.
    if (inks.empty() || !foldThinners(inks, thinners, period.location))
        return inks.empty();

    KnownOrders orders;
    for (const Run& run : runs) {
        // A run passed over here leaves its cards in the ink's total, so its part of the shortage
        // is not moved onto the other runs.
        if (!orders.has(run.order))
            continue;
        prompter().notify("Připravuji doklad " + run.order.text());
        // A run that printed nothing gave its ink no cards, and so may have left it out of the inks.
        const auto ink = std::ranges::find(inks, run.ink, &CountedItem::code);
        if (ink == inks.end() || ink->shortage() <= 0 || ink->cards <= 0)
            continue;
        // Each share is taken of what the runs before it left. With a shortage of 10 and runs of
        // 100 and 200 cards, the first takes 10 * 100 / 300 = 3.333; then 6.667 and 200 cards are
        // left, and the second run, holding all of them, takes 6.667 without rounding.
        const Decimal share = run.cards == ink->cards ? ink->shortage()
                                                      : (ink->shortage() * run.cards / ink->cards).rounded(3);
        // Book state and cards have to fall together, since the next run of this ink is measured
        // against both.
        ink->book -= share;
        ink->cards -= run.cards;
        prompter().notify("Aktualizuji doklad " + run.order.text());
        writeOffOnto(run.order, period.location, {{run.order, run.day, run.ink, share}});
    }
    return true;
}

void takeMaterial(const Unit& stock, const CountedList& list, const Period& period) {
    std::map<QString, std::vector<Record>> consumed;
    for (const CountedItem& item : list) {
        if (item.shortage() > 0)
            consumed[item.code];
    }
    Cursor vouchers = stock.open(skuchb::table);
    for (const Record& row : vouchers.all()) {
        const auto item = consumed.find(trimmed(row, skuchb::kod));
        // A row counts when it was issued for a VY order from this location within the period and
        // none of its three flags is set.
        if (item != consumed.end() && QString(row[skuchb::cislopz]).startsWith("VY") &&
            trimmed(row, skuchb::typ) == u"SK" && trimmed(row, skuchb::lokace) == period.location &&
            period.holds(row[skuchb::datusk]) && !row[skuchb::skstr] && !row[skuchb::ucstr] &&
            !row[skuchb::zruseno])
            item->second.push_back(row);
    }
    for (const CountedItem& item : list) {
        if (item.shortage() <= 0)
            continue;
        // Only the rows whose order and order item are still there can take a share, so the whole shortage
        // is spread over them alone: a part left on a gone item would stay on the stock, against the count.
        struct Taker {
            Unit unit;
            DocumentNumber order;
            QString line;
            Decimal used;
        };
        std::vector<Taker> takers;
        Decimal totalLeft;
        for (const Record& row : consumed[item.code]) {
            prompter().notify("Aktualizuji doklad " + QString(row[skuchb::cislouc]).left(12));
            const QString key = row[skuchb::cislopz];
            // The first twelve characters of the item key are the order's number; the whole key
            // finds the item within the order.
            const DocumentNumber order(key.left(12));
            const std::optional<Unit> unit = orderUnit(order);
            if (!unit)
                continue;
            if (!unit->open(skpzhb::table, "cislopz").seek(key))
                continue;
            takers.push_back({*unit, order, key, row[skuchb::mnoz]});
            totalLeft += row[skuchb::mnoz];
        }
        Decimal shortageLeft = item.shortage();
        for (const Taker& taker : takers) {
            // Nothing is left to weigh by, and a zero total could not be divided by.
            if (totalLeft <= 0)
                break;
            // With a shortage of 10 and takers that used 30 and 60, the first gets 10 * 30 / 90 =
            // 3.333 and the last the remaining 6.667, so that rounding leaves no rest.
            const Decimal share =
                taker.used == totalLeft ? shortageLeft : (shortageLeft * taker.used / totalLeft).rounded(3);
            totalLeft -= taker.used;
            if (share.isZero())
                continue;
            // Read afresh: an earlier row of the same line has raised it already.
            Cursor items = taker.unit.open(skpzhb::table, "cislopz");
            if (!items.seek(taker.line))
                continue;
            Record raised = items.record();
            // Both quantities rise by the same share, so the difference between them stays as it
            // was.
            raised.set({{skpzhb::mnoz, raised[skpzhb::mnoz] + share},
                        {skpzhb::mnpovo, raised[skpzhb::mnpovo] + share}});
            OperationSave save{.order = taker.order, .location = period.location};
            save.lines = [&](OrderLines& lines) { lines.rewrite(raised); };
            // Only a saved share is taken off. If the first of the two takers above is refused,
            // the second gets the whole 10, because the refused one's use has already left the
            // total.
            if (saveOperation(taker.unit, save).saved())
                shortageLeft -= share;
        }
    }
}

bool takeGlues(const Unit& stock, CountedList list, const QStringList& glues, const Period& period) {
    // Each glue's cards are counted on the first row of the list that is of that glue.
    const auto rowOf = [&](const QString& glue) -> int {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].code.startsWith(glue))
                return int(i);
        }
        return -1;
    };
    const std::vector<Record> records = chipLineRecords(stock, period);
    for (const Record& record : records) {
        for (const QString& glue : glues) {
            // Further rows of the same glue get no cards, so `sortOut` treats them as thinners
            // when they are short. Records of orders without a header count here too, as their
            // cards used glue as well.
            if (const int row = rowOf(glue); row >= 0)
                list[row].cards += record[vypreb::mnoz];
        }
    }
    CountedList withCards, thinners;
    sortOut(list, withCards, thinners);
    if (withCards.empty())
        return true;
    if (!foldThinners(withCards, thinners, period.location))
        return false;

    // The cards of each glue row by order and day, summed before they are shared, so that the shares of a
    // glue add up to its consumption; cards of orders without a header keep their part unshared.
    KnownOrders orders;
    std::vector<std::vector<DayCards>> pairs(withCards.size());
    std::vector<Decimal> unshared(withCards.size());
    for (const Record& record : records) {
        prompter().notify("Připravuji doklad " + QString(record[vypreb::doklad].text()));
        for (const QString& glue : glues) {
            // `sortOut` keeps the order of the list, so the first match is again the row on which
            // this glue's cards were counted.
            const auto row = std::ranges::find_if(withCards, [&](const CountedItem& item) {
                return item.code.startsWith(glue);
            });
            if (row == withCards.end())
                continue;
            const std::size_t at = std::size_t(row - withCards.begin());
            if (orders.has(record[vypreb::doklad]))
                addTo(pairs[at], record[vypreb::doklad], record[vypreb::datzada], record[vypreb::mnoz]);
            else
                unshared[at] += record[vypreb::mnoz];
        }
    }
    for (std::size_t at = 0; at < withCards.size(); ++at) {
        const CountedItem& glue = withCards[at];
        if (glue.shortage() <= 0)
            continue;
        std::vector<Decimal> weights = cardsOf(pairs[at]);
        // The cards of orders without a header weigh in as the last entry. The loop below runs
        // over the pairs only, so the share of that entry is never written and stays on the stock.
        weights.push_back(unshared[at]);
        // Each record's share is taken of what the ones before it left of the glue.
        const std::vector<Decimal> shares = sharesOfWhatIsLeft(glue.shortage(), weights);
        for (std::size_t i = 0; i < pairs[at].size(); ++i) {
            prompter().notify("Aktualizuji doklad " + pairs[at][i].order.text());
            writeOffOnto(pairs[at][i].order, period.location,
                         {{pairs[at][i].order, pairs[at][i].day, glue.code, shares[i]}});
        }
    }
    return true;
}

std::optional<QStringList> readGlueCodes() {
    const std::optional<QString> line = firstLine("CIPLEPIDLA.TXT");
    if (!line)
        return std::nullopt;
    QStringList codes;
    // The codes are not trimmed, so a blank after a comma belongs to the code. Empty pieces have
    // to go, because every item code begins with an empty string and would pass for a glue.
    for (const QString& piece : line->left(1024).split(','))
        if (!piece.isEmpty())
            codes << piece;
    return codes;
}

QString glueOf(const QString& code, const QStringList& codes) {
    // The order of `codes` decides when several fit: with 06 before 06NL, a code such as 06NL1
    // gives 06.
    for (const QString& glue : codes) {
        if (code.startsWith(glue))
            return glue;
    }
    return {};
}

std::optional<QStringList> materialCodes(const QString& location) {
    if (location.trimmed().isEmpty())
        return std::nullopt;
    const QString path = QDir(startFolder()).filePath("INVENTURY.TXT");
    if (!fileExists(path))
        return std::nullopt;
    for (QString line : readText(path).split('\n')) {
        line.remove('\r');
        if (!line.startsWith(location.trimmed()))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // A line with nothing after its tab gives an empty list, which lets no item count, whereas
        // the missing result below lets all of them count.
        return listedCodes(tab < 0 ? line : line.mid(tab + 1));
    }
    return std::nullopt;
}

QStringList listedCodes(const QString& list) {
    QStringList codes;
    // An empty entry would match every item code, since every string begins with it.
    for (const QString& code : list.trimmed().split(','))
        if (!code.isEmpty())
            codes << code;
    return codes;
}

} // namespace tavelorn
