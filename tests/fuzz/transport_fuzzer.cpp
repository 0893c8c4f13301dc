// The libFuzzer target of `tools/fuzz transport`: the first byte of an input chooses what of the exchange
// reads the rest: the command lines of a control connection, a compressed payload, or a message, whose
// elements are read into a row of every field type. A crash, a read that does not move on, a command that lets through what the server must not take, or an unpacked
// payload above its bound is a finding.

#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/wire.h"
#include "fuzz/fuzz_input.h"
#include "platform/files/compression.h"
#include "platform/values/structure.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"transport"};

void readLines(QByteArray text) {
    while (std::optional<QByteArray> line = takeLine(text)) {
        const Command command = readCommand(*line);
        if (command.kind == Command::Kind::Send && (command.length <= 0 || command.length > longestPayload))
            finding("a length out of bounds");
        if (command.kind == Command::Kind::Receive &&
            (command.argument.isEmpty() || command.argument.size() > 8 ||
             !std::ranges::all_of(command.argument,
                                  [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); })))
            finding("a reference that could name another file");
    }
}

void unpack(const QByteArray& stream) {
    constexpr qsizetype limit = 1 << 16;
    const std::optional<QByteArray> bytes = uncompressBytes(stream, limit);
    if (bytes && bytes->size() > limit)
        finding("more than the bound");
    if (bytes && uncompressBytes(*compressBytes(*bytes, 6), limit) != bytes)
        finding("a payload that does not come back");
}

/// A row with a field of each type, named as short as a fuzzer finds them.
Record rowOfEveryType() {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : {std::pair{"C", "C 5"}, {"N", "N 6,2"}, {"I", "I 3"}, {"L", "L"},
                                     {"D", "D"}, {"T", "T"}, {"M", "M"}})
        fields.push_back(FieldDefinition::parse(name, type));
    return Record(Structure::of(fields));
}

void readMessage(const QByteArray& bytes) {
    const QString message = QString::fromLatin1(bytes);
    static const Record blank = rowOfEveryType();
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(message, at);) {
        if (element->end <= at || element->text.isEmpty() || element->text.front() != u'<')
            finding("an element that does not move on");
        at = element->end;
        for (const auto& [name, value] : attributesOf(element->text)) {
            if (value.contains(u'"'))
                finding("a value with a quote in it");
        }
        headOf(element->text);
        attributeOf(element->text, "SOUBOR");
        Record row = blank;
        try {
            NACTI_XML_POLE(element->text, row);
        } catch (const Error&) {
            // a number wider than its field is refused, as the store would refuse it
        }
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    if (size == 0)
        return 0;
    const QByteArray rest = fuzz::afterChoice(data, size);
    switch (data[0] % 3) {
    case 0: readLines(rest); break;
    case 1: unpack(rest); break;
    default: readMessage(rest);
    }
    return 0;
}
