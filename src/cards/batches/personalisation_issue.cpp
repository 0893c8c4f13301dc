/*
 * Takes back the personalised run of an order: checks what was entered, cuts or splits the order
 * by it, then books the overhead and the surplus cards. plndata sets run_ before the fields are
 * reset from it, and uloz makes its refusals before write starts. write takes one of three ways: a
 * full run changes just the S/N, a short one goes through shrink or, with the rest still at
 * personalisation, through split. addTail comes last, because split makes the new order the
 * window's current one and the tail belongs there.
 */
#include "cards/batches/personalisation_issue.h"

#include "cards/batches/order_split.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/values/clock.h"
#include "platform/values/text.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

constexpr int noTimeRefusal = 82;
constexpr int negativeRefusal = 326;
constexpr int beyondRunRefusal = 800;
constexpr int noMainLineRefusal = 801;
constexpr int noIssueLineRefusal = 802;
constexpr int emptySplitRefusal = 803;

const QString countMask = "99999999";
/// Where the cards that are missing after personalisation are booked.
const QString missingCardsLocation = "SD";

/// A line of the order's cards: stock that is not a product (whose codes begin with "K"), issued to it from
/// the main store or a store of cards.
bool isCardLine(const Record& item) {
    const QString location = QString(item[skpzhb::lokace]).trimmed();
    // A line at "SD" fails this test, so cards booked as missing do not count as issued.
    return !item[skpzhb::hlav] && !item[skpzhb::zruseno] && item[skpzhb::typ] == u"SK" &&
           !QString(item[skpzhb::kod]).startsWith(u'K') && (location == u"01" || location.startsWith(u'Z'));
}

std::vector<Record> cardLines(const Unit& unit, const DocumentNumber& order) {
    std::vector<Record> lines;
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (isCardLine(item))
            lines.push_back(item);
    }
    return lines;
}

std::optional<Record> firstIssueLine(const std::vector<Record>& lines) {
    for (const Record& line : lines) {
        // Cards going out have SKSTR false and cards coming back have it true, so a return line is
        // passed over.
        if (!line[skpzhb::skstr])
            return line;
    }
    return std::nullopt;
}

/// The S/N of the order that takes the rest of a batch: the batch's S/N, as wide as its field, without its
/// due date in parentheses, "VP123 (14.03.2026) B7" of 14 March giving "VP123  B7", so that the rest of each
/// batch meets again the rests of that batch alone.
QString rootSerial(const Record& order) {
    // The padding matters to rootOrderOf: the blanks behind "VP123  B7" keep it from meeting
    // "VP123  B70".
    return withoutDay(order.padded(sypohb::vcislo), order[sypohb::spldat]);
}

/// The order that takes the rest, still waiting in its first state: same unit and source, its S/N beginning
/// with the root's over the root's whole width, blanks included.
std::optional<Record> rootOrderOf(const Unit& unit, const Record& order, const QString& root) {
    const QString number = order[sypohb::doklad].text();
    Cursor headers = openHeaders(unit);
    for (const Record& header : headers.startingWith(Prefix{number.left(4)})) {
        // The order's own number is excluded because an S/N without the due date is its own root
        // and would match itself. Of several that fit, the first in the cursor's order is taken.
        if (header[sypohb::doklad].text() != number && header.padded(sypohb::vcislo).startsWith(root) &&
            header[sypohb::doklno] == order[sypohb::doklno] && header[sypohb::stav].trimmed() == u"ZAVEDEN")
            return header;
    }
    return std::nullopt;
}

// Read afresh, since a record taken earlier lacks what changeHeader has written meanwhile. The
// order has to exist, as the record is read whatever the seek answers.
Record headerNow(const Unit& unit, const DocumentNumber& order) {
    Cursor headers = openHeaders(unit);
    headers.seek(order);
    return headers.record();
}

void changeHeader(const Unit& unit, const DocumentNumber& order, const Changes& changes) {
    Cursor headers = openHeaders(unit);
    if (headers.seek(order))
        headers.update(changes);
}

Record newHeaderFrom(Record header, const Decimal& run, const QString& serial) {
    return header.set({{sypohb::kssest, run}, {sypohb::vcislo, serial}});
}

} // namespace

