#include "partners/register_answer.h"

#include "platform/values/tagged_text.h"
#include "platform/values/text.h"

#include <QList>

namespace tavelorn {
namespace {

using Member = std::optional<QString> FirmDetails::*;

struct TextLabel {
    const char* text;
    int length;                   // of the value at most
    std::optional<Member> member; // none: the address, split into street, postcode and town
};

/// At most `length` units of `text` from `at`, never half of a character that takes two.
QString wholeCharacters(const QString& text, qsizetype at, qsizetype length) {
    QString part = text.mid(at, length);
    if (!part.isEmpty() && part.back().isHighSurrogate() && at + part.size() < text.size())
        part.chop(1);
    return part;
}

/// The rest of the line that starts at `at`.
QString restOfLine(const QString& text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.mid(at, end - at);
}

/// Street, postcode and town of "Street 12, 110 00 Town".
void splitAddress(FirmDetails& firm, const QString& value) {
    const QString address = value.trimmed();
    const qsizetype comma = address.lastIndexOf(u',');
    firm.street = comma < 0 ? QString() : address.left(comma).trimmed();
    const QString postcode = wholeCharacters(address, comma + 1, 7);
    firm.postcode = postcode.trimmed();
    firm.town = address.mid(comma + 1 + postcode.size()).trimmed();
}

} // namespace

std::optional<FirmDetails> readRegisterAnswer(const QString& answer, bool whole) {
    const QString firm = whole ? answer : taggedText(answer, "D:ZAU");
    if (firm.isEmpty())
        return std::nullopt;
    return FirmDetails{.name = taggedText(firm, "D:OF"),
                       .street = taggedText(firm, "D:NU") + u' ' + taggedText(firm, "D:CA"),
                       .town = taggedText(firm, "D:N"),
                       .postcode = taggedText(firm, "D:PSC"),
                       .country = taggedText(firm, "D:NS")};
}

std::optional<FirmDetails> readFirmText(const QString& text) {
    const QList<TextLabel> labels{
        {"obchodní jméno:", 1036, &FirmDetails::name},
        {"obchodní firma:", 1036, &FirmDetails::name},
        {"ulice a číslo:", 1037, &FirmDetails::street},
        {"obec:", 1046, &FirmDetails::town},
        {"psč:", 17, &FirmDetails::postcode},
        {"ičo:", 16, &FirmDetails::companyNumber},
        {"ič:", 16, &FirmDetails::companyNumber},
        {"finanční úřad:", 7, &FirmDetails::vatNumber},
        {"sídlo:", 2045, std::nullopt},
        {"sídlo (mapa):", 2038, std::nullopt},
        {"adresa (mapa):", 2037, std::nullopt},
        {"stát:", 1046, &FirmDetails::country},
    };
    // One character for one, so that a label found in the lowered text stands at the same place in the text.
    const QString lowered = lower(text);
    FirmDetails firm;
    bool found = false;
    for (const TextLabel& label : labels) {
        const QString name = QString::fromUtf8(label.text);
        const qsizetype at = lowered.indexOf(name);
        if (at < 0)
            continue;
        // The line is found before it is cut, so that a character cut in two cannot hide its end.
        const QString value = wholeCharacters(restOfLine(text, at + name.size()), 0, label.length).trimmed();
        if (label.member)
            firm.*(*label.member) = value;
        else
            splitAddress(firm, value);
        found = true;
    }
    return found ? std::optional(firm) : std::nullopt;
}

} // namespace tavelorn
