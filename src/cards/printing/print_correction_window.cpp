/*
 * Turns signed differences typed against an order's recorded figures into one save for the chosen
 * press. plndata loads the figures and material codes for typ_; the codes decide which material
 * rows stand and whether druh_ starts as a basic print. While druh_ is 1, accepted counts of good
 * sheets flow into the material differences. uloz checks the materials and the shift, then hands
 * measures, a print run and order lines to store together. Loading and saving both take their
 * codes from pressOf, so the two stay matched.
 */
#include "cards/printing/print_correction_window.h"

#include "cards/printing/print_fields.h"
#include "cards/printing/print_material.h"
#include "cards/records/booked_lines.h"

#include <algorithm>

namespace tavelorn {
namespace {

const QString timeMask = "9999999";
const QString countMask = "99999999";
// Times, materials and counts stand in one column, whatever their number of digits.
constexpr int boxWidth = 10;

/// A press: the location its lines leave and enter, which also heads its measure codes and names its print
/// runs, and the measures under which its good sheets are recorded.
struct Press {
    const char* code;
    const char* fronts;
    const char* backs;
    /// The digital press records no two-sided waste.
    bool twoSidedWaste;
};

// The offset press records the good sheets that it sends to drying; the others their printed sheets.
constexpr Press presses[]{
    {"TI", "SULIC", "SURUB", true}, {"SI", "LIC", "RUB", true}, {"TD", "LIC", "RUB", false}};

// typ counts from 1, the table from 0, so 2 gives SI; the table must keep the order of the
// options. The clamp holds the index inside it: 0 would give TI and 4 TD.
const Press& pressOf(int typ) {
    return presses[std::clamp(typ, 1, int(std::size(presses))) - 1];
}

} // namespace

// No location is passed, as the press is chosen in the window; uloz sets it on the save.
stkorvaoprtisk::stkorvaoprtisk(const EntryCall& call)
    : stkorvabase(call, {.caption = "Oprava tiskových zápisů", .reloadsRestoredOrder = true}) {}

TextBox& stkorvaoprtisk::difference(const char* name, Decimal& value, const Decimal& recorded,
                                    const QString& mask, std::function<void()> accepted) {
    // The validator keeps references to both figures, so they must outlive the field, as members
    // of the window do.
    return field(name, value)
        .mask(mask)
        .width(boxWidth)
        .validIfModified([&value, &recorded, accepted = std::move(accepted)] {
            // Only a negative difference is bounded: with 100 recorded, -100 passes and -101
            // warns.
            if (value.sign() < 0 && value.abs() > recorded)
                tellPrint(printMessages::correctionTooLarge, MessageIcon::Stop);
            else if (accepted)
                accepted();
            // The entry stands even after the warning; for the materials, returnsNoMoreThanIssued
            // refuses it at the save.
            return true;
        });
}

Layout stkorvaoprtisk::entries() {
    const auto shown = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).width(boxWidth).readOnly(true);
    };
    // A material's row stands only where the order's plan names the material.
    const auto material = [&](const char* caption, const char* name, Decimal& value, const char* issuedName,
                              Decimal& issued, const char* codeName, QString& code) {
        const auto named = [&code] { return !code.isEmpty(); };
        return Row{label(caption).visible(named), difference(name, value, issued, timeMask).visible(named),
                   shown(issuedName, issued, timeMask).visible(named),
                   field(codeName, code).width(16).readOnly(true).visible(named)};
    };
    return Column{
        Row{
            Group{"Typ tisku", field<OptionGroup>("typ", typ_)
                                   .options({"\\<OFSET", "\\<SÍTO", "\\<INDIGO"})
                                   .horizontal()
                                   .changed([this] { plndata(); })},
            field<OptionGroup>("druh", druh_)
                .options({"Základní (spotřeba materiálu)", "Následný (BEZ spotřeby materiálu)"})
                .visible([this] { return anyMaterial(); })
                .changed([this] {
                    // Counts typed while druh_ was 2 were not copied by their validators, so a
                    // switch to the basic print copies them now.
                    if (druh_ != 1)
                        return;
                    copyFronts();
                    copyBacks();
                }),
        },
        label("Zadávejte pouze rozdíly").bold(),
        Form{
            {"", label("Rozdíl"), label("Již zadáno")},
            {"Zadaná \\<doba tisku", difference("rezie0", rezie0_, rezie01_, timeMask),
             shown("rezie01", rezie01_, timeMask)},
            material("Zadaná spotřeba plastu (líc)", "plast0", plast0_, "plast01", plast01_, "pl0", pl0_),
            material("Zadaná spotřeba plastu (rub)", "plast1", plast1_, "plast11", plast11_, "pl1", pl1_),
            material("Zadaná spotřeba papíru", "papir0", papir0_, "papir01", papir01_, "pap0", pap0_),
            {"Počet dobrých \\<líců",
             difference("plic", plic_, plic1_, countMask,
                        [this] {
                            if (druh_ == 1)
                                copyFronts();
                        }),
             shown("plic1", plic1_, countMask)},
            {"Počet dobrých \\<rubů",
             difference("prub", prub_, prub1_, countMask,
                        [this] {
                            if (druh_ == 1)
                                copyBacks();
                        }),
             shown("prub1", prub1_, countMask)},
            {"\\<Jednostraný odpad (v ks)", difference("podp", podp_, podp1_, countMask),
             shown("podp1", podp1_, countMask)},
            {"Oboustraný odpad (v \\<ks)", difference("proz", proz_, proz1_, countMask),
             shown("proz1", proz1_, countMask)},
        },
    };
}