QString serialWithBatch(const QString& serial, const QString& batch) {
    if (batch.trimmed().isEmpty())
        return serial;
    const int date = serial.indexOf(u')');
    // With a date, what stands behind the first ")" is dropped; without one nothing tells an old
    // identifier apart, so "SPH B6" with "B7" gives "SPH B6 B7".
    const QString kept = date < 0 ? serial.trimmed() : serial.left(date + 1);
    // The cut falls on the identifier: 30 characters, a blank and "B7" make 33, and the "7" is
    // dropped.
    return (kept + " " + batch.trimmed()).left(32);
}

stkorvadata2::stkorvadata2(const EntryCall& call)
    : stkorvabase(
          call, {.caption = "Výdej karet pro datifikaci", .skartlok = missingCardsLocation, .smena = false}) {
}

Layout stkorvadata2::entries() {
    const auto count = [this](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).width(10).valid([this, &value] {
            return checkCount(value);
        });
    };
    return Form{
        {"Doba \\<datifikace (v minutách)",
         field("rezie", rezie_).mask(minutesMask).width(10).valid([this] { return checkCount(rezie_); })},
        {"Počet karet ve vráceném \\<nákladu",
         count("nakl", nakl_).valid([this] { return checkReturnedRun(); })},
        {"Počet \\<vrácených karet", count("vrat", vrat_)},
        {"", field("zust", zust_).caption("\\<Zbytek karet zůstal na datifikaci")},
        {"\\<ID dávky", field("iddav", iddav_).length(10).width(12)},
    };
}

Verdict stkorvadata2::checkCount(const Decimal& value) const {
    if (value < 0) {
        stop(negativeRefusal);
        return false;
    }
    return true;
}

// Accepts 0 up to the whole run; a 0 is refused later by maySplit when the order is to be split,
// while a shrink to 0 goes through. The negative count is tested here too because uloz calls this
// by itself for the message.
Verdict stkorvadata2::checkReturnedRun() const {
    if (nakl_ < 0) {
        stop(negativeRefusal);
        return false;
    }
    if (nakl_ > run_) {
        stop(beyondRunRefusal);
        return false;
    }
    return true;
}

void stkorvadata2::nuluj() {
    rezie_ = vrat_ = 0;
    nakl_ = run_;
    zust_ = false;
    iddav_.clear();
}

void stkorvadata2::plndata() {
    run_ = dokldata()[sypohb::kssest];
    nuluj();
}

bool stkorvadata2::maySplit(const std::optional<Record>& mainLine,
                            const std::optional<Record>& issueLine) const {
    // A split moves the returned cards with the product onto a new order: without the product line or the
    // line the cards were issued on they would belong to no order.
    if (nakl_.isZero()) {
        refuse(emptySplitRefusal);
        return false;
    }
    if (!mainLine) {
        refuse(noMainLineRefusal);
        return false;
    }
    if (!issueLine) {
        refuse(noIssueLineRefusal);
        return false;
    }
    return true;
}

bool stkorvadata2::uloz() {
    if (rezie_.isZero()) {
        refuse(noTimeRefusal);
        return false;
    }
    if (nakl_ < 0 || nakl_ > run_) {
        checkReturnedRun();
        return false;
    }
    // split uses both lines without testing them, so their absence has to be refused before
    // storeChanges begins. With a full run the tick has no effect.
    if (zust_ && nakl_ < run_ &&
        !maySplit(mainLineOf(unit(), order()), firstIssueLine(cardLines(unit(), order()))))
        return false;
    return storeChanges([this] { return write(); });
}

bool stkorvadata2::write() {
    const QString serial = serialWithBatch(dokldata()[sypohb::vcislo], iddav_);
    Cursor headers = openHeaders(unit());
    const bool found = headers.seek(order());
    const std::optional<Record> mainLine = mainLineOf(unit(), order());
    if (nakl_ == run_) {
        if (found)
            headers.update({{sypohb::vcislo, serial}});
        if (mainLine)
            renameMainLine(unit(), *mainLine, serial);
    } else if (found && !zust_) {
        if (!shrink(headers.record(), mainLine, serial))
            return false;
    } else if (found) {
        const std::optional<Record> issueLine = firstIssueLine(cardLines(unit(), order()));
        if (!split(headers.record(), *mainLine, *issueLine, serial))
            return false;
    }
    return addTail();
}

