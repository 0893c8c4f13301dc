#pragma once

#include <QString>

namespace tavelorn {

/// The certificate that signs PDF outputs. The password is the unscrambled one: it is held in memory only
/// and handed to the signing program, never shown or written.
struct Certificate {
    QString file;
    QString password;
};

/// The file and the password each from the first place that has one: the user's row, the firm's row, and,
/// only when neither names a file, the first line of pfx.ini (else pfx1.ini) in the start folder, the file
/// and the scrambled password parted by a tab.
Certificate signingCertificate();

/// Whether a PDF can be signed here: the certificate file and the signing program both exist.
bool canSign(const Certificate& certificate);

/// Has the signing program sign the PDF under its own name, with a visible signature or not. Throws Error
/// when it fails; the unsigned PDF then stays where it was.
void signPdf(const QString& pdf, const Certificate& certificate, bool visible);

} // namespace tavelorn
