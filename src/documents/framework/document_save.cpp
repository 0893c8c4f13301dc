#include "documents/framework/document_save.h"
#include "documents/framework/document_state.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/failures.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/checks/chain_checks.h"
#include "documents/checks/serial_numbers.h"
#include "documents/checks/set_documents.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/long_texts.h"
#include "documents/posting/conversions.h"
#include "documents/posting/document_postings.h"
#include "documents/saving/whole_delivery.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/held_reads.h"
#include "rules/keys/document_keys.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

template <class Step>
auto findStep(std::vector<Step>& steps, const QString& name) {
    const auto found = std::ranges::find_if(steps, [&](const Step& step) { return step.name == name; });
    if (found == steps.end())
        throw Error("Ukládání dokladu nemá krok " + name);
    return found;
}

QString unitPrefix(const Unit& unit) {
    return unit.module() + unit.number();
}

CheckResult checkNumbers(EditedDocument& document, const Record& unitRow) {
    if (const CheckResult counters = checkCounters(document, unitRow))
        return counters;
    const Unit& unit = document.unit();
    const Record& header = document.header();
    Cursor headers = openHeaders(unit);
    if (unitRow[syjedn::datposl])
        return 0;
    const Date issued = header[sypohb::vystdat];
    if (document.isNew())
        return issued < unitRow[syjedn::ldat] ? 33 : 0;
    if (headers.seek(document.number()) && headers.previous() &&
        headers[sypohb::doklad].text().startsWith(unitPrefix(unit)) && issued < headers[sypohb::vystdat])
        return 33;
    return 0;
}

// The header's row

void writeNewHeader(EditedDocument& document, Cursor& headers, bool keepsNumber) {
    Record row = document.header();
    row.set(sypohb::ajmeno, session().gaktzamek);
    stampCreated(row);
    row.set(sypohb::datopra, row[sypohb::datzada]);
    WriteContext context(document.unit());
    context.keepsDocumentNumber = keepsNumber;
    const Record& written = MainIns(headers, row, context);
    document.header() = written;
    document.setNumber(written[sypohb::doklad]);
}

/// When the tax date moves, the document's postings move with it, or with NEUCTDOBR go when it is emptied.
void redatePostings(EditedDocument& document, Date taxDate) {
    const Unit& unit = document.unit();
    Cursor ledger = unit.open(uckohb::table, "doklad");
    const bool cancels = taxDate.isEmpty() && Ispris("NEUCTDOBR", placeOf(unit));
    for (const Record& line : ledger.startingWith(document.number())) {
        if (cancels) {
            delkont(ledger);
            continue;
        }
        Record row = line;
        MainEdit(ledger, row.set(uckohb::datum, taxDate));
    }
}

void rewriteHeader(EditedDocument& document, Cursor& headers) {
    if (!headers.seek(document.number()))
        throw Refusal("SYMODS", 1);
    Record row = document.header();
    // The state is its change's to write, which may have moved it while the document was edited.
    if (hasStates(document.unit()))
        row.set({{sypohb::stav, headers[sypohb::stav]},
                 {sypohb::konecst, headers[sypohb::konecst]},
                 {sypohb::ukonceno, headers[sypohb::ukonceno]}});
    // An asset card is a header without a tax date.
    const bool dated = row.has(sypohb::phdat);
    const Date storedTaxDate = dated ? headers[sypohb::phdat] : Date();
    row.set(sypohb::pocopra, countedEdit(headers[sypohb::pocopra]));
    stampChanged(row);
    document.header() = MainEdit(headers, row, WriteContext(document.unit()));
    if (dated && storedTaxDate != row[sypohb::phdat] && document.unit().moduleRow()[symods::isuc])
        redatePostings(document, row[sypohb::phdat]);
}

/// The account that a payment's purpose names: the first whose number begins with it, else the first whose
/// VYKOD holds it; empty when none does.
QString accountOfPurpose(const Unit& unit, const QString& purpose) {
    Cursor accounts = unit.open(uctype::table, "ucetno");
    if (accounts.seek(Prefix{purpose}))
        return accounts[uctype::ucetno];
    return accounts.locate([&](const Record& row) { return row[uctype::vykod].contains(purpose); })
               ? accounts[uctype::ucetno]
               : QString();
}

