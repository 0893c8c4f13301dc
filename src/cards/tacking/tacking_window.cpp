/*
 * Records what spot-tacking consumed and posts it to the order in one save. plndata loads the
 * planned materials and sets what was already posted beside each entry. A change to the sheets
 * tacked proposes the consumption of each planned material, which the user may then correct. uloz
 * first asks about figures left at zero, then stores the measures together with the lines from
 * addLines: materials, overhead and waste. An empty material code means not planned, and that one
 * condition governs the proposals, the questions and the issues alike.
 */
#include "cards/tacking/tacking_window.h"

#include "core/context/session.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/vyspec.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

// Fixed here, while stkorvabodo changes to BC for an order with chips. plndata reads its totals
// back under the same codes that uloz writes.
const Operation tacking("BO");

const QString messages = "KORVA";
constexpr int negativeRefusal = 4;
constexpr int noProcessingTimeQuestion = 21;
constexpr int noSheetsQuestion = 320;
constexpr int noFrontOverlayQuestion = 321;
constexpr int noBackOverlayQuestion = 322;
constexpr int noTapeQuestion = 323;
constexpr int noChipsQuestion = 324;
constexpr int noPlasticQuestion = 325;
constexpr int negativeMinutesRefusal = 326;
constexpr int notAvailableMessage = 327;

const QString sheetMask = "99999999";
const QString countMask = "9999999";
const QString tapeMask = "9999999.999";
// One width for a column of figures, whatever their masks, so that the columns stand under their headings.
constexpr int sheetWidth = 9;
constexpr int consumedWidth = 11;

/// The laminating press, where the second half of the machine time is booked.
const QString press = "L1";

// Anything but Ok counts as a no, and Cancel is the default button, so a careless Enter does not
// carry the save on.
bool goesOn(int message) {
    return prompter().ask({.text = messageText(messages, message),
                           .title = "Chyba",
                           .icon = MessageIcon::Information,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Cancel}) == Answer::Ok;
}

} // namespace

// Shift and person are switched off here; uloz fills in the booking itself.
stkorvamagp::stkorvamagp(const EntryCall& call)
    : stkorvabase(call, {.caption = "Spotřeba v rámci bodování",
                         .lokace = "LA",
                         .skartlok = "SL",
                         .odpadpl1 = "ODPADOVER",
                         .odpadkart = "ODPADOVERMP",
                         .smena = false,
                         .person = false}) {}

// Both closures keep a reference to the material and run after this method has returned, so it
// must be a member of the window. They read it at each call, so the field follows a newly loaded
// plan without being rebuilt.
TextBox& stkorvamagp::consumption(const char* name, Material& material, const QString& mask) {
    return field(name, material.consumed)
        .mask(mask)
        .width(consumedWidth)
        .enabled([&material] { return material.planned(); })
        .valid([this, &material] { return consumptionCheck(material); });
}

