/*
 * Runs two windows that count good and destroyed cards, each under a fixed operation. Both clear
 * before filling from the order, and both save the minutes on the good cards' row. The 509 line
 * also puts three options into the good cards' code, so reading its total back needs a search by
 * the start of the code.
 */
#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"

namespace tavelorn {
namespace {

const Operation gsmPunching("VG");
const Operation line509("P9");

} // namespace

stkorvavysgsm::stkorvavysgsm(const EntryCall& call)
    : stkorvabase(call, {.caption = "GSM výsek"}),
      counts_({{"vysk", "Vyseknuté \\<karty", "vysk0", "VYSEK"},
               {"zvysk", "Karty \\<zničené výsekem", "zvysk0", "ZVYSEK"}}) {}

Layout stkorvavysgsm::entries() {
    return Form{
        headings(),           counts_.row(*this, 0),       counts_.row(*this, 1),
        counts_.processingRow(*this), counts_.preparationRow(*this),
    };
}

void stkorvavysgsm::nuluj() {
    counts_.clear();
    clearShift();
}

void stkorvavysgsm::plndata() {
    nuluj();
    counts_.fill(unit(), order(), gsmPunching);
}

bool stkorvavysgsm::uloz() {
    if (!goesOnDespite({{counts_.entered("VYSEK").isZero(), machineMessages::noPunchedCards}}))
        return false;
    OperationSave save = prepareSave(gsmPunching, counts_.minutes());
    save.records.measures = counts_.measures(gsmPunching);
    save.records.timesOn = gsmPunching.code("VYSEK");
    return store(save);
}

stkorval509::stkorval509(const EntryCall& call)
    : stkorvabase(call, {.caption = "Linka 509"}),
      counts_({{"sit0", "Počet \\<dobrých karet", "sit1", "KART"},
               {"podp", "Počet \\<zničených karet", "podp1", "ODPADK"}},
              {.processingCaption = "Doba zpra\\<cování (v min.):"}) {}

// The three places are fixed, one character each: thermo print and stripe coding without overlay
// end the code in KARTT0P, a run with none of them in KART000.
QString stkorval509::goodCardsCode(bool thermoPrint, bool overlay, bool stripeCoding) {
    return line509.code("KART") + (thermoPrint ? "T" : "0") + (overlay ? "T" : "0") +
           (stripeCoding ? "P" : "0");
}

Layout stkorval509::entries() {
    return Column{
        Form{headings(), counts_.row(*this, 0), counts_.row(*this, 1), counts_.processingRow(*this),
             counts_.preparationRow(*this)},
        Row{
            field("tp1", tp1_).caption("\\<Termoprint jednobarevný"),
            field("tpcmyk", tpcmyk_).caption("\\<Overlay"),
            field("kodmp", kodmp_).caption("\\<Kódování MP"),
        },
    };
}

// The options are part of the code that a save writes, so one left ticked would carry over to the
// next order's records.
void stkorval509::nuluj() {
    counts_.clear();
    tp1_ = tpcmyk_ = kodmp_ = false;
    clearShift();
}

void stkorval509::plndata() {
    nuluj();
    // This comes before the loop, which then puts its own totals in place for both measures.
    counts_.fill(unit(), order(), line509);
    // The good cards are recorded under a code of the run's operations, so their total is of them all.
    for (const char* measure : {"KART", "ODPADK"})
        counts_.total(measure) = recordedTotalStartingWith(unit(), order(), line509.code(measure));
}

bool stkorval509::uloz() {
    const Decimal& good = counts_.entered("KART");
    if (!goesOnDespite({{good.isZero(), machineMessages::noGoodCards, Missing::RefusesUnlessCorrecting}}))
        return false;
    // The same composed code has to serve the count and the minutes, which `timesOn` places on the
    // row of that code.
    const QString goodCards = goodCardsCode(tp1_, tpcmyk_, kodmp_);
    OperationSave save = prepareSave(line509, counts_.minutes());
    save.records.measures = {{goodCards, good}, {line509.code("ODPADK"), counts_.entered("ODPADK")}};
    save.records.timesOn = goodCards;
    return store(save);
}

} // namespace tavelorn
