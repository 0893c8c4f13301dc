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

QString signingProgram() {
    for (const QString& program : programs) {
        if (fileExists(program))
            return program;
    }
    return {};
}

/// pfx1.ini is read only when pfx.ini does not exist at all.
Certificate fromSettingsFile() {
    const QString file = fileExists("pfx.ini") ? "pfx.ini" : fileExists("pfx1.ini") ? "pfx1.ini" : QString();
    if (file.isEmpty())
        return {};
    QString line;
    try {
        line = readText(file).left(longestLine).section(QRegularExpression("[\r\n]"), 0, 0);
    } catch (const Error&) {
        return {};
    }
    if (!line.contains(u'\t'))
        return {};
    const QString password = line.section(u'\t', 1).trimmed();
    return {line.section(u'\t', 0, 0).trimmed(), password.isEmpty() ? QString() : Dekoduj(password)};
}

} // namespace

Certificate signingCertificate() {
    const Record user = userRow(), firm = firmRow();
    Certificate found{user[sylusk::pfxsb].trimmed(), storedSecret(user, sylusk::pfxpw)};
    if (found.file.isEmpty())
        found.file = firm[symain::pfxsb].trimmed();
    if (found.password.isEmpty())
        found.password = storedSecret(firm, symain::pfxpw);
    if (!found.file.isEmpty())
        return found;
    const Certificate listed = fromSettingsFile();
    return {listed.file, found.password.isEmpty() ? listed.password : found.password};
}

bool canSign(const Certificate& certificate) {
    return !certificate.file.isEmpty() && fileExists(certificate.file) && !signingProgram().isEmpty();
}

void signPdf(const QString& pdf, const Certificate& certificate, bool visible) {
    const QString intermediate = pdf.left(pdf.size() - 4) + ".PD1";
    if (fileExists(intermediate))
        removeFile(intermediate);
    renamePath(pdf, intermediate);
    ProgramResult result;
    try {
        result = runProgram(signingProgram(), {"-i" + intermediate, "-o" + pdf, "-c" + certificate.file,
                                               "-p" + certificate.password, visible ? "-s+" : "-s-"});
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
