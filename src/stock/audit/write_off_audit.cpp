/*
 * Three entry points each list the kind, the dates and, where there is one, the location;
 * `appendLine` puts the user and today's date in front, joins the parts with single blanks and
 * appends the line to the log.
 */
#include "stock/audit/write_off_audit.h"

#include "core/context/session.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QDir>
#include <QStringList>

namespace tavelorn {
namespace {

QString auditDate(Date day) {
    // The blank form is ten characters wide, like 31.03.2026, so later columns keep their place.
    return day.isEmpty() ? QString("  .  .    ") : czech::date(day);
}

void appendLine(QStringList parts) {
    // Prepending runs backwards: the date goes in first so that the login ends up before it.
    parts.prepend(auditDate(Clock::today()));
    parts.prepend(padded(session().gaktjmeno, Session::userNameWidth));
    appendText(writeOffAuditFile(), "\r\n" + parts.join(' '));
}

} // namespace

QString writeOffAuditFile() {
    return QDir(startFolder()).filePath("INVSTDAT.TXT");
}

void appendWriteOffAudit(const QString& kind, Date from, Date to, const QString& location) {
    appendLine({kind, auditDate(from), auditDate(to), padded(location, 2)});
}

void appendDayAudit(const QString& kind, Date day, const QString& location) {
    appendLine({kind, auditDate(day), padded(location, 2)});
}

void appendPeriodAudit(const QString& kind, Date from, Date to) {
    appendLine({kind, auditDate(from), auditDate(to)});
}

} // namespace tavelorn