Layout stkorvamagp::entries() {
    const auto entry = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).width(sheetWidth);
    };
    const auto total = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).width(sheetWidth).readOnly(true);
    };
    const auto issued = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).width(consumedWidth).readOnly(true);
    };
    const auto material = [](const char* code, const char* description, Material& of) {
        return Row{field(code, of.code).width(15).readOnly(true),
                   field(description, of.description).width(28).readOnly(true)};
    };
    const Form sheets{
        columnHeadings({{"Zadáno", sheetWidth}, {"Zpracováno", sheetWidth}}),
        {"Převzatý \\<plast líc", entry("plast0", plast0_, sheetMask), total("plast2", plast2_, sheetMask)},
        {"Převzatý plast \\<rub", entry("plast1", plast1_, sheetMask), total("plast3", plast3_, sheetMask)},
        {"\\<Sbodované šity", entry("sit0", sit0_, sheetMask).validIfModified([this] {
             // Runs only when the figure was changed, so consumption corrected by hand survives a
             // mere pass through this field. A real change overwrites those corrections.
             proposeFromSheets();
             return true;
         }),
         total("sit1", sit1_, sheetMask)},
        {"\\<Doba zprac.(v min)",
         field("rezie0", rezie0_).mask(countMask).width(sheetWidth).valid([this]() -> Verdict {
             // Only a negative time is refused here. Zero passes, and confirmsWhatIsMissing asks
             // about it at the save.
             if (rezie0_.sign() >= 0)
                 return true;
             stop(negativeMinutesRefusal);
             return false;
         }),
         total("r0", r0_, countMask)},
        {"Odpad pl\\<ast", entry("podp", podp_, countMask), total("podp3", podp3_, countMask)},
        {"Odpad overlay \\<bez MP", entry("podp1", podp1_, countMask), total("podp4", podp4_, countMask)},
        {"Odpad overlay s M\\<P", entry("podp2", podp2_, countMask), total("podp5", podp5_, countMask)},
    };
    const Form consumed{
        // A third heading would open a column of labels: the codes need none.
        columnHeadings({{"Spotřeba", consumedWidth}, {"Vydáno", consumedWidth}}),
        {"Spotřeba p\\<lastu",
         field("pl0", pl_.consumed)
             .mask(countMask)
             .width(consumedWidth)
             .enabled([this] { return plEnabled_; })
             .valid([this] { return consumptionCheck(pl_); }),
         issued("pl1", pl_.posted, countMask), material("pl", "plpopis", pl_)},
        {"Spotř. \\<overlay (líc)", consumption("pover0", pover_, countMask),
         issued("pover1", pover_.posted, countMask), material("pover", "poverpopis", pover_)},
        {"Spotř. overla\\<y (rub)", consumption("zover0", zover_, countMask),
         issued("zover1", zover_.posted, countMask), material("zover", "zoverpopis", zover_)},
        {"Spotřeba \\<MP", consumption("mp0", mp_, tapeMask), issued("mp1", mp_.posted, tapeMask),
         material("mp", "mppopis", mp_)},
        {"Spotřeba \\<čipů", consumption("cip0", cip_, countMask), issued("cip1", cip_.posted, countMask),
         material("cip", "cippopis", cip_)},
        {field("roz0", roz0_)
             .caption("Počet sbodováných \\<rozjezdů pro výsek")
             .enabled([this] { return cip_.planned(); })
             .changed([this] { proposeChips(); }),
         field("roz1", roz1_)
             .mask("99")
             .enabled([this] { return cip_.planned(); })
             .valid([this]() -> Verdict {
                 // The sign is tested before the proposal, because a negative count would raise
                 // the proposed chips instead of lowering them.
                 if (roz1_.sign() < 0) {
                     stop(negativeRefusal);
                     return false;
                 }
                 proposeChips();
                 return true;
             })},
    };
    return Row{sheets, consumed};
}

void stkorvamagp::nuluj() {
    // roz0_ and roz1_ are in neither list, so the run-in setting, which starts at 3 sheets,
    // carries over from order to order.
    for (Material* material : {&pl_, &pover_, &zover_, &mp_, &cip_})
        *material = {};
    for (Decimal* value : {&plast0_, &plast1_, &plast2_, &plast3_, &sit0_, &sit1_, &rezie0_, &r0_, &podp_,
                           &podp1_, &podp2_, &podp3_, &podp4_, &podp5_})
        *value = 0;
}

