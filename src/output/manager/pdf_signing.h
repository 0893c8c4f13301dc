#pragma once

#include <QString>

namespace tavelorn {

/// The certificate that signs PDF outputs. The password is the opened one: it is held in memory only and
/// handed to the signing program, never shown or written.
struct Certificate {
    QString file;
    QString password;
};

/// The file and the password each from the first place that has one: the user's row, the firm's row, and,
/// only when neither names a file, the first line of pfx.ini (else pfx1.ini) in the start folder, the file
/// and the password parted by a tab. The password there is sealed (core/access/secrets.h); one written
/// scrambled by Koduj is sealed in its place when it is first read. Throws Error for a password that the
/// installation's key does not open.
Certificate signingCertificate();
/// The file alone, which opens no password.
QString signingCertificateFile();

/// Whether a PDF can be signed here: the certificate file and the signing program both exist.
bool canSign(const QString& certificateFile);

/// Has the signing program sign the PDF under its own name, with a visible signature or not. The program is
/// given "-p-" and the certificate's password as the first line of its standard input, never among its
/// arguments. Throws Error when it fails; the unsigned PDF then stays where it was.
void signPdf(const QString& pdf, const Certificate& certificate, bool visible);

} // namespace tavelorn
