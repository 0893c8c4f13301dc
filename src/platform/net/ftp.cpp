/*
 * Runs the operations of an FTP session on one curl handle, which keeps the control connection
 * open between them. An operation calls reset, which sets all common options afresh, then adds its
 * own and ends in perform, which runs the transfer and sets error_. Listings and files pass
 * through memory, by way of collect and feed. The callbacks trace and heard share one FtpTrace:
 * trace notes that USER was the last command, and heard judges the next reply by it. The handle,
 * the replies and the error are shared too, so one operation must end before the next begins.
 */
#include "platform/net/ftp.h"

#include "platform/files/files.h"
#include "platform/values/error.h"

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace tavelorn::net {

/// Where a session's trace goes: its log, and the replies of its last operation.
struct FtpTrace {
    // Both pointers lead to members of the session that owns the trace; they stay valid because a
    // session can be neither copied nor moved.
    const FtpSession::Log* log;
    QByteArrayList* replies;
    bool userSentLast = false;   ///< the last command on the control connection was USER
    bool loggedInOnUser = false; ///< the server let the user in without asking for the password
};

namespace {

// Called once for each piece that arrives. Curl breaks the transfer off when the returned count
// differs from what it handed over.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// Claims to have taken everything, so that the transfer goes on.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

struct Upload {
    QByteArray content;
    qsizetype sent = 0;
};

// Returns 0 once everything has been sent, which curl takes as the end of the file.
size_t feed(char* buffer, size_t size, size_t count, void* source) {
    auto* upload = static_cast<Upload*>(source);
    const size_t piece = std::min(size * count, size_t(upload->content.size() - upload->sent));
    std::memcpy(buffer, upload->content.constData() + upload->sent, piece);
    upload->sent += qsizetype(piece);
    return piece;
}

/// Commands and replies of the control connection, one line each, to the session's log.
int trace(CURL*, curl_infotype kind, char* data, size_t size, void* target) {
    auto* session = static_cast<FtpTrace*>(target);
    // The callback also gets file data and TLS details, which belong neither in the log nor among
    // the replies.
    if (kind != CURLINFO_HEADER_OUT && kind != CURLINFO_HEADER_IN)
        return 0;
    for (QByteArray line : QByteArray(data, qsizetype(size)).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Replies are kept even when there is no log, because systemName reads them. Replies leave
        // userSentLast alone, so it still holds when heard sees the answer to USER.
        if (kind == CURLINFO_HEADER_IN)
            *session->replies << line;
        else
            session->userSentLast = line.toUpper().startsWith("USER ");
        // Must come before the log is called, or the password would be written there.
        if (line.toUpper().startsWith("PASS "))
            line = "PASS";
        // The log may be an empty function, and calling that would throw.
        if (*session->log)
            (*session->log)(QString(kind == CURLINFO_HEADER_OUT ? "> " : "< ") + QString::fromUtf8(line));
    }
    return 0;
}

/// The control connection's replies as they come. A server that answers the user name with 230 needs no
/// password, so anyone who knows the name gets in: the session breaks off there, before anything is sent
/// to it or taken from it.
size_t heard(char* data, size_t size, size_t count, void* target) {
    auto* session = static_cast<FtpTrace*>(target);
    // The usual answer to USER is 331, which asks for the password. Returning 0 for a reply that
    // is not empty makes curl stop with a write error; the flag lets perform tell this case from a
    // real one.
    if (session->userSentLast && QByteArray(data, qsizetype(size * count)).startsWith("230")) {
        session->loggedInOnUser = true;
        return 0;
    }
    return size * count;
}

// Encodes each piece of the path but keeps the slashes between them: "a/b c" gives "a/b%20c/", and
// the last slash is then cut off.
QByteArray escaped(const QString& path) {
    QByteArray result;
    for (const QString& piece : path.split(u'/'))
        result += QUrl::toPercentEncoding(piece) + '/';
    result.chop(1);
    return result;
}

} // namespace

FtpSession::FtpSession(FtpLogin login, Log log)
    : login_(std::move(login)), log_(std::move(log)), curl_(newCurlHandle()) {}

// Defined here because FtpTrace is complete only in this file. Members go in reverse order of
// declaration, so the handle is cleaned up while the trace, the replies and the log that its
// callbacks use are still there.
FtpSession::~FtpSession() = default;

// Without a name the address ends in a slash, which curl takes for a folder. The path counts from
// the folder the login starts in.
QByteArray FtpSession::address(const QString& name) const {
    return "ftp://" + QUrl::toAce(login_.host) + ':' +
           QByteArray::number(login_.port > 0 ? login_.port : 21) + '/' + escaped(folder_ + name);
}

void FtpSession::reset() {
    CURL* curl = curl_.get();
    // Clears the options but keeps the open connection, so the next operation need not log in
    // again. It also drops pointers to local buffers and lists left by the operation before.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Curl copies string options, so the temporary may die at the end of the line.
    curl_easy_setopt(curl, CURLOPT_USERNAME, login_.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, login_.password.toUtf8().constData());
    // Passive mode is asked for with PASV, without trying EPSV first.
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
    // The user name and password go only after the server has answered AUTH TLS, or refused it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(login_.tls == FtpTls::Required ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!login_.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, login_.caFile.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, long(login_.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(login_.timeout.count()));
    // Together with the next option this ends a transfer that stays below one byte a second for
    // the whole timeout. There is no limit on the total time, so a large file that keeps moving is
    // not cut off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(login_.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail_);
    // Without a body the library would write the file's facts as header lines to the standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &heard);
    // Without this trace would not be called: replies_ would stay empty and heard could not
    // recognise the answer to USER.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &trace);
    // The new trace starts with both flags false. The old one may be freed here because the reset
    // above has already removed curl's pointers to it.
    trace_ = std::make_unique<FtpTrace>(FtpTrace{&log_, &replies_});
    replies_.clear();
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, trace_.get());
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, trace_.get());
}

