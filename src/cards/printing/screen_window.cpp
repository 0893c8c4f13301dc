#include "cards/printing/screen_window.h"

#include "cards/entry/stock_items.h"
#include "cards/printing/print_fields.h"
#include "cards/printing/print_material.h"
#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

namespace messages {
constexpr int noPlastic = 600;
constexpr int noColour = 601;
constexpr int tooFewFaces = 602;
} // namespace messages

const QString inks = R"(LEFT(KOD, 2) == "04" AND ALLTRIM(KOMODITA) == "SITOBARVA")";

/// The suffix that keeps the records of each print type apart: clean and printed sheets, cards, overlay.
QString typeSuffix(int typtisku) {
    switch (typtisku) {
    case 3: return " K";
    case 4: return " O";
    default: return " S";
    }
}

} // namespace

stkorvasito::stkorvasito(const EntryCall& call)
    : stkorvabase(call, {.caption = "Spotřeba materiálu v rámci sita", .lokace = "SI"}) {}

Layout stkorvasito::entries() {
    const auto printing = [this] { return !pomoc_; };
    const auto count = [this](const char* name, Decimal& value) -> TextBox& {
        return countField(name, value).width(10);
    };
    const auto total = [this](const char* name, Decimal& value) -> TextBox& {
        return totalField(name, value).width(10);
    };
    // One form for the counts, so that the faces stand in columns; the rows of the printing mode hide with
    // their captions in the assistant's mode.
    Form counts{
        {"", label("Líc"), label("Již zpracováno"), label("Rub").visible(printing),
         label("Již zpracováno").visible(printing)},
        {"Počet \\<dobrých šitů/karet", count("plic", plic_), total("plic1", plic1_),
         count("prub", prub_).visible(printing), total("prub1", prub1_).visible(printing)},
        {label("Počet \\<zničených šitů/karet").visible(printing), count("proz", proz_).visible(printing),
         total("proz1", proz1_).visible(printing), count("podp", podp_).visible(printing),
         total("podp1", podp1_).visible(printing)},
        {label("Počet \\<nepotištěných šitů").visible(printing), count("clic", clic_).visible(printing),
         total("clic1", clic1_).visible(printing), count("crub", crub_).visible(printing),
         total("crub1", crub1_).visible(printing)},
    };
    Form times{
        {"Doba zpra\\<cování (v min.):", minutesField("rezie0", rezie0_),
         totalField("rezie1", rezie1_, minutesMask)},
        {"Doba pří\\<pravy (v min.):", minutesField("pripr", pripr_),
         totalField("pripr1", pripr1_, minutesMask)},
        {"Spotřeba \\<barvy:",
         Row{field("barva", barva_).upper().length(15).width(16).validIfModified([this] {
                 return takeInk();
             }),
             button("barvabtn", "...",
                    [this] {
                        Control& code = control("barva");
                        code.setFocus();
                        showInks();
                    })
                 .withoutValidation(),
             field("barvapopis", barvapopis_).width(30).readOnly(true)}},
    };
    return Column{
        counts,
        times.visible(printing),
        field<OptionGroup>("typtisku", typtisku_)
            .options({"Tisk na \\<čisté šity", "Tisk na již \\<potištěné šity", "Tisk na \\<karty",
                      "Tisk na \\<overlay"})
            .horizontal()
            .visible(printing),
        field("pomoc", pomoc_).caption("Pomocník při ba\\<lení").valid([this] {
            // Each mode has its own totals, and what was typed for the other one must not be saved in it.
            plndata();
            return true;
        }),
    };
}

void stkorvasito::showInks() {
    showStockItems(unit(), control("barva"),
                   {.caption = "Číselník zásob", .filter = inks, .location = lokace()});
}

Verdict stkorvasito::takeInk() {
    barvapopis_.clear();
    if (barva_.trimmed().isEmpty())
        return true;
    // Only an ink of the screen shop's list stands, so a typed code is held to what the list offers.
    const std::optional<Record> ink = stockItem(unit(), barva_);
    if (ink && QString((*ink)[skcisl::kod]).startsWith(u"04") &&
        QString((*ink)[skcisl::komodita]).trimmed() == u"SITOBARVA") {
        barvapopis_ = (*ink)[skcisl::popis];
        return true;
    }
    showInks();
    return false;
}

Operation stkorvasito::printing() const {
    return Operation(lokace()).suffixed(typeSuffix(typtisku_));
}

QString stkorvasito::code(const char* measure) const {
    return printing().code(measure);
}

