/*
 * Finds what a bank line pays and posts the counter side of it. hledejdoklad first looks for an
 * account named in the line's texts, then for an open document by the payment symbol, going
 * through the matching rules in their order; either way it answers with a CounterPosting.
 * postPayment turns the line's existing "A" posting into a "Z" posting on the opposite side and,
 * when a document is paid, has its open item posted again. postStatementPayment joins the two
 * steps for one line, and kontroluj_uhrady repeats them for the unsettled lines under a prefix.
 */
#include "accounting/documents/statement_pairing.h"

#include "core/access/rights.h"
#include "core/writes/guarded_transaction.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucpplt.h"
#include "handles/uctype.h"

namespace tavelorn {
namespace {

// Width to which a symbol is padded in the VSYMBOL key; it also limits how many leading zeros are
// tried.
constexpr int symbolWidth = 10;

/// An advance asked for but not yet invoiced has only its requested amount, and is open until it is paid.
bool isOpen(const Record& header) {
    // With no invoiced amount, 1000 requested and 400 paid, 400 < 1000 leaves the advance open.
    const Decimal amount = header[sypohb::devcastka];
    if (amount.isZero() && !header[sypohb::fdevcastka].isZero())
        return header[sypohb::devuhraz] - header[sypohb::devpouzit] < header[sypohb::fdevcastka];
    // Any difference counts, in either direction: an amount of 1000 with 1000 paid and nothing in
    // devpouzit is closed, but with 1200 paid the result is -200 and the document is still open.
    return !(amount + header[sypohb::devpouzit] - header[sypohb::devuhraz]).isZero();
}

/// What a payment of the document is measured against.
Decimal amountOf(const Record& header) {
    const Decimal amount = header[sypohb::devcastka];
    return amount.isZero() ? header[sypohb::fdevcastka] : amount;
}

/// An account named by the line's text, when it takes the line's side.
std::optional<CounterPosting> accountNamed(const Unit& unit, const Record& line, const QString& text) {
    Cursor accounts = unit.open(uctype::table, "ucetno");
    const QString number = text.trimmed().left(10);
    // The account must have the flag of the line's side: dal when ucstr is true, md when it is
    // false.
    if (number.isEmpty() || !accounts.seek(number) ||
        !accounts[line[sypohb::ucstr] ? uctype::dal : uctype::md])
        return std::nullopt;
    // The doklad field stays empty, which postPayment reads as a posting to an account that pays
    // no document.
    return CounterPosting{.prkod = line[sypohb::prkod],
                          .prno = line[sypohb::prno],
                          .ucetno = accounts[uctype::ucetno],
                          .stredisko = line[sypohb::stredisko],
                          .projekt = line[sypohb::projekt],
                          .mena = line[sypohb::mena]};
}

CounterPosting paying(const Record& document) {
    return {.prkod = document[sypohb::prkod],
            .prno = document[sypohb::prno],
            .ucetno = document[sypohb::ucetno],
            .stredisko = document[sypohb::stredisko],
            .projekt = document[sypohb::projekt],
            .mena = document[sypohb::mena],
            .doklad = document[sypohb::doklad]};
}

/// The open documents of a rule's series that carry the symbol, found by the symbol's key, so that a
/// statement of many lines reads only the documents that each names.
std::vector<Record> candidates(const Cursor& all, const QString& series, const QString& symbol) {
    std::vector<Record> found;
    // A symbol longer than the key's field cannot match a stored one, so neither search is
    // started.
    if (symbol.size() > symbolWidth)
        return found;
    // Without the key the whole series is walked and the symbols compared one by one, which gives
    // the same kind of answer more slowly.
    if (!all.hasTag("VSYMBOL")) {
        Cursor headers = all.clone();
        for (const Record& header : headers.startingWith(Prefix{series}))
            if (isOpen(header) && header[sypohb::vsymbol].trimmed() == symbol)
                found.push_back(header);
        return found;
    }
    Cursor bySymbol = all.openAgain("VSYMBOL");
    // The symbol is padded to its full width before the series follows, so that 123 does not also
    // pick up 1234.
    for (const Record& header : bySymbol.startingWith(Prefix{padded(symbol, symbolWidth) + series}))
        if (isOpen(header))
            found.push_back(header);
    return found;
}

bool accepts(const Record& candidate, const Record& line) {
    const bool fits =
        candidate[sypohb::mena] == line[sypohb::mena] && candidate[sypohb::ucstr] == line[sypohb::ucstr];
    // A payment larger than the document pairs only where both the unit and the user allow overpayments.
    const bool overpays = amountOf(candidate) < line[sypohb::devcastka];
    // For a document of 1000, a line of 800 or 1000 passes without asking for rights. A line of
    // 1200 needs NEPREPLAT to be off for the unit's module, taken from the first two characters of
    // the line's number, and PREPLACEJ to be on.
    const bool bounded =
        !overpays || (!Ispris("NEPREPLAT", {.module = line[sypohb::doklad].text().left(2)}) &&
                      Ispris("PREPLACEJ", {.module = "BA"}));
    return fits && bounded;
}

bool sameCounterAccount(const Record& candidate, const Record& line) {
    return candidate[sypohb::cucet1] == line[sypohb::cucet1] &&
           candidate[sypohb::cucet2] == line[sypohb::cucet2] &&
           candidate[sypohb::cucet3] == line[sypohb::cucet3];
}

/// What one matching rule finds; `stop` when no further rule is to be tried.
std::optional<Record> byRule(const Cursor& headers, const QString& series, const Record& line, bool& stop) {
    const QString symbol = line[sypohb::vsymbol].trimmed();
    std::vector<Record> found = candidates(headers, series, symbol);
    if (found.size() > 1) {
        // Several open documents share the symbol, so only the counter-account can decide. The
        // flag is set before the outcome is known: if no single document remains, or it is not
        // accepted, bySymbol tries no later rule and the line stays unpaired rather than being
        // guessed.
        stop = true;
        std::erase_if(found, [&](const Record& candidate) { return !sameCounterAccount(candidate, line); });
        if (found.size() == 1 && accepts(found[0], line))
            return found[0];
        return std::nullopt;
    }
    // A single match that is not accepted ends this rule without trying leading zeros, but stop
    // stays false, so the next rule still gets its turn.
    if (found.size() == 1)
        return accepts(found[0], line) ? std::optional(found[0]) : std::nullopt;
    // The statement may have lost leading zeros: 12345 is tried as 012345, then 0012345, up to
    // 0000012345. The first length that finds anything ends the search, even when its result is
    // ambiguous or not accepted.
    for (int zeros = 1; zeros <= symbolWidth - symbol.size(); ++zeros) {
        found = candidates(headers, series, QString(zeros, u'0') + symbol);
        if (!found.empty()) {
            if (found.size() == 1 && accepts(found[0], line))
                return found[0];
            break;
        }
    }
    // The last resort depends on the series. For FV the symbol is taken as the document's own
    // number, so 123 seeks FV0000000123.
    if (series.startsWith("FV")) {
        Cursor byNumber = headers.clone();
        if (byNumber.seek(DocumentNumber("FV" + symbol.rightJustified(symbolWidth, u'0'))) &&
            isOpen(byNumber.record()))
            return byNumber.record();
    } else if (series.startsWith("BP") && !line[sypohb::popis].trimmed().isEmpty()) {
        // A payment order is known by the description that the bank repeats, up to its first separator.
        const QString description = line[sypohb::popis].trimmed().section(QChar(4), 0, 0);
        // The search covers the whole BP module, not just the rule's series, and a description
        // shared by several open orders decides nothing.
        std::vector<Record> orders;
        Cursor all = headers.clone();
        for (const Record& header : all.startingWith(Prefix{"BP"}))
            if (isOpen(header) && header[sypohb::popis].startsWith(description))
                orders.push_back(header);
        if (orders.size() == 1)
            return orders[0];
    }
    return std::nullopt;
}

/// What one matching rule finds for a payment order.
std::optional<Record> byOrderRule(const Cursor& headers, const QString& series, const Record& line) {
    const QString symbol = line[sypohb::vsymbol].trimmed();
    std::vector<Record> found = candidates(headers, series, symbol);
    // Only the full width is tried here, 123 as 0000000123, not the lengths in between as in
    // byRule.
    if (found.empty() && symbol.size() < symbolWidth)
        found = candidates(headers, series, symbol.rightJustified(symbolWidth, u'0'));
    // Several matches are not told apart by counter-account; the rule gives nothing and bySymbol
    // goes on to the next one.
    if (found.size() != 1)
        return std::nullopt;
    const Record& candidate = found[0];
    const bool fits =
        candidate[sypohb::mena] == line[sypohb::mena] && candidate[sypohb::ucstr] == line[sypohb::ucstr];
    const bool overpays = amountOf(candidate) < line[sypohb::devcastka];
    if (!fits || (overpays && !Ispris("PREPLACEJ", {.module = "BA"})))
        return std::nullopt;
    return candidate;
}

std::optional<CounterPosting> bySymbol(const Unit& unit, const Record& line, SymbolRules rules) {
    Cursor matching = unit.open(ucpplt::table, "poradi");
    const Cursor headers = openHeaders(unit);
    // Rules are kept separately for each side and read in the order of the poradi key, so the
    // first rule that finds a document wins.
    for (const Record& rule : matching.startingWith(Prefix{line[sypohb::ucstr] ? "T" : "F"})) {
        // A blank unit number leaves just the module, and the rule then covers all of the module's
        // series.
        const QString series = rule[ucpplt::modul] + rule[ucpplt::jednno].trimmed();
        bool stop = false;
        const std::optional<Record> found = rules == SymbolRules::PaymentOrder
                                                ? byOrderRule(headers, series, line)
                                                : byRule(headers, series, line, stop);
        if (found)
            return paying(*found);
        if (stop)
            break;
    }
    return std::nullopt;
}

} // namespace

std::optional<CounterPosting> hledejdoklad(const Unit& unit, const Record& line, SymbolRules rules) {
    // Payment orders are matched by symbol alone; the accounts named in texts are not looked at.
    if (rules == SymbolRules::PaymentOrder)
        return line[sypohb::vsymbol].trimmed().isEmpty() ? std::nullopt : bySymbol(unit, line, rules);
    const RightPlace place = placeOf(unit);
    std::optional<CounterPosting> named;
    if (Ispris("NAZUCET", place))
        named = accountNamed(unit, line, line[sypohb::nazev]);
    // When both texts name a usable account, the one from the purpose replaces the one from the
    // name.
    if (Ispris("UCELUCET", place) && !line[sypohb::ucel].trimmed().isEmpty())
        if (auto byPurpose = accountNamed(unit, line, line[sypohb::ucel]))
            named = byPurpose;
    // A named account takes precedence over the symbol. With neither, the empty result means that
    // nothing is posted.
    if (named || line[sypohb::vsymbol].trimmed().isEmpty())
        return named;
    return bySymbol(unit, line, rules);
}

bool postStatementPayment(const Unit& unit, const DocumentNumber& doklad) {
    Cursor headers = openHeaders(unit);
    if (!headers.seek(doklad))
        return false;
    // False covers three cases: no such document, no counterpart found, or no "A" posting to start
    // from.
    const std::optional<CounterPosting> counter = hledejdoklad(unit, headers.record());
    return counter && postPayment(unit, doklad, *counter);
}

bool postPayment(const Unit& unit, const DocumentNumber& doklad, const CounterPosting& counter) {
    Cursor lines = unit.open(uckohb::table, "doklad");
    // The "A" posting is the pattern for the payment line, so it must be written first; this is
    // why statementSaving adds its step after "kontace".
    if (!lines.seek(doklad, "A"))
        return false;
    Record line = lines.record();
    const bool paysDocument = !counter.doklad.isEmpty();
    // A debit of 500 in the "A" posting becomes a credit of 500 here. The settled amount scastka
    // and its currency are filled only when a document is paid; otherwise they are zero and empty.
    line.set({{uckohb::pricina, "Z"},
              {uckohb::ucetno, counter.ucetno},
              {uckohb::ucstr, !line[uckohb::ucstr]},
              {uckohb::saldo, counter.doklad},
              {uckohb::stredisko, counter.stredisko},
              {uckohb::projekt, counter.projekt},
              {uckohb::prkod, counter.prkod},
              {uckohb::prno, counter.prno},
              {uckohb::smena, paysDocument ? counter.mena : QString()},
              {uckohb::scastka, paysDocument ? line[uckohb::dcastka] : Decimal(0)}});
    GuardedTransaction transaction(unit.firm());
    // Looks for the same payment line from an earlier run, by account, paid document and the side
    // already turned above, so that pairing again can reuse it. The end position stands for a line
    // not there yet.
    if (!lines.seek(doklad, "Z", counter.ucetno, counter.doklad, line[uckohb::ucstr] ? "T" : "F"))
        lines.goToEnd();
    storeLine(unit, lines, line);
    // Runs after the payment line is stored and before the commit, so that the paid document's
    // open item takes in the new line and both changes are kept together.
    if (paysDocument)
        KontujISaldo(unit.firm(), counter.doklad);
    transaction.commit();
    return true;
}

// The numbers are gathered before anything is posted, so the walk over the headers is finished
// when kontroluj_uhrady starts to write.
std::vector<DocumentNumber> unsettledLines(const Unit& unit, const QString& prefix) {
    std::vector<DocumentNumber> unsettled;
    Cursor headers = openHeaders(unit);
    for (const Record& header : headers.startingWith(Prefix{prefix}))
        if (!header[sypohb::devnevyrov].isZero())
            unsettled.push_back(header[sypohb::doklad]);
    return unsettled;
}

bool kontroluj_uhrady(const Unit& unit, const QString& prefix) {
    // Each line is posted in its own transaction and its result is ignored: a line that finds no
    // counterpart does not hold up the rest, and the answer is true regardless.
    for (const DocumentNumber& doklad : unsettledLines(unit, prefix))
        postStatementPayment(unit, doklad);
    return true;
}

} // namespace tavelorn