/// With UCELUCET, the purpose of a payment posts its counter line on the account that it names.
void postPurpose(EditedDocument& document) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const QString purpose = header[sypohb::ucel].left(10).trimmed();
    if (purpose.isEmpty() || !Ispris("UCELUCET", placeOf(unit)))
        return;
    const QString account = accountOfPurpose(unit, purpose);
    if (account.isEmpty())
        return;
    Cursor ledger = unit.open(uckohb::table, "doklad");
    const bool exists = ledger.seek(document.number(), "Z", account);
    Record line = exists ? ledger.record() : ledger.newRecord();
    line.set(uckohb::doklad, document.number()).set(uckohb::datum, header[sypohb::phdat]);
    line.set(uckohb::pricina, "Z").set(uckohb::ucetno, account).set(uckohb::ucstr, !header[sypohb::ucstr]);
    line.set(uckohb::stredisko, header[sypohb::stredisko]).set(uckohb::projekt, header[sypohb::projekt]);
    line.set(uckohb::castka, header[sypohb::castka]).set(uckohb::dcastka, header[sypohb::devcastka]);
    line.set(uckohb::dmena, header[sypohb::mena]).set(uckohb::prno, header[sypohb::prno]);
    line.set(uckohb::prkod, header[sypohb::prkod]);
    stampChanged(line);
    if (exists)
        MainEdit(ledger, line);
    else
        MainIns(ledger, line);
}

/// The ledger lines of a header, for a document whose items post nothing themselves.
void postHeader(EditedDocument& document, bool isNew) {
    const Unit& unit = document.unit();
    if (!unit.moduleRow()[symods::isuc] || document.itemKind())
        return;
    KontujHlav(unit, document.number());
    const DocumentNumber source = document.header()[sypohb::odoklad];
    if (isNew && !source.isEmpty()) {
        KontujPlat(unit, document.number(), source);
        KontujISaldo(unit.firm(), source);
    }
    postPurpose(document);
}

/// Logs and tells why a part of the save failed. The message's text is in a store, which may be what failed,
/// as when the server is gone: the reason is then shown as it is, and the save still ends with what it wrote.
/// Inside a transaction the message waits until none is open.
void reportFailure(const Error& failure, const QString& action, int message, const Unit& unit) {
    ZapErr(failure, action, openHeaders(unit));
    const Scope lent{{"duvod", failure.message()}};
    try {
        Chyba("ULOZENI", message, {.afterTransaction = true});
    } catch (const Error&) {
        Transaction::afterwards(
            [box = Message{failure.message(), "Chyba", MessageIcon::Warning}] { prompter().ask(box); });
    }
}

/// The items' failures are told once the save knows that it keeps them: when the store lost one, the user
/// hears instead that nothing of the document was written.
class ItemsToldLater {
public:
    explicit ItemsToldLater(EditedDocument& document)
        : options_(document.itemOptions), tells_(std::exchange(options_.tellsFailures, false)) {}
    ~ItemsToldLater() { options_.tellsFailures = tells_; }
    ItemsToldLater(const ItemsToldLater&) = delete;
    ItemsToldLater& operator=(const ItemsToldLater&) = delete;

    /// The steps after the items tell of their own again.
    void tell(const Unit& unit, const SaveResult& items) const {
        options_.tellsFailures = tells_;
        if (tells_)
            reportFailures(unit.firm(), items, placeOf(unit, "SK"));
    }

private:
    SaveOptions& options_;
    const bool tells_;
};

/// Runs a step after the header: one that throws is told and logged, and the others still run. In the
/// header's transaction a store that fails it takes the whole document back instead.
void runStep(const SaveStep& step, EditedDocument& document, SaveOutcome& outcome, bool inHeaderTransaction) {
    try {
        step.run(document, outcome);
    } catch (const Error& failure) {
        if (inHeaderTransaction && dynamic_cast<const StorageError*>(&failure))
            throw;
        outcome.failedSteps << step.name;
        reportFailure(failure, "Uložení dokladu", 101, document.unit());
    }
}

} // namespace

void reportUnwritten(const Error& failure, const QString& action, const Unit& unit) {
    reportFailure(failure, action, 100, unit);
}

// The checks

