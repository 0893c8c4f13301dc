#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/ledger.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/posting/document_postings.h"
#include "documents/saving/save_document.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"

namespace tavelorn {
namespace {

bool counts(const Record& line) {
    const QString cause = line[uckohb::pricina];
    return !line[uckohb::zruseno] && cause != "X" && cause != "Y";
}

/// Amounts on the header's side minus those on the other.
Decimal onSideOf(const std::vector<Record>& lines, bool side, Field<Decimal> amount) {
    Decimal sum;
    for (const Record& line : lines) {
        if (counts(line))
            sum += line[uckohb::ucstr] == side ? line[amount] : -line[amount];
    }
    return sum;
}

/// The closed year's headers of the bound unit, in number order.
std::vector<Record> headersOf(const CarryOver& frame, const Unit& bound) {
    std::vector<Record> found;
    const Unit old(frame.open(), bound.module(), bound.number());
    for (const Record& header : old.open(sypohb::table, "doklad").all()) {
        const DocumentNumber number = header[sypohb::doklad];
        if (number.module() == bound.module() && number.unit() == bound.number())
            found.push_back(header);
    }
    return found;
}

std::vector<Record> linesOfOpenItem(const LedgerAccount& account, const QString& ledgerAccount,
                                    const DocumentNumber& document) {
    std::vector<Record> found;
    Cursor lines = account.openAccounting().open(uckohb::table, "saldo");
    for (const Record& line : lines.startingWith(document)) {
        if (line[uckohb::saldo] == document && line[uckohb::ucetno].trimmed() == ledgerAccount)
            found.push_back(line);
    }
    return found;
}

/// A carried line names its source line of the closed year by IDENT in ODKAZC, since idents are given again
/// in each year and the next firm's own lines may have the same.
QString bySource(const Record& line) {
    return line[uckohb::ucetno].trimmed() + "|" + line[uckohb::saldo].text() + "|" + line[uckohb::odkazc];
}

Record copyOfSource(const LedgerAccount& account, const Record& old) {
    Record line = account.lines().newLine().copyFrom(old);
    line.set({{uckohb::doklad, account.closingDocument()},
              {uckohb::pricina, carriedCause},
              {uckohb::odkazc, old[uckohb::ident]},
              {uckohb::odkazn, Decimal()}});
    return line;
}

bool cancelsNothing(const Record&) {
    return true;
}

// Headers and items of the next firm ------------------------------------------------------------------------

std::optional<Record> headerIn(const Unit& unit, const DocumentNumber& document) {
    Cursor headers = unit.open(sypohb::table, "doklad");
    if (!headers.seek(document))
        return std::nullopt;
    return headers.record();
}

void rewriteHeader(const CarryOver& frame, const Unit& unit, const DocumentNumber& document,
                   const Changes& changes) {
    Cursor headers = unit.open(sypohb::table, "doklad");
    frame.write([&] {
        if (!headers.seek(document))
            return;
        WriteContext context = asCarriedOver();
        context.unit = unit;
        Record header = headers.record();
        header.set(changes);
        MainEdit(headers, header, context);
    });
}

/// An open invoice's header in the next firm: a copy with the year's sums at zero, or, when there already,
/// the closed year's header again with the sums that the next firm has counted since.
void refreshHeader(const CarryOver& frame, const Unit& unit, const Record& old) {
    const DocumentNumber document = old[sypohb::doklad];
    if (!headerIn(unit, document)) {
        copyHeaderWhenThere(frame, document);
        rewriteHeader(frame, unit, document, {{sypohb::upomin, 0}, {sypohb::udatum, Date()}});
        return;
    }
    static const QStringList sums{"DEVCASTKA", "CASTKA",  "JCASTKA",    "DPH",      "MDCASTKA",
                                  "DALCASTKA", "NEVYROV", "DEVNEVYROV", "DEVUHRAZ", "UHRAZ",
                                  "DEVPOUZIT", "POUZIT",  "UPOMIN",     "UDATUM"};
    Cursor headers = unit.open(sypohb::table, "doklad");
    frame.write([&] {
        if (!headers.seek(document))
            return;
        Record header = headers.record();
        const Record kept = header;
        header.copyFrom(old);
        for (const QString& sum : sums)
            header.setValue(sum, kept.value(sum));
        if (header == kept)
            return;
        WriteContext context = asCarriedOver();
        context.unit = unit;
        MainEdit(headers, header, context);
    });
}

bool isCarriedItem(const Record& item) {
    return !item[skuchb::zruseno] && item[skuchb::typ] == "NE" && item[skuchb::kod] == "UZAV";
}

/// The document's total from its live items.
void sumItems(const CarryOver& frame, const Unit& unit, const DocumentNumber& document) {
    Decimal inCurrency, home, vat;
    for (const Record& item : unit.open(skuchb::table, "cislouc").startingWith(document)) {
        if (item[skuchb::zruseno] || !item[skuchb::cislouc].startsWith(document.text()))
            continue;
        inCurrency += item[skuchb::dcena];
        home += item[skuchb::cena];
        vat += item[skuchb::dcenadph];
    }
    rewriteHeader(frame, unit, document,
                  {{sypohb::devcastka, inCurrency}, {sypohb::castka, home}, {sypohb::dph, vat}});
}

/// The item save posts the header's main line as its items move the header's total. A document carried at a
/// total of 0 (its lines all cancelled, a payment of it still to be returned) moves nothing, and the line
/// that opens its open item is posted here.
void postMainLineWhenMissing(const CarryOver& frame, const Unit& unit, const DocumentNumber& document) {
    if (unit.open(uckohb::table, "doklad").seek(document, "A"))
        return;
    // A header that cannot be posted is told to the user by the posting and found again by the consistency
    // test of the next firm.
    frame.write([&] { KontujHlav(unit, document); });
}

bool isPaymentItem(const Record& item) {
    return !item[skuchb::zruseno] && item[skuchb::typ] == "NE" && item[skuchb::kod].startsWith("UHRA");
}

/// Writes the carry-over's own item of the document through the item save, which posts it as any item; the
/// items that others added to the document stay as they are, except a payment item that a single-entry firm
/// cancels, since the carried item stands for the whole document.
void saveCarriedItem(const Unit& unit, const DocumentNumber& document,
                     const std::function<void(Record&)>& fill, bool cancelsPaymentItem = false) {
    Cursor items = MkDoc(unit.open(skuchb::table), "cislouc", {document});
    if (cancelsPaymentItem && items.locate(isPaymentItem))
        items.update({{skuchb::zruseno, true}, {skuchb::zmena, true}});
    const bool found = items.locate(isCarriedItem);
    Record item = found ? items.record() : items.newRecord();
    fill(item);
    item.set(skuchb::zmena, true);
    if (found)
        items.update(item);
    else
        items.insert(item);
    SaveDoc(unit, document, {items});
}

/// A firm that keeps single-entry books (its exchange code begins ":JU") counts revenues and costs when they
/// are paid, so an open invoice takes its own lines into the next year.
bool keepsSingleEntry(const CarryOver& frame) {
    return frame.openRow()[symain::ackod].startsWith(":JU");
}

/// The accounts of costs and revenues, whose lines of an open invoice a single-entry firm carries. The
/// invoice's lines on balance-sheet accounts are not among them: each such account, the VAT account too,
/// brings its balance by its own carry-over, and a line carried here as well would count twice.
QSet<QString> resultAccounts(const Unit& accounting) {
    QSet<QString> accounts;
    for (const Record& row : accounting.open(uctype::table).all()) {
        if (row[uctype::ucettyp] != "A" && row[uctype::ucettyp] != "P")
            accounts.insert(row[uctype::ucetno].trimmed());
    }
    return accounts;
}

/// The document's own lines of costs and revenues in the next firm, as the closed year has them when `open`,
/// and none otherwise; each under the document's own number, which the control pass balances.
void carryOwnLines(LedgerAccount& account, const DocumentNumber& document, bool open) {
    const QSet<QString> results = resultAccounts(account.openAccounting());
    const auto isResult = [&](const Record& line) {
        return results.contains(line[uckohb::ucetno].trimmed());
    };
    std::vector<Record> wanted;
    if (open) {
        for (const Record& line :
             account.openAccounting().open(uckohb::table, "doklad").startingWith(document)) {
            if (!counts(line) || line[uckohb::pricina] == "A" || !isResult(line))
                continue;
            Record own = copyOfSource(account, line);
            own.set(uckohb::doklad, document);
            wanted.push_back(own);
        }
    }
    account.reconcile(account.carried(document, isResult, false), wanted, bySource);
}

/// ZRUSSKDETAIL: the carry-over's item of the document is cancelled; a stock document that shares the
/// number keeps its own lines.
void ZRUSSKDETAIL(const Unit& unit, const DocumentNumber& document) {
    if (!headerIn(unit, document))
        return;
    Cursor items = MkDoc(unit.open(skuchb::table), "cislouc", {document});
    bool any = false;
    for (items.top(); !items.atEnd(); items.next()) {
        if (isCarriedItem(items.record())) {
            items.update({{skuchb::zruseno, true}, {skuchb::zmena, true}});
            any = true;
        }
    }
    if (any)
        SaveDoc(unit, document, {items});
}

/// What the next period's journal says the document was paid and used for, its own payments included.
void sumPayments(const LedgerAccount& account, const Unit& unit, const DocumentNumber& document) {
    const std::optional<Record> header = headerIn(unit, document);
    if (!header)
        return;
    const bool side = (*header)[sypohb::ucstr];
    const QString onAccount = (*header)[sypohb::ucetno].trimmed();
    Decimal paid, paidInCurrency, used, usedInCurrency;
    for (const Record& line : account.nextAccounting().open(uckohb::table, "saldo").startingWith(document)) {
        if (line[uckohb::zruseno] || line[uckohb::saldo] != document ||
            line[uckohb::ucetno].trimmed() != onAccount)
            continue;
        if (line[uckohb::ucstr] != side) {
            paid += line[uckohb::castka];
            paidInCurrency += line[uckohb::scastka];
        } else if (line[uckohb::doklad] != line[uckohb::saldo]) {
            used += line[uckohb::castka];
            usedInCurrency += line[uckohb::scastka];
        }
    }
    rewriteHeader(account.frame(), unit, document,
                  {{sypohb::uhraz, paid},
                   {sypohb::devuhraz, paidInCurrency},
                   {sypohb::pouzit, used},
                   {sypohb::devpouzit, usedInCurrency}});
}

/// The carried lines of the closing document that name a document of the unit as their open item, on the
/// accounts that the unit's documents post to; an unbound account with open items keeps its own lines.
std::vector<LedgerAccount::Carried> carriedOpenItems(const LedgerAccount& account, const Unit& bound) {
    QSet<QString> accounts;
    for (const Record& row : account.openAccounting().open(uctype::table).all()) {
        if (row[uctype::modul] == bound.module() && row[uctype::jednno] == bound.number())
            accounts.insert(row[uctype::ucetno].trimmed());
    }
    for (const Record& header : headersOf(account.frame(), bound))
        accounts.insert(header[sypohb::ucetno].trimmed());
    return account.carried(
        account.closingDocument(),
        [&](const Record& line) {
            const DocumentNumber item = line[uckohb::saldo];
            return item.module() == bound.module() && item.unit() == bound.number() &&
                   accounts.contains(line[uckohb::ucetno].trimmed());
        },
        false);
}

} // namespace

void PRENESUCJEDNSALDOZUST(LedgerAccount& account, const Unit& bound) {
    const bool detailed = Ispris(
        "UZAVDET", {.module = bound.module(), .unit = bound.number(), .firm = &account.frame().next()});
    std::vector<Record> wanted;
    for (const Record& header : headersOf(account.frame(), bound)) {
        const DocumentNumber document = header[sypohb::doklad];
        const QString onAccount = header[sypohb::ucetno].trimmed();
        const std::vector<Record> old = linesOfOpenItem(account, onAccount, document);
        const bool side = header[sypohb::ucstr];
        const Decimal rest = onSideOf(old, !side, uckohb::castka);
        const Decimal restInCurrency = onSideOf(old, !side, uckohb::scastka);
        if (rest.isZero() && restInCurrency.isZero())
            continue;
        copyHeaderWhenThere(account.frame(), document);
        if (detailed) {
            for (const Record& line : old) {
                if (counts(line))
                    wanted.push_back(copyOfSource(account, line));
            }
            continue;
        }
        Record line = account.balanceLine();
        line.set({{uckohb::ucetno, onAccount},
                  {uckohb::saldo, document},
                  {uckohb::datum, header[sypohb::phdat]},
                  {uckohb::ucstr, !side},
                  {uckohb::castka, rest},
                  {uckohb::dcastka, rest},
                  {uckohb::scastka, restInCurrency},
                  {uckohb::smena, header[sypohb::mena]}});
        wanted.push_back(line);
    }
    // Either form takes the lines of the other under its key, so that a change of the right leaves none
    // behind.
    account.reconcile(carriedOpenItems(account, bound), wanted, bySource);
}

void PRENESUCJEDNSKSALDOZUST(LedgerAccount& account, const Unit& bound) {
    std::vector<Record> wanted;
    const bool singleEntry = keepsSingleEntry(account.frame());
    // A single-entry invoice is posted again with its own lines, which its item does not counter.
    const QString closing = singleEntry ? QString() : account.closingAccount();
    for (const Record& header : headersOf(account.frame(), bound)) {
        const DocumentNumber document = header[sypohb::doklad];
        const QString onAccount = header[sypohb::ucetno].trimmed();
        const std::vector<Record> old = linesOfOpenItem(account, onAccount, document);
        const bool side = header[sypohb::ucstr];
        const bool isOpen = !onSideOf(old, side, uckohb::castka).isZero();
        if (!isOpen) {
            if (singleEntry)
                carryOwnLines(account, document, false);
            ZRUSSKDETAIL(bound, document);
        } else {
            refreshHeader(account.frame(), bound, header);
            saveCarriedItem(
                bound, document,
                [&](Record& item) {
                    if (item[skuchb::cislouc].isEmpty())
                        item.set({{skuchb::cislouc, document.padded()},
                                  {skuchb::typ, "NE"},
                                  {skuchb::kod, "UZAV"},
                                  {skuchb::popis, "Přenos úhrady dokladu"},
                                  {skuchb::mnoz, Decimal(1)},
                                  {skuchb::prno, header[sypohb::prno]},
                                  {skuchb::prkod, header[sypohb::prkod]},
                                  {skuchb::stredisko, header[sypohb::stredisko]},
                                  {skuchb::projekt, header[sypohb::projekt]},
                                  {skuchb::skstr, header[sypohb::skstr]},
                                  {skuchb::ucstr, header[sypohb::skstr]},
                                  {skuchb::datum, header[sypohb::phdat]},
                                  {skuchb::datusk, header[sypohb::phdat]}});
                    item.set({{skuchb::ucettrz, closing},
                              {skuchb::cena, header[sypohb::castka]},
                              {skuchb::dcena, header[sypohb::devcastka]},
                              {skuchb::djcena, header[sypohb::devcastka]}});
                },
                singleEntry);
            if (singleEntry)
                carryOwnLines(account, document, true);
            for (const Record& line : old) {
                if (!counts(line) || line[uckohb::pricina] == "A")
                    continue;
                Record payment = copyOfSource(account, line);
                payment.set({{uckohb::ucetno, onAccount},
                             {uckohb::dcastka, line[uckohb::castka]},
                             {uckohb::dmena, account.openAccounting().homeCurrency()},
                             {uckohb::smena, header[sypohb::mena]},
                             {uckohb::stredisko, QString()},
                             {uckohb::projekt, QString()},
                             {uckohb::prno, QString()},
                             {uckohb::prkod, QString()}});
                wanted.push_back(payment);
            }
        }
        if (headerIn(bound, document))
            sumItems(account.frame(), bound, document);
        if (isOpen)
            postMainLineWhenMissing(account.frame(), bound, document);
        sumPayments(account, bound, document);
    }
    account.reconcile(carriedOpenItems(account, bound), wanted, bySource);
    // The payments carried just now count among what the documents were paid.
    for (const Record& line : wanted)
        sumPayments(account, bound, line[uckohb::saldo]);
}

namespace {

/// The unit closing document: the bound unit's "00000000", which starts the next period from the balance.
struct UnitBalance {
    DocumentNumber document;
    bool hasLines = false;
    /// On the account's natural side.
    Decimal home, inCurrency;
    bool side = false;
    /// As the lines give it, debit positive.
    Decimal lineHome, lineInCurrency;
};

UnitBalance unitBalance(const LedgerAccount& account, const Unit& bound) {
    UnitBalance balance{carryOverDocument(bound.module(), bound.number())};
    account.forEachOldLine([&](const Record& line) {
        balance.hasLines = true;
        balance.lineHome += balanceOf(line, uckohb::castka);
        balance.lineInCurrency += balanceOf(line, uckohb::dcastka);
    });
    if (balance.hasLines) {
        const bool asset = account.account()[uctype::ucettyp] != "P";
        balance.side = asset;
        balance.home = asset ? balance.lineHome : -balance.lineHome;
        balance.inCurrency = asset ? balance.lineInCurrency : -balance.lineInCurrency;
    }
    return balance;
}

/// Makes the header of the unit closing document when the next firm lacks it.
void makeUnitDocument(const LedgerAccount& account, const Unit& bound, const DocumentNumber& document) {
    if (headerIn(bound, document))
        return;
    const Date closed = bound.row()[syjedn::uzdat];
    Cursor headers = bound.open(sypohb::table, "doklad");
    Record header = headers.newRecord();
    header.set({{sypohb::doklad, document},
                {sypohb::vystdat, closed},
                {sypohb::phdat, closed},
                {sypohb::prkod, "UZAV"},
                {sypohb::ucetno, account.number()},
                {sypohb::mena, bound.row()[syjedn::mena]}});
    WriteContext context = asCarriedOver();
    context.unit = bound;
    account.frame().write([&] { MainIns(headers, header, context); });
}

} // namespace

void PRENESUCJEDNZUST(LedgerAccount& account, const Unit& bound) {
    const UnitBalance balance = unitBalance(account, bound);
    const bool zero = balance.home.isZero() && balance.inCurrency.isZero();
    std::vector<Record> wanted;
    if (!zero) {
        makeUnitDocument(account, bound, balance.document);
    }
    if (headerIn(bound, balance.document)) {
        Changes values{{sypohb::castka, balance.home},
                       {sypohb::jcastka, balance.home},
                       {sypohb::devcastka, balance.inCurrency}};
        if (balance.hasLines)
            values.push_back({sypohb::ucstr, balance.side});
        rewriteHeader(account.frame(), bound, balance.document, values);
    }
    if (!zero) {
        const Record header = *headerIn(bound, balance.document);
        Record line = account.balanceLine();
        line.set({{uckohb::doklad, balance.document},
                  {uckohb::ucetno, header[sypohb::ucetno].trimmed()},
                  {uckohb::dmena, header[sypohb::mena]},
                  {uckohb::datum, header[sypohb::phdat]},
                  {uckohb::ucstr, header[sypohb::ucstr]},
                  {uckohb::castka, header[sypohb::castka]},
                  {uckohb::dcastka, header[sypohb::devcastka]}});
        wanted.push_back(line);
    }
    account.reconcile(account.carried(balance.document, cancelsNothing), wanted,
                      [](const Record&) { return QString(); });
}

void PRENESUCJEDNSKZUST(LedgerAccount& account, const Unit& bound) {
    const UnitBalance balance = unitBalance(account, bound);
    const Decimal home = balance.lineHome, inCurrency = balance.lineInCurrency;
    const bool zero = home.isZero() && inCurrency.isZero();
    // A document without lines would stand in the next year's books as a header that nothing posted.
    if (zero && !headerIn(bound, balance.document))
        return;
    makeUnitDocument(account, bound, balance.document);
    if (balance.hasLines)
        rewriteHeader(account.frame(), bound, balance.document,
                      {{sypohb::ucstr, balance.side}, {sypohb::skstr, false}});
    if (zero) {
        ZRUSSKDETAIL(bound, balance.document);
    } else {
        const Record header = *headerIn(bound, balance.document);
        saveCarriedItem(bound, balance.document, [&](Record& item) {
            if (item[skuchb::cislouc].isEmpty())
                item.set({{skuchb::cislouc, balance.document.padded()},
                          {skuchb::typ, "NE"},
                          {skuchb::kod, "UZAV"},
                          {skuchb::popis, "Přenos počátečního stav"},
                          {skuchb::mnoz, Decimal(1)},
                          {skuchb::prno, QString("01")},
                          {skuchb::prkod, QString("UZAV")},
                          {skuchb::skstr, false},
                          {skuchb::ucstr, false},
                          {skuchb::ucettrz, account.closingAccount()},
                          {skuchb::datum, header[sypohb::phdat]},
                          {skuchb::datusk, header[sypohb::phdat]}});
            item.set({{skuchb::cena, home}, {skuchb::dcena, inCurrency}, {skuchb::djcena, inCurrency}});
        });
    }
    sumItems(account.frame(), bound, balance.document);
}

} // namespace tavelorn
