/*
 * Works out what can go into a package and stores packages with their items. packageCandidates
 * splits the partner's delivery rows by FIFO layer and returns an unsaved working copy with
 * quantity, weight and value. savePackage gives a new package its parcel number, writes the header
 * in a transaction and then the items, which need the header's identity. savePackageSeries repeats
 * this for several packages, with the items going to the first one.
 */
#include "trade/packages/package_contents.h"

#include "core/access/edit_lock.h"
#include "core/open_tables.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/values/name.h"

namespace tavelorn {
namespace {

/// A corrected quantity leaves a layer that was never invoiced and must not be packed.
bool isCorrection(const QString& cislouc) {
    return cislouc.startsWith(u"-----");
}

/// What a delivery row is offered with, before its quantity is capped.
struct Candidate {
    Record delivery;
    QString cislouc;
    Decimal mnoz;
};

/// One candidate per FIFO layer of the row; a row without layers gives one with no invoice item.
void addLayers(const Unit& stock, const Record& delivery, std::vector<Candidate>& into) {
    // The walk finds layers by the beginning of the key, so each is compared whole. A row without
    // a layer is offered with its full delivered quantity and is valued by its request.
    Cursor layers = stock.open(skrohb::table, "cislozb");
    bool any = false;
    for (const Record& layer : layers.startingWith(delivery[skzbhb::cislozb])) {
        if (layer[skrohb::cislozb] != delivery[skzbhb::cislozb])
            continue;
        into.push_back({delivery, layer[skrohb::cislouc], layer[skrohb::mnoz]});
        any = true;
    }
    if (!any)
        into.push_back({delivery, {}, delivery[skzbhb::mnoz]});
}

// A blank wish accepts anything, but a stated one is not met by a blank value.
bool sameOrUnset(const QString& wanted, const QString& has) {
    return wanted.trimmed().isEmpty() || wanted.trimmed() == has.trimmed();
}

} // namespace

Decimal itemWeight(const Unit& stock, const QString& kod, Decimal quantity) {
    Cursor items = stock.open(skcisl::table, "kod");
    return items.seek(kod) ? items[skcisl::hmotnost] * quantity : 0_d;
}

Decimal deliveredValue(const Unit& stock, const QString& cislouc, const QString& cislopz, Decimal quantity) {
    // The value is a proportional part without its sign: 100 for 3 pieces gives 33.33 for one. A
    // source row with zero quantity gives 0 instead of a division by zero.
    const auto share = [&](Decimal dcena, Decimal mnoz) {
        return mnoz == 0 ? 0_d : (dcena * quantity / mnoz).rounded(2).abs();
    };
    // The invoice item has precedence over the request, even when its share comes out as 0. The
    // request is used only when no invoice item is named or found, and without either the value is
    // 0.
    if (!cislouc.trimmed().isEmpty()) {
        Cursor invoiced = stock.open(skuchb::table, "cislouc");
        if (invoiced.seek(cislouc))
            return share(invoiced[skuchb::dcena], invoiced[skuchb::mnoz]);
    }
    Cursor requests = stock.open(skpzhb::table, "cislopz");
    if (!cislopz.trimmed().isEmpty() && requests.seek(cislopz))
        return share(requests[skpzhb::dcena], requests[skpzhb::mnoz]);
    return 0;
}

Cursor packageCandidates(const Unit& stock, const Record& header, const Cursor& packed) {
    std::set<QString> already;
    // Cancelled package items do not count, so their delivery rows can be offered again.
    for (const Record& item : packed.clone().all())
        if (!item[skbpol::zruseno])
            already.insert(item[skbpol::cislozb].trimmed());

    Cursor headers = stock.open(sypohb::table, "doklad");
    Cursor deliveries = stock.open(skzbhb::table, "cislozb");
    deliveries.setTest([prkod = header[skbali::prkod]](const Record& row) {
        return row[skzbhb::prkod] == prkod && !row[skzbhb::skstr] && !row[skzbhb::zruseno] &&
               row[skzbhb::mnoz] - row[skzbhb::mnbal] != 0;
    });
    std::vector<Candidate> candidates;
    for (const Record& delivery : deliveries.all())
        addLayers(stock, delivery, candidates);

    Cursor offer = MkDoc(stock.open(skbpol::table, "idbaliku"));
    // One remainder per delivery row, shared by all its layers, so that together they never offer
    // more than is still unpacked.
    std::map<QString, Decimal> left;
    int position = 0;
    for (Candidate& candidate : candidates) {
        const QString cislozb = candidate.delivery[skzbhb::cislozb];
        auto remaining = left.find(cislozb);
        if (remaining == left.end())
            remaining =
                left.emplace(cislozb, candidate.delivery[skzbhb::mnoz] - candidate.delivery[skzbhb::mnbal])
                    .first;
        // With 10 delivered and 4 packed, 6 remain: of two layers of 5 the first is offered whole
        // and the second with 1. The whole layer is then subtracted, so the remainder falls to -4
        // and a further layer of positive quantity is capped at 0.
        const Decimal quantity = std::max(0_d, std::min(candidate.mnoz, remaining->second));
        remaining->second -= candidate.mnoz;

        const bool noteFits = headers.seek(cislozb.left(DocumentNumber::width)) &&
                              sameOrUnset(header[skbali::doprava], headers[sypohb::doprava]) &&
                              sameOrUnset(header[skbali::platba], headers[sypohb::platba]);
        // These tests come after the subtraction, so a layer that is passed over still uses up its
        // part of the remainder.
        if (isCorrection(candidate.cislouc) || quantity == 0 || !noteFits ||
            already.contains(cislozb.trimmed()))
            continue;
        const QString kod = candidate.delivery[skzbhb::kod];
        Record row = offer.newRecord();
        row.set(skbpol::cislozb, cislozb);
        row.set(skbpol::kod, kod);
        row.set(skbpol::mnoz, quantity);
        row.set(skbpol::hmotnost, itemWeight(stock, kod, quantity));
        row.set(skbpol::dcena,
                deliveredValue(stock, candidate.cislouc, candidate.delivery[skzbhb::cislopz], quantity));
        // Offered rows are numbered -1, -2 and so on, which tells them apart from each other and
        // from the positive numbers that leftToPack looks for.
        row.set(skbpol::nrrec, --position);
        row.set(skbpol::zmena, true);
        offer.insert(row);
    }
    offer.top();
    return offer;
}

// What package items have not yet taken of a delivery row. A positive nrrec names the item being
// edited, whose own quantity is given back: with 10 delivered and items of 4 and 3, asking for the
// second gives 6. An unknown delivery row gives 0, and the result may be negative when more is
// packed than delivered.
Decimal leftToPack(const Unit& stock, const QString& cislozb, int nrrec) {
    Cursor deliveries = stock.open(skzbhb::table, "cislozb");
    if (!deliveries.seek(cislozb))
        return 0;
    Decimal left = deliveries[skzbhb::mnoz];
    Cursor packed = stock.open(skbpol::table, "cislozb");
    for (const Record& item : packed.startingWith(cislozb)) {
        if (item[skbpol::zruseno] || item[skbpol::cislozb] != deliveries[skzbhb::cislozb])
            continue;
        left -= item[skbpol::mnoz];
        if (nrrec > 0 && item[skbpol::nrrec] == nrrec)
            left += item[skbpol::mnoz];
    }
    return left;
}

// Returns the identity of the first other package with this number, or an empty string. A package
// that has an identity is not reported as its own duplicate; without one, every match counts.
QString packageWithNumber(const Unit& stock, const QString& cbaliku, const QString& idbaliku) {
    Cursor packages = stock.open(skbali::table, "idbaliku");
    const QString own = idbaliku.trimmed();
    for (const Record& other : packages.startingWith(Prefix{stock.sets().stock})) {
        if (other[skbali::cbaliku] == cbaliku.trimmed() && (own.isEmpty() || other[skbali::idbaliku] != own))
            return other[skbali::idbaliku];
    }
    return {};
}

QString nextParcelNumber(const Unit& stock, const QString& doprava) {
    Cursor transport = stock.open(skdopr::table, "doprava");
    if (doprava.trimmed().isEmpty() || !transport.seek(doprava))
        return {};
    // The function name has to be read before the cursor is moved into `shared`. The routine gets
    // the cursor's alias, which is unique so that it cannot clash with a table already open.
    const QString function = transport[skdopr::czfce].trimmed();
    const QString alias = uniqueName();
    OpenF shared{alias, std::move(transport)};
    return registry()
        .call(function.isEmpty() ? "ZVYS_LZASIL" : function, {Value(doprava), Value(alias)})
        .text();
}

SaveResult savePackage(const Unit& stock, Record& header, const Cursor& items) {
    Cursor packages = stock.open(skbali::table, "idbaliku");
    const bool isNew = header[skbali::idbaliku].trimmed().isEmpty();
    if (isNew) {
        // The number is raised before the package is written, so that its warning waits for nobody inside a
        // transaction; a number given out for a package that then fails is not given back, as by the carrier.
        const QString number = nextParcelNumber(stock, header[skbali::doprava]);
        // An empty number, as when the package has no transport, leaves the cbaliku already in the
        // header.
        if (!number.isEmpty())
            header.set(skbali::cbaliku, number);
        header.set(skbali::ajmeno, session().gaktzamek);
        stampCreated(header);
    } else {
        stampChanged(header);
    }
    {
        GuardedTransaction transaction(packages.database());
        if (isNew) {
            header = MainIns(packages, header);
        } else {
            // The row is looked up again because another user may have deleted it meanwhile; the
            // error is thrown before anything is written.
            if (!packages.seek(header[skbali::idbaliku]))
                throw Error("Balík " + header[skbali::idbaliku] + " mezitím někdo odstranil.");
            header = MainEdit(packages, header);
        }
        transaction.commit();
    }
    Cursor copy = items.clone();
    for (const Record& item : copy.all())
        if (item[skbpol::idbaliku].trimmed().isEmpty())
            copy.update({{skbpol::idbaliku, header[skbali::idbaliku]}});
    return SaveDoc(copy, stock.open(skbpol::table, "nrrec"), "NRREC");
}

// The header is taken by value, so the caller's copy keeps its totals. A count below 1 is treated
// as 1.
std::vector<QString> savePackageSeries(const Unit& stock, Record header, const Cursor& items, int count,
                                       const std::function<void(const QString&, bool last)>& saved) {
    const int packages = std::max(count, 1);
    // Each package of the series carries an even share of the weight and value, rounded.
    header.set(skbali::hmotnost, (header[skbali::hmotnost] / packages).rounded(3));
    // A weight of 10 and a value of 100 over three packages give each 3.333 and 33.33.
    header.set(skbali::devcastka, (header[skbali::devcastka] / packages).rounded(2));
    std::vector<QString> identities;
    Cursor none = MkDoc(items);
    for (int i = 1; i <= packages; ++i) {
        // Clearing the identity makes savePackage insert a new row each time. A single package
        // keeps its identity, so an existing one can be edited this way too.
        if (packages > 1) {
            header.set(skbali::idbaliku, QString());
            header.set(skbali::cbaliku, QString());
        }
        header.set(skbali::poradi, i);
        savePackage(stock, header, i == 1 ? items : none);
        identities.push_back(header[skbali::idbaliku]);
        // Every package but the last is unlocked here, before the callback is told of it.
        if (i < packages) {
            Cursor row = stock.open(skbali::table, "idbaliku");
            if (row.seek(header[skbali::idbaliku]))
                OdemkniD(row);
        }
        if (saved)
            saved(identities.back(), i == packages);
    }
    return identities;
}

} // namespace tavelorn
