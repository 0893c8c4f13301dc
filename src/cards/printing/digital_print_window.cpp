/*
 * Enters one run of the digital press and saves it as operation records, a print run and lines on
 * the order. plndata clears the window and fills the read-only fields with what is already
 * recorded; uloz checks the entry, gathers everything into one OperationSave and passes it to
 * store. Both build their codes from the location and the same suffixes, so a suffix changed in
 * one has to change in the other, or the totals no longer show what was saved.
 */
#include "cards/printing/digital_print_window.h"

#include "cards/printing/print_material.h"

namespace tavelorn {
namespace {

const QString countMask = "99999999";
const QString processingMask = "99999999.999";
const QString preparationMask = "9999.999";

} // namespace

stkorvaindigo::stkorvaindigo(const EntryCall& call)
    : stkorvabase(call, {.caption = "Spotřeba materiálu na tiskárně INDIGO", .lokace = "TD"}) {}

Layout stkorvaindigo::entries() {
    const auto guarded = [this](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        // Without an order a field is passed over by Tab and by its letter, and a click into it is told why.
        return field(name, value).mask(mask).readOnly([this] { return !hasOrder(); }).when([this] {
            return guard_.admits(*this, hasOrder());
        });
    };
    const auto count = [&](const char* name, Decimal& value) -> TextBox& {
        // The check refers to the value itself, a member of the window, so it can still run after
        // entries() has returned.
        return guarded(name, value, countMask).valid([&value] { return nonNegativeCount(value); });
    };
    const auto shown = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).readOnly(true);
    };
    return Column{
        Form{
            {"", label("Zadáno"), label("Již zapsáno")},
            {"\\<Doba zpracování (v minutách)", guarded("rezie0", rezie0_, processingMask).valid([this] {
                 // The control is looked up by name, so the text here must match the name the
                 // field was created under.
                 return timeCheck(rezie0_, control("rezie0"));
             }),
             shown("rezie1", rezie1_, processingMask)},
            {"Počet dobrých šitů \\<Líc:", count("pkons", pkons_), shown("pkons1", pkons1_, countMask)},
            {"Počet dobrých šitů \\<Rub:", count("zkons", zkons_), shown("zkons1", zkons1_, countMask)},
            {"\\<Jednostraný odpad (v ks)", count("podp", podp_), shown("podp1", podp1_, countMask)},
            {"Doba pří\\<pravy (v min.):", field("pripr", pripr_).mask(preparationMask).valid([this] {
                 return timeCheck(pripr_, control("pripr"));
             }),
             shown("pripr1", pripr1_, preparationMask)},
        },
        field<OptionGroup>("typtisku", typtisku_)
            .options({"Tisk na \\<čisté šity", "Tisk na již \\<potištěné šity"})
            .horizontal(),
    };
}

void stkorvaindigo::nuluj() {
    for (Decimal* value :
         {&rezie0_, &pkons_, &zkons_, &podp_, &pripr_, &rezie1_, &pkons1_, &zkons1_, &podp1_, &pripr1_})
        *value = 0;
    // The kind of print goes back to the first option with each order, unlike the kind of cut in
    // stkorvapoly2, which is kept.
    typtisku_ = 1;
    clearShift();
}

void stkorvaindigo::plndata() {
    nuluj();
    // The location doubles as the operation's prefix: at "TD" the front sheets are recorded under
    // "TD-LIC".
    const Operation print(lokace());
    pkons1_ = recordedTotal(unit(), order(), print.code("LIC"));
    zkons1_ = recordedTotal(unit(), order(), print.code("RUB"));
    podp1_ = recordedTotal(unit(), order(), print.code("ODPAD1"));
    const Minutes recorded = recordedMinutes(unit(), order(), print);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool stkorvaindigo::uloz() {
    // One printed side is enough: 0 fronts and 200 backs pass, while waste without any good sheet
    // is refused, as is a run without processing time.
    if (!goesOnDespite(
            {{rezie0_.isZero(), printMessages::noProcessingTime, Missing::Refuses},
             {pkons_.isZero() && zkons_.isZero(), printMessages::noPrintedSheets, Missing::Refuses}}))
        return false;
    const Operation print(lokace());
    OperationSave save = prepareSave(print, {rezie0_, pripr_});
    save.records.measures = {
        {print.code("LIC"), pkons_}, {print.code("RUB"), zkons_}, {print.code("ODPAD1"), podp_}};
    // The two entered counts fill both pairs of fields of the run, the ends as well as the fronts
    // and backs.
    save.printRuns = {{.location = lokace(),
                       .frontEnd = pkons_,
                       .backEnd = zkons_,
                       .oneSidedWaste = podp_,
                       .fronts = pkons_,
                       .backs = zkons_,
                       .enteredBy = printRunEnteredBy(typtisku_)}};
    // Filled through the reference when store has the lines built, and read after it. The lambda
    // refers to locals, so save must not be kept beyond this call.
    QStringList unmatched;
    save.lines = [&](OrderLines& lines) {
        addOverheads(lines, rezie0_);
        // A run on sheets that are already printed issues no sheets; the overhead and the waste
        // are booked for both kinds.
        if (typtisku_ == int(PrintType::CleanSheets))
            unmatched = addSheetIssues(lines, sheetIssues(unit(), dokldata(), {pkons_, zkons_, podp_}));
        // The digital press has no two-sided waste to issue.
        lines.addPrintWaste(wasteCodes(), podp_, 0);
    };
    if (!store(save))
        return false;
    // Comes after store, so that the user hears of unmatched sheets only for a run that was saved.
    tellUnmatchedSheets(unmatched, lokace());
    return true;
}

} // namespace tavelorn
