/*
 * Recomputes the totals kept on headers, units, partners and asset cards. Header totals come from
 * items, requests and ledger lines; units and partners are summed from the stored headers, so an
 * error there is found by the header audits and not by theirs. Each audit narrows the stored rows
 * to those its sums can cover before it calls Audit::compare, because a row without a sum is
 * expected to hold 0 and a sum without a row is a fault.
 */
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "support/invariants/audit.h"

namespace tavelorn::invariants {
namespace {

// Each character of the list is one cause, so "XW" stands for X or W. The cause is taken padded
// because contains is true for an empty string.
bool hasCause(const Record& line, const QString& causes) {
    return causes.contains(line.padded(uckohb::pricina));
}

void auditItemTotals(Audit& audit) {
    Sums sums;
    // Serves items and requests alike: both are read through the item's fields, and the key's
    // beginning gives the document.
    const auto add = [&](const QString& key, const Record& row, int sign) {
        sums.add(documentOf(key), sypohb::devcastka, sign * row[skuchb::dcena]);
        sums.add(documentOf(key), sypohb::dph, sign * row[skuchb::dcenadph]);
        sums.add(documentOf(key), sypohb::castka, sign * row[skuchb::cena]);
    };
    for (const auto& [key, item] : audit.items) {
        if (audit.moduleOf(key)[symods::skltyp] == "UCHB")
            add(key, item, 1);
    }
    // The first branch that fits decides, so the flags of a module go before its skltyp.
    for (const auto& [key, request] : audit.requests) {
        const Record& module = audit.moduleOf(key);
        // The two sides of such a document offset each other: 100 without skstr and 100 with it
        // leave 0.
        if (module[symods::ispres]) {
            add(key, request, request[skpzhb::skstr] ? -1 : 1);
        } else if (module[symods::ismont] || module[symods::isvyr]) {
            add(key, request, request[skpzhb::hlav] ? -1 : 1);
        } else if (module[symods::skltyp] == "PZHB") {
            // The header keeps what is not yet invoiced in devcastka and dph: a dcena of 121 with
            // ucena 50 leaves 71. The sum for castka is not reduced.
            add(key, request, 1);
            sums.add(documentOf(key), sypohb::devcastka, -request[skpzhb::ucena]);
            sums.add(documentOf(key), sypohb::dph, -request[skpzhb::ucenadph]);
        }
    }
    // Headers of modules without items have nothing to be summed from and would be expected to
    // hold 0.
    RowsByKey withItems = audit.headers;
    std::erase_if(withItems,
                  [&](const auto& row) { return audit.moduleOf(row.first)[symods::skltyp].isEmpty(); });
    audit.compare("header", withItems, sums, {sypohb::devcastka, sypohb::dph, sypohb::castka});
}

void auditPostedSums(Audit& audit) {
    using namespace sypohb;
    Sums sums;
    for (const Record& line : audit.lines) {
        const QString document = line[uckohb::doklad].text();
        if (hasCause(line, "XW") || audit.moduleOf(document)[symods::soubor] != "SYPOHB")
            continue;
        // Lines of 100 on the debit side and 60 on the credit side give mdcastka 100, dalcastka 60
        // and nevyrov 40.
        const int sign = line[uckohb::ucstr] ? 1 : -1;
        sums.add(document, sign > 0 ? mdcastka : dalcastka, line[uckohb::castka]);
        sums.add(document, nevyrov, sign * line[uckohb::castka]);
        sums.add(document, devnevyrov, sign * line[uckohb::dcastka]);
    }
    audit.compare("header", audit.headers, sums, {mdcastka, dalcastka, nevyrov, devnevyrov});
}

void auditPaidSums(Audit& audit) {
    using namespace sypohb;
    RowsByKey openItems = audit.headers;
    std::erase_if(openItems, [&](const auto& row) { return audit.moduleOf(row.first)[symods::typm] == "H"; });

    Sums sums;
    for (const Record& line : audit.lines) {
        const QString key = line[uckohb::saldo].text();
        // For keys that start with RP only cause X is passed over; for the others A, C, G and W
        // are as well.
        const bool isPairing = key.startsWith("RP");
        if (!openItems.contains(key) || hasCause(line, isPairing ? "X" : "ACGWX"))
            continue;
        const Record& header = openItems.at(key);
        const bool onOwnSide = line[uckohb::ucstr] == header[ucstr];
        // Chooses between used and paid in three ways. For a pairing the side alone decides and
        // the amount keeps its sign. For a header whose devcastka is 0 the sign decides and the
        // sum grows by the absolute amount. Otherwise an amount that raises the document in its
        // own direction is used, and one against it is paid.
        const auto add = [&](Decimal amount, Field<Decimal> used, Field<Decimal> paid) {
            // For a header of -100, a line of -30 on its own side adds -30 to used, and one of -30
            // on the other side raises by 30 and so adds -30 to paid. Both sums thus take the
            // document's sign.
            const Decimal raises = onOwnSide ? amount : -amount;
            if (isPairing)
                sums.add(key, onOwnSide ? used : paid, amount);
            else if (header[devcastka].isZero())
                sums.add(key, raises > 0 ? used : paid, raises.abs());
            else
                raises* header[devcastka] > 0 ? sums.add(key, used, raises) : sums.add(key, paid, -raises);
        };
        // The home and the foreign amount are placed separately, each by its own sign.
        add(line[uckohb::castka], pouzit, uhraz);
        add(line[uckohb::scastka], devpouzit, devuhraz);
    }
    audit.compare("header", openItems, sums, {pouzit, uhraz, devpouzit, devuhraz});
}

void auditUnits(Audit& audit) {
    using namespace syjedn;
    Sums sums;
    for (const auto& [key, header] : audit.headers) {
        // A key that starts with "AB12" belongs to the unit "AB/12", the form in which rowsOf
        // joins the unit's two fields below.
        const QString unit = key.left(2) + "/" + key.mid(2, 2);
        const int sign = header[sypohb::ucstr] ? 1 : -1;
        sums.add(unit, sign > 0 ? prij : vyd, header[sypohb::castka]);
        sums.add(unit, sign > 0 ? devprij : devvyd, header[sypohb::devcastka]);
        sums.add(unit, stav, sign * header[sypohb::castka]);
        sums.add(unit, devstav, sign * header[sypohb::devcastka]);
    }
    RowsByKey units = audit.rowsOf(table, {"MODUL", "JEDNNO"});
    // Units of another set of documents, or of modules that keep their documents elsewhere, get no
    // sums from these headers and must not be compared with 0.
    std::erase_if(units, [&](const auto& unit) {
        return unit.second[dono] != audit.sets.sets().documents ||
               audit.moduleOf(unit.first)[symods::soubor] != "SYPOHB";
    });
    audit.compare("unit", units, sums, {prij, vyd, stav, devprij, devvyd, devstav});
}

void auditPartners(Audit& audit) {
    using namespace obprtn;
    Sums sums;
    for (const auto& [key, header] : audit.headers) {
        if (audit.moduleOf(key)[symods::typm] != "F" || header[sypohb::prkod].isEmpty())
            continue;
        // The header's PRNO and PRKOD must match JEDNNO and KOD of the partner's row. Nothing is
        // added to opupouz and dpupouz, so they are expected to be 0.
        const QString partner = keyOf(header, {"PRNO", "PRKOD"});
        const bool supplies = header[sypohb::skstr];
        sums.add(partner, supplies ? dpohled : opohled, header[sypohb::castka]);
        sums.add(partner, supplies ? dplneni : oplneni, header[sypohb::uhraz]);
        sums.add(partner, supplies ? dpucerp : opucerp, header[sypohb::pouzit]);
    }
    audit.compare("partner", audit.rowsOf(table, {"JEDNNO", "KOD"}), sums,
                  {opohled, oplneni, opucerp, opupouz, dpohled, dplneni, dpucerp, dpupouz});
}

void auditAssets(Audit& audit) {
    using namespace ucmevi;
    const RowsByKey cards = audit.rowsOf(table, {"DOKLAD"});
    Cursor linked = audit.sets.open(uckohb::table, "ident");
    Sums sums;
    for (const Record& line : audit.lines) {
        const QString card = line[uckohb::saldo].text();
        if (!cards.contains(card) || !hasCause(line, "123"))
            continue;
        const bool debit = line[uckohb::ucstr];
        // Debit counts as plus throughout; only the sums of what leaves turn the sign round.
        const Decimal amount = debit ? line[uckohb::castka] : -line[uckohb::castka];
        const bool opens = line[uckohb::doklad].module() == "UD" && line[uckohb::doklad].serial() == 0;
        // With cause 1 a credit leaves the card. Otherwise the line named by odkazc decides, by
        // its own cause.
        const bool leaves = hasCause(line, "1")
                                ? !debit
                                : linked.seek(line[uckohb::odkazc]) && hasCause(linked.record(), "14567");
        // Opening lines add 0 to ucodp. For the other causes opening goes before leaving and keeps
        // its sign. A credit of 500 with cause 1 is -500 here, and unless it opens the card it
        // adds 500 to ucporvyr.
        if (hasCause(line, "3"))
            sums.add(card, ucodp, opens ? 0 : amount);
        else if (hasCause(line, "1"))
            sums.add(card,
                     opens    ? ucporpoc
                     : leaves ? ucporvyr
                              : ucporobr,
                     leaves && !opens ? -amount : amount);
        else
            sums.add(card,
                     opens    ? ucoprpoc
                     : leaves ? ucoprvyr
                              : ucoprobr,
                     leaves && !opens ? -amount : amount);
    }
    audit.compare("asset", cards, sums, {ucporpoc, ucporobr, ucporvyr, ucoprpoc, ucoprobr, ucoprvyr, ucodp});
}

} // namespace

void auditTotals(Audit& audit) {
    auditItemTotals(audit);
    auditPostedSums(audit);
    auditPaidSums(audit);
    auditUnits(audit);
    auditPartners(audit);
    auditAssets(audit);
}

} // namespace tavelorn::invariants
