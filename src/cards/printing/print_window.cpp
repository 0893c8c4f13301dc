#include "cards/printing/print_window.h"

#include "cards/printing/print_material.h"
#include "handles/sypohb.h"
#include "handles/vytisk.h"

namespace tavelorn {
namespace {

const QString countMask = "99999999";
const QString processingMask = "99999999.999";
const QString preparationMask = "9999.999";

/// The part of a side's sheets left when the two-sided waste is taken off: all of it from a side printed
/// alone, half of it from each of two.
Decimal netOfWaste(const Decimal& side, const Decimal& other, const Decimal& twoSided) {
    return other.isZero() ? side - twoSided : side - twoSided / 2;
}

} // namespace

stkorvatisk::stkorvatisk(const EntryCall& call)
    : stkorvabase(call, {.caption = "Spotřeba materiálu v rámci tisku", .lokace = "TI"}) {}

Layout stkorvatisk::entries() {
    const auto guarded = [this](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        // Without an order a field is passed over by Tab and by its letter, and a click into it is told why.
        return field(name, value).mask(mask).readOnly([this] { return !hasOrder(); }).when([this] {
            return guard_.admits(*this, hasOrder());
        });
    };
    const auto count = [&](const char* name, Decimal& value) -> TextBox& {
        return guarded(name, value, countMask).valid([&value] { return nonNegativeCount(value); });
    };
    const auto counter = [&](const char* name, Decimal& value) -> TextBox& {
        return count(name, value).left([this] {
            psity_ = fronts();
            zsity_ = backs();
        });
    };
    const auto shown = [](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).readOnly(true);
    };
    return Column{
        Form{
            {"\\<Doba zpracování (v minutách)", guarded("rezie0", rezie0_, processingMask).valid([this] {
                 return timeCheck(rezie0_, control("rezie0"));
             })},
        },
        // The counters of each side stand in a row, and each group heads its column.
        Row{
            Group{
                "Počítadlo na počátku",
                Form{{"\\<Líc:", counter("ppocs", ppocs_).left([this] { startCounterLeft(ppocs_, pkons_); })},
                     {"\\<Rub:",
                      counter("zpocs", zpocs_).left([this] { startCounterLeft(zpocs_, zkons_); })}}},
            Group{"Počítadlo na konci", Column{counter("pkons", pkons_), counter("zkons", zkons_)}},
            Group{"Poč.plastů", Column{shown("psity", psity_), shown("zsity", zsity_)}},
        },
        Form{
            {"\\<Jednostraný odpad (v ks)", count("podp", podp_), "Celekm jednostraný odpad (v ks)",
             shown("podp1", podp1_)},
            {"\\<Oboustraný odpad (v ks)", count("proz", proz_), "Celkem oboustraný odpad (v ks)",
             shown("proz1", proz1_)},
            // What the order has put to drying so far stands beside the entry, as it has no caption of its
            // own.
            {"Počet lícu k \\<sušení", Row{count("plic", plic_), shown("plic1", plic1_)},
             "Spotřeba plastů líc (čisté)", shown("plic2", plic2_)},
            {"Počet ru\\<bů k sušení", Row{count("prub", prub_), shown("prub1", prub1_)},
             "Spotřeba plastů rub (čisté)", shown("prub2", prub2_)},
            {"Doba pří\\<pravy (v min.):", field("pripr", pripr_).mask(preparationMask).valid([this] {
                 return timeCheck(pripr_, control("pripr"));
             })},
        },
        field<OptionGroup>("typtisku", typtisku_)
            .options({"Tisk na \\<čisté šity", "Tisk na již \\<potištěné šity"})
            .horizontal(),
    };
}

void stkorvatisk::startCounterLeft(const Decimal& start, Decimal& end) {
    if (end.isZero())
        end = start;
    psity_ = fronts();
    zsity_ = backs();
}

void stkorvatisk::nuluj() {
    for (Decimal* value : {&rezie0_, &ppocs_, &pkons_, &zpocs_, &zkons_, &psity_, &zsity_, &podp_, &proz_,
                           &plic_, &prub_, &plic1_, &prub1_, &podp1_, &proz1_, &plic2_, &prub2_, &pripr_})
        *value = 0;
    typtisku_ = 1;
    clearShift();
}

