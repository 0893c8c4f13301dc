/*
 * Runs the window of a fixed-asset card: it starts a blank or copied card or reads a stored one,
 * lays out its pages and checks the card when it is saved. Which fields may be edited follows from
 * the kind of the card's accounting group, its tax history, its ledger lines and the user's
 * rights, all asked anew from the current record. Choosing a group fills in accounts and, where
 * none is set, the depreciation term. The term and its end date are derived from each other:
 * edited dates recompute the term, while a new term composes the end from the date of putting into
 * use.
 */
#include "accounting/assets/asset_card.h"

#include "accounting/assets/depreciation.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/posting/asset_term.h"
#include "documents/posting/asset_values.h"
#include "handles/syjedn.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucmkon.h"
#include "handles/ucmpla.h"
#include "platform/formula/variables.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

const QString amountMask = "999 999 999.99";

// checkCard returns one of these codes for the first rule that the card breaks.
constexpr int noNumber = 6;       ///< ULOZENI 6
constexpr int noCentre = 10;      ///< ULOZENI 10
constexpr int noGroup = 31;       ///< ULOZENI 31
constexpr int noDescription = 32; ///< ULOZENI 32
constexpr int noPlan = 36;        ///< ULOZENI 36

/// The monthly tax method reads its plan, which no window writes: without the plan of the card's group the
/// card would claim nothing without a word, so the method is refused.
bool lacksPlan(const Unit& unit, const Record& card) {
    // Without a tax group no bands are read at all, so a monthly card with an empty group is
    // refused as well.
    return card[ucmevi::danzp] == "MOD" && readAssetBooks(unit, card).plan.empty();
}

/// The card's own checks replace those of documents: the numbers, then what a card must carry, which is
/// told before a clash of numbers.
CheckResult checkCard(EditedDocument& document) {
    const Record unitRow = currentUnitRow(document.unit());
    const Record& card = document.header();
    if (unitRow[syjedn::autocislod] && card[ucmevi::cislodokl].isZero())
        return noNumber;
    // The outcome is kept and returned last. A card with a clashing number and no accounting group
    // is therefore answered with 31, and the clash shows once the group is filled in. Only the
    // missing number above is told earlier.
    const CheckResult numbers = checkCounters(document, unitRow);
    if (unitRow[syjedn::povstre] && card[ucmevi::stredisko].isEmpty())
        return noCentre;
    if (card[ucmevi::kodm].isEmpty())
        return noGroup;
    if (card[ucmevi::popmaj].isEmpty())
        return noDescription;
    if (lacksPlan(document.unit(), card))
        return noPlan;
    return numbers;
}

// The order here is days, months, years; all three are plain numbers, so a swap would go unnoticed
// by the compiler.
DepreciationTerm termOf(const Record& card) {
    return {card[ucmevi::dny], card[ucmevi::mesice], card[ucmevi::roky]};
}

void setTerm(Record& card, const DepreciationTerm& term) {
    card.set(ucmevi::dny, term.days).set(ucmevi::mesice, term.months).set(ucmevi::roky, term.years);
}

/// A copy of another card keeps its group, accounts, methods and tax settings but none of its amounts, its
/// documents or its dates of acquisition, use, last depreciation and end of term (`doklimp`).
bool copyCard(EditedDocument& document, const DocumentNumber& source) {
    if (source.isEmpty())
        return Chyba("SYMODS", 5), false;
    // The number of the source names its own module and unit, so the copied card may lie in
    // another unit of the same firm.
    const std::optional<Unit> unit = Unit::find(document.unit().firm(), source.module(), source.unit());
    if (!unit)
        return Chyba("SYSTEM", 4), false;
    Cursor cards = openHeaders(*unit);
    if (!cards.seek(source))
        return Chyba("SYMODS", 1), false;
    Record& card = document.header();
    card.copyFrom(cards.record());
    // copyFrom has brought the source's key along. It must be emptied, since isNewCard tells a new
    // card by its empty doklad, and with the old key the copy would be judged by the source's tax
    // history and postings.
    card.set(ucmevi::doklad, DocumentNumber())
        .set(ucmevi::doklpor, DocumentNumber())
        .set(ucmevi::dokllodp, DocumentNumber());
    // The list also holds cislodokl, which is a number and not an amount: the copy must not keep
    // that of its source.
    for (const auto& amount :
         {ucmevi::ucporpoc, ucmevi::ucporobr, ucmevi::ucporvyr, ucmevi::ucoprpoc, ucmevi::ucoprobr,
          ucmevi::ucoprvyr, ucmevi::ucodp, ucmevi::doprpoc, ucmevi::dopr, ucmevi::doprvyr, ucmevi::dodppoc,
          ucmevi::dodp, ucmevi::dzust, ucmevi::cislodokl})
        card.set(amount, Decimal());
    // The term is cleared together with the end date below. takeGroup offers the group's term only
    // to a card that has neither, so a leftover here would block it.
    setTerm(card, {});
    for (const auto& date : {ucmevi::datpor, ucmevi::datuved, ucmevi::datuodp, ucmevi::datlodp})
        card.set(date, Date());
    return true;
}

} // namespace