bool stkorvadata2::shrink(const Record& header, const std::optional<Record>& mainLine,
                          const QString& serial) {
    // Reckoned from the stored run and before the header is cut: 1000 stored and 700 back leave
    // 300.
    const Decimal difference = header[sypohb::kssest] - nakl_;
    changeHeader(unit(), order(), {{sypohb::kssest, nakl_}, {sypohb::vcislo, serial}});
    // Nothing is left over when the stored run is already no more than what came back; it can
    // differ from run_, which was read as the window opened.
    if (difference <= 0)
        return true;
    if (mainLine)
        changeMainLine(unit(), *mainLine, nakl_, LevelChange::Set, serial);
    const QString root = rootSerial(dokldata());
    if (const std::optional<Record> rootOrder = rootOrderOf(unit(), dokldata(), root)) {
        const DocumentNumber number = (*rootOrder)[sypohb::doklad];
        changeHeader(unit(), number, {{sypohb::kssest, (*rootOrder)[sypohb::kssest] + difference}});
        if (const std::optional<Record> rootLine = mainLineOf(unit(), number))
            changeMainLine(unit(), *rootLine, difference, LevelChange::Add);
        return true;
    }
    NewOrderLines lines(unit());
    // The padding served the search alone; blanks inside the S/N stay, so the next rest of this
    // batch finds the order again.
    const QString serialOfRest = trimmedRight(root);
    if (mainLine)
        lines.addMainLine(*mainLine, dokldata(), difference, serialOfRest);
    return lines.insertOrder(newHeaderFrom(headerNow(unit(), order()), difference, serialOfRest)).has_value();
}

bool stkorvadata2::split(const Record& header, const Record& mainLine, const Record& issueLine,
                         const QString& serial) {
    const Decimal rest = header[sypohb::kssest] - nakl_;
    // The old order keeps the rest and the new one takes what came back: of 1000 with 600
    // returned, 400 stay here.
    changeHeader(unit(), order(), {{sypohb::kssest, rest}, {sypohb::vcislo, serial}});
    changeMainLine(unit(), mainLine, rest, LevelChange::Set);

    // The returned cards go back to stock on this order, under the key of the line they were issued on...
    const QString issueKey = issueLine[skpzhb::cislopz];
    const Decimal price = issueLine[skpzhb::djcena];
    Cursor back = MkDoc(unit().open(skpzhb::table));
    Cursor backSerials = MkDoc(unit().open(skschb::table));
    // The issue line goes into the same save with its MNOZOPR raised by the returned count, and
    // the return line points back to it through ARADEK.
    back.insert(Record(issueLine).add(skpzhb::mnozopr, nakl_).set(skpzhb::zmena, true));
    Record returned = copyOfLine(back, issueLine);
    // The copy brings the figures of the whole issue, so they are set to the returned count or
    // cleared, and CENA and DCENA turn negative: 600 cards at 2 give -1200.
    returned.set({{skpzhb::aradek, issueKey},
                  {skpzhb::mnoz, nakl_},
                  {skpzhb::mnozopr, nakl_},
                  {skpzhb::mnpovo, nakl_},
                  {skpzhb::mnozuc, Decimal()},
                  {skpzhb::dodano, Decimal()},
                  {skpzhb::mnreze, Decimal()},
                  {skpzhb::mnblok, Decimal()},
                  {skpzhb::mnobje, Decimal()},
                  {skpzhb::cenadph, Decimal()},
                  {skpzhb::dcenadph, Decimal()},
                  {skpzhb::ucenadph, Decimal()},
                  {skpzhb::ucena, Decimal()},
                  {skpzhb::skstr, true},
                  {skpzhb::cena, -nakl_ * price},
                  {skpzhb::dcena, -nakl_ * price},
                  {skpzhb::zmena, true}});
    Cursor stored = unit().open(skpzhb::table, "cislopz");
    int row = 1;
    QString returnKey;
    // Numbers are tried from 0002 upward, as the row is raised before use, until a key is not yet
    // stored.
    do
        returnKey = order().text() + "ZZZZ" + zeroPadded(++row, 4);
    while (stored.seek(returnKey));
    returned.set(skpzhb::cislopz, returnKey);
    back.insert(returned);
    // The issue line's key serves as S/N, so the same cards can be issued to the new order under
    // it below; this return has to be saved before that.
    backSerials.insert({{skschb::cislopz, returnKey},
                        {skschb::skstr, true},
                        {skschb::lokace, returned[skpzhb::lokace]},
                        {skschb::kod, returned[skpzhb::kod]},
                        {skschb::scislo, issueKey},
                        {skschb::mnoz, nakl_},
                        {skschb::zmena, true}});
    const SaveOptions atOnce{.neptej_se_a_dodej = true};
    if (!SaveDoc(unit(), order(), {back, &backSerials}, atOnce).ok())
        return false;

    // ...and are issued again to the new order under that key, with the product they become.
    const Record now = headerNow(unit(), order());
    NewOrderLines lines(unit());
    lines.addMainLine(mainLine, now, nakl_, serial);
    Record issued = copyOfLine(lines.items(), returned);
    issued.set({{skpzhb::aradek, QString()},
                {skpzhb::mnozopr, Decimal()},
                {skpzhb::skstr, false},
                {skpzhb::cena, nakl_ * price},
                {skpzhb::dcena, nakl_ * price}});
    const QString issuedKey = lines.addLine(issued);
    lines.addSerialRow(issuedKey, issued, issueKey, nakl_);
    const std::optional<Record> made = lines.insertOrder(newHeaderFrom(now, nakl_, serial), atOnce);
    if (!made)
        return false;
    // Has to come before addTail, which books on the window's current order.
    takeOrder(*made);
    // By this answer openSplittingWindow recognises the split and moves the state onto the new
    // order.
    answerWith(Value(heldDocumentResult));
    return true;
}

