// The libFuzzer target of `tools/fuzz transport`: the first byte of an input chooses what of the exchange
// reads the rest: the command lines of a control connection, a compressed payload, or a message, whose
// elements are read into a row of every field type. A crash, a read that does not move on, a command that
// lets through what the server must not take or loses what its line says, a data port reply that is not read
// as it is written, or an unpacked payload above its bound is a finding.

#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/wire.h"
#include "fuzz/fuzz_input.h"
#include "platform/files/compression.h"
#include "platform/values/code_page.h"
#include "platform/values/structure.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"transport"};

bool isReference(QStringView text) {
    return text.size() >= 1 && text.size() <= 8 &&
           std::ranges::all_of(text, [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

void readLines(QByteArray text) {
    for (qsizetype left = text.size(); std::optional<QByteArray> line = takeLine(text); left = text.size()) {
        if (text.size() >= left || line->contains('\n'))
            finding("a line that does not end where its line end is");
        const Command command = readCommand(*line);
        const QString typed = decode(*line);
        if (command.kind == Command::Kind::Send &&
            (command.length <= 0 || command.length > longestPayload ||
             typed.mid(5, 10).trimmed().toLongLong() != command.length))
            finding("a length out of bounds, or another than the line's");
        // A fetch that names no answer is answered with nothing, so an empty reference is a proper one; one
        // that is kept must be the line's own, and could name no other file.
        if (command.kind == Command::Kind::Receive && !command.argument.isEmpty() &&
            (!isReference(command.argument) || !typed.mid(5).startsWith(command.argument)))
            finding("a reference that could name another file");
        if (command.kind == Command::Kind::Receive && command.argument.isEmpty() && typed.size() <= 13 &&
            isReference(typed.mid(5)))
            finding("a reference of the line lost");
        // A reply that names a data port is read as it is written, or not at all.
        for (const QString head : {"SENDPORT", "RECIPORT"}) {
            const std::optional<DataPort> port = readDataPort(typed, head);
            if (!port)
                continue;
            const QString again = head == u"RECIPORT"
                                      ? dataPortReply(head, port->port, port->token, port->length)
                                      : dataPortReply(head, port->port, port->token);
            const std::optional<DataPort> read = readDataPort(again, head);
            if (!read || read->port != port->port || read->token != port->token ||
                read->length != port->length || port->token.size() != 32)
                finding("a data port reply that does not come back");
        }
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
    for (const auto& [name, type] : {std::pair{"C", "C 5"},
                                     {"N", "N 6,2"},
                                     {"I", "I 3"},
                                     {"L", "L"},
                                     {"D", "D"},
                                     {"T", "T"},
                                     {"M", "M"}})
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
    return fuzz::withChoice(data, size, [](std::uint8_t choice, const QByteArray& rest) {
        switch (choice % 3) {
        case 0: readLines(rest); break;
        case 1: unpack(rest); break;
        default: readMessage(rest);
        }
    });
}
