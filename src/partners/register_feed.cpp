/*
 * Cuts an answer of the feed into its result elements and reads one event from each. Escaped angle
 * brackets are restored first, so that results carried as text are found like plain ones.
 */
#include "partners/register_feed.h"

#include "platform/values/tagged_text.h"

#include <QStringList>

namespace tavelorn {
namespace {

QString element(const QString& result, const QString& name) {
    return taggedText(result, name).trimmed();
}

RegisterEvent readEvent(const QString& result) {
    const QString id = element(result, "id");
    // A missing first or last part leaves a blank at the edge of the joined name, which the
    // trimming below removes.
    const QStringList nameParts{element(result, "titulPred"), element(result, "jmeno"),
                                element(result, "nazevOsoby"), element(result, "titulZa")};
    // An id of 12345 gets five blanks in front, and one longer than ten characters is cut to its
    // first ten. An empty id stays empty, since padding would hide it from the test in
    // readRegisterEvents.
    return {.id = id.isEmpty() ? id : id.rightJustified(10, u' ', true),
            .time = element(result, "cas"),
            .type = element(result, "typ"),
            .typeText = element(result, "typText"),
            .fileMark = element(result, "spisZnacka"),
            .personId = element(result, "idOsoby"),
            .name = nameParts.join(u' ').trimmed(),
            .companyId = element(result, "ic"),
            .role = element(result, "druhRoleVRizeni"),
            .administrator = element(result, "druhSpravce"),
            .personKind = element(result, "druhOsoby"),
            .appointed = element(result, "datumUstanoveniSpravce")};
}

} // namespace

std::vector<RegisterEvent> readRegisterEvents(QString answer) {
    answer.replace("&lt;", "<").replace("&gt;", ">");
    // The blank after the tag name keeps a longer name such as "<results" from matching.
    const QString opening = "<result ", closing = "</result>";
    QStringList results;
    qsizetype at = answer.indexOf(opening);
    // An answer without such an element is read as a single result.
    if (at < 0)
        results << answer;
    while (at >= 0) {
        const qsizetype end = answer.indexOf(closing, at);
        // A result that is never closed runs to the end of the answer and is the last one.
        results << answer.mid(at, end < 0 ? -1 : end - at);
        at = end < 0 ? -1 : answer.indexOf(opening, end);
    }
    std::vector<RegisterEvent> events;
    for (const QString& result : results)
        if (RegisterEvent event = readEvent(result); !event.id.isEmpty())
            events.push_back(std::move(event));
    return events;
}

} // namespace tavelorn
