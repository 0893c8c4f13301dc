#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavelorn {

/// What a server shows its clients over TLS: its certificate and its private key, each as PEM text.
struct TlsIdentity {
    QByteArray certificate;
    QByteArray key;
};

/// A new private key with a certificate that it signs itself, made out to `name` and valid for twenty years.
/// A client trusts such a certificate by its fingerprint or by a copy of it, never by an authority.
TlsIdentity makeTlsIdentity(const QString& name);

/// Whether the certificate and the key can be read and belong together.
bool isUsable(const TlsIdentity& identity);

/// The SHA-256 fingerprint of the first certificate in the PEM text, as upper-case pairs of hexadecimal
/// digits joined by ":"; empty when the text holds no certificate.
QString fingerprintOf(QByteArrayView certificates);

/// Whom a client believes to be its server: one that shows a certificate of these fingerprints or one of
/// these certificates. When both are empty, one whose certificate an authority that the system trusts issued
/// to the host that was asked for.
struct TlsTrust {
    QStringList fingerprints;
    QByteArray certificates; ///< PEM text of one or more
};

} // namespace tavelorn