void stkorvamagp::plndata() {
    nuluj();
    Cursor plan = unit().open(vyspec::table, "doklad");
    Cursor stock = unit().open(skcisl::table, "kod");
    const std::pair<const char*, Material*> planned[]{
        {"ZPLAST", &pl_}, {"POVER", &pover_}, {"ZOVER", &zover_}, {"MGPASKA", &mp_}, {"BCIP", &cip_}};
    for (const auto& [type, material] : planned) {
        // The plan's first live row of exactly that type.
        for (const Record& row : plan.startingWith(order(), QString::fromLatin1(type))) {
            // A cancelled row is passed over and the search goes on; the break below stops at the
            // first live one, so later rows of the type have no effect.
            if (row[vyspec::zruseno])
                continue;
            material->code = QString(row[vyspec::kod]).trimmed();
            material->description = stock.seek(material->code) ? stock[skcisl::popis] : QString();
            break;
        }
    }
    // The plastic is consumed only against its planned line at the workshop.
    plEnabled_ = pl_.planned() && plannedLineOf(unit(), order(), lokace(), pl_.code);
    // Emptying the material, and not just disabling its field, also keeps it out of the proposals,
    // the questions and the issue. It has to happen before the posted quantities are read below.
    if (pl_.planned() && !plEnabled_)
        pl_ = {};

    sit1_ = recordedTotal(unit(), order(), tacking.code("SIT"));
    plast3_ = recordedTotal(unit(), order(), tacking.code("RUB"));
    plast2_ = recordedTotal(unit(), order(), tacking.code("LIC"));
    // The posted quantity is multiplied by 60 to stand beside the entry in minutes: 1.5 becomes
    // 90.
    r0_ = (posted("VK", kodvrez(), false) * 60).rounded();
    for (Material* material : {&mp_, &pover_, &zover_, &pl_, &cip_})
        material->posted = material->planned() ? posted("SK", material->code, false) : Decimal();
    // The three codes pair with podp_, podp1_ and podp2_ in the same order as in addLines;
    // changing one place alone would show a total beside the wrong entry.
    const WasteCodes waste = wasteCodes();
    podp3_ = posted("SK", waste.oneSided, true);
    podp4_ = posted("SK", waste.twoSided, true);
    podp5_ = posted("SK", waste.cards, true);
}

// Adds up the order's rows that match side, type, location and code exactly. A blank code gives
// zero without reading the table, so an unset code cannot pick up rows that have none.
Decimal stkorvamagp::posted(const QString& type, const QString& code, bool receipt) const {
    if (code.trimmed().isEmpty())
        return {};
    Decimal total;
    for (const Record& line : unit().open(skuchb::table, "CISLOUC").startingWith(Prefix{order().text()})) {
        if (line[skuchb::skstr] == receipt && line[skuchb::typ] == type && line[skuchb::lokace] == lokace() &&
            line[skuchb::kod] == code)
            total += line[skuchb::mnoz];
    }
    return total;
}

void stkorvamagp::proposeFromSheets() {
    if (mp_.planned())
        mp_.consumed = sit0_ * 1.8_d;
    // Without a back overlay the front one covers both sides: 100 sheets propose 200 pieces,
    // against 100 of each when both are planned. The tape for those sheets is proposed as 180.
    if (pover_.planned())
        pover_.consumed = zover_.planned() ? sit0_ : sit0_ * 2;
    if (zover_.planned())
        zover_.consumed = sit0_;
    if (pl_.planned())
        pl_.consumed = sit0_;
    proposeChips();
}

// With 100 sheets tacked and 3 of them run-in, 97 * 18 = 1746 chips are proposed; with the box
// unticked it is 1800. Called on a change of the sheets, the box or the run-in count, since each
// of them alters the result.
void stkorvamagp::proposeChips() {
    // The run-in sheets carry no chips.
    if (cip_.planned())
        cip_.consumed = (sit0_ - (roz0_ ? roz1_ : Decimal())) * chipsPerSheet;
}

// A negative quantity keeps the user in the field, while one above the available stock shows a
// message and is accepted.
Verdict stkorvamagp::consumptionCheck(const Material& material) const {
    if (material.consumed.sign() < 0) {
        stop(negativeRefusal);
        return false;
    }
    // More than is free is only pointed out: the line is written as entered.
    if (const Decimal available = stockFigures(unit(), lokace(), material.code).available;
        material.consumed > available) {
        // Set before the message is shown, as it supplies the stock text under the name zasoba.
        const Scope told{{"zasoba", availabilityText(unit(), lokace(), material.code, available)}};
        stop(notAvailableMessage);
    }
    return true;
}