CheckResult checkCounters(EditedDocument& document, const Record& unitRow) {
    const Unit& unit = document.unit();
    const bool typed = !document.cislodokladu.isZero();
    const Decimal visible =
        typed ? document.header()[sypohb::cislodokl] : insertedVisibleNumber(unitRow[syjedn::dident]);
    const DocumentNumber following(unit.module(), unit.number(), unitRow[syjedn::ident] + 1);
    const auto byVisible = [&] {
        Cursor headers = openHeaders(unit);
        headers.orderBy("cislodokl");
        return headers;
    };
    // Whether another document of the unit carries the visible number. A seek tells it of a new document;
    // of one saved before, its own row may be the first that carries it.
    const auto carries = [&](Cursor headers) {
        if (!headers.seek(visible, Prefix{unitPrefix(unit)}))
            return false;
        if (document.isNew() || headers[sypohb::doklad] != document.number())
            return true;
        for (const Record& row : headers.startingWith(visible, Prefix{unitPrefix(unit)})) {
            if (row[sypohb::doklad] != document.number())
                return true;
        }
        return false;
    };
    // Both seeks read the headers of one moment, in one round trip to a server.
    HeldReads held;
    held.readAhead({[&] { carries(byVisible()); }, [&] { openHeaders(unit).seek(following); }});
    const HoldReads holding(held);
    if (carries(byVisible()))
        return typed ? 7 : 8;
    if (openHeaders(unit).seek(following))
        return 9;
    return 0;
}

Record currentUnitRow(const Unit& unit) {
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek(unit.module(), unit.number());
    return units.record();
}

void takeUnitAccount(EditedDocument& document) {
    Record& header = document.header();
    const QString own = document.unit().row()[syjedn::ucetno];
    const QString account = header[sypohb::ucetno];
    if (Ispris("JINYUCET", placeOf(document.unit())) ? account.isEmpty()
                                                     : account.isEmpty() || !own.isEmpty())
        header.set(sypohb::ucetno, own);
}

CheckResult kontrdoklad(EditedDocument& document, bool projectRequired) {
    const Unit& unit = document.unit();
    const Record unitRow = currentUnitRow(unit);
    const Record& header = document.header();
    if (unitRow[syjedn::autocislod] && header[sypohb::cislodokl].isZero())
        return 6;
    if (const CheckResult numbers = checkNumbers(document, unitRow))
        return numbers;
    if (unitRow[syjedn::povstre] && header[sypohb::stredisko].isEmpty())
        return 10;
    if (projectRequired && unitRow[syjedn::povproj] && header[sypohb::projekt].isEmpty())
        return 11;
    if (document.povprkod && header[sypohb::prkod].isEmpty())
        return 12;
    if (header[sypohb::phdat].isEmpty() && !Ispris("NEPLNPHDAT", placeOf(unit)))
        return Chyba("UCKONT", 39), -1;
    if (const QString own = IsprisText("KONTROLAD", placeOf(unit)); !own.isEmpty())
        return registry().call(own, {document.windowName}).as<int>();
    return 0;
}

// The lists

DocumentSaving DocumentSaving::standard() {
    DocumentSaving saving;
    saving.checks = {
        {"ucet", [](EditedDocument& document) { return takeUnitAccount(document), 0; }},
        {"kontrdoklad", [](EditedDocument& document) { return kontrdoklad(document); }},
        {"KONTRDPH", [](EditedDocument& document) { return KONTRDPH(document, &kontrnezaokrcenu); }},
        {"KontrPres", &KONTRPRES},
        {"KontrMont", [](EditedDocument& document) { return KONTRMONT(document).result; }},
        {"KONTRSC", [](EditedDocument& document) { return KONTRSC(document); }},
    };
    saving.inTransaction = {
        {"kontace",
         [](EditedDocument& document, SaveOutcome& outcome) { postHeader(document, outcome.isNew); }},
    };
    saving.afterHeader = {
        {"popisy", [](EditedDocument& document, SaveOutcome&) { ulozdesc(document, "A", 1); }},
        // A new document of a unit that keeps states enters its first one; the states lie above this layer.
        {"stav",
         [](EditedDocument& document, SaveOutcome& outcome) {
             if (outcome.isNew)
                 enterFirstState(document.number());
         }},
        {"polozky", [](EditedDocument& document,
                       SaveOutcome& outcome) { outcome.items = document.saveItems(document.itemOptions); }},
    };
    return saving;
}

void DocumentSaving::addCheckAfter(const QString& name, DocumentCheck check) {
    checks.insert(std::next(findStep(checks, name)), std::move(check));
}

void DocumentSaving::addStepAfter(const QString& name, SaveStep step) {
    afterHeader.insert(std::next(findStep(afterHeader, name)), std::move(step));
}

