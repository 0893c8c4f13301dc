#pragma once

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"

namespace tavelorn {

/// Lets the installation in the start folder reach a database server on this machine in clear, as the tests'
/// server is reached on its socket (`tools/test-server`).
inline void allowPlainServerHere() {
    const QString setting = QString("<%1>ANO</%1>\n").arg(plainServerSetting);
    const QByteArray settings = fileExists("tavelorn.ini") ? readBytes("tavelorn.ini") : QByteArray();
    if (!settings.contains(setting.toLatin1()))
        writeBytes(resolvePath("tavelorn.ini"), settings + setting.toLatin1());
}

} // namespace tavelorn
