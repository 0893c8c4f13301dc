/*
 * Records the plates, spoiled plates and minutes that an order's assembly used, and turns them
 * into stock issues at saving. The typed values (`good`, `podp_`, `rezie0_`, `pripr_`) sit beside
 * read-only totals of what the order already has recorded. frontIssue() and backIssue() divide the
 * spoiled plates between the sides, and the field checks, the check at saving and the issued lines
 * go through them, so that the quantity checked is the quantity issued.
 */
#include "cards/assembly/plate_window.h"

#include "cards/entry/stock_items.h"
#include "core/look_ups/available_stock.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

const Operation assembly("MO");

constexpr int noProcessingTimeQuestion = 21;
constexpr int notAvailableRefusal = 62;
constexpr int noPlateQuestion = 501;
constexpr int noPlatesUsedQuestion = 502;

const QString plateMask = "9999999";
const QString minutesMask = "9999.999";
const QString plates = R"(ALLTRIM(KOMODITA) == "KOVOLIST")";

} // namespace

stkorvaofset::stkorvaofset(const EntryCall& call)
    : stkorvabase(call, {.caption = "Spořeba v rámci montáže", .lokace = "MO"}) {}

// The control names grow from `name`: for "kovol" they are kovol, kovolpopis, kovolbtn, kovol0 and
// kovol1. plateCheck() builds the name ending in 0 again, so the two must agree. `plate` has to
// outlive the window's controls, as the check keeps a reference to it.
Row stkorvaofset::plateRow(const char* caption, const char* name, Plate& plate) {
    const QString code = QString::fromLatin1(name);
    return Row{
        caption,
        Row{field(code, plate.code).width(16).readOnly(true),
            field(code + "popis", plate.description).width(30).readOnly(true),
            button(code + "btn", "...",
                   [this, code] {
                       showStockItems(unit(), control(code),
                                      {.caption = "Číselník zásob", .filter = plates, .location = lokace()});
                   })
                .withoutValidation()},
        field(code + "0", plate.good).mask(plateMask).width(9).valid([this, name, &plate] {
            // The address tells the sides apart, since both plates may carry the same code.
            return plateCheck(name, plate, &plate == &kovol_ ? frontIssue() : backIssue());
        }),
        field(code + "1", plate.total).mask(plateMask).width(9).readOnly(true),
    };
}

Layout stkorvaofset::entries() {
    const auto total = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).width(9).readOnly(true);
    };
    return Column{
        Row{spacer(), label("Spotřeba kovolistů celkem (jen dobré)")},
        Form{
            plateRow("\\<Líc:", "kovol", kovol_),
            plateRow("\\<Rub:", "kovor", kovor_),
            {"\\<Odpad v (ks)", spacer(), field("podp", podp_).mask(plateMask).width(9).valid([this] {
                 return quantityCheck(podp_, control("podp"));
             }),
             total("podp1", podp1_, plateMask)},
            {"\\<Doba zprac.(v min.)", spacer(),
             field("rezie0", rezie0_).mask(minutesMask).width(9).valid([this] {
                 return quantityCheck(rezie0_, control("rezie0"));
             }),
             total("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", spacer(),
             field("pripr", pripr_).mask(minutesMask).width(9).valid([this] { return timeCheck(pripr_, control("pripr")); }),
             total("pripr1", pripr1_, minutesMask)},
        },
    };
}

void stkorvaofset::opened() {
    // One plate that the assembly has in stock is proposed for both sides.
    Cursor cards = unit().open(skcisl::table, "kod");
    for (const Record& state : unit().open(skstlo::table, "kod").all()) {
        // The seek comes before the commodity test because it moves `cards` to the row that the
        // test and the description read.
        if (state[skstlo::lokace] != lokace() || state[skstlo::stav] <= 0 ||
            !cards.seek(state[skstlo::kod]) || QString(cards[skcisl::komodita]).trimmed() != u"KOVOLIST")
            continue;
        for (Plate* plate : {&kovol_, &kovor_}) {
            plate->code = QString(state[skstlo::kod]).trimmed();
            plate->description = cards[skcisl::popis];
        }
        return;
    }
}