imdoklad01::imdoklad01(const DocumentCall& call) : basedoklad(call) {}

DocumentSaving imdoklad01::cardSaving() {
    // A card posts nothing itself and has no items: its amounts come from the ledger lines drawn on it.
    DocumentSaving saving;
    // The list is assigned as a whole, so checkCard is the one check left in it.
    saving.checks = {{"kontrdoklad", &checkCard}};
    return saving;
}

// The number is emptied before the copy is tried, and the visible number is given only after it,
// because copying overwrites the whole header.
void imdoklad01::nactinova() {
    EditedDocument& doc = document();
    doc.header() = openHeaders(unit()).newRecord();
    doc.setNumber({});
    doc.editace = true;
    // copyCard has already told the user what failed; the window then goes on with a blank card
    // instead of refusing to open.
    if (!doc.impdoklad.isEmpty() && !copyCard(doc, doc.impdoklad))
        doc.header() = openHeaders(unit()).newRecord();
    giveVisibleNumber(doc);
    // Set after the copy, or the new card would carry the name and date of the source card.
    doc.header().set(ucmevi::zadaval, session().gaktjmeno).set(ucmevi::vystdat, session().gdatum);
}

bool imdoklad01::readStored() {
    EditedDocument& doc = document();
    if (!tavelorn::nactidata(doc, call.doklad))
        return false;
    // A stored card opens for editing only when the call names a source; otherwise the fields that
    // depend on editace stay locked.
    doc.editace = !call.source.isEmpty();
    return true;
}

bool imdoklad01::allows(const QString& right) const {
    return Ispris(right, placeOf(unit(), "MA"));
}

// Gives 0 for an empty or unknown group. No kind tested below is 0, so such a card has both its
// accounting and its tax settings closed until a group is chosen.
int imdoklad01::groupKind() const {
    const QString group = record()[ucmevi::kodm];
    Cursor groups = unit().open(uckodm::table, "kodm");
    return !group.isEmpty() && groups.seek(group) ? groups[uckodm::typm] : 0;
}

bool imdoklad01::hasTaxHistory() const {
    const DocumentNumber card = record()[ucmevi::doklad];
    if (card.isEmpty() || !unit().has(ucmdhi::table))
        return false;
    // The loop only asks whether there is a first record and leaves at once, so a long history
    // costs no more than a short one.
    for ([[maybe_unused]] const Record& year : unit().open(ucmdhi::table, "doklad").startingWith(card))
        return true;
    return false;
}

// A single ledger line found under the card's number is enough; a new card has no number and so no
// postings.
bool imdoklad01::hasPostings() const {
    const DocumentNumber card = record()[ucmevi::doklad];
    return !card.isEmpty() && unit().open(uckohb::table, "saldo").seek(card);
}

bool imdoklad01::isNewCard() const {
    return DocumentNumber(record()[ucmevi::doklad]).isEmpty();
}

// Kinds 1 and 2 open the accounting settings, but one year in the tax history closes them again.
// Unlike the tax settings, no right lifts that here.
bool imdoklad01::accountingOpen() const {
    const int kind = groupKind();
    return (kind == 1 || kind == 2) && (isNewCard() || !hasTaxHistory());
}

// Only kind 1 has tax settings. The right ZMENDANE opens them in spite of a history, but not for
// another kind: a card of kind 2 stays closed even to a user who holds it.
bool imdoklad01::taxOpen() const {
    return groupKind() == 1 && (isNewCard() || allows("ZMENDANE") || !hasTaxHistory());
}

