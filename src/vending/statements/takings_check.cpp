/*
 * Checks the cash taken from a vending machine against what its counter says was sold.
 * checkTakings picks the machine's saved statements, adds up impulses and tokens back to the last
 * one with takings, and finds an average drink price and a token price. takingsText turns these
 * figures into money and differences, and KONTROLATRZBY shows the text. The entered takings are
 * passed in, while counters and tokens are read from the saved document, so the statement must be
 * saved before the check has anything to show.
 */
#include "vending/statements/takings_check.h"

#include "core/context/session.h"
#include "handles/sypohb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "platform/forms/prompter.h"
#include "platform/formula/mask.h"
#include "service/devices/device_tables.h"
#include "vending/reports/route_data.h"
#include "vending/statements/statement_lines.h"

namespace tavelorn {
namespace {

const QString amount = "999 999.99";
const QString count = "999 999";

/// The price list valid on the day: the one of the day, else the latest before it, else the newest.
std::optional<Record> priceListOn(const Record& machine, Date day) {
    Cursor lists = openPriceLists(session().firm(), componentSlots(machine));
    std::optional<Record> newest;
    // The loop relies on the lists coming newest first. With lists of 1 March and 1 June, 15 April
    // passes over June and returns March; 1 February finds no list old enough and falls back to
    // June.
    for (const Record& row : lists.startingWith(machine[szcisl::vcislo])) {
        if (row.value("ZRUSENO").as<bool>())
            continue;
        if (!newest)
            newest = row;
        if (row.value("DATUM").as<Date>() <= day)
            return row;
    }
    return newest;
}

/// The statement saved from the line, and those of the same machine and partner before it, newest first.
std::vector<Record> historyOf(const QString& doklad, const QString& machine, const QString& partner) {
    const Unit statements = StatementUnits::of(session().firm()).statements;
    std::vector<Record> documents;
    for (const Record& header : statements.open(sypohb::table, "vcislo").startingWith(machine)) {
        if (DocumentNumber(header[sypohb::doklad]).text().startsWith("ID") && !listsComponents(header) &&
            QString(header[sypohb::prkod]) == partner.trimmed())
            documents.push_back(header);
    }
    std::ranges::reverse(documents);
    // exdoklad links a document to the statement line it was saved from. When no document carries
    // the line's number, the result is empty, which checkTakings takes as not saved yet.
    const auto saved = std::ranges::find_if(documents, [&](const Record& header) {
        return DocumentNumber(header[sypohb::exdoklad]).text() == doklad.trimmed();
    });
    return {saved, documents.end()};
}

} // namespace

Decimal VRATPRUMCENU(const Record& priceList) {
    Decimal sum;
    int prices = 0;
    // The price columns are read as CENA1, CENA2 and on until one is missing, so their numbering
    // must have no gap. Prices of 10, 0 and 14 give 12, because the zero is left out of both the
    // sum and the count.
    for (int slot = 1; priceList.has(QString("CENA%1").arg(slot)); ++slot) {
        const Decimal price = priceList.value(QString("CENA%1").arg(slot)).as<Decimal>();
        if (!price.isZero()) {
            sum += price;
            ++prices;
        }
    }
    return prices ? sum / Decimal(prices) : Decimal();
}

std::optional<TakingsCheck> checkTakings(const QString& doklad, const QString& machine,
                                         const QString& partner, Decimal takings) {
    const std::vector<Record> history = historyOf(doklad, machine, partner);
    if (history.empty())
        return std::nullopt;
    const Record& saved = history.front();
    TakingsCheck check{.takings = takings};
    check.counter = saved[sypohb::vypno];
    check.testImpulses = Decimal(saved[sypohb::lident]);
    check.tokens = saved[sypohb::porident];
    // Starts at the statement's own counter, so without older statements or an earlier reading the
    // counter difference is zero.
    check.previousCounter = saved[sypohb::vypno];
    bool sinceTakings = false;
    // Walks back to the last statement with takings and stops before adding its impulses and
    // tokens, which belong to the period it closed. Say the saved one has counter 1500 and 3
    // impulses, the one before 1300, 2 impulses and no takings, and the next 1000 with takings:
    // previousCounter becomes 1000 and testImpulses 5.
    for (auto older = history.begin() + 1; older != history.end(); ++older) {
        check.previousCounter = (*older)[sypohb::vypno];
        if (!(*older)[sypohb::fdevcastka].isZero()) {
            sinceTakings = true;
            break;
        }
        check.testImpulses += Decimal((*older)[sypohb::lident]);
        check.tokens += (*older)[sypohb::porident];
    }
    // No takings before: the counter ran since the reading before the first of these statements, as its
    // impulses and tokens count; measured from that statement's own counter, it would leave its visit out.
    if (!sinceTakings) {
        const Decimal before =
            previousCounter(StatementUnits::of(session().firm()).statements, history.back());
        // A zero reading leaves the oldest statement's own counter as the starting point.
        if (!before.isZero())
            check.previousCounter = before;
    }
    const Date day = saved[sypohb::phdat];
    if (MachinePrices prices; prices.newModel()) {
        // The drinks' own rows, as the route reports price them: not the stock items nor the drinks' list.
        check.averagePrice = prices.average(machine, day);
        check.tokenPrice = prices.token(machine, day);
        return check;
    }
    Cursor machines = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    if (!machines.seek(machine))
        return std::nullopt;
    const std::optional<Record> prices = priceListOn(machines.record(), day);
    if (!prices)
        return std::nullopt;
    check.averagePrice = VRATPRUMCENU(*prices);
    check.tokenPrice = prices->value("CENAZET").as<Decimal>();
    return check;
}

QString takingsText(const TakingsCheck& check) {
    const Decimal tokensWorth = check.tokenPrice * check.tokens;
    // Test impulses moved the counter without a sale, so they come off first: 1500 - 1000 - 5 =
    // 495 drinks, at an average of 12 worth 5940.
    const Decimal byCounter =
        (check.counter - check.previousCounter - check.testImpulses) * check.averagePrice;
    const auto line = [](const QString& caption, Decimal value, const QString& picture) {
        return caption + masked(Value(value), picture) + "\r";
    };
    // Tokens count as money received. With takings of 5800 and tokens worth 120 against 5940 by
    // the counter, the difference is -20; a negative figure means less was collected than the
    // counter shows.
    return line("Vybraná tržba: ", check.takings, amount) + line("Vybrané žetony: ", tokensWorth, amount) +
           line("Tržba dle počítadla: ", byCounter, amount) +
           line("Rozdíl tržeb: ", check.takings + tokensWorth - byCounter, amount) +
           line("Průměrná cena: ", check.averagePrice, amount) +
           line("Cena žetonu: ", check.tokenPrice, amount) + line("Počet žetonů: ", check.tokens, count) +
           line("Rozdíl počítadel: ", check.counter - check.previousCounter, count) +
           line("Počet opravných impulsů: ", check.testImpulses, count);
}

void KONTROLATRZBY(const QString& doklad, const QString& machine, const QString& partner, Decimal takings) {
    const std::optional<TakingsCheck> check = checkTakings(doklad, machine, partner, takings);
    if (check)
        prompter().ask({.text = takingsText(*check), .title = "Informace", .icon = MessageIcon::Information});
}

} // namespace tavelorn
