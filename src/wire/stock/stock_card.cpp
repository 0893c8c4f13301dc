/*
 * Sums FIFO rows into the stock card of one material, location and month. rodCard() and coilCard()
 * first turn the requested code into a full one, then hand a callback to eachCountedRow(), which
 * picks the rows, dates them by their document headers and leaves out those after the month. The
 * callbacks only decide which column or line a weight goes to. Nothing is written back.
 */
#include "wire/stock/stock_card.h"

#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/values/document_number.h"
#include "wire/codes/specification_text.h"

#include <QHash>

namespace tavelorn {
namespace {

/// Where a row's document places it against the month asked for.
enum class When { Before, InMonth, Later };

/// What the card needs of a document header: one look-up a document, however many rows it has.
struct HeaderFacts {
    // Stays empty when the document has no header, and placed() then puts the row before the
    // month.
    Date date;
    QString product;
};

// Documents without a header are remembered too, so they are not sought again. The returned
// reference points into the hash, which a later insert may rearrange: use it before the next call
// of of().
class Headers {
public:
    explicit Headers(const Unit& stock) : headers_(stock.open(sypohb::table, "doklad")) {}

    const HeaderFacts& of(const QString& itemKey) {
        const DocumentNumber number(itemKey);
        auto found = known_.find(number.text());
        if (found != known_.end())
            return *found;
        HeaderFacts facts;
        if (!number.isEmpty() && headers_.seek(number))
            facts = {headers_[sypohb::phdat], headers_[sypohb::kodsest]};
        return *known_.insert(number.text(), facts);
    }

private:
    Cursor headers_;
    QHash<QString, HeaderFacts> known_;
};

// For March 2024, December 2023 is Before by its year alone, February 2024 by its month, and April
// 2024 is Later.
When placed(Date date, const StockCardRequest& request) {
    if (date.year() < request.year || (date.year() == request.year && date.month() < request.month))
        return When::Before;
    if (date.year() == request.year && date.month() == request.month)
        return When::InMonth;
    return When::Later;
}

/// The material of the request and its delivered FIFO rows at the location.
struct Material {
    QString code;
    QString description;
};

// Returns the full code of the card found, because the FIFO rows are then looked up by it and not
// by the beginning the user typed.
std::optional<Material> materialOf(const Unit& stock, const QString& code) {
    Cursor cards = stock.open(skcisl::table, "kod");
    if (!cards.seek(Prefix{code}))
        return std::nullopt;
    return Material{cards[skcisl::kod], cards[skcisl::popis]};
}

// Covers the fields read by eachCountedRow() and by both callbacks; a callback that needs another
// field needs it listed here as well.
std::vector<NameId> readFields() {
    return {skrohb::cislozb.id(), skrohb::cislopz.id(), skrohb::skstr.id(), skrohb::mnoz.id(),
            skrohb::scislo.id()};
}

/// Calls `visit` for each delivered row of the material at the location that is not later than the month,
/// with its header's facts and where it falls.
template <typename Visit>
void eachCountedRow(const Unit& stock, const Material& material, const StockCardRequest& request, Visit visit) {
    Headers headers(stock);
    Cursor rows = stock.open(skrohb::table, "lkod");
    rows.startingWith(request.location, material.code).forEach(readFields(), [&](const Record& row) {
        if (QString(row[skrohb::cislozb]).isEmpty())
            return;
        const QString key = row[skrohb::cislopz];
        const HeaderFacts& header = headers.of(key);
        const When when = placed(header.date, request);
        if (when != When::Later)
            visit(row, header, when);
    });
}

// Closing takes the rows before the month as well as those in it. A receipt of 1000 before the
// month makes opening and closing 1000; an "OP" issue of 300 in the month then leaves closing 700
// and adds 300 to dispatch, as subtracting a negative weight raises it.
void addRodRow(RodCard& card, RodColumn& column, const Record& row, const HeaderFacts& header, When when) {
    const bool receipt = row[skrohb::skstr];
    const Decimal weight = row[skrohb::mnoz];
    const Decimal signedWeight = receipt ? weight : -weight;
    column.closing += signedWeight;
    if (when == When::Before) {
        column.opening += signedWeight;
        return;
    }
    // A module not named below changes the closing state only.
    const QString module = QString(row[skrohb::cislopz]).left(2);
    if (module == "OV") {
        column.purchase += signedWeight;
    } else if (module == "OP") {
        column.dispatch -= signedWeight;
    } else if (module == "ID") {
        column.correction += signedWeight;
    } else if (module == "VY" && header.product == card.code) {
        // A production order whose product is the same rod: the rod went to outside blasting and back.
        card.outsideState -= signedWeight;
        (receipt ? column.outsideReceived : column.outsideIssued) += weight;
    } else if (module == "VY") {
        // A receipt of 50 from production raises both closing and consumption by 50, so the
        // columns need not add up to the closing state.
        column.consumption += weight;
    }
}

// A series "OV01" is sought as "OV" and "01".
QString unitName(Cursor& units, const QString& series) {
    if (units.seek(series.left(2), series.mid(2, 2)))
        return QString(units[syjedn::nazev]);
    return series;
}

} // namespace

bool isRodCard(const QString& code) {
    return code.startsWith(u'V');
}

RodCard rodCard(const Unit& stock, const StockCardRequest& request) {
    RodCard card;
    const std::optional<Material> material = materialOf(stock, request.code);
    if (!material)
        return card;
    card.code = material->code;
    card.description = material->description;
    eachCountedRow(stock, *material, request, [&](const Record& row, const HeaderFacts& header, When when) {
        RodColumn& column = wirecode::isPickledOnCard(row[skrohb::scislo]) ? card.pickled : card.unpickled;
        addRodRow(card, column, row, header, when);
    });
    return card;
}

CoilCard coilCard(const Unit& stock, const StockCardRequest& request) {
    CoilCard card;
    // A code the books do not know has no history, not even an opening state.
    const std::optional<Material> material = materialOf(stock, request.code);
    if (!material)
        return card;
    card.lines.push_back({QString(4, u' '), "Počáteční stav", {}, {}});
    card.code = material->code;
    card.description = material->description;
    // Holds positions in card.lines, which stay right while lines are only appended; the sort
    // therefore has to wait until all rows are counted.
    QHash<QString, std::size_t> lineOf;
    Cursor units = openTable(syjedn::table, "jednno");
    eachCountedRow(stock, *material, request, [&](const Record& row, const HeaderFacts&, When when) {
        std::size_t line = 0;
        if (when == When::InMonth) {
            const QString series = QString(row[skrohb::cislopz]).left(4);
            auto found = lineOf.find(series);
            if (found == lineOf.end()) {
                found = lineOf.insert(series, card.lines.size());
                card.lines.push_back({series, unitName(units, series), {}, {}});
            }
            line = *found;
        }
        (row[skrohb::skstr] ? card.lines[line].receipts : card.lines[line].issues) += row[skrohb::mnoz];
    });
    // Starts after the opening line to keep it first; the line is there even when no row was
    // counted.
    std::sort(card.lines.begin() + 1, card.lines.end(),
              [](const SeriesLine& a, const SeriesLine& b) { return a.series < b.series; });
    return card;
}

} // namespace tavelorn