void DocumentSaving::addInTransactionAfter(const QString& name, SaveStep step) {
    inTransaction.insert(std::next(findStep(inTransaction, name)), std::move(step));
}

void DocumentSaving::removeCheck(const QString& name) {
    checks.erase(findStep(checks, name));
}

void DocumentSaving::fillTaxDate(EditedDocument& document) {
    Record& header = document.header();
    if (!header.has(sypohb::phdat) || !header[sypohb::phdat].isEmpty())
        return;
    const RightPlace place = placeOf(document.unit());
    const bool mayStayEmpty =
        Ispris("NEPLNPHDAT", place) || (Ispris("NEUCTDOBR", place) && document.totals.doklcena < 0);
    if (!mayStayEmpty)
        header.set(sypohb::phdat, header[sypohb::vystdat]);
}

CheckResult DocumentSaving::check(EditedDocument& document) const {
    for (const DocumentCheck& each : checks) {
        const CheckResult result = each.run(document);
        if (result > 0)
            Chyba("ULOZENI", result);
        if (result != 0)
            return result;
    }
    return 0;
}

SaveOutcome DocumentSaving::save(EditedDocument& document) const {
    fillTaxDate(document);
    if (check(document) != 0)
        return {.state = SaveOutcome::Refused};
    return write(document);
}

bool DocumentSaving::refusesWhole(const SaveResult& items) const {
    // The goods of an item that was to move at once are short, or an item that nobody would mend failed.
    return items.refusedWhole || (itemsWhole && !items.ok());
}

SaveOutcome DocumentSaving::write(EditedDocument& document) const {
    const bool isNew = document.isNew();
    SaveOutcome outcome{.isNew = isNew};
    const Record typed = document.header();
    const UnitScope pinned(document.unit());
    const bool posted = session().g_uconline;
    const bool deferred = postsLater && postsLater(document);
    if (deferred)
        session().g_uconline = false;
    const auto restore = qScopeGuard([&] {
        if (deferred)
            session().g_uconline = posted;
    });
    if (document.header().has(sypohb::castka) && !document.neprepcastku && !document.itemKind()) {
        Record& header = document.header();
        header.set(sypohb::castka, PlnCastky(document.unit(), header[sypohb::devcastka], header[sypohb::mena],
                                             header[sypohb::kurzmn]));
    }
    // The header goes in one transaction with the steps up to its items, so that a store that fails any of
    // their writes leaves nothing of the document stored: no header without its items, no item without its
    // stock. What the rules refuse of a row is the row's alone.
    const auto items = std::ranges::find(afterHeader, QString("polozky"), &SaveStep::name);
    const auto together = items == afterHeader.end() ? afterHeader.begin() : std::next(items);
    const ItemsToldLater told(document);
    try {
        Cursor headers = openHeaders(document.unit());
        GuardedTransaction transaction(document.unit().firm(), onDisk);
        if (isNew)
            writeNewHeader(document, headers, keepsNumber);
        else
            rewriteHeader(document, headers);
        for (const SaveStep& step : inTransaction)
            step.run(document, outcome);
        outcome.state = SaveOutcome::Saved;
        for (auto step = afterHeader.begin(); step != together; ++step)
            runStep(*step, document, outcome, true);
        if (const RowFailure* lost = outcome.items.lostByTheStore())
            throw StorageError(StorageError::Reason::Other, lost->what + ": " + lost->reason);
        if (refusesWhole(outcome.items))
            throw Error(failuresText(outcome.items));
        transaction.commit();
        outcome.undos.clear();
    } catch (const Error& failure) {
        for (auto undo = outcome.undos.rbegin(); undo != outcome.undos.rend(); ++undo)
            (*undo)();
        document.header() = typed;
        if (isNew)
            document.setNumber({});
        reportFailure(failure, "Uložení hlavičky dokladu", 100, document.unit());
        if (refusesWhole(outcome.items) && !outcome.items.lostByTheStore())
            return {.state = SaveOutcome::Refused, .step = "polozky", .isNew = isNew};
        return {.state = SaveOutcome::HeaderFailed, .step = "hlavicka", .isNew = isNew};
    }
    told.tell(document.unit(), outcome.items);
    for (auto step = together; step != afterHeader.end(); ++step)
        runStep(*step, document, outcome, false);
    return outcome;
}

} // namespace tavelorn