// Plastic and paper each take the front count where planned: -20 fronts give -20 of both, over
// anything typed there before. An unplanned material, whose row is hidden, keeps its zero.
void stkorvaoprtisk::copyFronts() {
    if (!pl0_.isEmpty())
        plast0_ = plic_;
    if (!pap0_.isEmpty())
        papir0_ = plic_;
}

void stkorvaoprtisk::copyBacks() {
    if (!pl1_.isEmpty())
        plast1_ = prub_;
}

// typ_ is left alone, because plndata runs this on a change of press and a reset would undo the
// choice just made.
void stkorvaoprtisk::nuluj() {
    for (Decimal* value : {&rezie0_, &plast0_, &plast1_, &papir0_, &plic_, &prub_, &podp_, &proz_, &rezie01_,
                           &plast01_, &plast11_, &papir01_, &plic1_, &prub1_, &podp1_, &proz1_})
        *value = 0;
    pl0_ = pl1_ = pap0_ = QString();
    druh_ = 2;
    clearShift();
}

// Runs on a change of press too, so differences typed against one press are dropped before the
// figures of another stand beside them.
void stkorvaoprtisk::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    const Press& press = pressOf(typ_);
    const Operation print(press.code);
    pl0_ = plannedMaterial(unit(), order(), {"PPLAST", "POPLAST"});
    pl1_ = plannedMaterial(unit(), order(), {"ZPLAST", "ZOPLAST"});
    pap0_ = plannedMaterial(unit(), order(), {"PAPIR"});
    // One plastic on both sides is consumed as the front.
    if (pl1_ == pl0_)
        pl1_.clear();
    plic1_ = recordedTotal(unit(), order(), print.code(press.fronts));
    prub1_ = recordedTotal(unit(), order(), print.code(press.backs));
    podp1_ = recordedTotal(unit(), order(), print.code("ODPAD1"));
    if (press.twoSidedWaste)
        proz1_ = recordedTotal(unit(), order(), print.code("ODPAD2"));
    // Needs the three codes found above: asked earlier, anyMaterial would see them empty and the
    // kind would stay 2.
    druh_ = anyMaterial() ? 1 : 2;

    // Takes what the order has booked of one item at this press. Overhead is booked in hours:
    // 0.333 times 60 is 19.98, which the rounding below shows as 20 minutes.
    const auto booked = [&](const char* type, const QString& code) {
        return bookedOnOrder(unit(), order(), {type, press.code, code});
    };
    plast01_ = booked("SK", pl0_);
    plast11_ = booked("SK", pl1_);
    papir01_ = booked("SK", pap0_);
    // Both overhead items are booked for every minute; the administrative one stands for the time.
    rezie01_ = (booked("VK", kodsrez()) * 60).rounded(0);
}

bool stkorvaoprtisk::returnsNoMoreThanIssued() {
    // The names must match those given to the fields in entries, as control finds the field to
    // focus by them.
    const struct {
        const char* name;
        const QString& code;
        const Decimal& difference;
        const Decimal& issued;
    } materials[]{{"plast0", pl0_, plast0_, plast01_},
                  {"plast1", pl1_, plast1_, plast11_},
                  {"papir0", pap0_, papir0_, papir01_}};
    for (const auto& material : materials) {
        // What never left stock for the order cannot come back from it.
        if (!material.code.isEmpty() && material.difference.sign() < 0 &&
            material.difference.abs() > material.issued) {
            tellPrint(printMessages::correctionTooLarge, MessageIcon::Stop);
            control(material.name).setFocus();
            return false;
        }
    }
    return true;
}

// The material check comes before the shift, and nothing is prepared until both pass. druh_ goes
// only into the mark of the print run: with 1, an offset correction counts in the print window's
// net consumption, so plic_ = -20 without waste lowers plic2_ there by 20.
bool stkorvaoprtisk::uloz() {
    if (!returnsNoMoreThanIssued() || !hasShift())
        return false;
    const Press& press = pressOf(typ_);
    const Operation print(press.code);
    OperationSave save = prepareSave(print, {rezie0_, 0});
    // The press corrected, not the window's location, is where its records and lines stand.
    save.location = press.code;
    // Signed figures under the codes that plndata totals, so 100 recorded and -5 entered show as
    // 95 on the next load.
    save.records.measures = {
        {print.code(press.fronts), plic_}, {print.code(press.backs), prub_}, {print.code("ODPAD1"), podp_}};
    if (press.twoSidedWaste)
        save.records.measures.push_back({print.code("ODPAD2"), proz_});
    // The counters start at zero, so that what a run counts is the correction itself.
    save.printRuns = {{.location = press.code,
                       .frontEnd = plic_,
                       .backEnd = prub_,
                       .oneSidedWaste = podp_,
                       .twoSidedWaste = proz_,
                       .fronts = plic_,
                       .backs = prub_,
                       .enteredBy = printRunEnteredBy(druh_)}};
    save.lines = [this](OrderLines& lines) {
        lines.addPlannedMaterial(pl0_, plast0_);
        lines.addPlannedMaterial(pl1_, plast1_);
        lines.addStockMaterial(pap0_, papir0_);
        addOverheads(lines, rezie0_);
    };
    return store(save);
}

} // namespace tavelorn