Layout imdoklad01::headerPages() {
    return Column{
        Form{{"\\<Popis", field(ucmevi::popmaj).width(50).enabled([this] { return editace(); }).stretch(1)}},
        Pages{
            Page{"O\\<becné informace", generalPage()},
            Page{"Účetní \\<nastavení", accountingPage()},
            Page{"Účetní částk\\<y", amountsPage()},
            Page{"Daňo\\<vé nastavení", taxPage()},
            Page{"Daňové čás\\<tky", taxAmountsPage()},
            Page{"Základ daně",
                 Form{
                     {"Snížení zákl\\<adu", headerField("dansniz")},
                     {"Zvýšení základu", headerField("danzvys")},
                     {"Nepro\\<mlčené snížení základu", headerField("dannepr")},
                 }},
        }
            .named("info"),
    };
}

// The accounting group is locked once the ledger has lines for a stored card, because choosing
// another would make takeGroup replace the accounts that the card carries.
Layout imdoklad01::generalPage() {
    const auto editing = [this] { return editace(); };
    return Form{
        {"Kód", headerField("kodmaj"), "Vý\\<robní číslo", headerField("vcislo")},
        {"SKP", headerField("skp")},
        {"K\\<omentář", headerField("popis")},
        {"Účetní skup\\<ina", field<maincombo>(ucmevi::kodm)
                                  .from(unit(), uckodm::table, "kodm", {uckodm::kodm, uckodm::popis})
                                  .width(11)
                                  .enabled([this] { return editace() && (isNewCard() || !hasPostings()); })
                                  .validIfModified([this] { takeGroup(); })},
        {"Pořizovací \\<cena", field(ucmevi::porcena).mask("999999999.99").enabled(editing)},
        {"Stř\\<edisko", headerField("stredisko", "dokstredisko"), "U\\<místění", headerField("misto")},
        {Group{"Převzetí", Form{{"\\<Datum", headerField("datprev"), "Převz\\<al", headerField("prevzal")}}}},
        {field(ucmevi::novymaj).caption("Nárok na ulp.slevy na nový majetek").enabled(editing)},
    };
}

Layout imdoklad01::accountingPage() {
    const auto open = [this](std::function<bool()> also) {
        return Live<bool>([this, also] { return editace() && accountingOpen() && also(); });
    };
    // The first condition decides while the accounting settings are open, the second once they are
    // closed; outside editing neither counts. Both are copied into the result, so it does not
    // depend on the locals of this method.
    const auto openOr = [this](std::function<bool()> whenOpen, std::function<bool()> otherwise) {
        return Live<bool>([this, whenOpen, otherwise] {
            return editace() && (accountingOpen() ? whenOpen() : otherwise());
        });
    };
    const auto always = [] { return true; };
    const auto never = [] { return false; };
    // This right stands in for open settings: it keeps the last depreciation, the amount and the
    // end date editable on a card that already has a tax history.
    const auto lastRun = [this] { return allows("EDITLODP"); };
    const auto method = [this](const char* code) {
        return [this, code] { return record()[ucmevi::zpodp] == code; };
    };
    const auto date = [&](Field<Date> handle, std::function<bool()> otherwise) -> TextBox& {
        return field(handle).enabled(openOr(always, otherwise));
    };
    const auto text = [&](Field<DocumentNumber> handle, std::function<bool()> otherwise) -> TextBox& {
        return field(handle).enabled(openOr(always, otherwise));
    };
    // The amount shows both branches. On an open card it can be typed only under PEV; on a closed
    // one the right EDITLODP decides and the method no longer matters. Days are locked throughout,
    // as they come only from the computed term.
    return Form{
        {"P\\<ořízení", date(ucmevi::datpor, always), text(ucmevi::doklpor, always)},
        {"Uvedení do užívání", date(ucmevi::datuved, always).validIfModified([this] {
             // With no end date there is nothing to measure against, so the term stays as it was
             // entered.
             if (!Date(record()[ucmevi::datuodp]).isEmpty())
                 termFromDates();
         })},
        {"Pos\\<lední odpis", date(ucmevi::datlodp, lastRun), text(ucmevi::dokllodp, lastRun)},
        {"Úplné vyřa\\<zení", date(ucmevi::datvyr, always), text(ucmevi::doklvyr, always)},
        {"Neodpočtená DP\\<H", field(ucmevi::neodpdph).mask(amountMask).enabled(open(always))},
        {"Př\\<esnost úč.odpisu", field<arraycombo>(ucmevi::typodp).list("IMUCPO").enabled(open(always))},
        {"Způsob odep\\<isování", field<arraycombo>(ucmevi::zpodp).list("IMUCZP").enabled(open(always))},
        {"Částk\\<a odpisu", field(ucmevi::odpis).mask(amountMask).enabled(openOr(method("PEV"), lastRun))},
        {"\\<Doba odpisu",
         Row{field(ucmevi::dny).range(0, 9999).enabled(never), label("dny"),
             field(ucmevi::mesice)
                 .range(0, 9999)
                 .enabled(openOr(method("LIN"), never))
                 .validIfModified([this] { changeMonths(); }),
             label("měsíce"), field(ucmevi::roky).range(0, 999).enabled(openOr(method("LIN"), never)),
             label("roky"), spacer()}},
        {"Odepisovat do",
         field(ucmevi::datuodp).enabled(openOr(method("LIN"), lastRun)).validIfModified([this] {
             // The same rule from the other side: an end date without a date of putting into use
             // leaves the term alone.
             if (!Date(record()[ucmevi::datuved]).isEmpty())
                 termFromDates();
         })},
    };
}

