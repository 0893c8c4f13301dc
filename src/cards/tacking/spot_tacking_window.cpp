/*
 * Runs the entry window for spot-tacking an order's sheets, from reading the plan to issuing the
 * material. plndata clears the fields, reads the material plan and then the recorded totals; that
 * order matters, because a planned chip decides the operation and the operation decides which
 * codes are totalled. The fields built in entries are bound to the members, so uloz and addLines
 * work on what the user typed. uloz hands measures, times and order lines to one store call, and
 * the comparison with the drying counts follows only if that succeeds.
 */
#include "cards/tacking/spot_tacking_window.h"

#include "cards/records/cross_check.h"
#include "handles/skcisl.h"
#include "handles/vyspec.h"

namespace tavelorn {
namespace {

constexpr int noSheetsMessage = 500;

const QString sheetMask = "9999999";
const QString countMask = "99999999";
// Only the read-only totals take this mask; the entries for minutes are built by minutesField.
const QString minutesMask = "9999.999";

/// Overlay cut in quarters: one piece of it covers four sheets.
const QString quarterOverlay = "060F";

/// Magnetic tape laid on one card, in metres, on a sheet of more cards than the standard and on the standard.
const Decimal tapeOnSmallerCard = 0.097833_d;
const Decimal tapeOnCard = 0.103333_d;

/// The operation that draws a plastic at spot-tacking, the first figure packed into its plan row.
constexpr QChar drawnAtTacking = u'3';

} // namespace

stkorvabodo::stkorvabodo(const EntryCall& call)
    : stkorvabase(call, {.caption = "Bodování", .lokace = "LA"}) {}

Layout stkorvabodo::entries() {
    const auto count = [this](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        // The check runs after entries has returned, so value must refer to a member and name to a
        // string literal; a local would dangle.
        return field(name, value).mask(mask).width(9).valid([this, &value, name] {
            return quantityCheck(value, control(name));
        });
    };
    const auto minutes = [this](const char* name, Decimal& value) -> TextBox& {
        return minutesField(name, value).width(9);
    };
    const auto total = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).width(9).readOnly(true);
    };
    // The second field's name is derived from the first, so zpl is followed by zplpopis; a new row
    // needs both names to be free.
    const auto material = [](const char* code, Material& of) {
        return Row{field(code, of.code).width(15).readOnly(true),
                   field(QString::fromLatin1(code) + "popis", of.description).width(30).readOnly(true)};
    };
    const Form counts{
        columnHeadings({{"Zadáno", 9}, {"Celkem", 9}}),
        {"\\<Sbodované šity (celkem bez rozjezdů)", count("sit0", sit0_, sheetMask),
         total("sit1", sit1_, sheetMask)},
        // The make-ready sheets are counted only once the box says that some were tacked for punching.
        {"", field("roz0", roz0_).caption("Počet sbodováných \\<rozjezdů pro výsek")},
        {"Rozjezdy", count("roz1", roz1_, countMask).enabled([this] { return roz0_; }),
         total("roz2", roz2_, countMask)},
        {"Odpad \\<plast (ks)", count("podp", podp_, countMask), total("podp3", podp3_, countMask)},
        {"Odpad \\<overlay (ks)", count("podp1", podp1_, countMask), total("podp4", podp4_, countMask)},
        {"Odpad \\<MP (m)", count("podp2", podp2_, countMask), total("podp5", podp5_, countMask)},
        {"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_), total("rezie1", rezie1_, minutesMask)},
        {"Doba př\\<ípravy (v min.):", minutes("pripr", pripr_), total("pripr1", pripr1_, minutesMask)},
    };
    const Form materials{
        {"Plast (rub)", material("zpl", zpl_)},
        {"Plast (líc)", material("ppl", ppl_)},
        {"Overlay (líc)", material("pover", pover_)},
        {"Overlay (rub)", material("zover", zover_)},
        {"MP", material("mp", mp_)},
        {"Bezkontaktní čipy", material("cip", cip_)},
        {"Plast (mezi)", material("mpl", mpl_)},
        {"", material("mpl1", mpl1_)},
    };
    return Row{counts, materials};
}

