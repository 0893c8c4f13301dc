#pragma once

#include <QString>

#include <memory>

typedef void CURL;

namespace tavelorn::net {

/// One easy handle of the network library, cleaned up with its scope.
struct CurlDeleter {
    void operator()(CURL* handle) const;
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

/// A fresh handle; the library is set up on the first call. Throws Error when it cannot be had.
CurlHandle newCurlHandle();

/// What a failed transfer tells the user, from the library's code and its detailed buffer.
QString curlFailure(int code, const char* detail);

/// The library's codes that mean the far end could not be reached at all.
bool isConnectFailure(int code);

/// The library's codes that mean the secure channel did not stand: the far end's certificate did not pass,
/// the authorities' file could not be read, or the handshake failed.
bool isTlsFailure(int code);

} // namespace tavelorn::net
