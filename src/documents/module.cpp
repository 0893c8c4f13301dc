/*
 * Makes the document routines callable by name from formulas. `registerDocuments` is the way in:
 * it registers the save, the conversions and the postings from here, then passes the same registry
 * to the registration functions of the other document folders. Most entries are thin adapters that
 * put the current unit or the session's firm in place of the table aliases and home currency a
 * formula passes. The save is the exception, as it takes its tables from work areas and its
 * options from variables.
 */
#include "documents/module.h"

#include "documents/checks/module.h"
#include "documents/details/module.h"
#include "documents/fields/header/module.h"
#include "documents/fields/module.h"
#include "documents/filling/module.h"
#include "documents/posting/advance_tax_document.h"
#include "documents/posting/conversions.h"
#include "documents/posting/cost_items.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/exchange_differences.h"
#include "documents/posting/manual_posting_window.h"
#include "documents/posting/over_payment.h"
#include "documents/posting/payment_transfer.h"
#include "documents/posting/posting_window.h"
#include "documents/registers/module.h"
#include "documents/saving/save_document.h"
#include "documents/stock/module.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

// Formulas name tables by alias, set flags by making variables, and take results in their first argument. The
// aliases of the ledger and the headers, and the home currency, add nothing to the current unit.

const Cursor* copyNamed(const Value& alias) {
    // An omitted alias becomes a null pointer, which is how `SaveDoc` is told that there is no
    // such copy.
    return alias.isEmpty() ? nullptr : workAreas::find(alias.as<QString>());
}

// Except for `Uz_Vyr_Ucet`, whose value is used, only the existence of a variable counts: one that
// holds false still switches its option on.
SaveOptions optionsFromVariables() {
    using variables::exists;
    SaveOptions options{.neptej_se_a_dodej = exists("neptej_se_a_dodej"),
                        .Prestododej = exists("Prestododej"),
                        .DEL_DODACI_LIST = exists("DEL_DODACI_LIST"),
                        .Import_polozek_dokladu = exists("Import_polozek_dokladu")};
    if (const std::optional<Value> account = variables::find("Uz_Vyr_Ucet"))
        options.Uz_Vyr_Ucet = account->as<QString>();
    options.flags.Nemenit_cislopz = exists("Nemenit_cislopz");
    options.flags.Kodovat_cislopz = exists("Kodovat_cislopz");
    options.flags.Original_CisloPz = exists("Original_CisloPz");
    options.flags.servisni_stav = exists("servisni_stav");
    return options;
}

// Has two uses. With `innodokl` filled it passes the copy, the target table and the key `inklic`
// to `SaveDoc` and looks at neither the unit nor the variables. Otherwise it saves a whole
// document of the current unit with the options set by variables, and `inklic` plays no part.
bool saveByAliases(const QString& inxali, const QString& inali, const QString& inxtag, const Value& /*intag*/,
                   const QString& inklic, const Value& inxsc, const Value& inxkomp, const Value& innodokl) {
    const Cursor copy = workAreas::get(inxali).openAgain(inxtag);
    if (!innodokl.isEmpty())
        return SaveDoc(copy, workAreas::get(inali), inklic).ok();

    const Unit unit = Unit::current();
    SaveOptions options = optionsFromVariables();
    // The kind of items is told by comparing the target's table with the item table of each kind.
    // When none matches, the default kind of the options stays; when several share the table, the
    // last one listed wins.
    for (ItemKind kind : {ItemKind::Request, ItemKind::Invoice, ItemKind::Delivery}) {
        if (openItems(unit, kind).tableName() == workAreas::get(inali).tableName())
            options.itemKind = kind;
    }
    // The number is no argument of the routine: the formula must have set the variable `doklad`
    // beforehand, or the number is empty.
    const DocumentNumber doklad(variables::find("doklad").value_or(QString()).as<QString>());
    return SaveDoc(unit, doklad, {copy, copyNamed(inxsc), copyNamed(inxkomp)}, options).ok();
}

