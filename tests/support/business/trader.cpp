/*
 * Generates random but plausible business for a bookkeeper to enter: purchases, sales, orders,
 * deliveries, production, payments, and later changes to them. chooseStep() draws a step by
 * weight, and take() tries it until an attempt finds something that suits. A typical attempt picks
 * an existing document with any() or anyOf(), lets parts() choose quantities from what its lines
 * still have open, and hands them to the bookkeeper. Chance comes from one generator, so the seed
 * and the state of the books decide the sequence. An attempt that answers true has asked the
 * bookkeeper, which may still have refused.
 */
#include "support/business/trader.h"

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"

#include <map>

namespace tavelorn {
namespace {

// The codes run from A1 to A6; the constructor creates them and goods() draws from the same range.
constexpr int plainGoods = 6;
const QString numberedGoods = "S";
const QString work = "W";
const QString product = "P";         ///< what is assembled from the plain goods, and taken apart again
const QString settlement = "UHRADA"; ///< the item by which a sale at the till pays an invoice

const QStringList orders{"OP", "OV"};
const QStringList invoices{"FV", "FP"};
const QStringList payments{"BA", "PO"};
// Production orders (VY) are absent, so the general edits and cancellations pass them by; they
// have steps of their own.
const QStringList withItems{"OP", "OV", "FV", "FP", "PP", "DL", "SP"};

// Lines of several tables come here, and one without the field `typ` counts as goods.
bool isGoods(const Record& line) {
    return !line.has(skuchb::typ) || line[skuchb::typ] == "SK";
}

bool isComponent(const Record& line) {
    return !line[skpzhb::hlav];
}

/// What is neither permitted nor delivered of a request.
Decimal unreleased(const Record& line) {
    // Of 10 requested, with 3 permitted and 2 delivered, 5 remain.
    return line[skpzhb::mnoz] - line[skpzhb::mnpovo] - line[skpzhb::dodano];
}

/// What has been issued for a production order, received from it or costed in it keeps the order.
bool isUsed(const Record& line) {
    return !line[skpzhb::dodano].isZero() || !line[skpzhb::mnozuc].isZero();
}

/// The line of a production order's product.
std::optional<int> productOf(const std::vector<Record>& lines) {
    const auto head = std::ranges::find_if(lines, std::not_fn(isComponent));
    return head == lines.end() ? std::nullopt : std::optional(int(head - lines.begin()));
}

/// Whether a note's line receives the product of a production order.
bool receivesProduct(Bookkeeper& books, const Record& noteLine) {
    // The key of a request begins with the number of its document, 12 characters long, which tells
    // the module before a table has to be opened.
    const DocumentNumber order{QString(noteLine[skzbhb::cislopz]).left(12)};
    if (order.module() != "VY")
        return false;
    Cursor requests = openItems(books.unitOf(order), ItemKind::Request);
    return requests.seek(noteLine[skzbhb::cislopz]) && requests[skpzhb::hlav] && requests[skpzhb::skstr];
}

} // namespace

Trader::Trader(Bookkeeper& books, unsigned seed) : books_(books), random_(seed) {
    // A3 and A6 get T12 and the other plain goods T21, so that one document can mix the two.
    for (int number = 1; number <= plainGoods; ++number)
        books.addItem("A" + QString::number(number), {{skcisl::dphprod, number % 3 ? "T21" : "T12"}});
    books.addItem(numberedGoods, {{skcisl::serno, true}});
    books.addItem(product);
    books.addWork(work);
    books.addWork(settlement, {{skcisl::dphnak, "N0"}, {skcisl::dphprod, "N0"}});
    books.addPartner("BETA");
    books.addLocation("02");
    // The rate starts before the earliest date in use: 40 days back from 15 February is 6 January.
    books.addRate("EUR", Date(2026, 1, 1), 25);

    Cursor groups = books.unit("UC").open(uckodz::table, "kodz");
    groups.seek("SLUZBY");
    groups.update({{uckodz::uhrada, true}});
}

const Trader::Step& Trader::chooseStep() {
    static const std::vector<Step> steps{
        {"receive", 8, &Trader::receive},
        {"sell", 6, &Trader::sell},
        {"order", 7, &Trader::order},
        {"reserve", 4, &Trader::reserve},
        {"permit", 3, &Trader::permit},
        {"deliver", 10, &Trader::deliver},
        {"correct_delivery", 3, &Trader::correctDelivery},
        {"invoice_before_delivery", 5, &Trader::invoiceBeforeDelivery},
        {"invoice_after_delivery", 5, &Trader::invoiceAfterDelivery},
        {"credit", 4, &Trader::credit},
        {"transfer", 5, &Trader::transfer},
        {"assemble", 2, &Trader::assemble},
        {"produce", 4, &Trader::produce},
        {"release", 3, &Trader::release},
        {"finish", 3, &Trader::finish},
        {"cancel_production", 1, &Trader::cancelProduction},
        {"pay", 5, &Trader::pay},
        {"pay_at_the_till", 2, &Trader::payAtTheTill},
        {"edit_line", 5, &Trader::editLine},
        {"add_lines", 2, &Trader::addLines},
        {"edit_payment", 2, &Trader::editPayment},
        {"redate", 3, &Trader::redate},
        {"cancel_line", 4, &Trader::cancelLine},
        {"cancel_document", 2, &Trader::cancelDocument},
        {"cancel_payment", 2, &Trader::cancelPayment},
    }; // the weights are per cent
    // The weights must add up to at least 100, or the search would run past the list. A lot of 17
    // loses 8 for receive and 6 for sell, and the 3 left fall within the 7 of order.
    auto step = steps.begin();
    for (int lot = upTo(100); lot > step->weight; ++step)
        lot -= step->weight;
    return *step;
}

bool Trader::take(const Step& step) {
    constexpr int attempts = 12;
    // The calendar moves on about once in 35 steps and stays within 2026. The date and the option
    // below are set once and hold for all attempts of the step.
    if (oneIn(35) && today_ < Date(2026, 12, 31))
        today_ = today_ + 1;
    books_.on(day());
    books_.options.DEL_DODACI_LIST = oneIn(2);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Attempts draw afresh, so a document that does not suit costs one of the twelve. The
        // first true ends the step even if the books refused, which keeps one outcome to one
        // operation.
        if ((this->*step.attempt)())
            return true;
    }
    return false;
}

