#include "platform/mail/curl_failures.h"

namespace tavelorn::mail {

QString failureOf(CURLcode code, const char* detail, const Server& server, const char* otherwise) {
    const QString where = server.host.trimmed();
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QString("Server pošty %1 nebyl nalezen.").arg(where);
    case CURLE_COULDNT_CONNECT: return QString("K serveru pošty %1 se nelze připojit.").arg(where);
    case CURLE_OPERATION_TIMEDOUT: return QString("Server pošty %1 neodpověděl včas.").arg(where);
    case CURLE_LOGIN_DENIED:
        return QString("Server pošty %1 odmítl přihlášení uživatele %2.").arg(where, server.login);
    case CURLE_USE_SSL_FAILED: return QString("Server pošty %1 nenabízí šifrované spojení.").arg(where);
    default: break;
    }
    const QString text = *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
    return QString(otherwise).arg(where, text);
}

} // namespace tavelorn::mail
