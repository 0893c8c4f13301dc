#include "documents/framework/basedoklad.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/exchange_client.h"
#include "core/messages.h"
#include "core/writes/write_back.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_state.h"
#include "documents/posting/posting_window.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "ui/dialogs/save_errors.h"
#include "ui/launchers/launchers.h"

// The save of a document window: its checks and steps, the passes of a save, a save through the exchange
// server, and what follows a new document.

namespace tavelorn {

CheckResult basedoklad::kontrdata() {
    return windowSaving().check(*document_);
}

bool basedoklad::ulozit() {
    if (!editace())
        return dokledit();
    EditedDocument& doc = *document_;
    const bool isNew = doc.isNew();
    if (isExchangeClient())
        return saveThroughServer();
    if (!stillEditableInItsState(doc))
        return false;
    const DocumentSaving steps = windowSaving();
    DocumentSaving::fillTaxDate(doc);
    if (steps.check(doc) != 0)
        return false;
    const int passes = isNew ? std::max(pocetulozeni, 1) : 1;
    SaveOutcome outcome;
    for (int pass = 1; pass <= passes; ++pass) {
        if (passes > 1) {
            doc.setNumber({});
            doc.header().set(sypohb::cislodokl, 0);
        }
        if (!savePass(steps, pass == passes, outcome))
            return false;
    }
    if (isNew)
        afterNewDocument();
    if (isNew && (opakovatnovy || Ispris("OPAKUJNOVY", placeOf(unit())))) {
        addToHistory(doc.number());
        unlockDocument();
        nactinova();
        makeInstalmentCopy();
        showItems();
        refresh();
        return true;
    }
    close();
    return true;
}

bool basedoklad::savePass(const DocumentSaving& steps, bool last, SaveOutcome& outcome) {
    EditedDocument& doc = *document_;
    prompter().notify("Moment prosím, ukládám doklad ...");
    outcome = steps.write(doc);
    prompter().clearNotice();
    refresh();
    if (!outcome.saved())
        return false;
    saved_ = locked_ = true;
    // First, for what follows reads and writes, and the connection to the server may be lost: the window
    // then stays open with what the user typed, and a save again writes only what is missing.
    if (last || !outcome.complete())
        doc.settleSavedItems(outcome.items);
    chybawin::showUnseen(doc.number());
    afterSave(outcome);
    {
        const Scope lent{{"_Ulozeny_Doklad", doc.number().text()}, {"Doklad", doc.number().text()}};
        if (!IsprisText("POULOZENI", placeOf(unit())).trimmed().isEmpty() &&
            Ispris("TISKPRED", placeOf(unit())) && printingAvailable() && Chyba("SYMODS", 12))
            print();
        runSetting("POULOZENI", unit(), {});
        runSetting("POULOZOBJ", unit(), {publicName()});
    }
    if (!outcome.complete()) {
        // The items that failed stay in the copy, as typed, for the user to mend or save again.
        showItems();
        refresh();
        return false;
    }
    if (!last) {
        addToHistory(doc.number());
        unlockDocument();
    }
    return true;
}

/// A client of the exchange server sends the document and applies the rows that the answer brings. When no
/// answer comes, or one without the number that the server stored it under, the user is told so and the
/// document stays open, for nothing has been written. Otherwise the window takes the server's number.
bool basedoklad::saveThroughServer() {
    EditedDocument& doc = *document_;
    const bool isNew = doc.isNew();
    const std::optional<QString> reply = exchangeServerReply("DOKLSAVE", publicName(), "DENIZPR");
    if (!reply) {
        Chyba("ULOZENI", 102);
        return false;
    }
    const DocumentNumber returned(VraceneIDDokladu(*reply));
    if (returned.isEmpty()) {
        Chyba("TCPSERV", 1);
        return false;
    }
    doc.exchangeSave.clear();
    if (Cursor headers = openHeaders(unit()); headers.seek(returned)) {
        doc.setNumber(returned);
        doc.header().set(sypohb::doklad, returned).set(sypohb::cislodokl, headers[sypohb::cislodokl]);
    }
    saved_ = true;
    if (isNew)
        afterNewDocument();
    close();
    return true;
}

void basedoklad::afterNewDocument() {
    EditedDocument& doc = *document_;
    // The print question comes when the posting window is closed, not over it: the slip prints as posted.
    if (postingBeforePrint)
        offerPosting(true);
    if (!variables::exists("BEZ_POTVRZENI_DOKLADU")) {
        const bool offersPrint =
            unit().row()[syjedn::doktisk] && !Ispris("NETISKNI", placeOf(unit())) && printingAvailable();
        const Scope lent{{"doklad", doc.number().text()}, {"cislodokl", doc.header()[sypohb::cislodokl]}};
        if (!offersPrint)
            Chyba("SYMODS", 11);
        else if (Chyba("SYMODS", 12))
            print();
    }
    if (variables::exists("_AKTUALNI_DOKLAD"))
        variables::assign("_AKTUALNI_DOKLAD", doc.number().text());
    if (!postingBeforePrint)
        offerPosting();
    Cursor headers = openHeaders(unit());
    if (Ispris("POCITADLO", placeOf(unit())) && headers.seek(doc.number()))
        showChangeCalculator(headers[sypohb::devcastka]);
}

void basedoklad::offerPosting(bool waits) {
    const DocumentNumber number = document_->number();
    Cursor headers = openHeaders(unit());
    if (Ispris("KONTUJ", placeOf(unit())) && headers.seek(number) && !headers[sypohb::nevyrov].isZero() &&
        Chyba("SYMODS", 13))
        KontDokl(number, publicName(), waits);
}

void basedoklad::showChangeCalculator(Decimal amount) {
    try {
        if (const auto calculator = showWindow("pocitadlo", {amount, unit().module(), unit().number()}))
            calculator->showModal();
    } catch (const NotAvailable& missing) {
        prompter().ask({missing.message(), "Chyba", MessageIcon::Warning});
    }
}

void basedoklad::unlockDocument() {
    if (!locked_ || document_->isNew())
        return;
    Cursor headers = openHeaders(unit());
    guarded([&] { OdemkniD(headers, {KeyPiece(document_->number())}); });
    locked_ = false;
}

bool basedoklad::maySave() const {
    if (!document_ || !hasModuleRow())
        return false;
    // The state holds the document whatever the days of EDITUJDO would allow.
    if (!editace() && !stateAllowsEditing(*document_))
        return false;
    if (!document_->jencist)
        return true;
    return !editace() && savesReadOnly(*document_);
}

namespace {

/// Writes the instalment copy back (`saveskal`). A new row takes the document's number, now that it has
/// one; a new row without a date or an amount is left out.
void saveskal(const Unit& unit, Cursor& copy, const DocumentNumber& doklad) {
    Cursor rows = copy.openAgain();
    for (bool more = rows.top(); more; more = rows.next()) {
        if (rows[syskal::nrrec] > 0 || !rows[syskal::zmena])
            continue;
        if (rows[syskal::spldat].isEmpty() || rows[syskal::splatka].isZero())
            rows.update({{syskal::zmena, false}});
        else
            rows.update({{syskal::doklad, doklad}});
    }
    SaveDoc(rows, unit.open(syskal::table));
}

} // namespace

DocumentSaving basedoklad::windowSaving() {
    DocumentSaving steps = saving();
    // Only a user can say that a rate of 1 is meant; a save without one has been asked already.
    steps.checks.insert(steps.checks.begin(), {"kurz", &kontrkurz});
    for (DocumentCheck& check : steps.checks) {
        if (check.name != u"KONTRSC")
            continue;
        check.run = [this, own = std::move(check.run)](EditedDocument& document) -> CheckResult {
            const CheckResult result = own(document);
            if (result <= 0 || !document.hasCopies() || document.items().atEnd())
                return result;
            openSerialNumbers(document.items().record().padded(document.itemKey()));
            return detail("scobj") ? -1 : result;
        };
    }
    if (instalments_) {
        // After the long texts where the class keeps them, else after everything else.
        const bool texts = std::ranges::any_of(steps.afterHeader,
                                               [](const SaveStep& step) { return step.name == u"popisy"; });
        if (!texts)
            steps.afterHeader.push_back({"popisy", [](EditedDocument&, SaveOutcome&) {}});
        steps.addStepAfter("popisy", {"saveskal", [this](EditedDocument& document, SaveOutcome&) {
                                          saveskal(unit(), *instalments_, document.number());
                                      }});
    }
    return steps;
}

} // namespace tavelorn