void stkorvaofset::nuluj() {
    // The plate codes are left out, so the plates proposed at opening or picked by hand survive a
    // reset.
    for (Decimal* value : {&kovol_.good, &kovol_.total, &kovor_.good, &kovor_.total, &podp_, &podp1_,
                           &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

void stkorvaofset::plndata() {
    // Must come first, as it also zeroes the totals filled below.
    nuluj();
    kovol_.total = recordedTotal(unit(), order(), assembly.code("LIC"));
    kovor_.total = recordedTotal(unit(), order(), assembly.code("RUB"));
    podp1_ = recordedTotal(unit(), order(), assembly.code("ODPAD"));
    const Minutes recorded = recordedMinutes(unit(), order(), assembly);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

Decimal stkorvaofset::frontIssue() const {
    // With 4 good front plates and 1 spoiled this gives 5, and the back then issues only its good
    // ones. Without a front plate code it is 0, whatever was typed.
    return kovol_.code.isEmpty() ? Decimal() : kovol_.good + podp_;
}

Decimal stkorvaofset::backIssue() const {
    // The spoiled plates land here only when the front issues nothing, so they are not counted
    // twice: no front, 3 good and 2 spoiled make 5.
    return kovor_.good + (frontIssue().isZero() ? podp_ : Decimal());
}

Verdict stkorvaofset::plateCheck(const char* name, const Plate& plate, const Decimal& issued) const {
    // A negative count could pass freeCheck(), which accepts an issue of zero or less, so it goes
    // to quantityCheck() instead.
    if (plate.good.sign() < 0)
        return quantityCheck(plate.good, control(QString::fromLatin1(name) + "0"));
    return freeCheck(plate, issued);
}

Verdict stkorvaofset::freeCheck(const Plate& plate, const Decimal& issued) const {
    // Nothing issued asks for nothing free.
    const Decimal available = stockFigures(unit(), lokace(), plate.code).available;
    if (issued <= 0 || plate.code.isEmpty() || issued <= available)
        return true;
    const Scope told{{"zasoba", availabilityText(unit(), lokace(), plate.code, available)}};
    stop(notAvailableRefusal);
    return false;
}

bool stkorvaofset::uloz() {
    if (!goesOnDespite({{kovol_.code.isEmpty() && kovor_.code.isEmpty(), noPlateQuestion},
                        {kovol_.good.isZero() && kovor_.good.isZero(), noPlatesUsedQuestion},
                        {rezie0_.isZero(), noProcessingTimeQuestion}}))
        return false;
    // The spoiled plates may have come after the good ones were checked, and one plate may go on both lines.
    const bool onePlate = kovol_.code == kovor_.code;
    // With one plate on both lines, 5 for the front and 4 for the back are tested as 9, since each
    // could fit the stock alone. Two empty codes count as one plate too and pass, as freeCheck()
    // accepts an empty code.
    if (!freeCheck(kovol_, onePlate ? frontIssue() + backIssue() : frontIssue()) ||
        (!onePlate && !freeCheck(kovor_, backIssue())))
        return false;
    OperationSave save = prepareSave(assembly, {rezie0_, pripr_});
    // The measures keep good and spoiled plates apart, under the same codes that plndata() asks
    // for, while the stock lines issue them together.
    save.records.measures = {
        {assembly.code("LIC"), kovol_.good}, {assembly.code("RUB"), kovor_.good}, {assembly.code("ODPAD"), podp_}};
    save.lines = [this](OrderLines& lines) {
        addOverheads(lines, rezie0_);
        if (!kovol_.code.isEmpty())
            lines.addStockMaterial(kovol_.code, frontIssue());
        if (!kovor_.code.isEmpty())
            lines.addStockMaterial(kovor_.code, backIssue());
    };
    return store(save);
}

} // namespace tavelorn
