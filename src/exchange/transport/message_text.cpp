/*
 * Takes messages apart into elements and attributes, and collects the answer being written. The
 * scanning works on views into the caller's text, so that text must outlive any Element taken from
 * it. Writing goes through one shared pointer: constructing an AnswerFile makes it the target of
 * ZAPIS_DATA_DO_SB, and destroying it restores the one before.
 */
#include "exchange/transport/message_text.h"

#include "platform/files/files.h"

namespace tavelorn {
namespace {

AnswerFile* open = nullptr;

/// Where the quoted value that begins at `quote` ends, after its closing quote.
qsizetype afterQuoted(QStringView text, qsizetype quote) {
    const qsizetype close = text.indexOf(u'"', quote + 1);
    return close < 0 ? text.size() : close + 1;
}

} // namespace

std::optional<Element> nextElement(QStringView message, qsizetype from) {
    const qsizetype begin = message.indexOf(u'<', from);
    if (begin < 0)
        return std::nullopt;
    qsizetype at = begin + 1;
    // Quoted values are jumped over whole, so the ">" in `<A B="x>y">` doesn't end the element. A
    // quote that is never closed takes the element to the end of the message.
    while (at < message.size() && message[at] != u'>')
        at = message[at] == u'"' ? afterQuoted(message, at) : at + 1;
    const qsizetype end = std::min(at + 1, message.size());
    Element element{message.sliced(begin, end - begin), {}, end};
    // In a closing element the "/" stops the name at once, leaving it empty; callers recognise it
    // by its text.
    qsizetype name = 1;
    while (name < element.text.size() && !QStringView(u" =/>\r\n\t").contains(element.text[name]))
        ++name;
    element.name = element.text.sliced(1, name - 1).toString().toUpper();
    return element;
}

std::pair<QString, QString> headOf(QStringView element) {
    const qsizetype quote = element.indexOf(u'"');
    if (quote < 0)
        return {};
    const qsizetype after = afterQuoted(element, quote);
    // For `<DOKLAD="12" 25.03.2009 14:05:09>` the key is 12 and the rest the moment. The floor of
    // 0 covers a quote that is the very last character.
    const QString key = element.sliced(quote + 1, std::max<qsizetype>(after - quote - 2, 0)).toString();
    QStringView rest = element.sliced(after);
    if (rest.endsWith(u'>'))
        rest.chop(1);
    if (rest.endsWith(u'/'))
        rest.chop(1);
    return {key, rest.trimmed().toString()};
}

std::vector<std::pair<QString, QString>> attributesOf(QStringView element) {
    std::vector<std::pair<QString, QString>> pairs;
    forEachAttribute(element, [&](QStringView name, QStringView value) {
        pairs.emplace_back(name.toString().toUpper(), value.toString());
    });
    return pairs;
}

std::optional<QString> attributeOf(QStringView element, const QString& name) {
    const qsizetype quote = element.indexOf(u'"');
    if (quote < 0)
        return std::nullopt;
    // The search begins after the first quoted value, which belongs to the head itself. Names
    // arrive in upper case, so `name` must be given so.
    for (const auto& [attribute, value] :
         attributesOf(element.sliced(afterQuoted(element, quote) - 1).sliced(1))) {
        if (attribute == name)
            return value;
    }
    return std::nullopt;
}

void ZAPIS_DATA_DO_SB(const QString& piece, bool sameLine) {
    if (open)
        open->append(sameLine ? piece : "\r\n" + piece);
}

// `outer_` takes the previous target before the body replaces it, so nested answers must end in
// reverse order of their making.
AnswerFile::AnswerFile(QString path) : path_(std::move(path)), text_(messageDeclaration), outer_(open) {
    open = this;
}

AnswerFile::~AnswerFile() {
    open = outer_;
}

void AnswerFile::write() {
    writeScratchText(path_, text_);
}

void AnswerFile::append(const QString& piece) {
    text_ += piece;
}

} // namespace tavelorn
