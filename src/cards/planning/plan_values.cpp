/*
 * Turns what the planning window holds into entries keyed by material type, each a stock code or
 * job number with a string of packed figures. plannedPage picks the converter for the shown page,
 * so values kept for the other pages never reach the result. The location functions translate
 * between workplace numbers and location codes, and plastics and paper number their workplaces
 * differently.
 */
#include "cards/planning/plan_values.h"

#include "cards/records/plan_figures.h"

namespace tavelorn {
namespace {

QString sheet(int workplace, const SheetLine& line, int coefficient) {
    return packed(SheetFigures{workplace, line.minimum, line.allowance, coefficient});
}

QString counted(const CountLine& line) {
    return packed(CountedFigures{line.count, line.allowance});
}

// An inserted plastic is always drawn at the spot-tacking.
const QString drawnAtTacking = "3";

// The other front is packed with the front's workplace and coefficient, and the other back with
// the back's, so changing either choice changes both entries. A type whose line is empty still
// gets its entry, with an empty code.
PlannedPage plastics(const PlasticsValues& page) {
    return {
        {"PPLAST", {page.front.code, sheet(page.frontWorkplace, page.front, page.frontCoefficient)}},
        {"ZPLAST", {page.back.code, sheet(page.backWorkplace, page.back, page.backCoefficient)}},
        {"POPLAST",
         {page.otherFront.code, sheet(page.frontWorkplace, page.otherFront, page.frontCoefficient)}},
        {"ZOPLAST", {page.otherBack.code, sheet(page.backWorkplace, page.otherBack, page.backCoefficient)}},
        {"POVER", {page.overlayFront, {}}},
        {"ZOVER", {page.overlayBack, {}}},
        {"MGPASKA", {page.tape, {}}},
        {"BCIP", {page.contactless.code, counted(page.contactless)}},
        {"KCIP", {page.contact.code, counted(page.contact)}},
        {"MPLAST", {page.inserted, drawnAtTacking}},
        {"MPLAST1", {page.inserted2, drawnAtTacking}},
        {"HOTSTAMP", {page.hotstamp.code, counted(page.hotstamp)}},
        {"HOTSTAMP2", {page.hotstamp2.code, counted(page.hotstamp2)}},
        {"HOLOGRAM", {page.hologram.code, counted(page.hologram)}},
        {"HOLOGRAM2", {page.hologram2.code, counted(page.hologram2)}},
        {"OBAL1", {page.packaging[0].code, packedQuantity(page.packaging[0].quantity)}},
        {"OBAL2", {page.packaging[1].code, packedQuantity(page.packaging[1].quantity)}},
        {"OBAL3", {page.packaging[2].code, packedQuantity(page.packaging[2].quantity)}},
    };
}

PlannedPage paper(const PaperValues& page) {
    PlannedPage planned = {
        {"POVER", {page.overlayFront, {}}}, {"ZOVER", {page.overlayBack, {}}}, {"MGPASKA", {page.tape, {}}}};
    // The order must match page.papers: index 0, the main sort, goes to PAPIR. The last packed
    // figure is the division here, where a plastic has its coefficient.
    const char* types[] = {"PAPIR", "PAPIRA", "PAPIRB", "PAPIRC"};
    for (int index = 0; index < 4; ++index) {
        const PaperLine& line = page.papers[index];
        planned[types[index]] = {
            line.code, packed(SheetFigures{line.workplace, line.minimum, line.allowance, line.division})};
    }
    return planned;
}

// The foil goes under ZOVER, the type that holds the back overlay on the plastics and paper pages.
PlannedPage reduced(const ReducedValues& page) {
    return {{"PPLAST", {page.plastic.code, sheet(page.workplace, page.plastic, page.coefficient)}},
            {"POVER", {page.overlay, {}}},
            {"ZOVER", {page.foil, {}}},
            {"MGPASKA", {page.tape, {}}}};
}

PlannedPage overproduction(const OverproductionValues& page) {
    PlannedPage planned = {{"ZAKKARTY", {page.customer.job, {}}}, {"BILEK", {page.whiteCode, {}}}};
    // Index 0 gives the keys NADP11 and NADP21, index 2 gives NADP13 and NADP23. Only the job is
    // passed on, not the line's stock and issue.
    for (int index = 0; index < 3; ++index) {
        planned["NADP1" + QString::number(index + 1)] = {page.first[index].job, {}};
        planned["NADP2" + QString::number(index + 1)] = {page.second[index].job, {}};
    }
    return planned;
}

} // namespace

QString plasticLocation(int workplace) {
    switch (workplace) {
    case 1: return "SI";
    case 2: return "TI";
    case 3: return "LA";
    default: return "TD";
    }
}

QString paperLocation(int workplace) {
    switch (workplace) {
    case 1: return "SI";
    case 2: return "TI";
    default: return "TD";
    }
}

int paperWorkplaceAt(const QString& location) {
    // A padded "SI " would otherwise fall through to 3.
    const QString trimmed = location.trimmed();
    return trimmed == u"SI" ? 1 : trimmed == u"TI" ? 2 : 3;
}

PlannedPage plannedPage(const PlanValues& values, PlanPage page) {
    switch (page) {
    case PlanPage::Plastics: return plastics(values.plast);
    case PlanPage::Paper: return paper(values.papir);
    case PlanPage::ReducedPlastics: return reduced(values.m3);
    case PlanPage::Overproduction: return overproduction(values.nadp);
    }
    return {};
}

} // namespace tavelorn