// Each conversion both assigns its result to the formula's first argument and returns it, so a
// formula may use either. Arguments without a name here are accepted only to keep the positions of
// the rest.
void registerConversions(Registry& names) {
    names.routine("PlnCastky", [](Value& result, Decimal amount, const QString& currency, Decimal rate) {
        return result = PlnCastky(Unit::current(), amount, currency, rate);
    });
    names.routine("VratDCastku", [](Value& result, Decimal amount, const QString& currency, Decimal rate,
                                    const Value& /*home*/) {
        return result = VratDCastku(Unit::current(), amount, currency, rate);
    });
    // The two rests arrive apart in the argument list and are joined here, the home one first;
    // swapping them would mix up the currencies.
    names.routine("PlnUcCastky", [](Value& result, const Value& /*home*/, Decimal homeRest, Decimal amount,
                                    const QString& currency, Decimal rest, Decimal rate, bool debit) {
        return result = PlnUcCastky(Unit::current(), amount, currency, rate, debit, {homeRest, rest});
    });
    // The rate is taken by reference, unlike the other amounts, so that a changed rate can go back
    // to the formula.
    names.routine("PlnSaldoC", [](Value& result, const QString& openItemCurrency, Decimal homeAmount,
                                  const Value& /*home*/, Decimal amount, const QString& currency, Date date,
                                  Decimal& rate) {
        return result =
                   PlnSaldoC(Unit::current(), openItemCurrency, {homeAmount, amount}, currency, date, rate);
    });
}

void registerPosting(Registry& names) {
    // The ledger and header aliases are ignored, so a formula that names tables of another unit
    // still posts in the current one.
    names.routine("KontujHlav",
                  [](const Value& /*ledger*/, const Value& /*headers*/, const DocumentNumber& doklad) {
                      return KontujHlav(Unit::current(), doklad);
                  });
    names.routine("KontujPlat",
                  [](const Value& /*ledger*/, const Value& /*headers*/, const DocumentNumber& paying,
                     const DocumentNumber& paid) { KontujPlat(Unit::current(), paying, paid); });
    // Gets the session's firm where `KontujHlav` gets the current unit.
    names.routine("KontujISaldo",
                  [](const Value& /*ledger*/, const Value& /*headers*/, const DocumentNumber& doklad) {
                      KontujISaldo(session().firm(), doklad);
                  });
    names.routine("KurzRozdil", [](const Value& /*ledger*/, const QString& ident, const Value& /*openItem*/) {
        return KurzRozdil(Unit::current(), ident);
    });
    // The amount is both input and output: the formula's own variable is overwritten with the
    // result. The two flags become named choices, so true and true mean Pays and Limit.
    names.routine("Kontrprepl", [](Decimal& amount, const DocumentNumber& openItem, bool pays, bool limits) {
        return amount =
                   Kontrprepl(session().firm(), amount, openItem, pays ? Settling::Pays : Settling::Draws,
                              limits ? OverPayment::Limit : OverPayment::Tell);
    });
    names.routine("PrevodUhrad", [](const QString& module, const QString& unit, const DocumentNumber& source,
                                    const DocumentNumber& target) {
        PrevodUhrad(session().firm(), module, unit, source, target);
    });
    names.routine("KontDokl", &KontDokl);
    names.routine("DD_NA_ZALOHU", &DD_NA_ZALOHU);
    // An empty `ident` is turned into an empty string before the call, and the formula gets true
    // whatever was written.
    names.routine("KOHB_ZAPIS_PZHB_POL", [](const DocumentNumber& doklad, const Value& ident) {
        KOHB_ZAPIS_PZHB_POL(Unit::current(), doklad, ident.isEmpty() ? QString() : ident.text());
        return true;
    });
    // The type list fixes the number and order of the arguments that a formula passes to the
    // window, so it must change together with the window's own parameters.
    names.window<uckont01, QString, QString, QString, QString, QString, bool, QString>("uckont01");
}

} // namespace

// Names registered here are what stored formulas call, so renaming one breaks those formulas
// without any error at build time.
void registerDocuments(Registry& names) {
    names.routine("SaveDoc", &saveByAliases);
    registerConversions(names);
    registerPosting(names);
    registerChecks(names);
    registerDetails(names);
    registerFields(names);
    registerRegisters(names);
    registerFilling(names);
    registerHeaderFields(names);
    registerStockWindows(names);
}

} // namespace tavelorn
