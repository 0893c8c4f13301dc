#include "bank/statements/bank_line_posting.h"

#include "accounting/documents/statement_pairing.h"
#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/framework/item_operations.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/ledger_lines.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"

namespace tavelorn {
namespace {

/// What a cancelled bank line says instead of its description.
constexpr auto KH_BPDEL = "Zrušený bankovní příkaz";

constexpr int noneSelected = 7; ///< SYMODS 7
constexpr int confirm = 14;     ///< SYMODS 14

/// The account that a target names: the one of that number, else the first whose code holds it.
QString targetAccount(const Unit& unit, const QString& target) {
    Cursor accounts = unit.open(uctype::table, "ucetno");
    if (accounts.seek(target))
        return accounts[uctype::ucetno];
    return accounts.locate([&](const Record& row) { return row[uctype::vykod].contains(target); })
               ? accounts[uctype::ucetno]
               : QString();
}

/// The counter line of a line that pays no document, on its target account.
bool postToTarget(const Unit& unit, const Record& header) {
    const QString account = targetAccount(unit, header[sypohb::ucel].left(10).trimmed());
    Cursor lines = unit.open(uckohb::table, "doklad");
    const DocumentNumber doklad = header[sypohb::doklad];
    if (account.isEmpty() || !lines.seek(doklad, "A"))
        return false;
    Record line = lines.record();
    line.set({{uckohb::pricina, "Z"},
              {uckohb::ucetno, account},
              {uckohb::ucstr, !line[uckohb::ucstr]},
              {uckohb::saldo, DocumentNumber()},
              {uckohb::stredisko, header[sypohb::stredisko]},
              {uckohb::projekt, header[sypohb::projekt]},
              {uckohb::prkod, header[sypohb::prkod]},
              {uckohb::prno, header[sypohb::prno]},
              {uckohb::smena, QString()},
              {uckohb::scastka, Decimal(0)}});
    GuardedTransaction transaction(unit.firm());
    // Saved again, the line keeps one counter line there, also beside the one that its purpose posted.
    if (!lines.seek(doklad, "Z", account))
        lines.goToEnd();
    storeLine(unit, lines, line);
    transaction.commit();
    return true;
}

} // namespace

bool pairBankLine(const Unit& unit, const DocumentNumber& doklad) {
    Cursor headers = openHeaders(unit);
    if (!headers.seek(doklad))
        return false;
    const Record header = headers.record();
    // The document that a line names decides where it goes. Its save has paid that document already, so
    // its purpose, the document's account, gets no second counter line, and a symbol that leads to another
    // document pays nothing there.
    if (const DocumentNumber paid = header[sypohb::odoklad]; !paid.isEmpty()) {
        const std::optional<CounterPosting> counter = hledejdoklad(unit, header, SymbolRules::PaymentOrder);
        return counter && counter->doklad == paid && postPayment(unit, doklad, *counter);
    }
    if (header[sypohb::ucel].trimmed().isEmpty())
        return false;
    return postToTarget(unit, header);
}

bool pairUnsettledLines(const Unit& unit, const QString& prefix) {
    for (const DocumentNumber& doklad : unsettledLines(unit, prefix))
        pairBankLine(unit, doklad);
    return true;
}

bool cancelBankLine(const Unit& unit, const DocumentNumber& doklad) {
    Cursor headers = openHeaders(unit);
    if (doklad.isEmpty() || !headers.seek(doklad)) {
        Chyba("SYMODS", noneSelected);
        return false;
    }
    if (!Chyba("SYMODS", confirm))
        return false;
    GuardedTransaction transaction(unit.firm());
    Record row = headers.record();
    row.set({{sypohb::popis, KH_BPDEL}, {sypohb::devcastka, Decimal(0)}, {sypohb::castka, Decimal(0)}});
    row.set(sypohb::pocopra, countedEdit(row[sypohb::pocopra]));
    stampChanged(row);
    MainEdit(headers, row, WriteContext(unit));
    // The documents that the line paid get their internal open items back as they were unpaid.
    std::vector<DocumentNumber> paid;
    Cursor lines = unit.open(uckohb::table, "doklad");
    while (lines.seek(doklad)) {
        if (const DocumentNumber item = lines[uckohb::saldo]; !item.isEmpty() && item != doklad)
            paid.push_back(item);
        delkont(lines);
    }
    for (const DocumentNumber& document : paid)
        KontujISaldo(unit.firm(), document);
    transaction.commit();
    return true;
}

} // namespace tavelorn
