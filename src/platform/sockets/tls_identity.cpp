/*
 * Builds a self-signed EC certificate with its key through OpenSSL and hands both over as PEM
 * text, checks that such a pair fits together, and derives the printable fingerprint by which a
 * client can recognise the certificate. OpenSSL objects live in owning pointers, so a step that
 * fails and throws midway leaks nothing. Qt's own certificate class is used just for the
 * fingerprint.
 */
#include "platform/sockets/tls.h"

#include "platform/values/error.h"

#include <QCryptographicHash>
#include <QSslCertificate>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>

namespace tavelorn {
namespace {

// The release function is part of the type, so the deleter holds no state; unique_ptr does not
// call it for null.
template <auto release>
struct Releaser {
    template <typename T>
    void operator()(T* held) const {
        release(held);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Releaser<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Releaser<X509_free>>;
using Memory = std::unique_ptr<BIO, Releaser<BIO_free_all>>;
using Number = std::unique_ptr<BIGNUM, Releaser<BN_free>>;

// Counted in leap years: 20 * 366 = 7320 days, or 632,448,000 seconds, which still fits a 32-bit
// long.
constexpr long twentyYears = 20L * 366 * 24 * 3600;

void require(bool done, const char* what) {
    if (!done)
        throw Error(QString("Certifikát serveru nelze vytvořit: ") + what);
}

// The memory BIO keeps ownership of `data`, so the bytes are copied out before it is freed.
QByteArray textOf(BIO* memory) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory, &data);
    return QByteArray(data, length);
}

} // namespace

TlsIdentity makeTlsIdentity(const QString& name) {
    const Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "klíč");
    const Certificate certificate(X509_new());
    require(certificate != nullptr, "certifikát");
    // X.509 counts versions from zero: 2 means version 3.
    require(X509_set_version(certificate.get(), 2) == 1, "verze");
    // A random serial number, so that a certificate made anew never passes for the one before it.
    const Number serial(BN_new());
    // At most 63 bits keep the serial positive and within eight bytes.
    require(serial && BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "číslo");
    require(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr, "číslo");
    // Starts an hour back, so that a client whose clock runs somewhat behind accepts it at once.
    require(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600) != nullptr, "platnost");
    require(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), twentyYears) != nullptr, "platnost");
    require(X509_set_pubkey(certificate.get(), key.get()) == 1, "klíč");
    // Points into the certificate, which keeps ownership. The name must be complete before it is
    // copied as issuer below.
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    const QByteArray commonName = name.toUtf8();
    require(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                       reinterpret_cast<const unsigned char*>(commonName.constData()), -1, -1,
                                       0) == 1,
            "jméno");
    require(X509_set_issuer_name(certificate.get(), subject) == 1, "vydavatel");
    // Signed last, since the signature covers every field set above; the call returns the
    // signature's length, hence `> 0`.
    require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "podpis");

    const Memory certificateText(BIO_new(BIO_s_mem()));
    const Memory keyText(BIO_new(BIO_s_mem()));
    require(certificateText && PEM_write_bio_X509(certificateText.get(), certificate.get()) == 1, "zápis");
    require(keyText && PEM_write_bio_PrivateKey(keyText.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                                nullptr) == 1,
            "zápis");
    return {textOf(certificateText.get()), textOf(keyText.get())};
}

bool isUsable(const TlsIdentity& identity) {
    // These BIOs read the identity's bytes in place, without a copy.
    const Memory certificateText(
        BIO_new_mem_buf(identity.certificate.constData(), int(identity.certificate.size())));
    const Memory keyText(BIO_new_mem_buf(identity.key.constData(), int(identity.key.size())));
    if (!certificateText || !keyText)
        return false;
    const Certificate certificate(PEM_read_bio_X509(certificateText.get(), nullptr, nullptr, nullptr));
    const Key key(PEM_read_bio_PrivateKey(keyText.get(), nullptr, nullptr, nullptr));
    return certificate && key && X509_check_private_key(certificate.get(), key.get()) == 1;
}

QString fingerprintOf(QByteArrayView certificates) {
    const QList<QSslCertificate> read = QSslCertificate::fromData(certificates.toByteArray(), QSsl::Pem);
    if (read.isEmpty() || read.front().isNull())
        return {};
    const QByteArray digest = read.front().digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    // Two digits a step: "AB12…" becomes "AB:12:…", 32 pairs for the 32 bytes.
    for (qsizetype at = 0; at < digest.size(); at += 2)
        pairs << QString::fromLatin1(digest.mid(at, 2));
    return pairs.join(':');
}

} // namespace tavelorn
