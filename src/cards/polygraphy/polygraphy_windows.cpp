/*
 * Enters the pieces, the nonconforming pieces and the minutes of a finishing operation and stores
 * them as operation records. The base class lays out the rows, clears them and reads back the
 * recorded totals, all by the codes it is constructed with. The derived classes supply those
 * codes, check the entry in uloz and hand their measures to record, which adds the minutes and
 * stores the whole.
 */
#include "cards/polygraphy/polygraphy_windows.h"

#include "cards/records/operation_records.h"

namespace tavelorn {
namespace {

constexpr int noPiecesMessage = 300;


// One operation fills both time roles here, so times and timed are equal: "SKLA" gives "SKLA-KS",
// "SKLA-ODP" and twice the operation itself. Cutting passes two different operations instead.
PolygraphyCodes operationCodes(const QString& polytyp) {
    const Operation operation(polytyp);
    return {operation.code("KS"), operation.code("ODP"), operation, operation};
}

} // namespace

// counts_ is built from codes_ and not from the parameter, which has been moved from by then. This
// relies on codes_ being declared before counts_ in the class.
PolygraphyEntry::PolygraphyEntry(const EntryCall& call, const QString& caption, PolygraphyCodes codes)
    : stkorvabase(call, {.caption = caption}), codes_(std::move(codes)),
      counts_({{"sit0", "Počet \\<zpracovaných kusů", "sit1", codes_.pieces},
               {"odp0", "Počet \\<neshodných kusů", "odp1", codes_.nonconforming}},
              {.digits = 7}) {}

Layout PolygraphyEntry::entries() {
    return Column{
        options(),
        Form{headings("Zadáno", totalsCaption()), counts_.row(*this, 0), counts_.row(*this, 1),
             counts_.processingRow(*this), counts_.preparationRow(*this)},
    };
}

void PolygraphyEntry::nuluj() {
    counts_.clear();
    clearShift();
}

// Clears first, so that nothing entered or shown for the previous order stays in the rows.
void PolygraphyEntry::plndata() {
    nuluj();
    for (const QString& code : {codes_.pieces, codes_.nonconforming})
        counts_.total(code) = recordedTotal(unit(), order(), code);
    // The minutes must be read under the operation they were written by, which depends on whether
    // the unit's table has time columns: for cutting "REZA" with them, "RE" without.
    counts_.showRecorded(
        recordedMinutes(unit(), order(), hasTimeColumns(unit()) ? codes_.timed : codes_.times));
}

bool PolygraphyEntry::record(std::vector<Measure> measures) {
    // The pieces row carries the minutes where the table keeps them in columns.
    OperationSave save = prepareSave(codes_.times, counts_.minutes());
    save.records.measures = std::move(measures);
    // Names the measure that takes the minutes, so the list passed in has to contain one under
    // codes_.pieces, as both callers' lists do.
    save.records.timesOn = codes_.pieces;
    return store(save);
}

// operationCodes takes the type as it is given, while captionOf trims it and raises its case.
// createFinishing therefore normalises the type before it creates the window.
stkorvapoly1::stkorvapoly1(const EntryCall& call, const QString& polytyp)
    : PolygraphyEntry(call, captionOf(polytyp), operationCodes(polytyp)) {}

QString stkorvapoly1::captionOf(const QString& polytyp) {
    static const std::map<QString, QString> captions{{"SITI", "Polygrafie - Šití"},
                                                     {"SKLA", "Polygrafie - Skládání"},
                                                     {"LEPE", "Polygrafie - Lepení"},
                                                     {"KOMP", "Polygrafie - Kompletace"}};
    // " skla " finds "SKLA". The empty answer for an unknown type is what createFinishing tests
    // before it makes a window.
    const auto found = captions.find(polytyp.trimmed().toUpper());
    return found == captions.end() ? QString() : found->second;
}

bool stkorvapoly1::uloz() {
    // The pieces come first, whatever the user may correct.
    if (!goesOnDespite({{pieces().isZero(), noPiecesMessage, Missing::Refuses}}))
        return false;
    return record({{codes().pieces, pieces()}, {codes().nonconforming, nonconforming()}});
}

stkorvapoly2::stkorvapoly2(const EntryCall& call)
    : PolygraphyEntry(call, "Polygrafie - Řezání",
                      {"REZA-SIT", "REZA-ODP", Operation("RE"), Operation("REZA")}) {}

Layout stkorvapoly2::options() {
    return Form{
        {"\\<Typ řezání", field<OptionGroup>("typ", typ_)
                              .options({"Řezání na tiskový formát", "Řezání na formát pro další zpracování",
                                        "Řezání na výsledný formát"})},
    };
}

// Requires the shift but no pieces: a count of zero still goes on to record.
bool stkorvapoly2::uloz() {
    if (!hasShift())
        return false;
    // The kind of cut is stored as the number of an ordinary measure: 3 under "REZA-TYP" for the
    // final format.
    return record({{"REZA-TYP", typ_}, {codes().nonconforming, nonconforming()}, {codes().pieces, pieces()}});
}

} // namespace tavelorn
