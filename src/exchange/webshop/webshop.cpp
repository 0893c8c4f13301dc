/*
 * Registers the web shop's routines under the names by which formulas call them. The lambdas stand
 * between the registry and the routines: they take optional arguments and replace omitted or blank
 * ones with defaults. Defaults that depend on the session or the current unit are worked out at
 * each call, not at registration.
 */
#include "exchange/webshop/webshop.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "exchange/webshop/mail_orders.h"
#include "exchange/webshop/registration.h"
#include "exchange/webshop/shop_database.h"
#include "exchange/webshop/shop_export.h"
#include "handles/obprtn.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

QString orDefault(const std::optional<QString>& given, const QString& fallback) {
    // Blanks alone count as omitted, but an accepted text is passed on untrimmed: "  " gives the
    // fallback, " 02" stays " 02".
    return given && !given->trimmed().isEmpty() ? *given : fallback;
}

/// The location of the shop's items: the current stock set's, else "01".
QString itemLocation(const std::optional<QString>& given) {
    const QString stock = session().gskakt.trimmed();
    // A location given by the caller comes before both defaults.
    return orDefault(given, stock.isEmpty() ? QString("01") : stock);
}

bool isSet(const std::optional<Value>& flag) {
    // Takes a logical value or a number: 1 and -1 are set, 0 and an omitted argument are not.
    // number() is asked only of values that are not logical.
    return flag && (flag->is(ValueType::Logical) ? flag->logical() : !flag->number().isZero());
}

} // namespace

void registerWebShop(Registry& names) {
    names.routine("AUTOCTIIOTAVELORN", [](std::optional<QString> orderUnit, std::optional<QString> location,
                                          std::optional<QString> oneTime, std::optional<Value> automatic,
                                          std::optional<QString> partnerUnit) {
        AUTOCTIIOTAVELORN(orDefault(orderUnit, "OP01"), itemLocation(location), orDefault(oneTime, "ANONYM"),
                          isSet(automatic), orDefault(partnerUnit, "01"));
    });
    names.routine("AUTOCTIIORTAVELORN",
                  [](std::optional<Value> automatic, std::optional<QString> partnerUnit) {
                      AUTOCTIIORTAVELORN(isSet(automatic), orDefault(partnerUnit, "01"));
                  });
    // The unnamed parameters are accepted and ignored. They hold the places of the other
    // arguments, so location and partnerUnit stand second and fifth, as in AUTOCTIIOTAVELORN.
    names.routine("AUTOCTIIOKELM", [](std::optional<QString>, std::optional<QString> location,
                                      std::optional<QString>, std::optional<Value>,
                                      std::optional<QString> partnerUnit, std::optional<QString> database,
                                      std::optional<QString>) {
        AUTOCTIIOKELM(itemLocation(location), orDefault(partnerUnit, "01"), database.value_or(""));
    });
    // An alias names a work area whose table is opened again by tag partner, instead of using that
    // work area's own cursor; without an alias the current unit's partner table serves.
    names.routine("GENERUJKODOBPRTN",
                  [](const QString& name, std::optional<QString> alias, std::optional<QString> partnerUnit) {
                      Cursor partners = alias && !alias->trimmed().isEmpty()
                                            ? workAreas::get(*alias).openAgain("partner")
                                            : Unit::current().open(obprtn::table, "partner");
                      return GENERUJKODOBPRTN(name, partners, orDefault(partnerUnit, "01"));
                  });
    names.routine("zexpsip", [](std::optional<QString> file) { return zexpsip(file.value_or("")); });
    names.routine("WEBDBHESLO", &WEBDBHESLO);
    names.routine("WEBDBSIFROVANI", &WEBDBSIFROVANI);
}

} // namespace tavelorn