bool FtpSession::perform(const QByteArray& address) {
    // Otherwise a failure without a detailed text would show the one from an earlier transfer.
    detail_[0] = '\0';
    curl_easy_setopt(curl_.get(), CURLOPT_URL, address.constData());
    const CURLcode code = curl_easy_perform(curl_.get());
    // Tested first, since curl's own code for this case is only a write error.
    if (trace_->loggedInOnUser)
        error_ = QString("Server FTP %1 přihlásil uživatele %2 bez hesla; server, který heslo nežádá, "
                         "se nepoužívá.")
                     .arg(login_.host, login_.user);
    else if (code == CURLE_USE_SSL_FAILED)
        error_ = QString("Server FTP %1 nenabízí šifrované spojení (AUTH TLS), které nastavení vyžaduje; "
                         "jméno ani heslo mu nebyly poslány.")
                     .arg(login_.host);
    else if (isTlsFailure(code))
        error_ = QString("Šifrované spojení se serverem FTP %1 se nepodařilo ověřit: %2")
                     .arg(login_.host, curlFailure(code, detail_));
    else
        error_ = code == CURLE_OK ? QString() : curlFailure(code, detail_);
    return code == CURLE_OK && !trace_->loggedInOnUser;
}

// Sends one raw command over the logged-in connection, with no file transfer. Bytes are compared
// as unsigned, so the UTF-8 bytes of accented letters, all above 127, pass. A rejected line
// returns before reset, so replies_ still holds the answers of the operation before.
bool FtpSession::command(const QByteArray& line) {
    // A line end inside a name would send a second command of the name's choosing.
    if (std::any_of(line.begin(), line.end(), [](char c) { return uchar(c) < 32; })) {
        error_ = "Příkaz pro server FTP obsahuje řídicí znaky.";
        return false;
    }
    reset();
    curl_slist* commands = curl_slist_append(nullptr, line.constData());
    // Curl keeps the pointer and does not copy the list, so it is freed only after perform. The
    // pointer then stays in the handle until the next reset, which is why no transfer may start
    // without one.
    curl_easy_setopt(curl_.get(), CURLOPT_QUOTE, commands);
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    const bool done = perform(address());
    curl_slist_free_all(commands);
    return done;
}