void stkorvabodo::nuluj() {
    // A new Material or Decimal member has to join one of these two lists, or its value from the
    // previous order stays in the window.
    for (Material* material : {&zpl_, &ppl_, &pover_, &zover_, &mp_, &cip_, &mpl_, &mpl1_})
        *material = {};
    for (Decimal* value : {&sit0_, &sit1_, &roz1_, &roz2_, &podp_, &podp3_, &podp1_, &podp4_, &podp2_,
                           &podp5_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    pocetkaret_ = 0;
    clearShift();
}

void stkorvabodo::plndata() {
    nuluj();
    // Has to come before the totals: operation() answers BO until cip_ is read, so an order with
    // chips would be totalled under the wrong codes.
    readPlan();
    // The totals count the rows of every card count on a sheet, but only of the operation the plan gives now.
    const auto total = [this](const char* measure) {
        return recordedTotalStartingWith(unit(), order(), operation().code(QString::fromLatin1(measure)));
    };
    sit1_ = total("SIT");
    roz2_ = total("VYROZJ");
    podp3_ = total("ODPADP");
    podp4_ = total("ODPADO");
    podp5_ = total("ODPADM");
    const Minutes recorded = recordedMinutes(unit(), order(), operation());
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

void stkorvabodo::readPlan() {
    const std::optional<Record> back = plannedRow(unit(), order(), {"ZPLAST", "ZOPLAST"});
    const std::optional<Record> front = plannedRow(unit(), order(), {"PPLAST", "POPLAST"});
    // The front row comes last, so its count of cards wins where both plastics are planned.
    for (const std::optional<Record>& plastic : {back, front}) {
        if (!plastic)
            continue;
        // The cards on a sheet stand in characters 13 to 15 of the padded column. A blank there
        // means 18, and text that is no number becomes 0 through toInt.
        const QString cards = plastic->padded(vyspec::opravil).mid(12, 3).trimmed();
        pocetkaret_ = cards.isEmpty() ? standardCardsPerSheet : cards.toInt();
    }
    takePlastic(back, zpl_);
    takePlastic(front, ppl_);
    const std::pair<const char*, Material*> planned[]{{"POVER", &pover_}, {"ZOVER", &zover_},
                                                      {"MGPASKA", &mp_},  {"BCIP", &cip_},
                                                      {"MPLAST", &mpl_},  {"MPLAST1", &mpl1_}};
    for (const auto& [type, material] : planned) {
        material->code = plannedMaterial(unit(), order(), {type}).trimmed();
        describe(*material);
    }
}

// The plastic is emptied first and filled only when every test passes. One that fails a test stays
// unplanned, and addLines then issues nothing for it.
void stkorvabodo::takePlastic(const std::optional<Record>& row, Material& plastic) {
    plastic = {};
    if (!row || !(*row)[vyspec::opravil].startsWith(drawnAtTacking))
        return;
    const QString code = QString((*row)[vyspec::kod]).trimmed();
    if (code.isEmpty() || !plannedLineOf(unit(), order(), lokace(), code))
        return;
    plastic.code = code;
    describe(plastic);
}

// planned() is tested before the seek, so an empty code is not looked up. A code with no stock
// item gets an empty description.
void stkorvabodo::describe(Material& material) const {
    Cursor stock = unit().open(skcisl::table, "kod");
    material.description =
        material.planned() && stock.seek(material.code) ? QString(stock[skcisl::popis]).left(50) : QString();
}

Operation stkorvabodo::operation() const {
    return Operation(cip_.planned() ? "BC" : "BO");
}

// Only a sheet of more than 18 cards gets a suffix: 18 leaves the plain code, 24 puts 24 behind
// it. plndata totals by the beginning of the code, so both kinds are added together.
QString stkorvabodo::code(const char* measure) const {
    const QString suffix =
        pocetkaret_ > standardCardsPerSheet ? QString("%1").arg(pocetkaret_, 2) : QString();
    return operation().code(QString::fromLatin1(measure)) + suffix;
}

bool stkorvabodo::uloz() {
    // Zero sheets are put to goesOnDespite before the save is prepared, so a refusal leaves
    // nothing stored.
    if (!goesOnDespite({{sit0_.isZero(), noSheetsMessage, Missing::RefusesUnlessCorrecting}}))
        return false;
    OperationSave save = prepareSave(operation(), {rezie0_, pripr_});
    save.records.measures = {{code("SIT"), sit0_},
                             {code("VYROZJ"), roz1_},
                             {code("ODPADP"), podp_},
                             {code("ODPADO"), podp1_},
                             {code("ODPADM"), podp2_}};
    // Must be built like the first measure's code, suffix included, for the times to belong to the
    // row of tacked sheets.
    save.records.timesOn = code("SIT");
    save.lines = [this](OrderLines& lines) { addLines(lines); };
    // A failed store returns here, so no task is raised over sheets that were not recorded.
    if (!store(save))
        return false;
    checkAgainstDrying();
    return true;
}

// An overlay planned alone covers both sides: 100 good and 5 make-ready sheets with a waste of 3
// take 2 * 105 + 3 = 213 pieces, or 53.25 when the code marks it as cut in quarters. With the
// other side planned too, the same figures give 108.
Decimal stkorvabodo::overlayQuantity(const Material& overlay, bool alone, const Decimal& waste) const {
    const Decimal quantity = (alone ? 2 : 1) * (sit0_ + roz1_) + waste;
    return overlay.code.startsWith(quarterOverlay) ? quantity / 4 : quantity;
}

void stkorvabodo::addLines(OrderLines& lines) const {
    // Make-ready sheets use up plastic, overlay and tape like good ones, so they are added in.
    const Decimal sheets = sit0_ + roz1_;
    // The overlay waste is shared by the two sides, the odd piece on the back.
    const Decimal frontWaste = (podp1_ / 2).rounded(0, Rounding::Down);
    // Taken as the remainder, so that the two shares add up to the whole waste: 5 pieces give 2
    // and 3.
    const Decimal backWaste = podp1_ - frontWaste;
    // The test is for zero and not for sign, so a negative correction still goes through.
    if (pover_.planned() && !(sheets + frontWaste).isZero())
        lines.addStockMaterial(pover_.code, overlayQuantity(pover_, !zover_.planned(), frontWaste));
    if (zover_.planned() && !(sheets + backWaste).isZero())
        lines.addStockMaterial(zover_.code, overlayQuantity(zover_, !pover_.planned(), backWaste));
    const std::pair<const Material*, const char*> plastics[]{{&zpl_, "Z"}, {&ppl_, "P"}};
    for (const auto& [plastic, mark] : plastics) {
        if (const std::optional<Record> planned =
                plastic->planned() ? lines.plannedLine(plastic->code) : std::nullopt)
            lines.addPlannedAtStockPrice(*planned, sheets, QString::fromLatin1(mark));
    }
    if (mp_.planned() && !(sheets + podp2_).isZero()) {
        // With 18 cards, 100 sheets and 2 metres of waste the issue is 18 * 0.103333 * 100 + 2 =
        // 187.9994 metres. The smaller figure applies from 19 cards upwards.
        const Decimal perCard = pocetkaret_ > standardCardsPerSheet ? tapeOnSmallerCard : tapeOnCard;
        lines.addStockMaterial(mp_.code, pocetkaret_ * perCard * sheets + podp2_);
    }
    // The middle plastics are tacked into the good sheets only.
    for (const Material* middle : {&mpl_, &mpl1_}) {
        if (middle->planned() && !sit0_.isZero())
            lines.addStockMaterial(middle->code, sit0_, StockPricing::AtStockPrice, "M");
    }
}

void stkorvabodo::checkAgainstDrying() {
    // Without an address there is no recipient for the task, so the totals are not even read.
    if (email().isEmpty())
        return;
    // The same total of tacked sheets that the window shows, whatever the cards on a sheet.
    const Decimal tacked = recordedTotalStartingWith(unit(), order(), operation().code("SIT"));
    // Where both sides were dried, the smaller count limits what could be tacked: 500 fronts and
    // 480 backs give 480. Without any backs the fronts alone are compared.
    const Decimal fronts = recordedTotal(unit(), order(), "SU-OUT-LIC");
    const Decimal backs = recordedTotal(unit(), order(), "SU-OUT-RUB");
    raiseCrossCheck(unit(), dokldata(),
                    {.recipient = email(),
                     .message = "Sbodováno více šitů, než bylo sebráno ze sušáků.",
                     .own = tacked,
                     .before = backs.isZero() ? fronts : std::min(fronts, backs)});
}

} // namespace tavelorn
