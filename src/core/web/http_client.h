#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// `XMLCLNT`: sends the HTTP requests that a request file holds to `host` and `port` (80 when empty) and
/// writes their answers into the answer file, which it makes anew first. The bytes 2 and 5 end a request
/// (after 5 its answer goes into the file followed by byte 2), 3 starts the name of an element that the
/// answer must hold and 4 the value that element must begin with; a failed test stops the file there.
/// A request to a host other than `host` goes through `host` as a proxy, with the login that the lent
/// variable `proxyautorizace` holds. A request on port 443, or to an https:// address, speaks TLS and checks
/// the server's certificate. Logs to xml.txt. True when the last request got a whole, successful answer that
/// passed its test; false tells a failed exchange from an answer that found nothing.
bool XMLCLNT(const QString& host, const Value& port, const QString& requestFile, const QString& answerFile,
             const Value& stopMinutes, bool showLog);

} // namespace tavelorn