// The amounts normally come from the ledger, so correcting them by hand takes the right EDITDCAST.
// The residual value is computed from the record by the same function that the accounting
// depreciation starts from.
Layout imdoklad01::amountsPage() {
    const auto amount = [this](Field<Decimal> handle) -> TextBox& {
        return field(handle).mask(amountMask).enabled([this] { return editace() && allows("EDITDCAST"); });
    };
    return Form{
        {"Loňské pořízení", amount(ucmevi::ucporpoc), "Loňské oprávky", amount(ucmevi::ucoprpoc)},
        {"Letošní pořízení", amount(ucmevi::ucporobr), "Letošní oprávek", amount(ucmevi::ucoprobr)},
        {"Vyřazení pořízení", amount(ucmevi::ucporvyr), "Vyřazení oprávek", amount(ucmevi::ucoprvyr)},
        {"Odpisy", amount(ucmevi::ucodp)},
        {"Úč.zůst.cena",
         computed("uczust", [this]() -> Value { return accountingResidual(record()); }).mask(amountMask)},
    };
}

Layout imdoklad01::taxPage() {
    const auto open = [this](std::function<bool()> also) {
        return Live<bool>([this, also] { return editace() && taxOpen() && also(); });
    };
    const auto method = [this](std::vector<QString> codes) {
        return [this, codes] {
            return std::ranges::find(codes, QString(record()[ucmevi::danzp])) != codes.end();
        };
    };
    // This condition leaves out taxOpen on purpose of use: claiming and interrupting depreciation
    // can still be changed on a card with a tax history, provided that it has a method.
    const auto hasMethod =
        Live<bool>([this] { return editace() && !QString(record()[ucmevi::danzp]).isEmpty(); });
    const auto lin = method({"LIN"});
    return Form{
        {"\\<Daňová skupina", field<maincombo>(ucmevi::dansk)
                                  .from(
                                      [this] {
                                          // The monthly method takes its groups from the plans.
                                          const bool monthly = record()[ucmevi::danzp] == "MOD";
                                          // The choice is made from the current method, so the
                                          // offered groups change with it. A unit without the plan
                                          // table falls back to the constants; a monthly card
                                          // saved there is still refused by lacksPlan.
                                          return monthly && unit().has(ucmpla::table)
                                                     ? unit().open(ucmpla::table, "skupina")
                                                     : unit().open(ucmkon::table, "skupina");
                                      },
                                      {ucmkon::skupina})
                                  .enabled(open(method({"ROV", "ZRY", "MOD"})))},
        {"Př\\<esnost odpisu", field<arraycombo>(ucmevi::danpres).list("IMDAPO").enabled(open(lin))},
        {"\\<Způsob odpisu", field<arraycombo>(ucmevi::danzp)
                                 .source({.sqlpodm = "IMDAZP", .sqlorder = "KOD DESC"})
                                 .enabled(open([] { return true; }))},
        {"Up\\<latnění odpisu", field<arraycombo>(ucmevi::danupl).list("IMDAUP").enabled(hasMethod)},
        {"\\<Odpis v % vst.ceny", field(ucmevi::danproc).range(-99.99_d, 999.99_d).enabled(open(lin))},
        {Group{"Lineární odpis",
               Form{{"Datum ukončení odp\\<isu", field(ucmevi::datudodp).enabled(open(lin))}}}},
        {field(ucmevi::danprer).caption("Přerušení odpisu").enabled(hasMethod)},
        {"Poč.let přerušení d.odpisů", field(ucmevi::prerc).range(0, 99).enabled(hasMethod)},
        {"Poč.let přerušení od posl.TZ", field(ucmevi::prerz).range(0, 99).enabled(hasMethod)},
        {"Datum posl.TZ", headerField("datltz")},
    };
}

