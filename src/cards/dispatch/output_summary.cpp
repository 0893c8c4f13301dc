/*
 * Turns an order's operation records into the text of the output check and the counts of good and
 * rejected cards. outputSummary drives one Summary object, which looks up the values and appends
 * to a single text, so the order of the calls is the order of the sections. Sections from the two
 * tables are printed even when their values are zero; those for levels, cutting and polygraphy
 * appear only where records exist. The card counts come from the level sections and are corrected
 * at the end by the cards destroyed in chip gluing.
 */
#include "cards/dispatch/output_summary.h"

#include "cards/records/operation_records.h"
#include "handles/vypreb.h"
#include "platform/formula/mask.h"

namespace tavelorn {
namespace {

const QString lineEnd = "\r\n";

/// A value line: a label and what the order recorded under its codes; a code with "*" at its end takes
/// every code that begins with it.
struct ValueLine {
    const char* label;
    // The values of all the codes listed are added up into the one number shown.
    std::initializer_list<const char*> codes;
};

// An initializer_list refers to its array without owning it. The tables below are constants of the
// namespace, so their arrays last as long as the program; a Section built inside a function and
// returned would be left without its lines.
struct Section {
    const char* heading;
    std::initializer_list<ValueLine> lines;
};

// clang-format off
const Section beforeInspection[]{
    {"DTP", {{"Doba zpracování :", {"DTP-DOBA"}}}},
    {"Montáž", {{"Kovolisty líc :", {"MO-LIC"}}, {"Kovolisty rub :", {"MO-RUB"}}, {"Doba zpracování :", {"MO-DOBA"}}}},
    {"Ofsetový tisk", {{"Potištěný plast líc :", {"TI-LIC"}}, {"Potištěný plast rub :", {"TI-RUB"}},
                       {"Doba zpracování :", {"TI-DOBA"}}}},
    {"Síto tisk", {{"Potištěný plast líc :", {"SI-LIC"}}, {"Potištěný plast rub :", {"SI-RUB"}},
                   {"Doba zpracování :", {"SI-DOBA*"}}}},
    {"Digitální tisk", {{"Potištěný plast líc :", {"TD-LIC"}}, {"Potištěný plast rub :", {"TD-RUB"}},
                        {"Doba zpracování :", {"TD-DOBA"}}}},
    {"Sušení", {{"Počet uložených líců :", {"SU-IN-LIC"}}, {"Počet sebraných líců :", {"SU-OUT-LIC"}},
                {"Počet uložených rubů :", {"SU-IN-RUB"}}, {"Počet sebraných rubů :", {"SU-OUT-RUB"}}}},
    {"Bodování", {{"Počet sbodovaných šitů :", {"BO-SIT*"}}, {"Počet rozjezdových šitů :", {"BO-VYROZJ*"}}}},
    {"Laminace", {{"Počet zalaminovaných šitů :", {"LA-SIT"}}, {"Počet zničených šitů :", {"LA-ODPAD"}}}},
    {"Výsek", {{"Počet vysknutých karet :", {"VY-VYSEK"}}, {"Počet nevysknutých karet :", {"VY-NEVYSEK"}},
               {"Počet karet zničených výsekem:", {"VY-ZVYSEK"}}}},
    {"Výsek otvorů", {{"Počet dobrých karet :", {"VO-VYSEK"}}, {"Počet karet zničených výsekem:", {"VO-ZVYSEK"}}}},
    {"Lepení 3M folie", {{"Počet dobrých šitů :", {"L3-DOBRE"}}, {"Počet zničených šitů:", {"L3-ODPADS"}},
                         {"Počet zničených folií:", {"L3-ODPADF"}}}},
    {"Kontrola čipů", {{"Počet dobrých čipů:", {"KC-DOBRE"}}, {"Počet vadných čipů:", {"KC-VADNE"}}}},
};

const Section afterInspection[]{
    {"Čipovka", {{"Počet osazených karet:", {"CI-KARTY"}}, {"Počet zničených karet:", {"CI-ODPADK"}},
                 {"Počet zničených čipů:", {"CI-ODPADC"}}}},
    {"Lepení karet na letáky", {{"Počet dobrých karet :", {"LK-DOBRE"}}, {"Počet zničených letáků:", {"LK-ODPAD"}}}},
    {"Balení karet", {{"Počet zabalených karet:", {"BA-KARTY"}}, {"Množství zničené pásky:", {"BA-ODPADP"}},
                      {"Počet přibalených letáků:", {"BA-LETAKY"}}, {"Počet zničených letáků:", {"BA-ODPADL"}}}},
};

/// The polygraphy shown only where the order has records of it.
const std::pair<const char*, const char*> polygraphy[]{
    {"SKLA", "Skládání polygrafie"}, {"SITI", "Šití polygrafie"}, {"LEPE", "Lepení polygrafie"},
    {"KOMP", "Kompletace polygrafie"},
};
// clang-format on

const QString inspectionLevels = "-HCK";

// Collects the text as its methods are called and keeps the order for every lookup. It holds the
// unit by reference, so it must not outlive it.
class Summary {
public:
    Summary(const Unit& unit, const DocumentNumber& order) : unit_(unit), order_(order) {}