bool stkorvadata2::addTail() {
    const Record header = headerNow(unit(), order());
    const std::vector<Record> cards = cardLines(unit(), order());
    Decimal issued;
    // Returns count against issues: 1050 issued and 20 already back make 1030.
    for (const Record& line : cards)
        issued += line[skpzhb::skstr] ? -line[skpzhb::mnoz] : line[skpzhb::mnoz];
    const std::optional<Record> reference = firstIssueLine(cards);

    const QString at = reference ? QString((*reference)[skpzhb::lokace]) : QString();
    OrderLines lines(unit(), header, at);
    for (const QString& work : {kodvrez(), kodsrez()}) {
        if (const std::optional<Decimal> price = lines.workPrice(work, rezie_))
            lines.addWork(work, *price, rezie_, {});
    }
    // Cards are booked when more were issued than the run had. After a split the new order holds
    // an issue of nakl_ cards, fewer than run_, so this part is passed over.
    if (reference && issued > run_) {
        const QString code = (*reference)[skpzhb::kod];
        if (!vrat_.isZero() &&
            lines.addItemLine("SK", code, true, at, {{skpzhb::mnoz, vrat_}, {skpzhb::mnobje, vrat_}})) {
            // The cards come back under the job, the S/N as the window opened without its day.
            const QString job = withoutDay(dokldata()[sypohb::vcislo], dokldata()[sypohb::phdat]);
            // lastKey() is the line just added, so this has to follow addItemLine directly.
            lines.addSerialNumber(lines.lastKey(), code, job, vrat_, at, {{skschb::skstr, true}});
        }
        // The missing cards are expected at the store kept for them; as a work line the item would have to
        // be a work item, which a card is not.
        const Decimal missing = issued - nakl_ - vrat_;
        // With 1050 issued, 1000 in the returned run and 30 returned loose, 20 are missing; a
        // count of zero or below books nothing.
        if (missing > 0)
            lines.addItemLine(
                "SK", code, true, skartlok(),
                {{skpzhb::cillok, skartlok()}, {skpzhb::mnoz, missing}, {skpzhb::mnobje, missing}});
    }
    if (lines.isEmpty())
        return true;
    return SaveDoc(unit(), order(), {lines.items(), lines.serialNumbers()}).ok();
}

} // namespace tavelorn
