// The libFuzzer target of `tools/fuzz exchange`. Each input is an exchange file as it may arrive: cut short,
// with a frame that lies, with lines of any length. The frame is checked for every kind, and every line of
// the body is read into a header of every field type. An answer of false is a proper one; a crash, an
// exception, a field longer than its width or a reader that stands still is a finding.

#include "exchange/files/frame.h"
#include "exchange/files/records.h"
#include "fuzz/fuzz_input.h"
#include "platform/values/structure.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"exchange"};

const SharedStructure& header() {
    static const SharedStructure made =
        Structure::of({FieldDefinition::parse("DOKLAD", "C 12"), FieldDefinition::parse("CASTKA", "N 15,2"),
                       FieldDefinition::parse("POCET", "I 4"), FieldDefinition::parse("PHDAT", "D"),
                       FieldDefinition::parse("ZMENA", "T"), FieldDefinition::parse("SKSTR", "L"),
                       FieldDefinition::parse("POZNAMKA", "M")});
    return made;
}

const RecordLayout& layout() {
    static const RecordLayout made{
        {"DOKLAD", "DOKLAD", u'C', 12, 0, {}}, {"CASTKA", "CASTKA", u'N', 15, 2, {}},
        {"POCET", "POCET", u'N', 3, 0, {}},    {"PHDAT", "PHDAT", u'D', 10, 0, {}},
        {"NENI", "NENI", u'C', 7, 0, {}},      {"ZMENA", "ZMENA", u'C', 19, 0, {}},
        {"SKSTR", "SKSTR", u'L', 1, 0, {}},    {"POZNAMKA", "POZNAMKA", u'C', 40, 0, {}},
        {"CASTKA", "", u'N', 0, 0, {}},
    };
    return made;
}

void checkFrame(const QByteArray& file) {
    for (const char* kind : {"EXP", "ECI", "EXD", "EXR", "EPH", "XYZ"}) {
        if (OVERIMPSB(file, kind) && bodyStart(file) != frameLength)
            finding("a valid frame is not passed over");
        if (OVERIMPSB(file, kind) && frameIsBroken(file))
            finding("a valid frame that the import would refuse as broken");
    }
    const QByteArray body = file.mid(bodyStart(file));
    if (!OVERIMPSB(frameOf(body, *frameKindFor("EXP")) + body, "EXP"))
        finding("a new frame does not verify");
}

void readLines(const QByteArray& file) {
    BodyLines lines(file, bodyStart(file));
    qint64 before = lines.position();
    while (!lines.atEnd()) {
        const QString line = lines.next();
        if (line.size() > 8192)
            finding("a line longer than the reader takes");
        if (lines.position() <= before)
            finding("the reader stands still");
        before = lines.position();
        Record row(header());
        const int end = decodeRecord(line, layout(), row);
        if (end != 8 + 12 + 15 + 3 + 10 + 7 + 19 + 1 + 40)
            finding("the fields did not take their widths");
        if (row.value("DOKLAD").text().size() > 12)
            finding("a text longer than its field");
        versionAfter(line, end);
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const QByteArray file(data, static_cast<qsizetype>(size));
    tavelorn::checkFrame(file);
    tavelorn::readLines(file);
    return 0;
}