    // "SI-DOBA*" adds up every code beginning with "SI-DOBA", while "TI-DOBA" takes that code
    // alone.
    Decimal total(const QString& code) const {
        if (code.endsWith(u'*'))
            return recordedTotalStartingWith(unit_, order_, code.chopped(1));
        return recordedTotal(unit_, order_, code);
    }
    // Asks whether a record exists, not what it holds: a record with a quantity of zero still
    // brings its section into the text.
    bool has(const QString& prefix) const {
        Cursor records = openRecords(unit_, "doklad");
        return records.seek(order_, Prefix{prefix});
    }

    void heading(const QString& text) { text_ += text + lineEnd; }
    // Rounding touches only the text; the methods that return a value return it unrounded.
    void line(const QString& label, const Decimal& value) {
        text_ += label + masked(value.rounded(), "999 999 999").trimmed() + lineEnd;
    }
    void endSection() { text_ += lineEnd; }
    Decimal line(const ValueLine& shown) {
        Decimal value;
        for (const char* code : shown.codes)
            value += total(code);
        line(shown.label, value);
        return value;
    }
    void section(const Section& shown) {
        heading(shown.heading);
        for (const ValueLine& each : shown.lines)
            line(each);
        endSection();
    }
    /// The level sections of sorting ("KK") or inspection ("KA"), which add to the cards found.
    void levels(const QString& kind, const QString& caption, bool secondQuality, OutputSummary& found) {
        // Each letter is a level of its own, shown in this order. A level without a record under
        // its prefix is left out and adds nothing to the cards found.
        for (const QChar level : inspectionLevels) {
            const QString prefix = kind + level;
            if (!has(prefix))
                continue;
            heading(caption + " " + level);
            // The first level's records are also written with a zero in place of the hyphen.
            const auto codes = [&](const QString& measure) {
                // For kind "KK" and measure "ODPAD", level "H" reads "KKHODPAD" alone, and level
                // "-" reads both "KK-ODPAD" and "KK0ODPAD".
                QStringList both{prefix + measure};
                if (level == u'-')
                    both << kind + "0" + measure;
                return both;
            };
            const auto shown = [&](const char* label, const QString& measure) {
                Decimal value;
                for (const QString& code : codes(measure))
                    value += total(code);
                line(label, value);
                return value;
            };
            found.firstQuality += shown("Počet karet I. jakosti:", "1JAKOST");
            // Second quality is only shown; it goes into neither the first-quality nor the
            // rejected count.
            if (secondQuality)
                shown("Počet karet II. jakosti:", "2JAKOST");
            found.rejected += shown("Počet vyřazených karet:", "ODPAD");
            endSection();
        }
    }
    void cutting() {
        if (!has("REZA"))
            return;
        heading("Řezání polygrafie");
        const char* const kinds[]{"Řezání na tiskový formát", "Řezání na formát pro další zpracování",
                                  "Řezání na výsledný formát"};
        // Unlike the other sections, this one adds nothing up: every record gets its own line in
        // the order of reading, so each cutting type stands with the records around it.
        for (const Record& row :
             openRecords(unit_, "doklad").startingWith(order_, Prefix{QString("REZA")})) {
            const QString code = QString(row[vypreb::stav]).trimmed();
            const Decimal quantity = row[vypreb::mnoz];
            if (code == u"REZA-TYP") {
                // The quantity of this record is not an amount but the number of a cutting type,
                // counted from 1: 2 picks the second text. A number outside 1 to 3 would reach
                // past the array and prints nothing.
                const int kind = quantity.rounded().toInt();
                if (kind >= 1 && kind <= 3)
                    text_ += QString::fromUtf8(kinds[kind - 1]) + lineEnd;
            } else if (code == u"REZA-SIT") {
                line("Počet zpracovaných kusů:", quantity);
            } else if (code == u"REZA-ODP") {
                line("Počet neshodných kusů:", quantity);
            }
        }
        endSection();
    }

    const QString& text() const { return text_; }

private:
    const Unit& unit_;
    DocumentNumber order_;
    QString text_;
};

} // namespace

OutputSummary outputSummary(const Unit& unit, const DocumentNumber& order) {
    OutputSummary found;
    Summary summary(unit, order);
    for (const Section& section : beforeInspection)
        summary.section(section);
    summary.levels("KK", "Přebírání karet", true, found);
    summary.levels("KA", "Inspekční linka", false, found);
    for (const Section& section : afterInspection)
        summary.section(section);
    summary.cutting();
    // "SKLA" leads to the codes "SKLA-KS" and "SKLA-ODP".
    for (const auto& [prefix, heading] : polygraphy) {
        if (!summary.has(prefix))
            continue;
        summary.heading(heading);
        summary.line("Počet zpracovaných kusů:", summary.total(QString(prefix) + "-KS"));
        summary.line("Množství neshodných kusů:", summary.total(QString(prefix) + "-ODP"));
        summary.endSection();
    }
    // The chip gluing destroyed cards that the inspections counted good.
    const Decimal destroyed = summary.total("CI-ODPADK");
    // Done after both calls of levels, which only add: 1000 good and 20 rejected cards with 5
    // destroyed become 995 and 25.
    found.firstQuality -= destroyed;
    found.rejected += destroyed;
    // Taken last, when every section has been appended.
    found.text = summary.text();
    return found;
}

} // namespace tavelorn
