/*
 * Copies the insolvency register's events into three local tables, then repeats a stored warning.
 * GENIREJSTRIK takes a lock, makes sure the position table has a row and hands its cursor to
 * Mirror, which asks for what follows the stored id, stores the events and asks again from the new
 * id. The position row is both the progress mark and the next request's parameter, so a later run
 * resumes from it. The warning comes from a text file and does not depend on how the mirroring
 * went.
 */
#include "partners/insolvency_mirror.h"

#include "partners/register_feed.h"

#include "core/context/session.h"
#include "core/context/settings.h"
#include "core/context/unit.h"
#include "documents/fields/header/insolvency.h"
#include "handles/irdeta.h"
#include "handles/irrize.h"
#include "handles/irserv.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/net/http.h"
#include "platform/tables/lock.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

const QString servicePath = "/isir_ws/services/IsirPub001/getIsirPub0012";
/// Answers without a new event, in a row, after which the feed is taken to have nothing more for now.
constexpr int idleAnswers = 3;

/// The service's host, with the register's own port unless the setting names another.
QString serviceHost() {
    const QString set = installationSetting("ISIRHOST").trimmed();
    const QString host = set.isEmpty() ? "isir.justice.cz" : set;
    return host.contains(u':') ? host : host + ":8443";
}

/// The answer's body as text; empty when no whole, successful answer came.
QString askAfter(const QString& id) {
    net::HttpRequest request{.url = "https://" + serviceHost() + servicePath + "?long_1=" + id,
                             .caFile = installationSetting("CACERTS").trimmed()};
    if (const WebProxy proxy = webProxy(); !proxy.host.isEmpty()) {
        request.proxy = QString("%1:%2").arg(proxy.host).arg(proxy.port > 0 ? proxy.port : 8443);
        if (const QByteArray login = proxy.authorization.trimmed().toLatin1(); !login.isEmpty())
            request.proxyHeaders << login;
    }
    const net::HttpAnswer answer = net::fetch(request);
    // Integer division groups the status codes: 204 / 100 is 2 and passes, 302 / 100 is 3 and
    // gives empty text, on which run() stops.
    return answer.received() && answer.status / 100 == 2 ? QString::fromUtf8(answer.body) : QString();
}

/// Whether the stored time lies within the three days that end at the working date.
bool isRecent(const QString& time) {
    // An empty time matches none of the three days, so run() then waits for its full count of idle
    // answers.
    const QString digits = QString(time).remove(u'-').trimmed();
    const Date today = session().gdatum;
    for (const Date day : {today, today - 1, today - 2})
        if (digits.startsWith(day.toKey()))
            return true;
    return false;
}

// The position cursor handed over must already stand on its row, since store() updates that row
// and never inserts one.
class Mirror {
public:
    explicit Mirror(Cursor position)
        : position_(std::move(position)), proceedings_(openTable(irrize::table, "spisznac")),
          events_(openTable(irdeta::table, "id")) {}

    // With a recent stored time, the first answer that moves nothing ends the loop. With an older
    // one the same id is asked again: idle goes 1, 2, 3 and the third such answer ends it, while
    // an answer that moves the id sets idle back to 0.
    void run() {
        int idle = 0;
        for (;;) {
            const QString before = storedId();
            const QString answer = askAfter(before);
            if (answer.isEmpty())
                return;
            for (const RegisterEvent& event : readRegisterEvents(answer))
                store(event);
            // An answer that repeats what is stored moves nothing, and must not keep the login asking.
            if (storedId() != before)
                idle = 0;
            else if (isRecent(position_[irserv::cas]) || ++idle >= idleAnswers)
                return;
        }
    }

private:
    QString storedId() {
        const QString id = position_[irserv::id].trimmed();
        return id.isEmpty() ? "0" : id;
    }

    void store(const RegisterEvent& event) {
        position_.update({{irserv::id, event.id}, {irserv::cas, event.time.left(25)}});
        // The event that first brings a file mark makes the proceeding's row and gets none in
        // events_; later events of that mark take the other branch.
        if (!proceedings_.seek(event.fileMark.left(20))) {
            proceedings_.insert({{irrize::id, event.id},
                                 {irrize::cas, event.time.left(25)},
                                 {irrize::typ, event.type.left(10)},
                                 {irrize::spisznac, event.fileMark.left(20)},
                                 {irrize::nazev, event.name.left(100)},
                                 {irrize::ic, event.companyId.left(10)},
                                 {irrize::osoba, event.personKind.left(10)},
                                 {irrize::datum, event.appointed.left(10)}});
        } else {
            if (event.type == u"1" && event.role.startsWith(u"DLU")) {
                proceedings_.update({{irrize::nazev, event.name.left(100)},
                                     {irrize::ic, event.companyId.left(10)},
                                     {irrize::osoba, event.personKind.left(10)}});
            }
            // Tested after the update above, so a company number brought by this very event
            // already counts. Events of proceedings without a number are not kept.
            if (!proceedings_[irrize::ic].trimmed().isEmpty() && !events_.seek(event.id))
                addEvent(event);
        }
        prompter().notify(event.time);
    }

    void addEvent(const RegisterEvent& event) {
        events_.insert({{irdeta::id, event.id},
                        {irdeta::cas, event.time.left(25)},
                        {irdeta::typ, event.type.left(10)},
                        {irdeta::typtext, event.typeText.left(100)},
                        {irdeta::spisznac, event.fileMark.left(20)},
                        {irdeta::idosoby, event.personId.left(20)},
                        {irdeta::nazev, event.name.left(100)},
                        {irdeta::ic, event.companyId.left(10)},
                        {irdeta::role, event.role.left(10)},
                        {irdeta::spravce, event.administrator.left(10)},
                        {irdeta::osoba, event.personKind.left(10)},
                        {irdeta::datum, event.appointed.left(10)}});
    }

    Cursor position_, proceedings_, events_;
};

void bringMirrorUpToDate() {
    Cursor position = openTable(irserv::table);
    // Two logins at once would each find an event missing and store it twice; the second leaves it.
    const Lock held = Lock::signOfLife(position.database(), "IRSERV00");
    if (!held)
        return;
    // An empty table gets a row with id 0, from which the first request asks. This comes after the
    // lock, so that two logins cannot both insert it.
    if (!position.top())
        position.insert({{irserv::id, QString("0").rightJustified(10)}});
    Mirror(std::move(position)).run();
}

void repeatLastWarning() {
    const QString answerFile = "IREJ.TXT";
    if (!fileExists(answerFile))
        return;
    if (const std::optional<InsolvencyFinding> found = readInsolvencyAnswer(readText(answerFile)))
        warnOfInsolvency(*found);
}

} // namespace

void GENIREJSTRIK() {
    bringMirrorUpToDate();
    repeatLastWarning();
}

} // namespace tavelorn
