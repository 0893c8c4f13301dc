/*
 * Runs the dialog that settles a period's VAT into a new accounting document, or prints or undoes
 * an earlier one. `typ` splits the two modes: dates, account and the run belong to the new one,
 * the choice of a document, print and undo to the old. `init` proposes the values, `odvod` checks
 * them, inserts the header, has the lines settled under its number and then switches to the old
 * mode, so that print and undo act on the document just written. The journal work itself is done
 * by the free functions `hlasdph` and `zrusdph`, which the methods of the same names wrap.
 */
#include "ledger/vat/settlement_window.h"

#include "codelists/launchers/printing.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/posting/run_document.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "ledger/vat/vat_period.h"
#include "ledger/vat/vat_settlement.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

constexpr int noVatAccount = 2;    ///< UCKONT 2
constexpr int noUnit = 24;         ///< UCKONT 24
constexpr int noAccount = 25;      ///< UCKONT 25
constexpr int documentChosen = 26; ///< UCKONT 26
constexpr int unitMissing = 27;    ///< UCKONT 27
constexpr int notFound = 28;       ///< UCKONT 28
constexpr int moveSettlement = 29; ///< UCKONT 29, a question
constexpr int settledTold = 40;    ///< UCKONT 40, what a run has settled

/// The setting that names the account of the VAT return.
const QString settlementAccount = QStringLiteral("UCETHLDPH");

/// The stem of the report code of the print, which the layout number completes.
const QString tiskrepo = QStringLiteral("UDDOKL");

Unit currentBooks() {
    return Unit(session().firm(), {.accounting = session().gucakt});
}

/// The day that the first period of the books holds.
Date firstDayOfBooks() {
    // `minucdat` goes before `startdat`; the session's date serves only when both are empty.
    const Record firm = firmRow();
    for (const Date day : {firm[symain::minucdat], firm[symain::startdat]}) {
        if (!day.isEmpty())
            return day;
    }
    return session().gdatum;
}

/// Whether the account may be chosen as the return's: it is in the chart and takes postings by hand on
/// both sides.
bool takesTheReturn(const Unit& books, const QString& account) {
    // The number found is compared whole as well, so that "343" cannot pass on the strength of a
    // row "343100".
    Cursor accounts = books.open(uctype::table, "ucetno");
    return !account.isEmpty() && accounts.seek(account) &&
           accounts.record().padded(uctype::ucetno).trimmed() == account && accounts[uctype::rmd] &&
           accounts[uctype::rdal];
}

/// What the run has written, and what it leaves to pay or to claim.
void tellSettled(const VatSettlement& settlement, const DocumentNumber& document) {
    // Read back from the stored document rather than taken from the run. The balance is debit less
    // credit on the target account: 1000 debit and 2100 credit give -1100, which is told as 1100
    // to pay.
    const SettledVat settled = settledBy(settlement.target, document);
    const QString amount =
        czech::number(settled.balance.abs(), 2) + " " + currentBooks().homeCurrency().trimmed();
    const QString result =
        settled.balance < 0   ? "Daň k úhradě " + amount + " je na účtu " + settlement.account + "."
        : settled.balance > 0 ? "Nadměrný odpočet " + amount + " je na účtu " + settlement.account + "."
                              : "Daň k úhradě ani nadměrný odpočet nevznikly.";
    // The scope has to live until the message below is shown, since the message gets these values
    // by name.
    const Scope lent{{"obdobi", czech::date(settlement.from) + " až " + czech::date(settlement.to)},
                     {"doklad", document.text()},
                     {"radku", QString::number(settled.lines)},
                     {"vysledek", result}};
    Chyba("UCKONT", settledTold);
}

} // namespace

odvoddph::odvoddph(const QString& module) : mainform("Hlášení DPH"), udmodul(upper(module.trimmed())) {
    setModal(true);
    setMaximizable(false);
    property("udmodul", udmodul);
    // The numbers come from `vatAccounts` padded to the width of their field, so they can be
    // joined without a separator and still be told apart.
    property({"cislauctu", [this] { return Value(cislauctu.join(QString())); }, nullptr});
    method("hlasdph", [this] { hlasdph(); });
    method("zrusdph", [this] { zrusdph(); });
}