Layout imdoklad01::taxAmountsPage() {
    const auto amount = [this](Field<Decimal> handle) -> TextBox& {
        return field(handle).mask(amountMask).enabled([this] { return editace() && allows("EDITDCAST"); });
    };
    return Form{
        {"Vstupní daňové oprávky", amount(ucmevi::doprpoc)},
        {"Zvýšení daňových oprávek", amount(ucmevi::dopr)},
        {"Vyřazení daňových oprávek", field(ucmevi::doprvyr).mask(amountMask).enabled(false)},
        {"Daňové odpisy", amount(ucmevi::dodppoc)},
        {"Roční částka daňového odpisu", amount(ucmevi::dodp)},
        {"Daňová zůstatková cena",
         computed("dzust",
                  [this]() -> Value {
                      // A card with no net acquisition shows zero, not its depreciation as a
                      // negative value. Otherwise a net of 100000 with doprpoc 30000 and dopr
                      // 10000 leaves 60000.
                      const Decimal net = netAcquisition(record());
                      return net.isZero() ? net : net - record()[ucmevi::doprpoc] - record()[ucmevi::dopr];
                  })
             .mask(amountMask)},
    };
}

// An unknown group changes nothing: the card keeps the accounts and the term it had.
void imdoklad01::takeGroup() {
    Cursor groups = unit().open(uckodm::table, "kodm");
    if (!groups.seek(QString(record()[ucmevi::kodm])))
        return;
    Record& card = record();
    // Values are carried over by column name, so the group table must hold each of these accounts
    // under the name it has on the card.
    for (const auto& account : {ucmevi::ucetpor, ucmevi::ucetodp, ucmevi::ucetopr, ucmevi::ucetvpro,
                                ucmevi::ucetvakt, ucmevi::ucetvman, ucmevi::ucetvdoz})
        card.setValue(account.name(), groups.record().value(account.name()));
    // An end date, months or years already on the card win over the term of the group, so changing
    // the group replaces the accounts but not a term someone has set.
    if (!Date(card[ucmevi::datuodp]).isEmpty() || card[ucmevi::mesice] || card[ucmevi::roky])
        return;
    setTerm(card, folded({0, groups[uckodm::mesice], groups[uckodm::roky]}));
    if (!Date(card[ucmevi::datuved]).isEmpty())
        composeEnd();
}

// Twelve months or more are folded first and the end date is then composed anew, even over an
// existing one. With 11 or fewer the number stays as typed and the end is composed only if it is
// still empty. A card not yet in use gets no end date, as there is no day to count from.
void imdoklad01::changeMonths() {
    Record& card = record();
    const bool inUse = !Date(card[ucmevi::datuved]).isEmpty();
    if (card[ucmevi::mesice] > 11) {
        setTerm(card, folded(termOf(card)));
        if (inUse)
            composeEnd();
    } else if (inUse && Date(card[ucmevi::datuodp]).isEmpty()) {
        composeEnd();
    }
}

// Changes only the term, never the two dates. Callers make sure that both are filled in, so an
// empty result of termBetween is reported as an end before the putting into use.
void imdoklad01::termFromDates() {
    Record& card = record();
    if (const auto term = termBetween(card[ucmevi::datuved], card[ucmevi::datuodp]))
        setTerm(card, *term);
    else {
        // The explanation has to be in place before Chyba is called, and it must live until the
        // call returns.
        const Scope lent{
            {"vysvetleni", QString("Datum, do kterého se má odepisovat, je před datem uvedení do "
                                   "užívání. Doba odpisu zůstává beze změny.")}};
        Chyba("SYSTEM", 1);
    }
}

// The opposite of termFromDates: the term is taken as given and the end date is overwritten. The
// date of putting into use must be filled in, which each caller tests first.
void imdoklad01::composeEnd() {
    Record& card = record();
    card.set(ucmevi::datuodp, termEnd(card[ucmevi::datuved], termOf(card)));
}

} // namespace tavelorn
