/*
 * Supplies what a new line takes from its module, unit, header and card. The questions of
 * direction all rest on the module row: hasOneDirection decides whether the accounting side is
 * fixed, and through takesReturns it also bears on DOBRTEST. Apart from the counter in MAXCISLO
 * and the line given to PLNPOLS, the functions only read.
 */
#include "pricing/lines/line_defaults.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucstre.h"
#include "platform/values/clock.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

// A module row without a kod answers false, so PLNUCSTR then follows the stock side.
bool hasOneDirection(const Unit& unit) {
    constexpr int bothDirections = 2;
    return !unit.moduleRow()[symods::kod].isEmpty() && unit.moduleRow()[symods::skstr] != bothDirections;
}

} // namespace

QString MAXCISLO(const Unit& unit, int& maxpol) {
    // The counter is raised before use: a maxpol of 0 gives a key ending in 00000001. The padding
    // keeps the text order of the keys equal to the order in which they were given out.
    return unit.module() + unit.number() + "ZZZZZZZZ" + zeroPadded(++maxpol, 8);
}

bool PLNUCSTR(const Unit& unit, bool receipt) {
    return hasOneDirection(unit) ? unit.moduleRow()[symods::ucstrp] : receipt;
}

bool takesReturns(const Unit& unit) {
    return unit.moduleRow()[symods::issklad] && (hasOneDirection(unit) || Ispris("DOBROPIS", placeOf(unit)));
}

bool DOBRTEST(const Unit& unit, bool receipt) {
    // With ucstrp true only an issue can be a return, with ucstrp false only a receipt.
    return receipt != unit.moduleRow()[symods::ucstrp] && takesReturns(unit);
}

bool NUTNESTR(Database& firm, const QString& stockSet) {
    const std::optional<Unit> stock = Unit::find(firm, "SK", stockSet);
    return stock && stock->row()[syjedn::povstre];
}

QString PLNSTRED(const Unit& unit, const QString& documentCentre, const Card& card) {
    Cursor centres = unit.open(ucstre::table, "stredisko");
    // A centre of another type, or one that the table lacks, does not bind and comes back only as
    // the last resort.
    if (!documentCentre.isEmpty() && centres.seek(documentCentre) && centres[ucstre::typ] == u"C")
        return documentCentre;
    if (!card.row[skcisl::stredisko].isEmpty())
        return card.row[skcisl::stredisko];

    Cursor commodities = unit.open(skkomo::table, "komodita");
    commodities.seek(card.row[skcisl::komodita]);
    return commodities[skkomo::stredisko].isEmpty() ? documentCentre : commodities[skkomo::stredisko];
}

QString defaultProject(const Unit& unit, const Record& header) {
    const QString own =
        Ispris("UZPROJEKT", placeOf(unit)) ? IsprisText("PROJEKT", placeOf(unit, "UC")) : QString();
    return own.isEmpty() ? header[sypohb::projekt] : own;
}

void PLNPOLS(Record& line, const Record& header) {
    line.set({{skpzhb::datum, header[sypohb::vystdat]},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::zmena, true}});
    if (line.has(skpzhb::hlav)) {
        line.set({{skpzhb::hlav, false},
                  {skpzhb::cillok, line[skpzhb::lokace]},
                  {skpzhb::povolil, session().gaktjmeno},
                  {skpzhb::datpovo, Clock::today()}});
    }
}

bool isRoundingLine(const Unit& unit, const Record& line) {
    // A unit whose rounding code no work item has rounds on the text line too, as one without a code does.
    if (line[skpzhb::typ] == u"NE" && line[skpzhb::kod] == u"ZAOKROUHLENI")
        return true;
    const QString workItem = unit.row()[syjedn::zaokrkod];
    // Without the test for an empty code, a work line with no code would count as the rounding
    // line wherever the unit names no work item.
    return !workItem.isEmpty() && line[skpzhb::typ] == u"VK" && line[skpzhb::kod] == workItem;
}

} // namespace tavelorn