// Chance

Decimal Trader::quantity(int most) {
    // One in eight is a fraction in thousandths: a draw of 2500 gives 2.5. The others are whole
    // numbers from 1 to `most`.
    return oneIn(8) ? Decimal::fromScaled(upTo(most * 1'000), 3) : upTo(most);
}

Decimal Trader::partOf(Decimal whole) {
    // The cap keeps the part within what is open: with 2.5 open, a draw of 4 takes 2.5.
    return oneIn(3) ? whole : std::min<Decimal>(whole, upTo(5));
}

Decimal Trader::rateFor(const DocumentNumber& document) {
    return books_.header(document)[sypohb::mena] == "EUR" ? rate() : 0;
}

Head Trader::head() {
    Head head{.partner = oneIn(2) ? "ALFA" : "BETA"};
    if (oneIn(3)) {
        head.currency = "EUR";
        head.rate = rate();
    }
    return head;
}

QStringList Trader::serialNumbers(bool come, const QString& location) {
    const int wanted = upTo(3);
    QStringList numbers;
    // Arriving goods get numbers that this trader has not given out before, and as many as wanted,
    // so the search of the stock below adds none to them.
    while (come && numbers.size() < wanted)
        numbers << "N" + QString::number(++lastSerialNumber_);
    Cursor states = books_.unit("SK").open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(location, numberedGoods)) {
        if (numbers.size() == wanted)
            break;
        // A piece with `stav` 1 and `objstav` -1 is passed over, since the two must still add up
        // to 1. Fewer numbers than wanted may be found, or none.
        if (state[skstsc::stav] + state[skstsc::objstav] >= 1 && state[skstsc::stav] >= 1)
            numbers << state[skstsc::scislo];
    }
    return numbers;
}

std::vector<Line> Trader::goods(bool come, const QString& location) {
    std::vector<Line> lines;
    for (int count = upTo(3); count > 0; --count) {
        // Stock stays low, so that issues draw on the very receipts that are still being edited and invoiced.
        const QString code = "A" + QString::number(upTo(plainGoods));
        const bool isScarce = books_.stock(code, location) < 15;
        // Up to 14 come in where stock is scarce or go out where it is not; in the opposite cases
        // it is up to 4.
        lines.push_back({code, quantity(come == isScarce ? 14 : 4), price(), location});
    }
    // The quantity of the line is the length of the list, so the two agree; without numbers there
    // is no line.
    if (const QStringList numbers = oneIn(6) ? serialNumbers(come, location) : QStringList();
        !numbers.isEmpty())
        lines.push_back({numberedGoods, int(numbers.size()), price(), location, numbers});
    return lines;
}

std::vector<Line> Trader::goodsAndWork(bool come) {
    std::vector<Line> lines = goods(come, oneIn(2) ? "01" : "02");
    if (oneIn(4))
        lines.push_back({work, quantity(4), price()});
    return lines;
}

DocumentNumber Trader::any(const QStringList& modules) {
    const Unit unit = books_.unit(modules[upTo(modules.size()) - 1]);
    Cursor headers = openHeaders(unit);
    if (!headers.seekLast(Prefix{unit.module()}))
        return {};
    const int newest = headers[sypohb::doklad].serial();
    // Of 20 documents, five draws in six pick among numbers 13 to 20, and the sixth among all 20.
    // A number that is not found gives an empty result, just as a module without documents does.
    const int age = upTo(oneIn(6) ? newest : std::min(newest, 8)) - 1;
    return headers.seek(DocumentNumber(unit.module(), unit.number(), newest - age)) ? headers[sypohb::doklad]
                                                                                    : DocumentNumber();
}

DocumentNumber Trader::anyOf(const QString& module,
                             const std::function<bool(const std::vector<Record>& lines)>& fits) {
    const Unit unit = books_.unit(module);
    std::vector<DocumentNumber> found; // the newest first
    Cursor headers = openHeaders(unit);
    const auto isOfUnit = [&](const DocumentNumber& document) {
        return document.module() == unit.module() && document.unit() == unit.number();
    };
    // Walks back from the newest document and stops at the first of another module or unit. The
    // choice is then made among documents that suit, whereas any() may return one that does not.
    for (bool more = headers.seekLast(Prefix{module}); more && isOfUnit(headers[sypohb::doklad]);
         more = headers.previous()) {
        if (const DocumentNumber document = headers[sypohb::doklad]; fits(books_.lines(document)))
            found.push_back(document);
    }
    if (found.empty())
        return {};
    const int count = int(found.size());
    return found[upTo(oneIn(6) ? count : std::min(count, 8)) - 1];
}

Parts Trader::parts(const DocumentNumber& document, const Open& open) {
    Parts parts;
    const std::vector<Record> lines = document.isEmpty() ? std::vector<Record>() : books_.lines(document);
    for (int line = 0; line < std::ssize(lines); ++line) {
        // The first open line is taken without a draw, so the result is empty only when nothing is
        // open, and callers report that as a miss. Later open lines are left out one time in
        // three. `open` is not called for an empty document.
        if (const Decimal rest = open(lines[line]); rest > 0 && (parts.empty() || !oneIn(3)))
            parts.push_back({line, partOf(rest)});
    }
    return parts;
}

bool Trader::takesBackProduct(const DocumentNumber& document, const std::vector<int>& lines) {
    if (document.module() != "DL")
        return false;
    const std::vector<Record> rows = books_.lines(document);
    if (lines.empty())
        return std::ranges::any_of(rows, [&](const Record& row) { return receivesProduct(books_, row); });
    return std::ranges::any_of(lines, [&](int line) { return receivesProduct(books_, rows.at(line)); });
}

std::optional<int> Trader::anyLine(const DocumentNumber& document) {
    const int count = document.isEmpty() ? 0 : int(books_.lines(document).size());
    return count > 0 ? std::optional(upTo(count) - 1) : std::nullopt;
}

// New documents

bool Trader::receive() {
    const Head header = head();
    // Drawn in a statement of its own, because C++ leaves the order of arguments open: as an
    // argument, its draws could come before or after those of the lines.
    books_.write("FP", goodsAndWork(true), header);
    return true;
}

/// An invoice waits for its delivery; a sale at the till is delivered at once.
bool Trader::sell() {
    const QString module = oneIn(2) ? "FV" : "PP";
    const Head header = head();
    books_.write(module, goodsAndWork(false), header);
    return true;
}

bool Trader::order() {
    // A purchase passes true to goodsAndWork(), so it asks for quantities as a receipt would.
    const bool buys = oneIn(3);
    const Head header = head();
    books_.write(buys ? "OV" : "OP", goodsAndWork(buys), header);
    return true;
}

bool Trader::deliver() {
    // OP stands twice, so it is drawn two times in six.
    const DocumentNumber source = any({"OP", "OP", "OV", "FV", "PP", "VY"});
    const Parts some = parts(source, [&](const Record& line) {
        Cursor request = openItems(books_.unitOf(source), ItemKind::Request);
        request.seek(line[skpzhb::cislopz]);
        // A production order's note takes over only what its release has permitted.
        const Decimal open = source.module() == "VY" ? request[skpzhb::mnpovo]
                                                     : request[skpzhb::mnoz] - request[skpzhb::dodano];
        // Both the line and its request set a bound: a line of 4 whose request has 8 of 10
        // delivered can take 2. Work offers nothing to deliver.
        return isGoods(line) ? std::min(line[skpzhb::mnoz], open) : 0;
    });
    if (!some.empty())
        books_.deliver(source, some);
    return !some.empty();
}

bool Trader::correctDelivery() {
    const DocumentNumber note = any({"DL"});
    const Parts some = parts(note, [&](const Record& line) {
        // Of 5 on the line with 2 corrected, 3 are open. A received product is left out for the
        // reason given at takesBackProduct().
        const bool isTrade = line[skzbhb::cislodo].isEmpty() && !line[skzbhb::cislopz].startsWith("SP") &&
                             !receivesProduct(books_, line);
        return isTrade ? line[skzbhb::mnoz] - line[skzbhb::mnopr] : 0;
    });
    if (!some.empty())
        books_.correct(note, some);
    return !some.empty();
}

bool Trader::invoiceBeforeDelivery() {
    return invoice([](const Record& line) {
        // Shares the lines with invoiceAfterDelivery(), so that no line is open to both. Of 10
        // ordered, with 4 delivered and 4 costed, 6 are open here; with 6 delivered and 4 costed,
        // this offers 0 and the other 2.
        return line[skpzhb::dodano] <= line[skpzhb::mnozuc] ? line[skpzhb::mnoz] - line[skpzhb::mnozuc] : 0;
    });
}

bool Trader::invoiceAfterDelivery() {
    return invoice([](const Record& line) { return line[skpzhb::dodano] - line[skpzhb::mnozuc]; });
}

bool Trader::invoice(const Open& open) {
    const DocumentNumber order = any(orders);
    Parts some = parts(order, open);
    // One part in three gets a price of its own; the others leave it to the bookkeeper.
    for (Part& part : some) {
        if (oneIn(3))
            part.price = price();
    }
    if (!some.empty())
        books_.invoice(order, some, {.rate = rateFor(order)});
    return !some.empty();
}

bool Trader::credit() {
    const DocumentNumber invoice = any({"FV", "FP", "PP"});
    const Parts some = parts(invoice, [&](const Record& item) {
        Cursor credits = books_.unitOf(invoice).open(skuchb::table, "oprcislo");
        // Earlier credits are found by the key of the line they refer to: 5 on the line with 2 on
        // its credits leave 3. A line that is itself a credit, or that paid an invoice at the
        // till, offers nothing.
        const bool isSale = item[skuchb::oprcislo].isEmpty() && item[skuchb::kod] != settlement;
        return isSale ? item[skuchb::mnoz] - credits.startingWith(item[skuchb::cislouc]).sum(skuchb::mnoz)
                      : 0;
    });
    if (!some.empty())
        books_.credit(invoice, some);
    return !some.empty();
}

bool Trader::transfer() {
    const bool goesOut = oneIn(2);
    const QString from = goesOut ? "01" : "02";
    // The lines are drawn for the location that the goods leave, as their quantities depend on the
    // stock there.
    books_.transfer(from, goesOut ? "02" : "01", goods(false, from));
    return true;
}

bool Trader::assemble() {
    const QString location = oneIn(2) ? "01" : "02";
    std::vector<Line> components = goods(false, location);
    // The list cannot become empty, because goods() draws at least one plain line.
    std::erase_if(components, [](const Line& line) { return line.kod == numberedGoods; });
    const Line made{product, upTo(2), 0, location};
    // Taking apart needs enough of the product in stock; where it falls short, the step assembles
    // instead.
    if (oneIn(3) && books_.stock(product, location) >= made.mnoz)
        books_.dismantle(made, components);
    else
        books_.assemble(made, components);
    return true;
}

bool Trader::produce() {
    const QString location = oneIn(2) ? "01" : "02";
    std::vector<Line> components = goods(false, location);
    std::erase_if(components, [](const Line& line) { return line.kod == numberedGoods; });
    if (oneIn(4))
        components.push_back({work, quantity(3), price()});
    const Line made{product, upTo(3), 0, location};
    QString item;
    // Half of the production orders serve a received order written just before, with the same
    // quantity and location, and are tied to it by the key of its first line. For the others
    // `item` stays empty.
    if (oneIn(2)) {
        const DocumentNumber order = books_.write("OP", {{product, made.mnoz, price(), location}}, head());
        item = order.itemKey(1);
    }
    books_.produce(made, components, item);
    return true;
}

bool Trader::release() {
    // The same measure selects the production order and fills the parts, so an order that anyOf()
    // returns yields at least one part.
    const auto toRelease = [](const Record& line) {
        return isComponent(line) && !line[skpzhb::zruseno] ? unreleased(line) : 0;
    };
    const DocumentNumber production = anyOf("VY", [&](const std::vector<Record>& lines) {
        return std::ranges::any_of(lines, [&](const Record& line) { return toRelease(line) > 0; });
    });
    const Parts some = parts(production, toRelease);
    if (!some.empty())
        books_.permit(production, some);
    return !some.empty();
}

bool Trader::canFinish(const std::vector<Record>& lines) {
    const std::optional<int> head = productOf(lines);
    if (!head || unreleased(lines[*head]) <= 0)
        return false;
    // Needs are added up by goods and location, since such lines draw on the same stock: with 5 in
    // stock, lines of 3 and 4 would each pass alone, but not the 7 together.
    std::map<std::pair<QString, QString>, Decimal> needs;
    for (const Record& line : lines) {
        if (!isComponent(line))
            continue;
        if (!line[skpzhb::mnpovo].isZero())
            return false; // waits for its note
        // Work, and components with `skstr` set, ask nothing of the stock.
        if (isGoods(line) && !line[skpzhb::skstr])
            needs[{line[skpzhb::kod], line[skpzhb::lokace]}] += unreleased(line);
    }
    return std::ranges::all_of(needs, [&](const auto& need) {
        return need.second <= books_.stock(need.first.first, need.first.second);
    });
}

bool Trader::finish() {
    const DocumentNumber production =
        anyOf("VY", [&](const std::vector<Record>& lines) { return canFinish(lines); });
    if (production.isEmpty())
        return false;
    Parts rest;
    const std::vector<Record> lines = books_.lines(production);
    for (int line = 0; line < std::ssize(lines); ++line) {
        if (isComponent(lines[line]) && unreleased(lines[line]) > 0)
            rest.push_back({line, unreleased(lines[line])});
    }
    // A refusal ends the step as taken, because the books have been asked; going on would mean
    // receiving the product while its components are still unissued.
    if (!rest.empty() && !books_.permit(production, rest))
        return true;
    // Where a location makes no notes at once, the components wait for theirs, and so does the product.
    const std::vector<Record> issued = books_.lines(production);
    const auto isIssued = [](const Record& line) {
        return !isComponent(line) || line[skpzhb::dodano] == line[skpzhb::mnoz];
    };
    // False sends take() on to another production order. canFinish() passes over this one as long
    // as a component has a permitted quantity waiting.
    if (!std::ranges::all_of(issued, isIssued))
        return false;
    // The dereference relies on canFinish(), which has found a product line in this order.
    const int head = *productOf(issued);
    books_.permit(production, {{head, unreleased(issued[head])}});
    return true;
}

bool Trader::cancelProduction() {
    const DocumentNumber production = anyOf("VY", [](const std::vector<Record>& lines) {
        // The test for lines is needed because none_of() is true of an empty list.
        return !lines.empty() && std::ranges::none_of(lines, isUsed);
    });
    if (!production.isEmpty())
        books_.cancel(production);
    return !production.isEmpty();
}

// Money

bool Trader::pay() {
    const DocumentNumber document = any(oneIn(6) ? orders : invoices);
    const Decimal rest = document.isEmpty() ? 0 : books_.openRest(document);
    if (rest.isZero())
        return false;
    // The rest keeps its sign, and only a negative one can be paid `turned`. Half of the payments
    // name no amount. The others draw up to 110 per cent, so a rest of 200 may be overpaid with
    // 220.
    Payment payment{
        .rate = rateFor(document), .module = payments[upTo(2) - 1], .turned = rest < 0 && oneIn(2)};
    if (oneIn(2))
        payment.amount = (rest * upTo(110) / 100).rounded(2);
    books_.pay(document, payment);
    return true;
}

bool Trader::payAtTheTill() {
    const DocumentNumber invoice = any({"FV"});
    const Decimal rest = invoice.isEmpty() ? 0 : books_.openRest(invoice);
    if (rest <= 0)
        return false;
    const Record paid = books_.header(invoice);
    // Unlike in pay(), the amount does not exceed the rest. The document takes partner and
    // currency from the invoice, and the `saldo` of its line names the invoice.
    const Decimal amount = oneIn(2) ? rest : std::min(rest, price());
    books_.write("PP",
                 {{.kod = settlement, .mnoz = 1, .price = amount, .fields = {{skuchb::saldo, invoice}}}},
                 {.partner = paid[sypohb::prkod], .currency = paid[sypohb::mena], .rate = rateFor(invoice)});
    return true;
}

bool Trader::editPayment() {
    const DocumentNumber payment = any(payments);
    const Decimal amount = payment.isEmpty() ? 0 : books_.header(payment)[sypohb::devcastka];
    if (amount.isZero())
        return false;
    // One in three keeps its amount, so that for a payment in euros the rate alone may change. The
    // others become 1 to 150 per cent of it: 80 can rise to 120.
    const Decimal changed = oneIn(3) ? amount : (amount * upTo(150) / 100).rounded(2);
    books_.editPayment(payment, changed, rateFor(payment));
    return true;
}

bool Trader::cancelPayment() {
    const DocumentNumber payment = any(payments);
    if (payment.isEmpty() || books_.header(payment)[sypohb::devcastka].isZero())
        return false;
    books_.cancelPayment(payment);
    return true;
}

// Changes

bool Trader::reserve() {
    const DocumentNumber order = any(orders);
    const Parts some = parts(order, [](const Record& line) { return line[skpzhb::mnobje]; });
    if (!some.empty())
        books_.reserve(order, some);
    return !some.empty();
}

bool Trader::permit() {
    const DocumentNumber order = any(orders);
    // What is not reserved yet can be permitted directly, so `mnobje` counts along with `mnreze`.
    const Parts some =
        parts(order, [](const Record& line) { return line[skpzhb::mnobje] + line[skpzhb::mnreze]; });
    if (!some.empty())
        books_.permit(order, some);
    return !some.empty();
}

bool Trader::editLine() {
    const DocumentNumber document = any(withItems);
    const std::optional<int> line = anyLine(document);
    if (!line || takesBackProduct(document, {*line}))
        return false;
    const Decimal present = books_.lines(document)[*line][skuchb::mnoz];
    // Growth lies between -2 and 2, and 0 forces a new price. A quantity that would fall to zero
    // or below is kept: 2 less 2 stays 2, and removal is left to cancelLine().
    const int growth = upTo(5) - 3;
    const bool reprices = growth == 0 || oneIn(2);
    books_.edit(document, *line, present + growth > 0 ? present + growth : present,
                reprices ? std::optional(price()) : std::nullopt);
    return true;
}

bool Trader::addLines() {
    const DocumentNumber document = any(orders + invoices);
    // The header's `skstr` is passed on as the direction, so the quantities added follow the stock
    // as those of a new document do.
    if (!document.isEmpty())
        books_.add(document, goodsAndWork(books_.header(document)[sypohb::skstr]));
    return !document.isEmpty();
}

bool Trader::redate() {
    const DocumentNumber document = any(withItems + payments);
    // Its K lines keep the dates of its FIFO rows, which only its window moves with the header.
    const bool isNoteOfProduction =
        !document.isEmpty() && DocumentNumber(books_.header(document)[sypohb::odoklad]).module() == "VY";
    if (isNoteOfProduction)
        return false;
    // The new date lies 1 to 40 days before `today_`, whatever the dates of related documents, so
    // the books may have to refuse it.
    if (!document.isEmpty())
        books_.redate(document, today_ - upTo(40));
    return !document.isEmpty();
}

bool Trader::cancelLine() {
    const DocumentNumber document = any(withItems);
    const std::optional<int> line = anyLine(document);
    if (!line || takesBackProduct(document, {*line}))
        return false;
    books_.cancel(document, *line);
    return true;
}

bool Trader::cancelDocument() {
    const DocumentNumber document = any(withItems);
    // The empty list asks about the whole note, so a single line that receives a product keeps all
    // of it from being cancelled. A document without lines counts as a miss.
    const bool hasLines = anyLine(document).has_value() && !takesBackProduct(document, {});
    if (hasLines)
        books_.cancel(document);
    return hasLines;
}

} // namespace tavelorn
