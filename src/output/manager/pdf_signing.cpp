#include "output/manager/pdf_signing.h"

#include "core/access/secrets.h"
#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/files/programs.h"
#include "platform/values/error.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

const QString programs[]{"c:\\tavelorn\\pdf_sign.exe", "pdf_sign.exe"};
constexpr int longestLine = 2048;
/// Tells the signing program to read the certificate's password as the first line of its standard input.
const QString passwordOnInput = "-p-";

QString signingProgram() {
    for (const QString& program : programs) {
        if (fileExists(program))
            return program;
    }
    return {};
}

/// pfx1.ini is read only when pfx.ini does not exist at all.
Certificate fromSettingsFile(bool opened) {
    const QString file = fileExists("pfx.ini") ? "pfx.ini" : fileExists("pfx1.ini") ? "pfx1.ini" : QString();
    if (file.isEmpty())
        return {};
    QString text, line;
    try {
        text = readText(file);
        line = text.left(longestLine).section(QRegularExpression("[\r\n]"), 0, 0);
    } catch (const Error&) {
        return {};
    }
    if (!line.contains(u'\t'))
        return {};
    const QString certificate = line.section(u'\t', 0, 0).trimmed(),
                  stored = line.section(u'\t', 1).trimmed();
    if (!opened || stored.isEmpty() || isSealed(stored))
        return {certificate, opened ? openSecret(stored, file) : stored};
    // The administrator, or an earlier version, wrote it scrambled: it is sealed in its place.
    const QString password = Dekoduj(stored);
    if (line.size() < longestLine)
        writeText(file, certificate + u'\t' + sealSecret(password, file) + text.mid(line.size()));
    return {certificate, password};
}

/// Without being opened, a password stands for itself: enough to tell where one is.
Certificate find(bool opened) {
    Cursor user = atUserRow(), firm = atFirmRow();
    const auto secret = [opened](Cursor& row, Field<QString> field) {
        return opened ? takeSecret(row, field) : row[field].trimmed();
    };
    Certificate found{user[sylusk::pfxsb].trimmed(), secret(user, sylusk::pfxpw)};
    if (found.file.isEmpty())
        found.file = firm[symain::pfxsb].trimmed();
    if (found.password.isEmpty())
        found.password = secret(firm, symain::pfxpw);
    if (!found.file.isEmpty())
        return found;
    const Certificate listed = fromSettingsFile(opened);
    return {listed.file, found.password.isEmpty() ? listed.password : found.password};
}

} // namespace

Certificate signingCertificate() {
    return find(true);
}

QString signingCertificateFile() {
    return find(false).file;
}

bool canSign(const QString& certificateFile) {
    return !certificateFile.isEmpty() && fileExists(certificateFile) && !signingProgram().isEmpty();
}

void signPdf(const QString& pdf, const Certificate& certificate, bool visible) {
    const QString intermediate = pdf.left(pdf.size() - 4) + ".PD1";
    if (fileExists(intermediate))
        removeFile(intermediate);
    renamePath(pdf, intermediate);
    ProgramResult result;
    try {
        // Every account of the machine may read a program's arguments, so the password goes on its input.
        result = runProgramWithInput(signingProgram(),
                                     {"-i" + intermediate, "-o" + pdf, "-c" + certificate.file,
                                      passwordOnInput, visible ? "-s+" : "-s-"},
                                     certificate.password.toUtf8() + '\n');
    } catch (const Error&) {
        renamePath(intermediate, pdf);
        throw;
    }
    if (result.exitCode != 0 || !fileExists(pdf)) {
        // The signed file may be half written; the unsigned one is the document.
        if (fileExists(pdf))
            removeFile(pdf);
        renamePath(intermediate, pdf);
        throw Error(QString("PDF %1 se nepodařilo podepsat (program skončil s kódem %2).")
                        .arg(pdf)
                        .arg(result.exitCode));
    }
    removeFile(intermediate);
}

} // namespace tavelorn
