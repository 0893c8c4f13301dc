#include "exchange/transport/exchange_log.h"

#include "platform/files/files.h"

#include <QDateTime>
#include <QFile>

namespace tavelorn {
namespace {

constexpr qint64 longestLog = 5'000'000;
constexpr qsizetype longestEntry = 10'000;
bool detailed = false;

/// Keeps a full log under the first free archive name, or empties it when there is none.
void rotate(const QString& stem) {
    const QString log = stem + ".TXT";
    if (!fileExists(log) || fileSize(log) <= longestLog)
        return;
    for (int number = 1; number <= 999; ++number) {
        const QString archive = stem + QString::number(number).rightJustified(3, '0') + ".TXT";
        if (!fileExists(archive))
            return renamePath(log, archive);
    }
    writeText(log, {});
}

} // namespace

void ZapisText(const QString& kind, const QString& entry) {
    const QString stem = kind == u"S" ? "SRV" : "CLN";
    rotate(stem);
    QString text = entry;
    if (text.size() > longestEntry)
        text = text.left(longestEntry) + "\r\n...";
    appendText(stem + ".TXT", "\r\n" + text);
}

bool detailedLog() {
    return detailed;
}

void setDetailedLog(bool on) {
    detailed = on;
}

QString logTime() {
    return QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss");
}

QString logMemory() {
    // The resident set of the process, from its status file; the figure is only for reading in the log.
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    const QList<QByteArray> pages = status.readAll().split(' ');
    return pages.size() > 1 ? QString::number(pages[1].toLongLong() * 4096) : QString("0");
}

void ZPRAC_COMM_ERROR(const QString& message, const QString& where) {
    const QString indent(16, ' ');
    appendText("SRV_ERR.TXT", logTime() + " " + message + "\r\n" + indent + where + "\r\n" + indent + "\r\n");
}

} // namespace tavelorn