void stkorvatisk::plndata() {
    nuluj();
    const Operation print(lokace());
    plic1_ = recordedTotal(unit(), order(), print.code("SULIC"));
    prub1_ = recordedTotal(unit(), order(), print.code("SURUB"));
    podp1_ = recordedTotal(unit(), order(), print.code("ODPAD1"));
    proz1_ = recordedTotal(unit(), order(), print.code("ODPAD2"));
    loadNetConsumption();
}

void stkorvatisk::loadNetConsumption() {
    for (const Record& run : printRuns(unit(), order(), lokace())) {
        if (!run[vytisk::zadaval].startsWith(u'1'))
            continue;
        const Decimal front = run[vytisk::pkons] - run[vytisk::ppocs];
        const Decimal back = run[vytisk::zkons] - run[vytisk::zpocs];
        const Decimal waste = run[vytisk::odpad2];
        // Of an odd two-sided waste of a pass on both sides, the front carries the smaller half.
        const Decimal frontHalf = (waste / 2).rounded(0, Rounding::Down);
        if (!front.isZero())
            plic2_ += back.isZero() ? front - waste : front - frontHalf;
        if (!back.isZero())
            prub2_ += front.isZero() ? back - waste : back - (waste - frontHalf);
    }
}

bool stkorvatisk::passesChecks() {
    if (rezie0_.isZero()) {
        refuse(printMessages::noProcessingTime);
        return false;
    }
    // A counter that went backwards is a slip of the keys; its negative sheets would give material back.
    if (pkons_ < ppocs_ || zkons_ < zpocs_) {
        refuse(printMessages::counterBackwards);
        return false;
    }
    if (fronts().isZero() && backs().isZero()) {
        refuse(printMessages::noCounters);
        return false;
    }
    // Two sides of a sheet of 18 cards for each card of the run.
    const Decimal needed = (dokldata()[sypohb::kssest] * 2 / 18).rounded(0, Rounding::Ceiling);
    if (fronts() + backs() - podp_ - proz_ < needed)
        tellPrint(printMessages::tooFewSheets);
    return hasShift();
}

bool stkorvatisk::uloz() {
    if (!passesChecks())
        return false;
    const Operation print(lokace());
    const Decimal front = fronts(), back = backs();
    OperationSave save = prepareSave(print, {rezie0_, pripr_});
    save.records.measures = {{print.code("SULIC"), plic_},
                             {print.code("SURUB"), prub_},
                             {print.code("LIC"), front.isZero() ? Decimal() : netOfWaste(front, back, proz_)},
                             {print.code("RUB"), back.isZero() ? Decimal() : netOfWaste(back, front, proz_)},
                             {print.code("ODPAD2"), proz_},
                             {print.code("ODPAD1"), podp_}};
    save.records.timesOn = print.code(plic_.isZero() ? "SURUB" : "SULIC");
    // The times of a pass follow its drying counts and come before its sheets.
    save.records.timeRowsBefore = print.code("LIC");
    save.printRuns = {{.location = lokace(),
                       .frontStart = ppocs_,
                       .frontEnd = pkons_,
                       .backStart = zpocs_,
                       .backEnd = zkons_,
                       .oneSidedWaste = podp_,
                       .twoSidedWaste = proz_,
                       .fronts = plic_,
                       .backs = prub_,
                       .enteredBy = printRunEnteredBy(typtisku_)}};
    QStringList unmatched;
    save.lines = [&](OrderLines& lines) {
        addOverheads(lines, rezie0_);
        if (typtisku_ == int(PrintType::CleanSheets))
            unmatched = addSheetIssues(lines, sheetIssues(unit(), dokldata(), {front, back, -proz_}));
        lines.addPrintWaste(wasteCodes(), podp_, proz_);
    };
    if (!store(save))
        return false;
    tellUnmatchedSheets(unmatched, lokace());
    return true;
}

} // namespace tavelorn
