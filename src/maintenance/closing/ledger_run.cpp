/*
 * Runs the carry-over of one accounting unit, from the formula call down to the choice of routine
 * for each account. PRENESUC records the closing account, makes the closing document and walks the
 * closed year's chart, passing each ticked balance-sheet account to dispatch. One LedgerAccount
 * serves the whole walk and is pointed at each account in turn, so the documents are balanced
 * once, after the last account.
 */
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/fixed_assets.h"
#include "maintenance/closing/ledger.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

void tellOf(int message, const Record& account) {
    // The variables are lent to the message only while this scope lasts, so Chyba has to be called
    // inside it.
    Scope lent{{"ucet", account[uctype::ucetno].trimmed()},
               {"modul", account[uctype::modul].trimmed()},
               {"jednotka", account[uctype::modul].trimmed() + account[uctype::jednno].trimmed()}};
    Chyba("UZAV", message);
}

/// Carries one balance-sheet account by the routine that fits how the account is kept.
void dispatch(LedgerAccount& ledger) {
    const Record& account = ledger.account();
    const QString module = account[uctype::modul].trimmed();
    if (module.isEmpty()) {
        // The open-item flag is tested first, so an account that has it goes by open items even
        // when its evid is "PH".
        if (account[uctype::osaldo])
            PRENESUCSALDOZUST(ledger);
        else if (account[uctype::evid] == "PH")
            PRENESUCDPH(ledger);
        else
            PRENESUCZUST(ledger);
        return;
    }
    if (module == "SK") // the stock carry-over carries the stock accounts
        return;
    Cursor modules = ledger.frame().next().open(symods::table.inSet("00"), "kod");
    if (!modules.seek(module)) {
        // Returning here, or for a missing unit below, skips the routine, so lines carried by an
        // earlier run stay as they are.
        tellOf(3, account);
        return;
    }
    const Record kind = modules.record();
    const std::optional<Unit> bound = ledger.frame().nextUnit(module, account[uctype::jednno].trimmed());
    if (!bound) {
        tellOf(2, account);
        return;
    }
    // The module type decides before the uhraz flag is looked at, so that flag has no effect for
    // "Q" and "V".
    if (kind[symods::typm] == "Q") {
        PRENESMAJETEK(ledger, *bound);
        return;
    }
    if (kind[symods::typm] == "V")
        return; // work in progress is carried by the orders
    const bool vouchers = kind[symods::issklad] && kind[symods::skltyp] == "UCHB";
    if (kind[symods::uhraz]) {
        if (vouchers)
            PRENESUCJEDNSKSALDOZUST(ledger, *bound);
        else
            PRENESUCJEDNSALDOZUST(ledger, *bound);
    } else if (vouchers) {
        PRENESUCJEDNSKZUST(ledger, *bound);
    } else {
        PRENESUCJEDNZUST(ledger, *bound);
    }
}

// Writes nothing when the unit has no row in the next firm.
void keepClosingAccount(const CarryOver& frame, const Unit& accounting, const QString& closingAccount) {
    Cursor units = frame.next().open(syjedn::table.inSet("00"), "jednno");
    frame.write([&] {
        if (units.seek("UC", accounting.number()))
            units.update({{syjedn::platba, closingAccount}}, asCarriedOver());
    });
}

} // namespace

Checklist::Checklist(QStringList tickedKeys) : keys_(std::move(tickedKeys)) {
    // ticks compares whole keys, so a padded "UC01221  " would not match "UC01221" without this.
    for (QString& key : keys_)
        key = key.trimmed();
}

bool Checklist::ticksAnyOf(const QString& prefix) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const QString& key) { return key.startsWith(prefix); });
}

void PRENESUC(const CarryOver& frame, const Checklist& checklist, const QString& accountingUnit,
              const QString& closingAccount) {
    const std::optional<Unit> nextAccounting = frame.nextUnit("UC", accountingUnit);
    // Done ahead of the checklist test, so the closing account is kept even when no account is
    // ticked. It is cut as in LedgerAccount, so both hold the same number.
    if (nextAccounting)
        keepClosingAccount(frame, *nextAccounting, closingAccount.left(10).trimmed());
    const std::optional<Unit> openAccounting = frame.openUnit("UC", accountingUnit);
    // Leaving here means that no closing document is made for a unit without ticks.
    if (!openAccounting || !checklist.ticksAnyOf("UC" + accountingUnit))
        return;
    const std::optional<DocumentNumber> closingDocument = makeClosingDocument(frame, accountingUnit);
    if (!closingDocument || !nextAccounting)
        return;
    Cursor closingHeader = Unit(frame.next(), "UD", accountingUnit).open(sypohb::table, "doklad");
    const Date cutOff =
        closingHeader.seek(*closingDocument) ? closingHeader[sypohb::phdat] : frame.closingDate();

    LedgerAccount ledger(frame, *openAccounting, *nextAccounting, closingAccount, *closingDocument);
    Cursor chart = openAccounting->open(uctype::table, "ucetno");
    Cursor nextChart = nextAccounting->open(uctype::table, "ucetno");
    StepProgress progress(frame, chart.rowCount());
    for (const Record& account : chart.all()) {
        progress.advance();
        const QString number = account[uctype::ucetno].trimmed();
        if (!checklist.ticks("UC" + accountingUnit + number))
            continue;
        progress.show(QString("UC %1 %2 %3").arg(accountingUnit, number, account[uctype::popis].trimmed()));
        // Stands before the type test, so ticked accounts that carry no balance also get their row
        // in the next chart. A row already there is left alone.
        if (!nextChart.seek(number))
            frame.write([&] { nextChart.insert(nextChart.newRecord().copyFrom(account), asCarriedOver()); });
        const QString type = account[uctype::ucettyp];
        // The closing account receives the counter lines of the others; carrying its own balance
        // too would count it on top of them.
        if ((type != "A" && type != "P") || number == ledger.closingAccount())
            continue;
        ledger.setAccount(account);
        dispatch(ledger);
    }
    ledger.lines().balanceDocuments(cutOff);
}

/// The ticked rows of the checklist that a formula has open under the alias, or else of the open firm's table
/// of that name, which the closing window names.
Checklist checklistIn(const CarryOver& frame, const QString& alias) {
    QStringList ticked;
    Cursor* shared = workAreas::find(alias.trimmed());
    // The rows are held in a vector of their own, because the table opened in the second case is a
    // temporary that ends with this statement.
    const std::vector<Record> rows =
        shared ? shared->all().records() : frame.open().open(alias.trimmed()).all().records();
    for (const Record& row : rows) {
        if (row.value("UZSTAV").text().trimmed() == "ANO")
            ticked << row.value("UZAKCE").text();
    }
    return Checklist(ticked);
}

void registerLedgerCarryOver(Registry& names) {
    names.routine("PRENESUC",
                  [](const QString& checklist, const QString& unit, const QString& closingAccount) {
                      // When no frame can be entered the call does nothing. The unit is trimmed
                      // here because the checklist keys are built from it; PRENESUC trims the
                      // closing account itself.
                      if (const std::optional<CarryOver> frame = CarryOver::enter())
                          PRENESUC(*frame, checklistIn(*frame, checklist), unit.trimmed(), closingAccount);
                  });
}

} // namespace tavelorn