// With no plastic and no sheets there is one question and the rest are skipped. Plastic taken over
// without sheets passes unasked, since no consumption is expected yet. Otherwise each planned
// material left at zero is asked about in turn, and the first refusal ends the save.
bool stkorvamagp::confirmsWhatIsMissing() const {
    if (plast0_.isZero() && plast1_.isZero() && sit0_.isZero())
        return goesOn(noSheetsQuestion);
    if (sit0_.isZero())
        return true;
    const std::pair<const Material*, int> consumed[]{{&pover_, noFrontOverlayQuestion},
                                                     {&zover_, noBackOverlayQuestion},
                                                     {&mp_, noTapeQuestion},
                                                     {&cip_, noChipsQuestion},
                                                     {&pl_, noPlasticQuestion}};
    for (const auto& [material, question] : consumed) {
        if (material->planned() && material->consumed.isZero() && !goesOn(question))
            return false;
    }
    return !rezie0_.isZero() || goesOn(noProcessingTimeQuestion);
}

bool stkorvamagp::uloz() {
    if (!confirmsWhatIsMissing())
        return false;
    // No times are passed along: the minutes go out as overhead lines from addLines instead.
    OperationSave save = prepareSave(tacking);
    // The consumption is the user's at the computer's date, whoever the window would book work for.
    save.records.booking = {.person = session().gaktjmeno, .date = Clock::today()};
    save.records.measures = {
        {tacking.code("LIC"), plast0_}, {tacking.code("RUB"), plast1_}, {tacking.code("SIT"), sit0_}};
    save.lines = [this](OrderLines& lines) { addLines(lines); };
    return store(save);
}

void stkorvamagp::addLines(OrderLines& lines) const {
    for (const Material* overlay : {&pover_, &zover_}) {
        if (overlay->planned())
            lines.addIssueAtUnitPrice(overlay->code, overlay->consumed);
    }
    // The plastic is issued only against its planned line, which is looked up again at the save;
    // if there is none, nothing is issued for it.
    if (const std::optional<Record> planned = pl_.planned() ? lines.plannedLine(pl_.code) : std::nullopt)
        lines.addPlannedMaterial(*planned, pl_.consumed);
    if (mp_.planned())
        lines.addIssueAtUnitPrice(mp_.code, mp_.consumed);
    if (cip_.planned()) {
        // A planned chip line counts while some of it is still to be permitted or delivered.
        const std::optional<Record> planned = lines.plannedLine(cip_.code, [](const Record& line) {
            // With 1000 planned, 400 permitted and 500 delivered, 100 are left and the line
            // counts; at 600 delivered it no longer does, and the chips are issued at unit price
            // instead.
            return line[skpzhb::mnoz] > line[skpzhb::mnpovo] + line[skpzhb::dodano];
        });
        if (planned)
            lines.addPlannedMaterial(*planned, cip_.consumed);
        else
            lines.addIssueAtUnitPrice(cip_.code, cip_.consumed);
    }
    // Each call adds two lines or none. The two differ in the work code and in the second part of
    // the place given for the minutes.
    addOverhead(lines, kodvrez(), {lokace(), press});
    addOverhead(lines, kodsrez(), {lokace(), QString()});
    const WasteCodes codes = wasteCodes();
    // Points into codes, which therefore has to stay alive until the loop is done.
    const std::pair<const QString*, const Decimal*> waste[]{
        {&codes.oneSided, &podp_}, {&codes.twoSided, &podp1_}, {&codes.cards, &podp2_}};
    for (const auto& [code, quantity] : waste)
        lines.addWasteReceipt(*code, *quantity);
}

// One price, found from the minutes, serves both lines: 30 minutes and 100 sheets give a line of
// 30 and a line of 100 at the press. Without a price neither line is written.
void stkorvamagp::addOverhead(OrderLines& lines, const QString& workCode, const WorkPlace& forMinutes) const {
    // The machine time at the workshop, and as much again in hours of sheets at the press; both at the price
    // of the minutes.
    const std::optional<Decimal> price = lines.workPrice(workCode, rezie0_);
    if (!price)
        return;
    lines.addWork(workCode, *price, rezie0_, forMinutes);
    lines.addWork(workCode, *price, sit0_, {press, QString()});
}

} // namespace tavelorn
