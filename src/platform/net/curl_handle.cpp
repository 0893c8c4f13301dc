/*
 * Makes curl handles that free themselves and sorts curl's result codes for callers. The header
 * gets by without curl's own header, so codes pass through it as plain int.
 */
#include "platform/net/curl_handle.h"

#include "platform/values/error.h"

#include <curl/curl.h>

#include <mutex>

namespace tavelorn::net {

void CurlDeleter::operator()(CURL* handle) const {
    curl_easy_cleanup(handle);
}

CurlHandle newCurlHandle() {
    // Threads that arrive together wait here until the one set-up has finished.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
        throw Error("Síťové spojení nelze připravit.");
    // Signals would break the program's own waits; time-outs work without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    return CurlHandle(handle);
}

// Without a detailed text the library's general one is used: code 28 with an empty detail gives
// "Timeout was reached (28)".
QString curlFailure(int code, const char* detail) {
    const QString text = detail != nullptr && *detail != '\0'
                             ? QString::fromUtf8(detail)
                             : QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
    return QString("%1 (%2)").arg(text).arg(code);
}

bool isConnectFailure(int code) {
    return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
           code == CURLE_COULDNT_RESOLVE_PROXY;
}

// CURLE_USE_SSL_FAILED is not among these; FtpSession::perform tests for it separately.
bool isTlsFailure(int code) {
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
           code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE;
}

} // namespace tavelorn::net
