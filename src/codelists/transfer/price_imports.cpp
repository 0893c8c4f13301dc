#include "codelists/transfer/price_imports.h"

#include "codelists/transfer/base_price.h"
#include "codelists/transfer/text_import.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "platform/values/text.h"

#include <map>

namespace tavelorn {
namespace {

constexpr QuoteCount priceLayout{10};

/// The price level that a price group of the file fills.
Field<Decimal> levelOf(const QString& group) {
    static const std::map<QString, Field<Decimal>> levels{{"", skcsci::cena1},
                                                          {"D1", skcsci::cena2},
                                                          {"D2", skcsci::cena3},
                                                          {"D3", skcsci::cena4},
                                                          {"OEM", skcsci::cena5}};
    const auto level = levels.find(group.trimmed());
    return level == levels.end() ? skcsci::cena8 : level->second;
}

/// Three characters at most, as the currency and the price group are written.
QString shortCode(const QString& text) {
    return trimmedRight(text.left(3));
}

/// Whether the line names an item that its prices may be imported for.
bool importable(Cursor& items, const QString& code) {
    return !code.isEmpty() && items.seek(code) && !items[skcisl::export_];
}

/// The price rows of one run, by item, currency, unit and day, as the price list orders them. A day that the
/// list already holds gets its level written into that row, so that a file read twice adds nothing.
class NewPrices {
public:
    explicit NewPrices(Cursor& prices) : prices_(prices) {}

    void take(const QuotedLine& line, const QString& code, const QString& currency) {
        const Field<Decimal> level = levelOf(shortCode(line.raw(2)));
        const Date day = line.date(4);
        const Decimal price = line.number(5);
        const auto earlier = rows_.find(keyOf(code, currency, QString(), day));
        if (earlier != rows_.end()) {
            earlier->second.row.set(level, price);
            return;
        }
        const std::optional<Record> base = basePriceRow(prices_, code, currency, session().gdatum);
        Record row = base ? asNewPriceRow(prices_, *base)
                          : prices_.newRecord().set(skcsci::kod, code).set(skcsci::mena, currency);
        row.set(skcsci::platiod, day);
        Pending pending{.row = row};
        if (prices_.seek(row[skcsci::kod], row[skcsci::mena], row[skcsci::mjedn], day))
            pending = {.row = prices_.record(), .stored = prices_.recordNumber(), .before = prices_.record()};
        requireStoring(prices_, pending.stored.has_value(), "ceník zboží " + code);
        pending.row.set(level, price);
        rows_.emplace(keyOf(row[skcsci::kod], row[skcsci::mena], row[skcsci::mjedn], day), pending);
    }

    /// All in one step, so that a run stopped half way has changed nothing.
    void write() {
        if (rows_.empty())
            return;
        inTransaction([&] {
            for (const auto& [key, pending] : rows_) {
                if (!pending.stored)
                    MainIns(prices_, pending.row);
                else if (pending.row != pending.before && prices_.goTo(*pending.stored))
                    MainEdit(prices_, pending.row);
            }
        });
    }

private:
    struct Pending {
        Record row;
        std::optional<RecordNumber> stored; ///< of the row of the list that it changes
        Record before;
    };

    QString keyOf(const QString& code, const QString& currency, const QString& unit, Date day) const {
        return padded(code, 15) + padded(currency, 3) + padded(unit, 6) + day.toKey();
    }

    Cursor& prices_;
    std::multimap<QString, Pending> rows_;
};

} // namespace

void ImpCeny(const QString& path) {
    const QString home = Unit::current().homeCurrency();
    Cursor items = openTable(skcisl::table, "kod");
    Cursor prices = openPricesDescending(skcsci::table);
    NewPrices made(prices);
    ImportReport report;
    const bool read = readQuotedFile(
        path, "Probíhá aktualizace ceníku zboží", priceLayout, report, [&](const QuotedLine& line) {
            const QString code = line.code(1, items.newRecord().definition(skcisl::kod).width);
            const QString currency = shortCode(line.text(3));
            if (!(currency.isEmpty() || currency == home))
                return;
            if (!importable(items, code)) {
                if (!code.isEmpty() && !items.found())
                    report.note(line.number(), QString("zboží %1 není v číselníku.").arg(code));
                return;
            }
            made.take(line, code, currency);
        });
    made.write();
    if (read)
        report.show();
}

void ImpNakCeny(const QString& path) {
    Cursor items = openTable(skcisl::table, "kod");
    ImportReport report;
    if (readQuotedFile(path, "Probíhá aktualizace nákupních cen zboží", priceLayout, report,
                       [&](const QuotedLine& line) {
                           const QString code = line.code(1, items.newRecord().definition(skcisl::kod).width);
                           if (!shortCode(line.text(3)).isEmpty())
                               return;
                           if (!importable(items, code)) {
                               if (!code.isEmpty() && !items.found())
                                   report.note(line.number(),
                                               QString("zboží %1 není v číselníku.").arg(code));
                               return;
                           }
                           Record row = items.record();
                           row.set(skcisl::acena, line.number(5));
                           requireStoring(items, true, "zboží " + code);
                           inTransaction([&] { MainEdit(items, row); });
                       }))
        report.show();
}

void Imp(const QString& path) {
    ImportReport report;
    int lines = 0;
    if (!readQuotedFile(path, "Probíhá aktualizace", priceLayout, report,
                        [&](const QuotedLine&) { ++lines; }))
        return;
    // A check that ended without a word would leave the user to guess whether it found anything.
    if (!report.isEmpty())
        report.show(32);
    else
        Chyba("IMPORT", lines ? 33 : 34);
}

} // namespace tavelorn
