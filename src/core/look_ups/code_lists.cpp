/*
 * Answers small questions from the code lists of a unit: rates, descriptions, properties and
 * credit. Each call opens its own cursor, so no position is shared between calls. Several look-ups
 * read the row without checking the seek, and rely on a miss giving blank fields.
 */
#include "core/look_ups/code_lists.h"

#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/sypohb.h"
#include "handles/sypres.h"
#include "handles/sypval.h"
#include "handles/ucckur.h"
#include "handles/uckurz.h"
#include "handles/ucplat.h"
#include "handles/uctype.h"

namespace tavelorn {

Decimal VratStred(const Unit& unit, const QString& currency, Date date, RateList list) {
    Cursor rates =
        unit.open(list == RateList::Customs ? ucckur::table : uckurz::table, "kurz", Direction::Descending);
    // In descending order the nearest row is the latest one not after the date. If that falls
    // outside the currency, its first row, the newest, is taken.
    rates.seekNearest(currency, date);
    if (rates.atEnd() || rates[uckurz::mena] != currency)
        rates.seek(currency);

    // Both rate tables are read through the fields of uckurz, so they must keep the same names for
    // them.
    const Decimal rate = rates[uckurz::stred], quotedFor = rates[uckurz::jednotka];
    if (rate.isZero())
        return 1;
    // A rate of 16.5 quoted for 100 gives 0.165.
    return quotedFor.isZero() ? rate : rate / quotedFor;
}

QString VRATUCTYP(const Unit& unit, const QString& account) {
    // An empty prefix would match every account and give the type of the first one.
    if (account.isEmpty())
        return {};
    for (const Record& each : unit.open(uctype::table, "ucetno").startingWith(Prefix{account})) {
        // "*" marks a heading: with headings "3" and "31", asking for "3" passes over both and
        // returns the type of "311".
        if (each[uctype::ucettyp] != "*")
            return each[uctype::ucettyp];
    }
    return {};
}

QString VRATUCPLAT(const Unit& unit, const QString& method) {
    Cursor methods = unit.open(ucplat::table, "platba");
    methods.seek(method);
    return methods[ucplat::popis];
}

QString VRATSKDOPR(const Unit& unit, const QString& transport) {
    Cursor transports = unit.open(skdopr::table, "doprava");
    transports.seek(transport);
    return transports[skdopr::popis];
}

QString VRATCISLPROP(const Unit& unit, const QString& list, const QString& key, const QString& property,
                     bool asDescription) {
    Cursor chosen = unit.open(sypres::table, "vlastnost");
    // The parts are cut to the widths of the index, the key to that of its field, so that longer
    // arguments still match.
    chosen.seek(list.left(8), key.left(chosen.newRecord().definition(sypres::klic).width), property.left(10));
    const QString value = chosen[sypres::vkod];
    if (!asDescription || value.isEmpty())
        return value;

    Cursor allowed = unit.open(sypval::table, "vlastnost");
    allowed.seek(list.left(8), property.left(10), value);
    // A value without a description is returned as it is, so the result is empty only when the
    // property has no value.
    return allowed[sypval::popis].isEmpty() ? value : allowed[sypval::popis];
}

bool KONTRKREDIT(const Unit& unit, const QString& prefix, const QString& partner) {
    Decimal overdue;
    for (const Record& header : unit.open(sypohb::table, "partner").startingWith(partner)) {
        // Whether a document is settled is judged by its DEV amounts, but the debt is summed from
        // castka and uhraz. A document due on gdatum itself is not overdue yet.
        const bool settled =
            (header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz]).isZero();
        if (header[sypohb::doklad].text().startsWith(prefix) && !settled &&
            header[sypohb::spldat] < session().gdatum)
            overdue += header[sypohb::castka] - header[sypohb::uhraz];
    }
    Cursor partners = unit.open(obprtn::table, "partner");
    // A debt equal to the limit counts as reaching it, so a limit of 0 is reached even with
    // nothing overdue.
    return !partners.seek(unit.partnerUnit(), partner) || partners[obprtn::kredit1] <= overdue;
}

} // namespace tavelorn
