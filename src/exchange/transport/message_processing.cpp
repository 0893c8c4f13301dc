#include "exchange/transport/message_processing.h"

#include "exchange/transport/exchange_log.h"
#include "exchange/transport/message_text.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"

#include <QDateTime>

#include <limits>

namespace tavelorn {
namespace {

const QStringList documentHeads{"NOVYDOKLAD", "DOKLAD", "OFFDOKLAD"};

/// An empty or unreadable reference is earlier than any other.
qint64 referenceTime(const QString& reference) {
    const QDateTime time = QDateTime::fromString(reference.trimmed(), "dd.MM.yyyy hh:mm:ss");
    return time.isValid() ? time.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

/// The kept reference gives way to an earlier one, and an empty one to the next that is not.
void keepEarlier(QString& kept, const QString& reference) {
    if (kept.isEmpty() || referenceTime(kept) > referenceTime(reference))
        kept = reference;
}

/// The head and all that follows it up to its closing element (of any document kind for a document).
QStringView cutBlock(QStringView message, const Element& head, const QStringList& closings, qsizetype& next) {
    const qsizetype begin = head.text.data() - message.data();
    qsizetype at = head.end;
    while (const std::optional<Element> element = nextElement(message, at)) {
        at = element->end;
        const bool closes = element->text.startsWith(u"</") &&
                            closings.contains(element->text.sliced(2).chopped(1).toString().toUpper());
        if (closes) {
            next = element->end;
            return message.sliced(begin, element->end - begin);
        }
    }
    next = message.size();
    return message.sliced(begin);
}

void process(QStringView message) {
    QString documentReference;
    QString listReference;
    qsizetype at = 0;
    while (std::optional<Element> element = nextElement(message, at)) {
        at = element->end;
        const bool isHead = element->text.size() > element->name.size() + 1 &&
                            element->text[element->name.size() + 1] == u'=';
        if (!isHead)
            continue;
        const auto [value, reference] = headOf(element->text);
        if (element->name == u"CISLAKT") {
            registry().call("EXP_XML_CISL", {value, ""});
        } else if (element->name == u"CISL1AKT") {
            if (std::optional<QString> table = attributeOf(element->text, "SOUBOR"))
                registry().call("EXP_XML_CISL", {value, *table});
        } else if (element->name == u"DENIAKT") {
            registry().call("EXP_XML_DENIK", {value});
        } else if (documentHeads.contains(element->name)) {
            const QStringView block = cutBlock(message, *element, documentHeads, at);
            keepEarlier(documentReference, reference);
            registry().call("EXP_XML_DOKLAD", {block.toString(), reference});
        } else if (element->name == u"CISLSAVE") {
            const QStringView block = cutBlock(message, *element, {"CISLSAVE"}, at);
            keepEarlier(listReference, reference);
            registry().call("EXP_XML_CISLSAVE", {block.toString(), reference});
        }
    }
    if (!documentReference.isEmpty())
        registry().call("EXP_XML_DENIK", {documentReference});
    if (!listReference.isEmpty())
        registry().call("EXP_XML_CISL", {listReference, ""});
}

} // namespace

bool ZPRAC_XML_SOUBOR(const QString& message, const QString& answerFile, bool isText) {
    AnswerFile answer(answerFile);
    const QString text = isText ? message : readText(message);
    try {
        process(text);
    } catch (const std::exception& failure) {
        // What was stored stays stored; the answer tells what was done before the failure.
        ZPRAC_COMM_ERROR(QString::fromUtf8(failure.what()), "ZPRAC_XML_SOUBOR");
    }
    try {
        answer.write();
    } catch (const std::exception& failure) {
        // What the message stored stays stored; the client that fetches the answer finds none, and the
        // server's log says why.
        ZapisText("S", "!! " + logTime() + " Odpověď na zprávu se nepodařilo uložit. " +
                           QString::fromUtf8(failure.what()));
    }
    return true;
}

} // namespace tavelorn
