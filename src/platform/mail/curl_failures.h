#pragma once

#include "platform/mail/smtp.h"

#include <curl/curl.h>

namespace tavelorn::mail {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

/// What the user is told of a failed exchange with a mail server: the failures that both protocols meet in
/// words of their own, any other as `otherwise` ("%1" the server, "%2" its answer or the library's text).
QString failureOf(CURLcode code, const char* detail, const Server& server, const char* otherwise);

} // namespace tavelorn::mail