void stkorvasito::nuluj() {
    for (Decimal* value : {&plic_, &prub_, &proz_, &podp_, &clic_, &crub_, &plic1_, &prub1_, &proz1_, &podp1_,
                           &clic1_, &crub1_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    typtisku_ = 1;
    barva_.clear();
    barvapopis_.clear();
    clearShift();
}

void stkorvasito::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    const Operation screen(lokace());
    // The records of all four print types add up, each code followed by its type's suffix.
    const auto printed = [&](const char* measure) {
        return recordedTotalStartingWith(unit(), order(), screen.code(measure) + " ");
    };
    if (pomoc_) {
        plic1_ = recordedTotal(unit(), order(), screen.code("POMOC"));
        return;
    }
    plic1_ = printed("SITL");
    proz1_ = printed("ODPADL");
    clic1_ = printed("CISTEL");
    prub1_ = printed("SITR");
    podp1_ = printed("ODPADR");
    crub1_ = printed("CISTER");
    // Without time columns the minutes' rows carry the type's suffix; a code followed by a blank also takes
    // the unsuffixed rows of a print correction, as the stored codes are padded with blanks.
    const Minutes recorded = hasTimeColumns(unit()) ? recordedMinutes(unit(), order(), screen)
                                                    : Minutes{printed("DOBA"), printed("PRIPR")};
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool stkorvasito::passesChecks() {
    if (plic_.isZero() && prub_.isZero()) {
        refuse(messages::noPlastic);
        return false;
    }
    if (!pomoc_) {
        if (rezie0_.isZero()) {
            refuse(printMessages::noProcessingTime);
            return false;
        }
        if (barva_.trimmed().isEmpty()) {
            refuse(messages::noColour);
            return false;
        }
        // Two faces of a sheet of 18 cards for each card of the run.
        const Decimal needed = (dokldata()[sypohb::kssest] * 2 / 18).rounded(0, Rounding::Ceiling);
        if (plic_ + prub_ - proz_ - podp_ < needed)
            tellPrint(messages::tooFewFaces);
    }
    return hasShift();
}

void stkorvasito::addPlasticIssues(OrderLines& lines) const {
    if (typtisku_ != int(PrintType::CleanSheets) || !Ispris("ZAPISSITO", placeOf(unit())))
        return;
    // A back of the front's plastic, or a back that the order plans no plastic of, is cut from the front's.
    SheetIssue front{plannedMaterial(unit(), order(), {"PPLAST", "POPLAST"}), plic_};
    SheetIssue back{plannedMaterial(unit(), order(), {"ZPLAST", "ZOPLAST"}), prub_};
    if (back.code.isEmpty() || back.code == front.code) {
        front.quantity += back.quantity;
        back = {};
    }
    std::vector<SheetIssue> issues;
    for (const SheetIssue& issue : {front, back}) {
        if (!issue.code.isEmpty())
            issues.push_back(issue);
    }
    addSheetIssues(lines, issues);
}

bool stkorvasito::uloz() {
    if (!passesChecks())
        return false;
    const Operation screen(lokace());
    if (pomoc_) {
        OperationSave save = prepareSave(screen);
        save.records.measures = {{screen.code("POMOC"), plic_}};
        return store(save);
    }
    const auto printed = [&](const char* measure) {
        return recordedTotalStartingWith(unit(), order(), screen.code(measure) + " ");
    };
    const std::optional<Decimal> run =
        printedRun(order(), {printed("SITL") + plic_, printed("SITR") + prub_});
    OperationSave save = prepareSave(printing(), {rezie0_, pripr_});
    save.records.measures = {{code("SITL"), plic_},   {code("SITR"), prub_},   {code("ODPADL"), proz_},
                             {code("ODPADR"), podp_}, {code("CISTEL"), clic_}, {code("CISTER"), crub_}};
    save.records.timesOn = code(plic_.isZero() ? "SITR" : "SITL");
    save.printRuns = {{.location = lokace(),
                       .frontEnd = plic_ + proz_,
                       .backEnd = prub_ + podp_,
                       .oneSidedWaste = podp_ + proz_,
                       .colour = barva_,
                       .enteredBy = printRunEnteredBy(typtisku_)}};
    save.lines = [this, &run](OrderLines& lines) {
        addOverheads(lines, rezie0_);
        addPlasticIssues(lines);
        lines.addScreenWaste(wasteCodes(), podp_, proz_);
        if (run)
            lines.setProductQuantity(*run, booking().date);
    };
    save.run = run;
    return store(save);
}

} // namespace tavelorn
