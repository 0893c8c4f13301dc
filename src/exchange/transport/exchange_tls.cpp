/*
 * Turns the settings of tcp_comm.ini into what the two ends of the exchange need for TLS: the
 * server's certificate with its key, and the client's rule for whom to believe. Both functions
 * that return this material first ask whether the exchange is plain and then return nothing, so a
 * caller has to read an empty result as plain TCP; failures are thrown instead. TLSCertifikat
 * serves both sides: the server presents that certificate, the client trusts it.
 */
#include "exchange/transport/exchange_tls.h"

#include "core/context/settings.h"
#include "exchange/transport/exchange_log.h"
#include "platform/files/files.h"
#include "platform/values/error.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace tavelorn {
namespace {

QString setting(const QString& key) {
    return readSetting("tcp_comm.ini", key).trimmed();
}

QByteArray readNamed(const QString& path, const QString& what) {
    if (!fileExists(path))
        throw Error("Soubor " + what + " výměny dat " + path + " neexistuje");
    return readBytes(path);
}

TlsIdentity madeAnew(const QString& certificateFile, const QString& keyFile) {
    const TlsIdentity made = makeTlsIdentity("Tavelorn " + QSysInfo::machineHostName());
    writePrivateBytes(keyFile, made.key);
    writeBytes(certificateFile, made.certificate);
    ZapisText("S", "ii " + logTime() + " Vytvořen certifikát serveru " + certificateFile + " s klíčem " +
                       keyFile + ", otisk SHA-256 " + fingerprintOf(made.certificate));
    return made;
}

} // namespace

bool exchangeIsPlain() {
    const QString plain = setting("TCPNesifrovane").toUpper();
    return plain == u"ANO" || plain == u"1";
}

std::optional<TlsIdentity> exchangeServerIdentity() {
    if (exchangeIsPlain())
        return std::nullopt;
    const QString certificateFile = setting("TLSCertifikat");
    const QString keyFile = setting("TLSKlic");
    TlsIdentity identity;
    // A new pair is made only with both settings empty and both default files absent. If one
    // default file is there alone, the other branch throws over the missing one, so the file that
    // is left is not overwritten.
    if (certificateFile.isEmpty() && keyFile.isEmpty() && !fileExists(defaultCertificateFile) &&
        !fileExists(defaultKeyFile))
        identity = madeAnew(defaultCertificateFile, defaultKeyFile);
    else
        identity = {
            readNamed(certificateFile.isEmpty() ? defaultCertificateFile : certificateFile, "certifikátu"),
            readNamed(keyFile.isEmpty() ? defaultKeyFile : keyFile, "klíče")};
    if (!isUsable(identity))
        throw Error("Certifikát " + (certificateFile.isEmpty() ? defaultCertificateFile : certificateFile) +
                    " nebo klíč " + (keyFile.isEmpty() ? defaultKeyFile : keyFile) +
                    " výměny dat nelze přečíst (čeká se text PEM), nebo k sobě nepatří");
    return identity;
}

std::optional<TlsTrust> exchangeServerTrust() {
    if (exchangeIsPlain())
        return std::nullopt;
    TlsTrust trust;
    // Empty pieces are dropped: "AB;CD,,EF" gives three fingerprints, an empty setting none.
    static const QRegularExpression parting("[;,]");
    trust.fingerprints = setting("TLSOtisk").split(parting, Qt::SkipEmptyParts);
    if (const QString file = setting("TLSCertifikat"); !file.isEmpty()) {
        trust.certificates = readNamed(file, "certifikátu");
        // Without this check a file holding no certificate would go on as the client's trust, and
        // the mistake would not be reported by file name.
        if (fingerprintOf(trust.certificates).isEmpty())
            throw Error("Soubor certifikátu výměny dat " + file +
                        " nemá žádný certifikát (čeká se text PEM)");
    }
    return trust;
}

} // namespace tavelorn
