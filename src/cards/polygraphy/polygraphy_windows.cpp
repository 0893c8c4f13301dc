#include "cards/polygraphy/polygraphy_windows.h"

#include "cards/records/operation_records.h"
#include "cards/records/operation_save.h"

namespace tavelorn {
namespace {

constexpr int noPiecesMessage = 300;

const QString countMask = "9999999";
const QString minutesMask = "9999.999";

PolygraphyCodes operationCodes(const QString& polytyp) {
    const Operation operation(polytyp);
    return {operation.code("KS"), operation.code("ODP"), operation, operation};
}

} // namespace

PolygraphyEntry::PolygraphyEntry(const EntryCall& call, const QString& caption, PolygraphyCodes codes)
    : stkorvabase(call, {.caption = caption}), codes_(std::move(codes)) {}

Layout PolygraphyEntry::entries() {
    const auto count = [this](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).valid([this, &value, name] {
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
        options(),
        Form{
            {"", label("Zadáno").width(9), label(totalsCaption())},
            {"Počet \\<zpracovaných kusů", count("sit0", sit0_), total("sit1", sit1_, countMask)},
            {"Počet \\<neshodných kusů", count("odp0", odp0_), total("odp1", odp1_, countMask)},
            {"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_),
             total("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", minutes("pripr", pripr_), total("pripr1", pripr1_, minutesMask)},
        },
    };
}

void PolygraphyEntry::nuluj() {
    for (Decimal* value : {&sit0_, &sit1_, &odp0_, &odp1_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

void PolygraphyEntry::plndata() {
    nuluj();
    sit1_ = recordedTotal(unit(), order(), codes_.pieces);
    odp1_ = recordedTotal(unit(), order(), codes_.nonconforming);
    const Minutes recorded =
        recordedMinutes(unit(), order(), hasTimeColumns(unit()) ? codes_.timed : codes_.times);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool PolygraphyEntry::record(std::vector<Measure> measures) {
    // The pieces row carries the minutes where the table keeps them in columns.
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = codes_.times,
                    .measures = std::move(measures),
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = codes_.pieces},
    };
    return saveOperation(unit(), save).saved();
}

stkorvapoly1::stkorvapoly1(const EntryCall& call, const QString& polytyp)
    : PolygraphyEntry(call, captionOf(polytyp), operationCodes(polytyp)) {}

QString stkorvapoly1::captionOf(const QString& polytyp) {
    static const std::map<QString, QString> captions{{"SITI", "Polygrafie - Šití"},
                                                     {"SKLA", "Polygrafie - Skládání"},
                                                     {"LEPE", "Polygrafie - Lepení"},
                                                     {"KOMP", "Polygrafie - Kompletace"}};
    const auto found = captions.find(polytyp.trimmed().toUpper());
    return found == captions.end() ? QString() : found->second;
}

bool stkorvapoly1::uloz() {
    // The pieces come first, whatever the user may correct.
    if (pieces().isZero()) {
        refuse(noPiecesMessage);
        return false;
    }
    if (!hasShift())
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

bool stkorvapoly2::uloz() {
    if (!hasShift())
        return false;
    return record({{"REZA-TYP", typ_}, {codes().nonconforming, nonconforming()}, {codes().pieces, pieces()}});
}

} // namespace tavelorn
