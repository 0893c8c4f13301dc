/*
 * Keeps the counts of a stock-taking in two tables and reads them back. The saved counts hold one
 * current figure per day, location, kind, code and batch text, overwritten in place; the history
 * gets new rows at each run and is not rewritten here. storeCounts() ends by giving codes without
 * a stock card one, while writeHistory() leaves cards alone. loadLastRun() works on the caller's
 * rows in memory and writes nothing, so its result is kept only if the caller stores it.
 */
#include "wire/stocktaking/saved_counts.h"

#include "core/context/session.h"
#include "core/writes/row_writes.h"
#include "handles/qvtakinv.h"
#include "handles/qvtinv.h"
#include "handles/skcisl.h"
#include "platform/values/clock.h"
#include "platform/values/name.h"

#include <set>

namespace tavelorn {
namespace {

/// The history keeps the first 20 characters of a material's batch text.
QString historySpec(const QString& spec) {
    // The cut comes before the trim, so a text whose 20th character is a blank is kept with 19.
    return spec.left(20).trimmed();
}

// The caller has checked that the code has no card. The upper-case description is a copy of the
// description, so the two have to be set together.
void addCard(Cursor& cards, const CountRow& row) {
    MainIns(cards, cards.newRecord().set({{skcisl::kod, row.kod},
                                          {skcisl::popis, row.popis},
                                          {skcisl::upopis, row.popis.toUpper()},
                                          {skcisl::mjedn, "kg"},
                                          {skcisl::kodz, "ZBOZI"},
                                          {skcisl::zadaval, session().gaktjmeno},
                                          {skcisl::datzada, Clock::now()}}));
}

} // namespace

std::optional<SavedCount> savedCount(const Unit& stock, const CountRequest& request, const QString& code,
                                     const QString& spec) {
    Cursor counts = stock.open(qvtakinv::table, "pol");
    if (!counts.seek(request.date, request.location, request.kind.code, code, spec))
        return std::nullopt;
    return SavedCount{counts[qvtakinv::skut], counts[qvtakinv::sk]};
}

void storeCounts(const Unit& stock, const CountRequest& request, const std::vector<CountRow>& rows) {
    Cursor counts = stock.open(qvtakinv::table, "pol");
    for (const CountRow& row : rows) {
        // The seek uses the full batch text, not the history's shortened one. Storing the same
        // list twice therefore updates its records instead of adding more.
        if (counts.seek(request.date, request.location, request.kind.code, row.kod, row.spec))
            counts.update({{qvtakinv::skut, row.skut}, {qvtakinv::sk, row.sk}});
        else
            counts.insert({{qvtakinv::datum, request.date},
                           {qvtakinv::lokace, request.location},
                           {qvtakinv::druh, request.kind.code},
                           {qvtakinv::kod, row.kod},
                           {qvtakinv::spec, row.spec},
                           {qvtakinv::skut, row.skut},
                           {qvtakinv::sk, row.sk}});
    }
    addMissingCards(stock, rows);
}

void addMissingCards(const Unit& stock, const std::vector<CountRow>& rows) {
    Cursor cards = stock.open(skcisl::table, "kod");
    for (const CountRow& row : rows) {
        // The seek is repeated for each row, so a code listed under two batch texts gets one card,
        // described by the first of them.
        if (!cards.seek(row.kod))
            addCard(cards, row);
    }
}

QString writeHistory(const Unit& stock, const CountRequest& request, const std::vector<CountRow>& rows) {
    // One identifier is made before the loop and shared by the rows of this call; loadLastRun()
    // gathers a run by it.
    const QString run = uniqueName(10);
    Cursor history = stock.open(qvtinv::table);
    for (const CountRow& row : rows)
        history.insert({{qvtinv::id, run},
                        {qvtinv::datum, request.date},
                        {qvtinv::lokace, request.location},
                        {qvtinv::druh, request.kind.code},
                        {qvtinv::kod, row.kod},
                        {qvtinv::spec, historySpec(row.spec)},
                        {qvtinv::skut, row.skut},
                        {qvtinv::sk, row.sk}});
    return run;
}

bool loadLastRun(const Unit& stock, const CountRequest& request, std::vector<CountRow>& rows) {
    const auto ofRequest = [&](const Record& row) {
        return row[qvtinv::lokace] == request.location && Date(row[qvtinv::datum]) == request.date &&
               row[qvtinv::druh] == request.kind.code;
    };
    QString run;
    // Read backwards, the first row that fits belongs to the latest run, and its identifier is
    // enough to find the rest.
    for (const Record& row : stock.open(qvtinv::table, {}, Direction::Descending).all()) {
        if (ofRequest(row)) {
            run = row[qvtinv::id];
            break;
        }
    }
    // This return comes before any row is touched, which is what keeps the list unchanged when
    // there is no run.
    if (run.isEmpty())
        return false;
    std::vector<Record> counted;
    for (const Record& row : stock.open(qvtinv::table).all()) {
        if (row[qvtinv::id] == run)
            counted.push_back(row);
    }
    std::set<std::size_t> matched;
    // With A and B in the list and a run of B 50 kg and C 20 kg, A becomes 0, B becomes 50, and C,
    // left unmatched, is appended below with 20.
    for (CountRow& row : rows) {
        row.skut = 0;
        row.sk = 0;
        for (std::size_t index = 0; index < counted.size(); ++index) {
            const Record& count = counted[index];
            // Both sides must be shortened alike: a batch text of 26 characters is in the history
            // as 20, and compared in full it would leave the row at 0 and append its count as a
            // second row.
            if (count[qvtinv::kod] == row.kod && count[qvtinv::spec] == historySpec(row.spec)) {
                row.skut = count[qvtinv::skut];
                row.sk = count[qvtinv::sk];
                matched.insert(index);
                break;
            }
        }
    }
    for (std::size_t index = 0; index < counted.size(); ++index) {
        if (matched.contains(index))
            continue;
        const Record& count = counted[index];
        rows.push_back({.kod = count[qvtinv::kod],
                        .spec = count[qvtinv::spec],
                        .skut = count[qvtinv::skut],
                        .sk = count[qvtinv::sk]});
    }
    return true;
}

} // namespace tavelorn
