/*
 * Builds the packing entry form, fills in the order's recorded totals and turns what was entered
 * into measures, times and a stock line. The flag pomoc_ steers all of it: it decides which fields
 * show, which totals plndata reads and which records prepared makes. Fields are bound to the
 * members by reference, so saving reads the members and not the controls. The tape is chosen once
 * on opening and outlasts the clearing between orders.
 */
#include "cards/finishing/packing_window.h"

#include "cards/entry/stock_items.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"

namespace tavelorn {
namespace {

const Operation packing("BA");

constexpr int noPackedCardsMessage = 63;

const QString countMask = "99999999";
const QString metresMask = "9999999.999";
const QString minutesMask = "9999.999";

} // namespace

stkorvabaleni::stkorvabaleni(const EntryCall& call)
    : stkorvabase(call, {.caption = "Balení karet", .lokace = "BA"}) {}

Layout stkorvabaleni::entries() {
    // These conditions capture the window and read its flags when called, so a field follows
    // pomoc_ and letaky_ as they change.
    const auto normal = [this] { return !pomoc_; };
    const auto leaflets = [this] { return letaky_; };
    // The check outlives this call, so it captures the referred member and the name pointer; pass
    // only members of the window and string literals.
    const auto quantity = [this](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).valid([this, &value, name] {
            return quantityCheck(value, control(name));
        });
    };
    const auto minutes = [this](const char* name, Decimal& value) -> TextBox& {
        return minutesField(name, value);
    };
    const auto total = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).readOnly(true);
    };
    return Column{
        Form{
            {"Balící páska", field("kovol", kovol_).upper().length(15).width(16).readOnly(true),
             field("kovolpopis", kovolpopis_).width(36).readOnly(true)},
        },
        Form{
            {"", label("Zadáno").width(12), label("Již zpracováno")},
            {"Počet zabalených ka\\<ret", quantity("sit0", sit0_, countMask),
             total("sit1", sit1_, countMask)},
            {"Odpad \\<balící pásky (m)", quantity("podp", podp_, metresMask).visible(normal),
             total("podp1", podp1_, metresMask).visible(normal)},
            {field("letaky", letaky_).caption("Přibalovány \\<letáky").visible(normal)},
            {"Počet přibalených le\\<táků",
             quantity("let0", let0_, countMask).enabled(leaflets).visible(normal),
             total("let1", let1_, countMask).visible(normal)},
            {"Odpad letáků (\\<ks)", quantity("odpl", odpl_, countMask).enabled(leaflets).visible(normal),
             total("odpl1", odpl1_, countMask).visible(normal)},
            // The assistant's mode records no time, so none can be typed there to be lost.
            {"Doba zpra\\<cování (v min.):", minutes("rezie0", rezie0_).enabled(normal),
             total("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", minutes("pripr", pripr_).enabled(normal),
             total("pripr1", pripr1_, minutesMask)},
        },
        Form{
            {field("pomoc", pomoc_).caption("Pomocník při b\\<alení").valid([this] {
                switchMode();
                return true;
            })},
        },
    };
}

// Without a match both tape fields stay as they were, and while the code is blank a save adds no
// tape line.
void stkorvabaleni::opened() {
    // The first tape of the packing room that has stock, by its code.
    Cursor cards = unit().open(skcisl::table, "kod");
    for (const Record& state : unit().open(skstlo::table, "kod").startingWith(lokace())) {
        // The order of the conditions matters: the seek must place the cards cursor before
        // komodita is read, and popis below comes from that same card.
        if (state[skstlo::stav] > 0 && cards.seek(state[skstlo::kod]) &&
            cards[skcisl::komodita].trimmed() == u"BALPASKA") {
            kovol_ = QString(state[skstlo::kod]).trimmed();
            kovolpopis_ = cards[skcisl::popis];
            return;
        }
    }
}

// Leaves pomoc_ and the tape alone, since plndata clears first and then reads pomoc_ to choose the
// totals.
void stkorvabaleni::nuluj() {
    for (Decimal* value : {&sit0_, &sit1_, &podp_, &podp1_, &let0_, &let1_, &odpl_, &odpl1_, &rezie0_,
                           &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    letaky_ = false;
    clearShift();
}

// Clearing comes before the test for an order, so without one the window shows zeros and not the
// totals of the order before.
void stkorvabaleni::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    // The assistant's cards have a code of their own and are not part of the total under KARTY;
    // the other totals and the times stay zero in this mode.
    if (pomoc_) {
        sit1_ = recordedTotal(unit(), order(), packing.code("POMOC"));
        return;
    }
    sit1_ = recordedTotal(unit(), order(), packing.code("KARTY"));
    podp1_ = recordedTotal(unit(), order(), packing.code("ODPADP"));
    let1_ = recordedTotal(unit(), order(), packing.code("LETAKY"));
    odpl1_ = recordedTotal(unit(), order(), packing.code("ODPADL"));
    const Minutes recorded = recordedMinutes(unit(), order(), packing);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

void stkorvabaleni::switchMode() {
    plndata();
}

// The assistant's branch passes no minutes to prepareSave. In the other branch the processing time
// goes first and the preparation time second, the order in which Minutes takes them.
OperationSave stkorvabaleni::prepared() const {
    if (pomoc_) {
        OperationSave save = prepareSave(packing);
        save.records.measures = {{packing.code("POMOC"), sit0_}};
        return save;
    }
    OperationSave save = prepareSave(packing, {rezie0_, pripr_});
    save.records.measures = {{packing.code("KARTY"), sit0_},
                             {packing.code("ODPADP"), podp_},
                             {packing.code("LETAKY"), let0_},
                             {packing.code("ODPADL"), odpl_}};
    return save;
}

bool stkorvabaleni::uloz() {
    // Asked before anything is prepared, so a refusal leaves the entries as they are and stores
    // nothing.
    if (!goesOnDespite({{sit0_.isZero(), noPackedCardsMessage, Missing::RefusesUnlessCorrecting}}))
        return false;
    OperationSave save = prepared();
    if (!pomoc_) {
        // The lines are handed to store as a function that reads the members when it runs, so they
        // must not be cleared before then. The assistant's mode sets none and issues no tape.
        save.lines = [this](OrderLines& lines) {
            if (kovol_.trimmed().isEmpty() || sit0_.isZero())
                return;
            // For 500 cards and 3.5 m wasted this is 500 * 0.2 + 3.5 = 103.5 m on one line. With
            // no cards the test above adds no line, even when waste was entered.
            lines.addStockMaterial(kovol_, sit0_ * tapePerCard() + podp_);
        };
    }
    return store(save);
}

} // namespace tavelorn
