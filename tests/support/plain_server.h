#pragma once

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/store.h"

#include <QRegularExpression>

namespace tavelorn {

/// Lets the installation in the start folder reach a database server on this machine in clear, as the tests'
/// server is reached on its socket (`tools/test-server`), in place of what tavelorn.ini says of it.
inline void allowPlainServerHere() {
    const QString setting = QString("<%1>ANO</%1>").arg(plainServerSetting);
    const QRegularExpression earlier(QString("<%1>[^<]*</%1>").arg(plainServerSetting),
                                     QRegularExpression::CaseInsensitiveOption);
    // As bytes, whatever code page the rest is in.
    QString settings = fileExists("tavelorn.ini") ? QString::fromLatin1(readBytes("tavelorn.ini")) : QString();
    if (settings.contains(earlier))
        settings.replace(earlier, setting);
    else
        settings += setting + u'\n';
    writeBytes(resolvePath("tavelorn.ini"), settings.toLatin1());
}

} // namespace tavelorn