Layout odvoddph::layout() {
    // Functions rather than values, because `typ` changes while the window is open and the
    // controls have to follow it.
    const auto forNew = [this] { return isNew(); };
    const auto forOld = [this] { return !isNew(); };
    return Column{
        Form{
            {"Cílová \\<jednotka účetních dokladů", targetDocumentUnit(udjednno, udmodul)},
            {"Datum zúčtování DP\\<H",
             field("dphdat", dphdat).enabled(forNew).valid([this] { return leaveSettlementDay(); })},
            {"Do odvodu zahrnout DPH \\<od", field("datumod", datumod).enabled(forNew), "\\<do",
             field("datumdo", datumdo).enabled(forNew).valid([this] { return leavePeriodEnd(); })},
            {"Hlášení DPH přeúčto\\<vat na účet",
             field<novecombo>("ucetno", ucetno)
                 .from(uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
                 .only([](const Record& account) { return account[uctype::rmd] && account[uctype::rdal]; })
                 .isupper()
                 .iprazdne()
                 .enabled(forNew)},
            {"Číslo účetního doklad\\<u",
             field<novecombo>("uddoklad", uddoklad)
                 .from([this] { return settlementDocuments(); },
                       {sypohb::doklad, sypohb::phdat, sypohb::prkod, sypohb::popis})
                 .only([](const Record& header) { return header.padded(sypohb::prkod).startsWith(udprkod); })
                 .isupper()
                 .iprazdne()
                 .enabled(forOld)},
            {"", field<OptionGroup>("typ", typ)
                     .options({"\\<Nové hlášení", "St\\<aré hlášení"})
                     .horizontal()
                     .changed([this] { applyMode(); })},
        },
        Buttons{
            button("odvod", "\\<Provést", [this] { odvod(); }).enabled(forNew),
            button("tisk", "\\<Tisk", [this] { tisk(); }).enabled(forOld),
            button("zruseni", "\\<Zrušit", [this] { zrusdph(); }).enabled(forOld),
            closeButton("konec", "S\\<končit").asCancel(),
        },
    };
}

bool odvoddph::init() {
    const Unit books = currentBooks();
    // For a quarterly payer whose latest settlement is dated 31 March, this gives 1 April to 30
    // June, and the settlement day becomes 30 June.
    const VatPeriod period =
        nextUnsettledPeriod(books, udmodul, firmRow()[symain::typplatce], firstDayOfBooks());
    datumod = period.from;
    dphdat = datumdo = period.to;
    const QString account = upper(IsprisText(settlementAccount, {.module = udmodul}).trimmed());
    // An account that does not qualify leaves the field empty, and `odvod` then refuses to run
    // until one is chosen.
    if (takesTheReturn(books, account))
        ucetno = account;
    // `odvod` only tests this list for being empty; the run looks the accounts up again, in the
    // accounting set of the target unit.
    cislauctu = vatAccounts(books);
    applyMode();
    return true;
}

// A new settlement must start without a document number, as `odvod` refuses one. Going to the old
// mode keeps the number, which `odvod` relies on.
void odvoddph::applyMode() {
    if (isNew())
        uddoklad.clear();
    refresh();
}

bool odvoddph::leaveSettlementDay() {
    datumdo = dphdat;
    return true;
}

bool odvoddph::leavePeriodEnd() {
    // The question is asked only when the days differ. The answer matters beyond the header's
    // date: the settlement day also decides whether lines are selected by tax date or by posting
    // date.
    if (datumdo != dphdat && Chyba("UCKONT", moveSettlement))
        dphdat = datumdo;
    return true;
}

std::optional<Unit> odvoddph::targetUnit() const {
    if (udjednno.isEmpty())
        return std::nullopt;
    return Unit::find(session().firm(), udmodul, udjednno);
}

Cursor odvoddph::settlementDocuments() const {
    // Without the unit's row, the headers of set 01.
    const std::optional<Unit> target = targetUnit();
    Cursor headers = target ? openHeaders(*target)
                            : Unit(session().firm(), {.documents = "01"}).open(sypohb::table, "doklad");
    // While no unit is chosen the prefix is the module alone, so the list is not narrowed to one
    // unit.
    headers.setRange({Prefix{udmodul + udjednno}});
    return headers;
}

std::optional<Record> odvoddph::chosenHeader() const {
    const std::optional<Unit> target = targetUnit();
    const DocumentNumber number(uddoklad.trimmed());
    if (!target || number.isEmpty())
        return std::nullopt;
    Cursor headers = openHeaders(*target);
    // The header found must carry exactly this number, because the caller may undo what it gets.
    if (!headers.seek(number) || headers[sypohb::doklad] != number)
        return std::nullopt;
    return headers.record();
}

// The empty unit is tested apart from the missing one, since `targetUnit` answers both with
// nothing. All checks come before the first write.
void odvoddph::odvod() {
    if (udjednno.isEmpty())
        return void(Chyba("UCKONT", noUnit));
    if (ucetno.isEmpty())
        return void(Chyba("UCKONT", noAccount));
    if (!uddoklad.trimmed().isEmpty())
        return void(Chyba("UCKONT", documentChosen));
    if (cislauctu.isEmpty())
        return void(Chyba("UCKONT", noVatAccount));
    const std::optional<Unit> target = targetUnit();
    if (!target)
        return void(Chyba("UCKONT", unitMissing));

    const VatSettlement settlement{
        .target = *target, .account = ucetno, .settledOn = dphdat, .from = datumod, .to = datumdo};
    // The header is committed in its own transaction before any line is settled, so it remains
    // when the run fails.
    const DocumentNumber document = insertSettlementHeader(settlement);
    // Set before the run: after a failure the number stays in the field, where it blocks a second
    // run and can be undone in the old mode.
    uddoklad = document.text();
    // The header was inserted with the session's lock name in it, so it is released on both the
    // normal and the failing path.
    const auto unlock = [&] {
        Cursor headers = openHeaders(*target);
        if (headers.seek(document) && headers[sypohb::doklad] == document)
            OdemkniD(headers);
    };
    int found = 0;
    try {
        // Qualified, as the plain name would find the member function.
        found = tavelorn::hlasdph(settlement, document);
    } catch (...) {
        unlock();
        throw;
    }
    unlock();
    typ = 2;
    applyMode();
    // With nothing found, the run has already shown its own message.
    if (found > 0)
        tellSettled(settlement, document);
}

// Unlike `odvod`, this creates no header and returns silently when the unit, account or document
// is missing.
void odvoddph::hlasdph() {
    const std::optional<Unit> target = targetUnit();
    if (!target || ucetno.isEmpty() || uddoklad.trimmed().isEmpty())
        return;
    tavelorn::hlasdph(
        {.target = *target, .account = ucetno, .settledOn = dphdat, .from = datumod, .to = datumdo},
        DocumentNumber(uddoklad.trimmed()));
}

void odvoddph::zrusdph() {
    const std::optional<Record> header = chosenHeader();
    if (!header)
        return void(Chyba("UCKONT", notFound));
    ucetno = (*header)[sypohb::ucetno];
    // `chosenHeader` answers only when the unit exists, so the unit can be dereferenced here. The
    // undo frees the lines and takes their amounts back; it does not delete the header.
    tavelorn::zrusdph(*targetUnit(), (*header)[sypohb::doklad]);
    refresh();
}

void odvoddph::tisk() {
    const std::optional<Record> header = chosenHeader();
    if (!header)
        return void(Chyba("UCKONT", notFound));
    const Unit target = *targetUnit();
    // Keeps the target as the current unit until the print call returns.
    const UnitScope current(target);
    // Its layout is made for the older print manager, which every user prints it with.
    printWithOlderManager(target, (*header)[sypohb::doklad], tiskrepo + session().gwdno, "KOHB");
}

} // namespace tavelorn