bool FtpSession::open() {
    reset();
    // Connects and logs in without fetching a listing.
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    return perform(address());
}

bool FtpSession::enter(const QString& name) {
    const QString previous = folder_;
    // The folder is changed first because address builds the URL from it; the transfer succeeds
    // only if the server can change into it. After a refusal "a/b/" goes back to "a/".
    folder_ += name.endsWith(u'/') ? name : name + u'/';
    reset();
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    if (perform(address()))
        return true;
    folder_ = previous;
    return false;
}

void FtpSession::up() {
    if (folder_.isEmpty())
        return;
    // From "a/b/" the cut leaves "a/b", and what remains up to its last slash is "a/". From "a/"
    // no slash is left, lastIndexOf gives -1 and the folder becomes empty.
    folder_.chop(1);
    folder_ = folder_.left(folder_.lastIndexOf(u'/') + 1);
}

std::optional<QByteArrayList> FtpSession::list() {
    reset();
    QByteArray listing;
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &listing);
    // No value means a failure; an empty folder gives an empty list.
    if (!perform(address()))
        return std::nullopt;
    QByteArrayList lines;
    for (const QByteArray& line : listing.split('\n'))
        if (!line.trimmed().isEmpty())
            lines << (line.endsWith('\r') ? line.chopped(1) : line);
    return lines;
}

bool FtpSession::download(const QString& name, const QString& localPath) {
    reset();
    // The whole file is held in memory until the transfer has succeeded.
    QByteArray content;
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &content);
    if (!perform(address(name)))
        return false;
    try {
        writeBytes(localPath, content);
        return true;
    } catch (const Error& failure) {
        error_ = failure.message();
        return false;
    }
}

bool FtpSession::upload(const QString& localPath, const QString& remoteName) {
    Upload upload;
    try {
        // Read before the server is involved, so an unreadable local file costs no transfer.
        upload.content = readBytes(localPath);
    } catch (const Error& failure) {
        error_ = failure.message();
        return false;
    }
    reset();
    curl_easy_setopt(curl_.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_READFUNCTION, &feed);
    curl_easy_setopt(curl_.get(), CURLOPT_READDATA, &upload);
    // Curl is told the size in advance and reports an upload that ends short of it as a failure.
    curl_easy_setopt(curl_.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.content.size()));
    return perform(address(remoteName));
}

std::optional<qint64> FtpSession::size(const QString& name) {
    reset();
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    if (!perform(address(name)))
        return std::nullopt;
    // Curl gives -1 when the size is not known, so 0 stands for a file that is really empty.
    curl_off_t length = -1;
    curl_easy_getinfo(curl_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length < 0)
        return std::nullopt;
    return qint64(length);
}

QString FtpSession::systemName() {
    if (!command("SYST"))
        return {};
    // Replies to other commands may stand in the list too, so the code 215 picks out the right
    // one: "215 UNIX Type: L8" gives "UNIX Type: L8".
    for (const QByteArray& reply : replies_)
        if (reply.startsWith("215"))
            return QString::fromUtf8(reply.mid(3)).trimmed();
    return {};
}

bool FtpSession::remove(const QString& name) {
    // The name goes into the command as it is, not percent-encoded as in an address. A reply of
    // 400 or above makes the operation fail.
    return command("DELE " + name.toUtf8());
}

bool FtpSession::makeFolder(const QString& name) {
    return command("MKD " + name.toUtf8());
}

} // namespace tavelorn::net
